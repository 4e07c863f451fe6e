/*
 * Totals the characters and the zero-terminated bytes one bank's layout takes, and subtracts the
 * bytes from the room in the string areas. Count sums three key groups: keys 0 and 1, English keys
 * 2 to 9 and Russian keys 2 to 9. Each string is counted twice when its group keeps a separate
 * Caps-Off string. Groups that do not apply are zeroed before the counters are derived.
 */
#include "image/Capacity.hpp"

#include "image/ImageBuilders.hpp"
#include "image/Placement.hpp"
#include "model/Checked.hpp"

namespace tessara {

namespace {

struct Usage {
  std::int32_t chars = 0;   // characters, each counted twice with a separate Caps-Off string
  std::uint16_t bytes = 0;  // the same with every string's zero byte
};

Usage Count(const BankKeys& bank, std::size_t first, std::size_t last, bool separate) {
  Usage usage;
  const std::uint32_t strings = separate ? 2 : 1;
  for (std::size_t k = first; k <= last; ++k) {
    const std::uint32_t len = bank[k].length;
    for (std::uint32_t s = 0; s < strings; ++s) {
      usage.chars = checked::AddI32(usage.chars, checked::ToI32(len));
      // Bytes add each string's zero byte: keys 0 and 1 of lengths 3 and 5 with separate strings
      // give 16 characters and 20 bytes.
      usage.bytes = checked::AddU16(usage.bytes, checked::Add(len, 1));
    }
  }
  return usage;
}

}  // namespace

CapacityCounters CountCapacity(const LayoutState& state, Bank bank, bool constructorPageSelected) {
  const BankKeys& en = state.englishTable[bank];
  const BankKeys& ru = state.russianTable[bank];

  const Usage keys01 = Count(en, 0, 1, state.capsLockKeys01);
  Usage english = Count(en, 2, 9, state.capsLockEnglish);
  Usage russian = Count(ru, 2, 9, state.capsLockRussian);

  if (state.languageSwitchOff) {
    russian = {};
  }
  if (constructorPageSelected && bank == Bank::Constructor) {
    if (state.editingEnglish) {
      russian = {};
    } else {
      english = {};
    }
  }

  CapacityCounters c;
  c.usedCharsKeys01 = keys01.chars;
  c.usedCharsEnglish = english.chars;
  c.usedCharsRussian = russian.chars;
  c.usedCharsAll =
      checked::AddI32(checked::AddI32(c.usedCharsKeys01, c.usedCharsEnglish), c.usedCharsRussian);
  // Keys 0 and 1 are charged to the English area, where their strings lie.
  c.freeBytesEnglish =
      checked::SubI32(checked::SubI32(state.englishSpace, keys01.bytes), english.bytes);
  c.freeBytesRussian = checked::SubI32(state.russianSpace, russian.bytes);
  c.freeBytesAll = checked::SubI32(
      checked::SubI32(checked::SubI32(StringSpace, keys01.bytes), english.bytes), russian.bytes);
  // Only the working bank is placed and checked; every other bank reports a fit.
  c.placementFits = bank != Bank::Working || CheckWrittenImage(state).Fits();
  return c;
}

}  // namespace tessara
