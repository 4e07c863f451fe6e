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
  key.Len = LengthOf(key.CapsOnText);
  key.CapsOnAddr = capsOn;
  key.CapsOffAddr = separate ? capsOn + key.Len + 1 : capsOn;
}

// The first byte after a key's strings.
std::uint32_t After(const KeyRecord& key) {
  return key.CapsOffAddr + key.Len + 1;
}

}  // namespace

std::uint32_t SkipTableRu(const LayoutState& state, std::uint32_t start, std::uint32_t length) {
  const std::uint32_t zeroByte = start + length;
  const std::uint32_t table = state.TableOffRu;
  if (zeroByte >= table && zeroByte <= table + TableSize - 1) {
    return table + TableSize;
  }
  return start;
}

void CalcAddrs(LayoutState& state, char bank) {
  Bank& en = state.TableEn[bank];
  Bank& ru = state.TableRu[bank];

  Place(en[0], FirstAreaStart, state.Caps01);
  Place(en[1], After(en[0]), state.Caps01);
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& key = en[k];
    key.Len = LengthOf(key.CapsOnText);
    key.CapsOnAddr = SkipTableRu(state, After(en[k - 1]), key.Len);
    key.CapsOffAddr =
        state.CapsEn ? SkipTableRu(state, key.CapsOnAddr + key.Len + 1, key.Len) : key.CapsOnAddr;
  }

  if (state.NoLangSwitch) {
    state.LayoutReady = true;
    return;
  }

  // The Russian strings take the room after the second table in either geometry: with the
  // tables swapped the first area belongs to the English strings alone.
  Place(ru[2], SecondAreaStart, state.CapsRu);
  for (std::size_t k = 3; k < KeyCount; ++k) {
    Place(ru[k], After(ru[k - 1]), state.CapsRu);
  }
  for (std::size_t k = 0; k < 2; ++k) {
    ru[k].Len = LengthOf(en[k].CapsOnText);
    ru[k].CapsOnAddr = en[k].CapsOnAddr;
    ru[k].CapsOffAddr = en[k].CapsOffAddr;
  }
  state.LayoutReady = true;
}

}  // namespace tessara
