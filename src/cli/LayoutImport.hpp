#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "image/OptionDerivation.hpp"
#include "model/KeyRecord.hpp"

// Reading a layout back from the JSON that `show --json` prints.
namespace tessara::cli {

struct ImportedKey {
  std::string capsOn;   // Windows-1251
  std::string capsOff;  // empty where Caps Lock is not used on the key
};

// The options and texts of a layout, checked: every text at most 255 characters, every
// Caps-Off text as long as its Caps-On text where Caps Lock is used. With the language switch
// off the Russian table repeats the English one, its Caps Lock option included.
struct ImportedLayout {
  LayoutOptions options;
  std::array<ImportedKey, KeyCount> en;
  std::array<ImportedKey, KeyCount> ru;  // keys 0 and 1 repeat the English ones
};

// Takes the four options, the texts of English keys 0 to 9 and those of Russian keys 2 to 9;
// addresses, lengths and counters are ignored. A Caps-Off text is taken only where Caps Lock
// is used. CliError with exit code 1, naming `fileName`, for anything else.
[[nodiscard]] ImportedLayout ParseLayoutJson(std::string_view json, const std::string& fileName);

// The same for the file at `path`.
[[nodiscard]] ImportedLayout ReadLayoutJson(const std::filesystem::path& path);

// Whether `path` names a JSON layout rather than a layout file: its extension is ".json" in
// any letter case.
[[nodiscard]] bool IsJsonLayout(const std::filesystem::path& path);

}  // namespace tessara::cli
