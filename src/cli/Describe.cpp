/*
 * Builds the English wording of the tool's messages: hexadecimal numbers, quoted file names, build
 * names, block places, and explanations for a layout that does not fit, for a damaged layout-file
 * entry, or for a file that cannot be opened.
 */
#include "cli/Describe.hpp"

#include <system_error>

#include "image/Placement.hpp"

namespace tessara::cli {

// Digits are taken from the low nibble upward and inserted at the front, and the do-while gives
// zero one digit. For example, Hex(0x3C, 4) builds "3C", pads it to "003C" and returns "0x003C",
// while Hex(0) returns "0x0".
std::string Hex(std::uint32_t value, int width) {
  constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 0xFU]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return "0x" + text;
}

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::string BuildName(int build) {
  return std::string(ProfileAt(build).listEntry);
}

std::string BlockPlace(int build) {
  return "500 bytes at offset " + Hex(FileOffsetOf(ProfileAt(build).blockAddress));
}

std::string DescribeMisfit(const LayoutState& state, const CapacityCounters& c) {
  // Counters that do not fit are reported as numbers. Only when they fit is the placement of the
  // strings checked and described instead.
  if (!c.CountersFit()) {
    return "bytes free: English " + std::to_string(c.freeBytesEnglish) + ", Russian " +
           std::to_string(c.freeBytesRussian) + ", all " + std::to_string(c.freeBytesAll) +
           " (characters used: keys 0/1 " + std::to_string(c.usedCharsKeys01) + ", English " +
           std::to_string(c.usedCharsEnglish) + ", Russian " + std::to_string(c.usedCharsRussian) +
           ", all " + std::to_string(c.usedCharsAll) + ")";
  }
  return DescribePlacement(CheckPlacement(state));
}

std::string DescribeDamage(const files::EntryDamage& damage) {
  const std::string where = std::string(damage.english ? "English" : "Russian") + " table, key " +
                            std::to_string(damage.key) + ": ";
  // EntryProblem::None breaks out to the generic wording, and so does any value outside the listed
  // cases.
  switch (damage.problem) {
    case files::EntryProblem::None:
      break;
    case files::EntryProblem::FieldTooLarge:
      return where + "an address or length of 2^31 or more";
    case files::EntryProblem::TextTooLong:
      return where + "a length of more than 255 characters";
    case files::EntryProblem::StringOutside:
      return where + "a string that does not lie within the block";
    case files::EntryProblem::ZeroInText:
      return where + "a text that holds a zero byte";
  }
  return where + "an entry out of range";
}

std::string WhyUnopenable(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports failure without throwing. Any type other than missing or
  // folder gives the empty text, so WithWhy then adds nothing.
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return "no such file";
  }
  if (status.type() == std::filesystem::file_type::directory) {
    return "it is a folder";
  }
  return {};
}

std::string WithWhy(const std::string& message, const std::filesystem::path& path) {
  const std::string why = WhyUnopenable(path);
  return why.empty() ? message : message + ": " + why;
}

}  // namespace tessara::cli
