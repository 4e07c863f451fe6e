#include "image/Capacity.hpp"

#include "image/Placement.hpp"
#include "model/Checked.hpp"

namespace tessara {

namespace {

struct Usage {
  std::int32_t chars = 0;   // characters, each counted twice with a separate Caps-Off string
  std::uint16_t bytes = 0;  // the same with every string's zero byte
};

Usage Count(const Bank& bank, std::size_t first, std::size_t last, bool separate) {
  Usage usage;
  const std::uint32_t strings = separate ? 2 : 1;
  for (std::size_t k = first; k <= last; ++k) {
    const std::uint32_t len = bank[k].Len;
    for (std::uint32_t s = 0; s < strings; ++s) {
      usage.chars = checked::AddI32(usage.chars, checked::ToI32(len));
      usage.bytes = checked::AddU16(usage.bytes, checked::Add(len, 1));
    }
  }
  return usage;
}

}  // namespace

CapacityCounters CheckUsedSym(const LayoutState& state, char bank, bool constructorPageSelected) {
  const Bank& en = state.TableEn[bank];
  const Bank& ru = state.TableRu[bank];

  const Usage keys01 = Count(en, 0, 1, state.Caps01);
  Usage english = Count(en, 2, 9, state.CapsEn);
  Usage russian = Count(ru, 2, 9, state.CapsRu);

  if (state.NoLangSwitch) {
    russian = {};
  }
  if (constructorPageSelected && bank == BankConstr) {
    if (state.LangEng) {
      russian = {};
    } else {
      english = {};
    }
  }

  CapacityCounters c;
  c.UsedChars01 = keys01.chars;
  c.UsedCharsEn = english.chars;
  c.UsedCharsRu = russian.chars;
  c.UsedCharsAll = checked::AddI32(checked::AddI32(c.UsedChars01, c.UsedCharsEn), c.UsedCharsRu);
  c.FreeBytesEn = checked::SubI32(checked::SubI32(state.SpaceEn, keys01.bytes), english.bytes);
  c.FreeBytesRu = checked::SubI32(state.SpaceRu, russian.bytes);
  c.FreeBytesAll = checked::SubI32(
      checked::SubI32(checked::SubI32(StringSpace, keys01.bytes), english.bytes), russian.bytes);
  c.PlacementFits = bank != BankRam || CheckPlacement(state).Fits();
  return c;
}

}  // namespace tessara
