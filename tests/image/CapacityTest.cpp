#include "image/Capacity.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::SetKey;

// The four texts the window shows: all, English, Russian, keys 0 and 1.
struct Shown {
  std::string all, en, ru, nm;
  bool operator==(const Shown&) const = default;
};
Shown Show(const CapacityCounters& c) {
  const auto pair = [](int used, int free) {
    return std::to_string(used) + "/" + std::to_string(free);
  };
  return {pair(c.UsedCharsAll, c.FreeBytesAll), pair(c.UsedCharsEn, c.FreeBytesEn),
          pair(c.UsedCharsRu, c.FreeBytesRu), std::to_string(c.UsedChars01)};
}
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << s.all << " " << s.en << " " << s.ru << " " << s.nm;
}

class Capacity : public testing::Test {
 protected:
  Capacity() { state.Caps01 = state.CapsEn = state.CapsRu = false; }
  LayoutState state;
};

TEST_F(Capacity, EmptyLayoutWithoutCapsLock) {
  EXPECT_EQ(Show(CheckUsedSym(state, BankRam, false)), (Shown{"0/242", "0/154", "0/88", "0"}));
}

TEST_F(Capacity, ExampleLayoutWithoutCapsLock) {
  SetKey(state.TableEn, 0, std::string(10, '.'));
  SetKey(state.TableEn, 1, std::string(5, ','));
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.TableEn, k, "abc");
    SetKey(state.TableRu, k, "abcd");
  }
  const CapacityCounters c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(Show(c), (Shown{"71/171", "24/115", "32/56", "15"}));
  EXPECT_TRUE(c.CountersFit());
  EXPECT_FALSE(c.PlacementFits);  // nothing allocated yet: every string at offset 0
  CalcAddrs(state, BankRam);
  EXPECT_TRUE(CheckUsedSym(state, BankRam, false).LayoutFits());
}

TEST_F(Capacity, RussianAreaFilledExactlyFitsAndOneMoreCharacterCountsTwice) {
  state.CapsRu = true;
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.TableRu, k, "abcde", "ABCDE");
  }
  CalcAddrs(state, BankRam);
  CapacityCounters c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(c.FreeBytesRu, 0);
  EXPECT_TRUE(c.LayoutFits());
  state.TableRu[BankRam][6].Len = 6;
  c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(c.FreeBytesRu, -2);
  EXPECT_FALSE(c.CountersFit());
}

TEST_F(Capacity, EnglishOneByteOverDoesNotFitWhileTheWholeBlockHasRoom) {
  SetKey(state.TableEn, 2, std::string(155, 'x'));  // 2 + 156 + 7 = 165 bytes
  const CapacityCounters c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(c.FreeBytesEn, -1);
  EXPECT_GT(c.FreeBytesAll, 0);
  EXPECT_FALSE(c.CountersFit());
}

TEST_F(Capacity, SwitchOffCountsNoRussianAndGivesEnglishTheWholeSpace) {
  state.NoLangSwitch = true;
  state.SpaceEn = 260;
  state.SpaceRu = 0;
  SetKey(state.TableRu, 4, "whatever the Russian table holds");
  SetKey(state.TableEn, 4, "abc");
  const CapacityCounters c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(Show(c).ru, "0/0");
  EXPECT_EQ(c.FreeBytesEn, c.FreeBytesAll);
}

TEST_F(Capacity, ConstructorPageCountsTheEditedLanguageOnly) {
  state.Caps01 = true;
  for (int k = 2; k <= 9; ++k) {
    state.TableEn[BankConstr][static_cast<std::size_t>(k)].Len = 3;
    state.TableRu[BankConstr][static_cast<std::size_t>(k)].Len = 3;
  }
  state.LangEng = true;
  CapacityCounters c = CheckUsedSym(state, BankConstr, true);
  EXPECT_EQ(c.UsedCharsRu, 0);
  EXPECT_EQ(c.FreeBytesRu, 96);
  EXPECT_EQ(c.UsedCharsEn, 24);
  EXPECT_EQ(c.UsedChars01, 0);
  EXPECT_EQ(c.FreeBytesEn, 164 - 4 - 32);  // keys 0 and 1 take one zero byte per string

  state.LangEng = false;
  c = CheckUsedSym(state, BankConstr, true);
  EXPECT_EQ(c.UsedCharsEn, 0);
  EXPECT_EQ(c.FreeBytesEn, 164 - 4);
  EXPECT_EQ(c.UsedCharsRu, 24);

  // Off the constructor page the same bank counts both languages.
  c = CheckUsedSym(state, BankConstr, false);
  EXPECT_EQ(c.UsedCharsEn, 24);
  EXPECT_EQ(c.UsedCharsRu, 24);
}

TEST_F(Capacity, SwitchOffLayoutThatTheCountersAcceptButThePlacementDoesNot) {
  state.NoLangSwitch = true;
  state.SpaceEn = 260;
  state.SpaceRu = 0;
  SetKey(state.TableEn, 2, std::string(157, 'x'));    // zero byte at 279
  SetKey(state.TableEn, 3, std::string(6, 'y'));      // skips 280 to 283, starts at 404
  const std::size_t rest[] = {20, 20, 20, 20, 3, 4};  // 93 bytes: 260 counted in all
  for (int k = 4; k <= 9; ++k) {
    SetKey(state.TableEn, k, std::string(rest[k - 4], 'z'));
  }
  CalcAddrs(state, BankRam);
  const CapacityCounters c = CheckUsedSym(state, BankRam, false);
  EXPECT_EQ(c.FreeBytesAll, 0);
  EXPECT_EQ(c.FreeBytesEn, 0);
  EXPECT_EQ(c.FreeBytesRu, 0);
  EXPECT_TRUE(c.CountersFit());
  EXPECT_FALSE(c.PlacementFits);
  EXPECT_FALSE(c.LayoutFits());
  // The constructor bank's addresses mean nothing, so its fit is the counters' alone.
  EXPECT_TRUE(CheckUsedSym(state, BankConstr, true).PlacementFits);
}

TEST_F(Capacity, SumsThatDoNotFitTheirCountersAreOverflows) {
  state.TableEn[BankRam][3].Len = 70000;  // more than 16 bits of bytes
  EXPECT_THROW((void)CheckUsedSym(state, BankRam, false), OverflowError);
  EXPECT_THROW((void)CheckUsedSym(state, 'e', false), RangeError);
}

}  // namespace
}  // namespace tessara
