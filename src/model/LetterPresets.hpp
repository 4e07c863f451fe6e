#pragma once

#include <array>
#include <string>

namespace tessara {

inline constexpr int PresetCount = 5;

// The preset letter groups, one row per constructor item ("rus", "RUS", "eng", "ENG",
// "Num"), one Windows-1251 string per key 2 to 9.
using PresetRow = std::array<std::string, 8>;
[[nodiscard]] const std::array<PresetRow, PresetCount>& LetterPresets();

// The constructor's item captions, in row order.
inline constexpr std::array<const char*, PresetCount> PresetItems = {"rus", "RUS", "eng", "ENG",
                                                                     "Num"};

}  // namespace tessara
