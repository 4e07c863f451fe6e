/*
 * Builds the text of the instructions file that goes with a written patch and writes the two
 * together. The fixed lines are converted to Windows-1251 one by one, a failed conversion being a
 * program error. The firmware's name, the credit text, the offset and the patch's path are added
 * without that conversion, and every line ends with CRLF. The patch path must convert exactly and
 * hold no control bytes, else WritePatchFiles returns NameUnfit before anything is written.
 */
#include "files/InstructionFile.hpp"

#include <stdexcept>
#include <string_view>

#include "files/Extension.hpp"
#include "model/Credits.hpp"
#include "model/Win1251.hpp"

namespace tessara::files {

namespace {

// The fixed lines, in UTF-8; "С100Flasher" begins with the Cyrillic С.
constexpr std::string_view kLine2 = "**  Патч, заменяющий раскладку клавиатуры  **";
constexpr std::string_view kLine3 = "**       телефонов Samsung SGH-C1x0        **";
constexpr std::string_view kLine8 = "*************   ВНИМАНИЕ !!!  ***************";
constexpr std::string_view kLine10 = "**                                         **";
constexpr std::string_view kLine11 = "**  Если Вы в программе выбрали неверную   **";
constexpr std::string_view kLine12 = "**  версию прошивки, то можете повредить   **";
constexpr std::string_view kLine13 = "**  прошивку. Будьте внимательны!          **";
constexpr std::string_view kLine16 = "**  Заливать в телефон только программой   **";
constexpr std::string_view kLine17 = "**  Samsung С100Flasher, в других случаях  **";
constexpr std::string_view kLine18 = "**  работоспособности патча не гарантирую! **";
constexpr std::string_view kLine20 = "**  Скопируйте в файл С100Flasher.ini      **";
constexpr std::string_view kLine21 = "**  строки созданные ниже и замените ими   **";
constexpr std::string_view kLine22 = "**  имеющиеся там подобные строки.         **";
constexpr std::string_view kLine23 = "**  Это необходимо для указания адреса     **";
constexpr std::string_view kLine24 = "**  заливки BIN'a программе С100Flasher.   **";
constexpr std::string_view kLine25 = "**  Затем запускаете С100Flasher, SWITCH...**";
constexpr std::string_view kLine26 = "**  и прошиваете. Займет меньше секунды... **";
constexpr std::string_view kLine28 = "*** далее идут строки для С100Flasher.ini ***";
constexpr std::string_view kRule = "*********************************************";
constexpr std::size_t kWidth = 45;

// Converts exactly or throws logic_error: the fixed text is expected to convert always, so a
// failure is a bug rather than a user error.
std::string ToWin1251(std::string_view utf8) {
  const auto text = win1251::FromUtf8Exact(utf8);
  if (!text) {
    throw std::logic_error("instruction text not representable in Windows-1251");
  }
  return *text;
}

// "**", `text` centred in the frame, "**".
std::string Framed(std::string_view text) {
  // room is 41 columns between the borders and any odd space goes right: a 20-byte text gets 10
  // spaces before it and 11 after.
  const std::size_t room = kWidth - 4;
  const std::size_t left = (room - text.size()) / 2;
  return "**" + std::string(left, ' ') + std::string(text) +
         std::string(room - left - text.size(), ' ') + "**";
}

}  // namespace

// The header, profile line and credit come first, then the remaining fixed lines in order, then a
// blank line and the two ini sections with the offset and the patch's path.
std::vector<std::string> InstructionLines(const FirmwareProfile& profile,
                                          std::string_view patchPathText) {
  const std::string rule(kRule);
  // The profile name and the credit text go in as they are, without ToWin1251, and the credit is
  // centred by its byte count.
  std::vector<std::string> lines = {
      rule,
      ToWin1251(kLine2),
      ToWin1251(kLine3),
      "**" + std::string(10, ' ') + ToWin1251("с прошивкой ") + std::string(profile.name) +
          std::string(10, ' ') + "**",
      rule,
      Framed(CreditText),
      rule,
      ToWin1251(kLine8),
      rule,
  };
  // kLine10 and kRule recur; the order of this list is the order of the lines in the file.
  for (const std::string_view line :
       {kLine10, kLine11, kLine12, kLine13, kLine10, kRule,   kLine16, kLine17, kLine18, kRule,
        kLine20, kLine21, kLine22, kLine23, kLine24, kLine25, kLine26, kRule,   kLine28, kRule}) {
    lines.push_back(ToWin1251(line));
  }
  lines.emplace_back();
  lines.emplace_back("[Settings]");
  lines.push_back("Offset=0x" + std::string(profile.offsetText));
  lines.emplace_back("[Flasher]");
  lines.push_back("FileName=" + std::string(patchPathText));
  return lines;
}

std::optional<std::string> InstructionPathText(const std::filesystem::path& patchPath) {
  std::error_code error;
  // When absolute fails, the path is used as given.
  std::filesystem::path absolute = std::filesystem::absolute(patchPath, error);
  if (error) {
    absolute = patchPath;
  }
  const std::u8string utf8 = absolute.u8string();
  // A character with no Windows-1251 byte makes the name unusable.
  auto text = win1251::FromUtf8Exact(
      std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
  if (!text) {
    return std::nullopt;
  }
  // Bytes below 0x20, 0x7F and 0x98 are refused: a tab in the name, for example, gives nullopt.
  for (const char c : *text) {
    const auto byte = static_cast<unsigned char>(c);
    // 0x98 stands for U+0098, a control character too.
    if (byte < 0x20 || byte == 0x7F || byte == 0x98) {
      return std::nullopt;
    }
  }
  return text;
}

bool CanNameInInstructions(const std::filesystem::path& patchPath) {
  return InstructionPathText(patchPath).has_value();
}

std::filesystem::path InstructionsPathFor(const std::filesystem::path& patchPath) {
  // ForceExtension works on the UTF-8 text, and the result becomes a path again through UTF-8.
  const std::u8string utf8 = patchPath.u8string();
  const std::string forced =
      ForceExtension(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()),
                     InstructionExtension);
  return std::filesystem::path(std::u8string(forced.begin(), forced.end()));
}

std::string InstructionText(const FirmwareProfile& profile,
                            const std::filesystem::path& patchPath) {
  const auto exact = InstructionPathText(patchPath);
  std::error_code error;
  // Where the exact text is missing, PathText of the absolute path is used so that text is still
  // produced; WritePatchFiles never reaches this branch, since it checks the same conversion
  // first.
  const std::string name = exact ? *exact : PathText(std::filesystem::absolute(patchPath, error));
  std::string text;
  for (const std::string& line : InstructionLines(profile, name)) {
    // Every line, the last included, ends in CRLF.
    text += line;
    text += "\r\n";
  }
  return text;
}

WriteResult WriteInstructionFile(const std::filesystem::path& path, const FirmwareProfile& profile,
                                 const std::filesystem::path& patchPath, FileOps& ops) {
  const std::string text = InstructionText(profile, patchPath);
  // The text's raw bytes are written through WriteFileAtomically.
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), ops);
}

WriteResult WritePatchFiles(const std::filesystem::path& patchPath, const ImageBytes& buffer,
                            const FirmwareProfile& profile, FileOps& ops) {
  // The check comes first, so neither file is written when the path cannot appear in the
  // instructions; the refusal carries illegal_byte_sequence.
  if (!CanNameInInstructions(patchPath)) {
    WriteResult refused;
    refused.outcome = WriteOutcome::NameUnfit;
    refused.file = patchPath;
    refused.error = std::make_error_code(std::errc::illegal_byte_sequence);
    return refused;
  }
  // Both files go to WritePatchPair together, the instructions named after the patch with the
  // instruction extension.
  return WritePatchPair(patchPath, buffer, InstructionsPathFor(patchPath),
                        InstructionText(profile, patchPath), ops);
}

}  // namespace tessara::files
