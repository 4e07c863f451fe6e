#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "model/CheckedArray.hpp"
#include "model/KeyRecord.hpp"

namespace tessara {

// The 500-byte key table block and its fixed geometry.
inline constexpr std::size_t BlockSize = 500;
inline constexpr std::uint16_t TableSize = 120;  // ten entries of 12 bytes
inline constexpr std::uint16_t EntrySize = 12;
inline constexpr std::uint16_t FirstTableOffset = 0;
inline constexpr std::uint16_t SecondTableOffset = 284;
inline constexpr std::uint16_t FirstAreaStart = 120;   // after the first table
inline constexpr std::uint16_t SecondAreaStart = 404;  // after the second table
inline constexpr std::uint16_t FirstAreaSize = 164;    // 120 to 283
inline constexpr std::uint16_t SecondAreaSize = 96;    // 404 to 499
inline constexpr std::uint16_t StringSpace = 260;      // both string areas
inline constexpr std::uint32_t FlashBase = 0x1000000;  // phone address of file offset 0

// The image buffer: positions 0 to 499 hold the block; 500 to 510 are slack that only an
// image build clears. Any position beyond 510 is a RangeError.
inline constexpr std::size_t ImageBufferSize = 511;
using ImageBytes = CheckedArray<std::uint8_t, ImageBufferSize>;

// The seven counters of the capacity accounting, as the window shows them.
struct CapacityCounters {
  std::int32_t usedCharsKeys01 = 0;
  std::int32_t usedCharsEnglish = 0;
  std::int32_t usedCharsRussian = 0;
  std::int32_t usedCharsAll = 0;
  std::int32_t freeBytesEnglish = 0;
  std::int32_t freeBytesRussian = 0;
  std::int32_t freeBytesAll = 0;
  // False when the strings, as the write commands would write them from the working bank
  // (laid out anew first where an option box has changed their texts since the last apply),
  // overlap a table or run past the block, or the block would fail the key table check,
  // whatever the counters say.
  bool placementFits = true;

  // No free figure is below zero: the composition can be applied.
  [[nodiscard]] bool CountersFit() const {
    return freeBytesAll >= 0 && freeBytesRussian >= 0 && freeBytesEnglish >= 0;
  }
  // The layout fits: no free figure below zero and every string placeable, so it may be
  // written.
  [[nodiscard]] bool LayoutFits() const { return CountersFit() && placementFits; }
  bool operator==(const CapacityCounters&) const = default;
};

// The constructor's part strings, one per key; keys 2 to 9 are used.
using PartArray = CheckedArray<std::string, KeyCount>;

// Everything the editor keeps for the run: the key tables, the flags, the block geometry,
// the image buffer, the file names of the running command, the constructor's part arrays
// and the capacity counters. A default-constructed value holds the values that the
// window's activation sets.
struct LayoutState {
  KeyTable englishTable;  // the English layout; its keys 0 and 1 are shared by both layouts
  KeyTable russianTable;  // the Russian layout

  bool firmwareRead = false;
  bool layoutReady = false;
  bool buildChosen = false;
  bool capsLockEnglish = true;
  bool capsLockRussian = true;
  bool capsLockKeys01 = true;
  bool editingEnglish = false;
  bool editingEnglishBeforeSwitchOff = false;
  bool languageSwitchOff = false;
  bool insertIntoCapsOn = false;

  Bank bankShown = Bank::Working;

  std::uint32_t blockAddress = 0;
  std::uint32_t englishTableAddress = 0;
  std::uint32_t russianTableAddress = 0;
  std::uint16_t englishTableOffset = FirstTableOffset;
  std::uint16_t russianTableOffset = SecondTableOffset;
  std::uint16_t englishSpace = FirstAreaSize;
  std::uint16_t russianSpace = SecondAreaSize;

  ImageBytes imageBuffer;

  std::filesystem::path firmwareFileName;
  std::filesystem::path layoutFileName;
  std::filesystem::path patchFileName;

  PartArray capsOnBeginParts, capsOnMiddleParts, capsOnEndParts;
  PartArray capsOffBeginParts, capsOffMiddleParts, capsOffEndParts;

  CapacityCounters capacity;

  // The table edited for keys 2 to 9: English when editingEnglish is set, Russian otherwise.
  [[nodiscard]] KeyTable& EditedTable() { return editingEnglish ? englishTable : russianTable; }
  [[nodiscard]] const KeyTable& EditedTable() const {
    return editingEnglish ? englishTable : russianTable;
  }
  // The edited language uses Caps Lock on keys 2 to 9.
  [[nodiscard]] bool EditedCaps() const {
    return editingEnglish ? capsLockEnglish : capsLockRussian;
  }
};

}  // namespace tessara
