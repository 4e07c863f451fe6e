#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "image/OptionDerivation.hpp"
#include "model/KeyRecord.hpp"
#include "model/LayoutState.hpp"

// The layout as JSON, the form that `tessara-cli show --json` prints and `import` takes, and
// that the window exports and imports:
// {"options":{"caps01","capsEn","capsRu","noLangSwitch"},
//  "tables":{"en":[10 keys],"ru":[10 keys]}, each key
//  {"key","capsOnAddr","capsOffAddr","len","capsOn","capsOff"},
//  "counters":{"usedChars01","usedCharsEn","usedCharsRu","usedCharsAll","freeBytesEn",
//  "freeBytesRu","freeBytesAll"},"fits"}
// A Windows-1251 text is a JSON string of its characters in UTF-8: each byte is the character
// Windows-1251 gives it, and 0x98, which the code page leaves undefined, is U+0098. '"' and '\'
// are written as \" and \\, and every control character (U+0000 to U+001F, U+007F, U+0080 to
// U+009F) as \u00XX with lower-case hexadecimal digits, so byte 0x98 reads "\u0098". Reading
// such a string back gives every byte again.
namespace tessara::files {

// The largest JSON layout that is read: a layout is about 3 KB.
inline constexpr std::size_t MaxJsonLayoutSize = 1024 * 1024;

struct ImportedKey {
  std::string capsOn;   // Windows-1251
  std::string capsOff;  // empty where Caps Lock is not used on the key
  bool operator==(const ImportedKey&) const = default;
};

// The options and texts of a layout, checked: every text at most 255 characters and free of
// byte 0, every Caps-Off text as long as its Caps-On text where Caps Lock is used. With the
// language switch off the Russian table repeats the English one, its Caps Lock option
// included.
struct ImportedLayout {
  LayoutOptions options;
  std::array<ImportedKey, KeyCount> en;
  std::array<ImportedKey, KeyCount> ru;  // keys 0 and 1 repeat the English ones
  bool operator==(const ImportedLayout&) const = default;
};

// Why a JSON text is not a layout.
enum class JsonProblem {
  None,
  NotJson,         // the text is not JSON at all: `detail` says why, `offset` where
  NotAnObject,     // `place` must be a JSON object
  NotABool,        // `place` must be true or false
  NotAString,      // `place` must be a string
  NotTenKeys,      // `place` must be an array of 10 keys
  WrongKeyNumber,  // `place`.key must be `count`: the keys are listed 0 to 9
  NoWin1251Byte,   // `place` holds `character`, which Windows-1251 has no byte for
  ZeroByte,        // `place` holds the character U+0000, which would end the string early
  TextTooLong,     // `place` has `count` characters, more than a key holds
  CapsOffLength,   // at `place` the Caps-Off text has `count` characters, the Caps-On
                   // text `otherCount`
};

struct JsonRefusal {
  JsonProblem problem = JsonProblem::None;
  std::string place;  // "tables.en[3].capsOn", or empty for the whole text
  std::string detail;
  std::size_t offset = 0;
  char32_t character = 0;
  std::size_t count = 0;
  std::size_t otherCount = 0;
};

// The refusal as English words for the command-line tool: "tables.en[3]: the Caps-Off text
// has 3 characters and the Caps-On text 4; where Caps Lock is used both must be equally long".
[[nodiscard]] std::string DescribeJsonRefusal(const JsonRefusal& refusal);

struct JsonLayoutRead {
  std::optional<ImportedLayout> layout;  // set when the text is a layout
  JsonRefusal refusal;                   // why it is not, otherwise
};

// Takes the four options, the texts of English keys 0 to 9 and those of Russian keys 2 to 9;
// addresses, lengths and counters are ignored. A Caps-Off text is taken only where Caps Lock
// is used.
[[nodiscard]] JsonLayoutRead ParseLayoutJson(std::string_view json);

// The working bank of both tables, the four options and `counters` as one line of JSON.
[[nodiscard]] std::string LayoutJson(const LayoutState& state, const CapacityCounters& counters);

// A Windows-1251 text as a quoted JSON string, by the rule above.
[[nodiscard]] std::string JsonString(std::string_view win1251);

// An ASCII text as a quoted JSON string; other bytes pass unchanged.
[[nodiscard]] std::string JsonAscii(std::string_view text);

[[nodiscard]] inline std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

// Whether `path` names a JSON layout rather than a layout file: its extension is ".json" in
// any letter case.
[[nodiscard]] bool IsJsonLayout(const std::filesystem::path& path);

}  // namespace tessara::files
