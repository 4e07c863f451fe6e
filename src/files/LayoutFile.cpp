/*
 * Reads a layout file into an image buffer, checks every entry of its English and Russian key
 * tables, and decodes the entries into the working bank of a LayoutState. Each entry is three
 * 4-byte fields at its table offset plus EntrySize times the key number: the Caps-On address at
 * +0, the Caps-Off address at +4 and the length at +8. ReadLayoutFile runs CheckLayoutImage on the
 * bytes it has read and reports the first bad entry as Damaged. ParseLayoutImage repeats the range
 * and length checks and throws RangeError where they fail, so it should be given only an image
 * that passed CheckLayoutImage.
 */
#include "files/LayoutFile.hpp"

#include <array>

#include "files/ExistingFile.hpp"
#include "files/FileSteps.hpp"
#include "image/ImageAccess.hpp"
#include "model/ByteOrder.hpp"
#include "model/Checked.hpp"
#include "model/TextLimits.hpp"

namespace tessara::files {

namespace {

// Highest valid index of the image buffer; StringInRange measures every string against it.
constexpr std::uint32_t LastPosition = ImageBufferSize - 1;  // 510

// An empty string anywhere from 1 to 65535; a string of L bytes from A when A+L-1 <= 510.
bool StringInRange(std::uint32_t address, std::uint32_t length) {
  if (length == 0) {
    return address >= 1 && address <= 65535;
  }
  // Comparing against LastPosition + 1 - address rather than adding address and length cannot
  // overflow, because address is known to be at most 510 here: address 500 allows up to 11 bytes
  // (500 to 510), and 12 is refused.
  return address <= LastPosition && length <= LastPosition + 1 - address;
}

EntryProblem CheckEntry(const ImageBytes& image, std::uint32_t position) {
  const std::uint32_t on = LittleEndian32(image, position);
  const std::uint32_t off = LittleEndian32(image, position + 4);
  const std::uint32_t len = LittleEndian32(image, position + 8);
  // Every field is refused at 2^31 or more before any arithmetic, so the sums in StringInRange and
  // the indexing below stay small.
  if (on >= 0x80000000U || off >= 0x80000000U || len >= 0x80000000U) {
    return EntryProblem::FieldTooLarge;
  }
  if (len > MaxTextLength) {
    return EntryProblem::TextTooLong;
  }
  // When both addresses are equal the Caps-Off string is the Caps-On string, so it needs no second
  // range check.
  if (!StringInRange(on, len) || (off != on && !StringInRange(off, len))) {
    return EntryProblem::StringOutside;
  }
  // The zero scan runs only after the range checks, so address + i always indexes inside the
  // buffer; for a length of 0 no byte is read, and an empty string's address up to 65535 is never
  // used as an index.
  for (const std::uint32_t address : {on, off}) {
    for (std::uint32_t i = 0; i < len; ++i) {
      if (image[address + i] == 0) {
        return EntryProblem::ZeroInText;
      }
    }
  }
  return EntryProblem::None;
}

// Only reads the three fields; the ranges are checked later by ParseTexts.
void ParseEntry(const ImageBytes& image, std::uint32_t position, KeyRecord& key) {
  key.capsOnAddress = ReadImageLong(image, checked::ToPosition(position));
  key.capsOffAddress = ReadImageLong(image, checked::ToPosition(position + 4));
  key.length = ReadImageLong(image, checked::ToPosition(position + 8));
}

void ParseTexts(const ImageBytes& image, KeyRecord& key) {
  if (!StringInRange(key.capsOnAddress, key.length) ||
      (key.capsOffAddress != key.capsOnAddress && !StringInRange(key.capsOffAddress, key.length))) {
    // Same range rule as CheckEntry, so an image that passed CheckLayoutImage never throws here.
    throw RangeError();
  }
  if (key.length > MaxTextLength) {
    throw RangeError();
  }
  key.capsOnText = ReadImageBytes(image, key.capsOnAddress, key.length);
  // Caps-Off text is read only for distinct addresses; otherwise it keeps the empty value that
  // ParseLayoutImage set before this call.
  if (key.capsOffAddress != key.capsOnAddress) {
    key.capsOffText = ReadImageBytes(image, key.capsOffAddress, key.length);
  }
}

}  // namespace

// Walks keys 0 to KeyCount-1 and, for each, the English entry before the Russian one, stopping at
// the first problem; a default EntryDamage (problem None) means every entry passed.
EntryDamage CheckLayoutImage(const ImageBytes& image, std::uint16_t tableOffEn,
                             std::uint16_t tableOffRu) {
  for (int k = 0; k < KeyCount; ++k) {
    // The table offsets are 16-bit, so the offset plus this entry offset fits a 32-bit position
    // without wrapping.
    const auto entry = static_cast<std::uint32_t>(EntrySize * k);
    for (const bool english : {true, false}) {
      const auto problem = CheckEntry(image, (english ? tableOffEn : tableOffRu) + entry);
      if (problem != EntryProblem::None) {
        return {english, k, problem};
      }
    }
  }
  return {};
}

LayoutRead ReadLayoutFile(const std::filesystem::path& path, std::uint16_t tableOffEn,
                          std::uint16_t tableOffRu, FileOps& ops) {
  LayoutRead result;
  // Records the outcome and the system's reason and returns a copy of the result so far; the image
  // then stays zero.
  const auto fail = [&](LayoutReadOutcome outcome, std::error_code error = {}) {
    result.outcome = outcome;
    result.error = error;
    return result;
  };
  OwnedHandle file(ops);
  const OpenedFile opened = OpenRegularFile(path, file, ops);
  switch (opened.check) {
    case OpenCheck::Ok:
      break;
    case OpenCheck::CannotOpen:
      return fail(LayoutReadOutcome::CannotOpen, opened.error);
    case OpenCheck::NotRegular:
      return fail(LayoutReadOutcome::NotRegular);
    // A failure to read the file's status after opening is reported as a read failure, keeping its
    // system error.
    case OpenCheck::StatusFailed:
      return fail(LayoutReadOutcome::ReadFailed, opened.error);
  }
  std::array<std::uint8_t, BlockSize> bytes{};
  std::size_t read = 0;
  if (const auto error = steps::ReadWhole(ops, file.get(), 0, bytes, read)) {
    return fail(LayoutReadOutcome::ReadFailed, error);
  }
  // Fewer bytes than a whole block means the file is too short; nothing is copied into the image.
  if (read != bytes.size()) {
    return fail(LayoutReadOutcome::TooShort);
  }
  // Only the first BlockSize positions of the image are filled; the rest keep their zero value.
  for (std::size_t i = 0; i < BlockSize; ++i) {
    result.image[i] = bytes[i];
  }
  result.damage = CheckLayoutImage(result.image, tableOffEn, tableOffRu);
  // A Damaged result still carries the image and names the first bad entry in damage.
  result.outcome = result.damage.problem == EntryProblem::None ? LayoutReadOutcome::Ok
                                                               : LayoutReadOutcome::Damaged;
  return result;
}

void ParseLayoutImage(LayoutState& state) {
  for (int k = 0; k < KeyCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const auto entry = static_cast<std::uint32_t>(EntrySize * k);
    KeyRecord& en = state.englishTable[Bank::Working][index];
    KeyRecord& ru = state.russianTable[Bank::Working][index];
    ParseEntry(state.imageBuffer, state.englishTableOffset + entry, en);
    ParseEntry(state.imageBuffer, state.russianTableOffset + entry, ru);
    // Clearing first matters: ParseTexts leaves Caps-Off untouched when the two addresses are
    // equal, so text from an earlier parse would otherwise remain.
    en.capsOnText.clear();
    en.capsOffText.clear();
    ru.capsOnText.clear();
    ru.capsOffText.clear();
    // Entries are parsed key by key, so a throw for key k leaves keys before it already parsed and
    // key k's texts cleared.
    ParseTexts(state.imageBuffer, en);
    ParseTexts(state.imageBuffer, ru);
  }
}

}  // namespace tessara::files
