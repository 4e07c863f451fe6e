#include "image/Allocation.hpp"

namespace tessara {

namespace {

// Lengths and offsets here stay far below 2^32 (twenty keys of texts that are at most a few
// hundred characters), so plain unsigned arithmetic cannot wrap.
std::uint32_t LengthOf(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

// Places one key's two strings from `capsOn`; the Caps-Off string follows when `separate`.
void Place(KeyRecord& key, std::uint32_t capsOn, bool separate) {
  key.length = LengthOf(key.capsOnText);
  key.capsOnAddress = capsOn;
  key.capsOffAddress = separate ? capsOn + key.length + 1 : capsOn;
}

// The first byte after a key's strings.
std::uint32_t After(const KeyRecord& key) {
  return key.capsOffAddress + key.length + 1;
}

}  // namespace

std::uint32_t SkipRussianTable(const LayoutState& state, std::uint32_t start,
                               std::uint32_t length) {
  const std::uint32_t zeroByte = start + length;
  const std::uint32_t table = state.russianTableOffset;
  if (zeroByte >= table && zeroByte <= table + TableSize - 1) {
    return table + TableSize;
  }
  return start;
}

void LayOutStrings(LayoutState& state, Bank bank) {
  BankKeys& en = state.englishTable[bank];
  BankKeys& ru = state.russianTable[bank];

  Place(en[0], FirstAreaStart, state.capsLockKeys01);
  Place(en[1], After(en[0]), state.capsLockKeys01);
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& key = en[k];
    key.length = LengthOf(key.capsOnText);
    key.capsOnAddress = SkipRussianTable(state, After(en[k - 1]), key.length);
    key.capsOffAddress =
        state.capsLockEnglish
            ? SkipRussianTable(state, key.capsOnAddress + key.length + 1, key.length)
            : key.capsOnAddress;
  }

  if (state.languageSwitchOff) {
    state.layoutReady = true;
    return;
  }

  // The Russian strings take the room after the second table in either geometry: with the
  // tables swapped the first area belongs to the English strings alone.
  Place(ru[2], SecondAreaStart, state.capsLockRussian);
  for (std::size_t k = 3; k < KeyCount; ++k) {
    Place(ru[k], After(ru[k - 1]), state.capsLockRussian);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    ru[k].length = LengthOf(en[k].capsOnText);
    ru[k].capsOnAddress = en[k].capsOnAddress;
    ru[k].capsOffAddress = en[k].capsOffAddress;
  }
  state.layoutReady = true;
}

}  // namespace tessara
