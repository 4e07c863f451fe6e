/*
 * Checks how LayOutStrings gives each key's Caps-On and Caps-Off strings their block offsets.
 * English strings start at 120 and Russian strings at 404, past the second table, and Russian keys
 * 0 and 1 get the English keys' addresses. Further tests show how SkipRussianTable moves a string
 * whose zero byte would land on the Russian table. They also show that overlong texts are laid out
 * anyway, with CountCapacity left to reject them.
 */
#include "image/Allocation.hpp"

#include <gtest/gtest.h>

#include "image/Capacity.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::SetKey;

// Addresses and length of one key record, compared as a unit.
struct Addr {
  std::uint32_t on, off, len;
  bool operator==(const Addr&) const = default;
};
Addr AddrOf(const KeyRecord& key) {
  return {key.capsOnAddress, key.capsOffAddress, key.length};
}

// Turns Caps Lock off for keys 0 and 1 and for both languages, so each key's two strings share one
// address.
void NoCaps(LayoutState& state) {
  state.capsLockKeys01 = state.capsLockEnglish = state.capsLockRussian = false;
}

TEST(Allocation, EmptyLayoutWithoutCapsLock) {
  LayoutState state;
  NoCaps(state);
  LayOutStrings(state, Bank::Working);
  // Without Caps Lock each empty string is a single zero byte and both addresses coincide: English
  // key k sits at 120 + k.
  for (std::uint32_t k = 0; k < 10; ++k) {
    EXPECT_EQ(AddrOf(state.englishTable[Bank::Working][k]), (Addr{120 + k, 120 + k, 0})) << k;
  }
  // Russian keys 2 to 9 start at 404, the first byte after the second table.
  for (std::uint32_t k = 2; k < 10; ++k) {
    EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][k]), (Addr{404 + k - 2, 404 + k - 2, 0}))
        << k;
  }
  // Russian keys 0 and 1 take the English keys' addresses, not places of their own.
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][0]), (Addr{120, 120, 0}));
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][1]), (Addr{121, 121, 0}));
  EXPECT_TRUE(state.layoutReady);
}

TEST(Allocation, CapsLockEverywhereGivesEachCapsOffStringItsOwnRoom) {
  LayoutState state;
  SetKey(state.englishTable, 0, "abc", "ABC");
  SetKey(state.englishTable, 1, "de", "DE");
  SetKey(state.englishTable, 2, "fghi", "FGHI");
  SetKey(state.russianTable, 2, "jklm", "JKLM");
  SetKey(state.russianTable, 3, "nopq", "NOPQ");
  LayOutStrings(state, Bank::Working);
  // Each string takes its characters plus a zero byte. Key 0's "abc" at 120 ends at 123, so "ABC"
  // goes to 124 and key 1 starts at 128; the length field is the Caps-On length.
  EXPECT_EQ(AddrOf(state.englishTable[Bank::Working][0]), (Addr{120, 124, 3}));
  EXPECT_EQ(AddrOf(state.englishTable[Bank::Working][1]), (Addr{128, 131, 2}));
  EXPECT_EQ(AddrOf(state.englishTable[Bank::Working][2]), (Addr{134, 139, 4}));
  // The Russian strings begin at 404 whatever the English ones take.
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][2]), (Addr{404, 409, 4}));
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][3]), (Addr{414, 419, 4}));
}

TEST(Allocation, RussianKeysZeroAndOneShareTheEnglishStringsAndKeepTheirTexts) {
  LayoutState state;
  SetKey(state.englishTable, 0, "abc", "ABC");
  SetKey(state.englishTable, 1, "de", "DE");
  SetKey(state.russianTable, 1, "an older and longer text", "X");
  LayOutStrings(state, Bank::Working);
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][0]),
            AddrOf(state.englishTable[Bank::Working][0]));
  EXPECT_EQ(AddrOf(state.russianTable[Bank::Working][1]),
            AddrOf(state.englishTable[Bank::Working][1]));
  // The longer Russian text of key 1 neither moves the shared addresses nor is replaced.
  EXPECT_EQ(state.russianTable[Bank::Working][1].capsOnText, "an older and longer text");
}

TEST(Allocation, ExactlyNinetySixRussianBytesEndAtOffset499) {
  LayoutState state = test::FullLayout();
  // In FullLayout the zero byte of Russian key 9's Caps-Off string is the block's last byte, 499.
  EXPECT_EQ(state.russianTable[Bank::Working][9].capsOffAddress +
                state.russianTable[Bank::Working][9].length,
            499U);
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
  state.languageSwitchOff = true;
  state.englishSpace = 260;
  state.russianSpace = 0;
  SetKey(state.englishTable, 2, std::string(157, 'x'));
  SetKey(state.englishTable, 3, std::string(GetParam().length, 'y'));
  // Under the switch off, Russian records are left as they were, numbers and texts alike.
  state.russianTable[Bank::Working][5] = {1, 2, 3, "kept", "kept"};
  LayOutStrings(state, Bank::Working);
  // Keys 0 and 1 take 120 and 121, so key 2 starts at 122 and its zero byte lands at 122 + 157 =
  // 279.
  EXPECT_EQ(state.englishTable[Bank::Working][2].capsOnAddress + 157, 279U);
  EXPECT_EQ(state.englishTable[Bank::Working][3].capsOnAddress, GetParam().key3);
  EXPECT_EQ(state.englishTable[Bank::Working][4].capsOnAddress, GetParam().key4);
  EXPECT_EQ(state.russianTable[Bank::Working][5], (KeyRecord{1, 2, 3, "kept", "kept"}));
}

// Key 3 starts at 280, so with length L its zero byte is at 280 + L. For L of 4 or more that byte
// falls on the second table, 284 to 403, and key 3 moves to 404. Key 4 then follows key 3's zero
// byte: 404 + 6 + 1 = 411 and 404 + 4 + 1 = 409.
INSTANTIATE_TEST_SUITE_P(Lengths, SwitchOffSkip,
                         testing::Values(SkipCase{6, 404, 411}, SkipCase{4, 404, 409},
                                         // zero byte at 283; the empty key 4's would be at 284
                                         SkipCase{3, 280, 404}));

TEST(Allocation, SkipTableRuFollowsTheRussianTable) {
  LayoutState state;
  // The zero byte at start + length decides. From 280 with 3 characters it lands on 283, off the
  // table, so the start stays; with 4 it lands on 284 and the string moves to 404. From 400 with 3
  // it lands on 403 and the string moves.
  EXPECT_EQ(SkipRussianTable(state, 280, 3), 280U);
  EXPECT_EQ(SkipRussianTable(state, 280, 4), 404U);
  EXPECT_EQ(SkipRussianTable(state, 400, 3), 404U);
  EXPECT_EQ(SkipRussianTable(state, 400, 4), 400U);
  // With the Russian table at offset 0 it spans 0 to 119, so 100 + 19 = 119 moves to 120. Offset
  // 284 now holds the English table and no longer moves a string.
  state.russianTableOffset = 0;
  state.englishTableOffset = 284;
  EXPECT_EQ(SkipRussianTable(state, 100, 19), 120U);
  EXPECT_EQ(SkipRussianTable(state, 280, 4), 280U);
}

TEST(Allocation, SwappedTablesKeepTheRussianStringsAfterTheSecondTable) {
  // With the tables swapped the strings keep their areas: English strings start at 120 and end
  // before 284, Russian strings run from 404 to 499.
  LayoutState state = test::FullLayout();
  state.englishTableOffset = 284;
  state.russianTableOffset = 0;
  LayOutStrings(state, Bank::Working);
  EXPECT_EQ(state.englishTable[Bank::Working][0].capsOnAddress, 120U);
  EXPECT_EQ(state.russianTable[Bank::Working][2].capsOnAddress, 404U);
  EXPECT_EQ(state.russianTable[Bank::Working][9].capsOffAddress +
                state.russianTable[Bank::Working][9].length,
            499U);
  const KeyRecord& lastEn = state.englishTable[Bank::Working][9];
  EXPECT_LT(lastEn.capsOffAddress + lastEn.length, 284U);
  EXPECT_TRUE(CountCapacity(state, Bank::Working, false).LayoutFits());
}

TEST(Allocation, CompletesOnOverlongTextsAndLeavesTheVerdictToTheCounters) {
  LayoutState state;
  state.languageSwitchOff = true;
  state.englishSpace = 260;
  state.russianSpace = 0;
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.englishTable, k, std::string(60, 'x'), std::string(60, 'X'));
  }
  SetKey(state.englishTable, 0, std::string(300, 'z'));
  // The 300-character key 0 alone exceeds the 260 bytes given to English. Layout still finishes
  // and keeps the full length, and only the counters report the shortfall.
  ASSERT_NO_THROW(LayOutStrings(state, Bank::Working));
  EXPECT_EQ(state.englishTable[Bank::Working][0].length, 300U);
  const CapacityCounters counters = CountCapacity(state, Bank::Working, false);
  EXPECT_LT(counters.freeBytesEnglish, 0);
  EXPECT_FALSE(counters.LayoutFits());
}

}  // namespace
}  // namespace tessara
