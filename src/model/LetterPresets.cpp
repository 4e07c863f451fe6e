#include "model/LetterPresets.hpp"

#include <cstddef>

namespace tessara {

namespace {

// The 32 Cyrillic letters from `first` on, in code order, four to a key.
PresetRow CyrillicRow(unsigned char first) {
  PresetRow row;
  for (std::size_t key = 0; key < row.size(); ++key) {
    for (std::size_t i = 0; i < 4; ++i) {
      row[key].push_back(static_cast<char>(first + key * 4 + i));
    }
  }
  return row;
}

}  // namespace

const std::array<PresetRow, PresetCount>& LetterPresets() {
  static const std::array<PresetRow, PresetCount> presets = {
      CyrillicRow(0xE0),  // абвг ... ьэюя
      CyrillicRow(0xC0),  // АБВГ ... ЬЭЮЯ
      PresetRow{"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"},
      PresetRow{"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"},
      PresetRow{"2", "3", "4", "5", "6", "7", "8", "9"},
  };
  return presets;
}

}  // namespace tessara
