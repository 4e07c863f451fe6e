#include "image/Allocation.hpp"

#include <gtest/gtest.h>

#include "image/Capacity.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::SetKey;

struct Addr {
  std::uint32_t on, off, len;
  bool operator==(const Addr&) const = default;
};
Addr AddrOf(const KeyRecord& key) {
  return {key.CapsOnAddr, key.CapsOffAddr, key.Len};
}

void NoCaps(LayoutState& state) {
  state.Caps01 = state.CapsEn = state.CapsRu = false;
}

TEST(Allocation, EmptyLayoutWithoutCapsLock) {
  LayoutState state;
  NoCaps(state);
  CalcAddrs(state, BankRam);
  for (std::uint32_t k = 0; k < 10; ++k) {
    EXPECT_EQ(AddrOf(state.TableEn[BankRam][k]), (Addr{120 + k, 120 + k, 0})) << k;
  }
  for (std::uint32_t k = 2; k < 10; ++k) {
    EXPECT_EQ(AddrOf(state.TableRu[BankRam][k]), (Addr{404 + k - 2, 404 + k - 2, 0})) << k;
  }
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][0]), (Addr{120, 120, 0}));
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][1]), (Addr{121, 121, 0}));
  EXPECT_TRUE(state.LayoutReady);
}

TEST(Allocation, CapsLockEverywhereGivesEachCapsOffStringItsOwnRoom) {
  LayoutState state;
  SetKey(state.TableEn, 0, "abc", "ABC");
  SetKey(state.TableEn, 1, "de", "DE");
  SetKey(state.TableEn, 2, "fghi", "FGHI");
  SetKey(state.TableRu, 2, "jklm", "JKLM");
  SetKey(state.TableRu, 3, "nopq", "NOPQ");
  CalcAddrs(state, BankRam);
  EXPECT_EQ(AddrOf(state.TableEn[BankRam][0]), (Addr{120, 124, 3}));
  EXPECT_EQ(AddrOf(state.TableEn[BankRam][1]), (Addr{128, 131, 2}));
  EXPECT_EQ(AddrOf(state.TableEn[BankRam][2]), (Addr{134, 139, 4}));
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][2]), (Addr{404, 409, 4}));
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][3]), (Addr{414, 419, 4}));
}

TEST(Allocation, RussianKeysZeroAndOneShareTheEnglishStringsAndKeepTheirTexts) {
  LayoutState state;
  SetKey(state.TableEn, 0, "abc", "ABC");
  SetKey(state.TableEn, 1, "de", "DE");
  SetKey(state.TableRu, 1, "an older and longer text", "X");
  CalcAddrs(state, BankRam);
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][0]), AddrOf(state.TableEn[BankRam][0]));
  EXPECT_EQ(AddrOf(state.TableRu[BankRam][1]), AddrOf(state.TableEn[BankRam][1]));
  EXPECT_EQ(state.TableRu[BankRam][1].CapsOnText, "an older and longer text");
}

TEST(Allocation, ExactlyNinetySixRussianBytesEndAtOffset499) {
  LayoutState state = test::FullLayout();
  EXPECT_EQ(state.TableRu[BankRam][9].CapsOffAddr + state.TableRu[BankRam][9].Len, 499U);
}

// Switch off, no Caps Lock, keys 0 and 1 empty: English key 2 with 157 characters ends with
// its zero byte at offset 279; key 3 follows.
struct SkipCase {
  std::size_t length;  // of key 3
  std::uint32_t key3;  // where key 3 starts
  std::uint32_t key4;  // where the empty key 4 starts
};
class SwitchOffSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(SwitchOffSkip, StringWhoseZeroByteWouldLandInTheSecondTableMovesPastIt) {
  LayoutState state;
  NoCaps(state);
  state.NoLangSwitch = true;
  state.SpaceEn = 260;
  state.SpaceRu = 0;
  SetKey(state.TableEn, 2, std::string(157, 'x'));
  SetKey(state.TableEn, 3, std::string(GetParam().length, 'y'));
  state.TableRu[BankRam][5] = {1, 2, 3, "kept", "kept"};
  CalcAddrs(state, BankRam);
  EXPECT_EQ(state.TableEn[BankRam][2].CapsOnAddr + 157, 279U);
  EXPECT_EQ(state.TableEn[BankRam][3].CapsOnAddr, GetParam().key3);
  EXPECT_EQ(state.TableEn[BankRam][4].CapsOnAddr, GetParam().key4);
  EXPECT_EQ(state.TableRu[BankRam][5], (KeyRecord{1, 2, 3, "kept", "kept"}));
}

INSTANTIATE_TEST_SUITE_P(Lengths, SwitchOffSkip,
                         testing::Values(SkipCase{6, 404, 411}, SkipCase{4, 404, 409},
                                         // zero byte at 283; the empty key 4's would be at 284
                                         SkipCase{3, 280, 404}));

TEST(Allocation, SkipTableRuFollowsTheRussianTable) {
  LayoutState state;
  EXPECT_EQ(SkipTableRu(state, 280, 3), 280U);
  EXPECT_EQ(SkipTableRu(state, 280, 4), 404U);
  EXPECT_EQ(SkipTableRu(state, 400, 3), 404U);
  EXPECT_EQ(SkipTableRu(state, 400, 4), 400U);
  state.TableOffRu = 0;
  state.TableOffEn = 284;
  EXPECT_EQ(SkipTableRu(state, 100, 19), 120U);
  EXPECT_EQ(SkipTableRu(state, 280, 4), 280U);
}

TEST(Allocation, SwappedTablesKeepTheRussianStringsAfterTheSecondTable) {
  LayoutState state = test::FullLayout();
  state.TableOffEn = 284;
  state.TableOffRu = 0;
  CalcAddrs(state, BankRam);
  EXPECT_EQ(state.TableEn[BankRam][0].CapsOnAddr, 120U);
  EXPECT_EQ(state.TableRu[BankRam][2].CapsOnAddr, 404U);
  EXPECT_EQ(state.TableRu[BankRam][9].CapsOffAddr + state.TableRu[BankRam][9].Len, 499U);
  const KeyRecord& lastEn = state.TableEn[BankRam][9];
  EXPECT_LT(lastEn.CapsOffAddr + lastEn.Len, 284U);
  EXPECT_TRUE(CheckUsedSym(state, BankRam, false).LayoutFits());
}

TEST(Allocation, CompletesOnOverlongTextsAndLeavesTheVerdictToTheCounters) {
  LayoutState state;
  state.NoLangSwitch = true;
  state.SpaceEn = 260;
  state.SpaceRu = 0;
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.TableEn, k, std::string(60, 'x'), std::string(60, 'X'));
  }
  SetKey(state.TableEn, 0, std::string(300, 'z'));
  ASSERT_NO_THROW(CalcAddrs(state, BankRam));
  EXPECT_EQ(state.TableEn[BankRam][0].Len, 300U);
  const CapacityCounters counters = CheckUsedSym(state, BankRam, false);
  EXPECT_LT(counters.FreeBytesEn, 0);
  EXPECT_FALSE(counters.LayoutFits());
}

}  // namespace
}  // namespace tessara
