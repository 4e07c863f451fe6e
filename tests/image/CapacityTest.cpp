/*
 * Checks CountCapacity, which turns a LayoutState bank into the window's counters: used characters
 * and free bytes for the whole block and for each language, plus the characters on keys 0 and 1.
 * It also checks how those counters relate to LayOutStrings, NeedsLayingOut and CheckImageBuild.
 * Each test starts with every Caps Lock flag off, edits key texts or lengths, and compares the
 * counters as "used/free" strings. The counters follow from texts and lengths alone, but
 * placementFits and LayoutFits depend on the offsets that LayOutStrings assigns, so the order of
 * calls matters.
 */
#include "image/Capacity.hpp"

#include <gtest/gtest.h>

#include "image/ImageBuilders.hpp"
#include "model/Errors.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::SetKey;

// The four texts the window shows: all, English, Russian, keys 0 and 1.
struct Shown {
  // Each language field holds "used/free"; nm holds only the key 0 and 1 character count.
  std::string all, en, ru, nm;
  bool operator==(const Shown&) const = default;
};
// Formats the counters exactly as the window shows them, so one comparison covers all seven
// numbers.
Shown Show(const CapacityCounters& c) {
  const auto pair = [](int used, int free) {
    return std::to_string(used) + "/" + std::to_string(free);
  };
  return {pair(c.usedCharsAll, c.freeBytesAll), pair(c.usedCharsEnglish, c.freeBytesEnglish),
          pair(c.usedCharsRussian, c.freeBytesRussian), std::to_string(c.usedCharsKeys01)};
}
// Lets gtest print a readable Shown when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << s.all << " " << s.en << " " << s.ru << " " << s.nm;
}

class Capacity : public testing::Test {
 protected:
  // With Caps Lock off, each key has one string, so each key costs its characters plus one zero
  // byte.
  Capacity() { state.capsLockKeys01 = state.capsLockEnglish = state.capsLockRussian = false; }
  LayoutState state;
};

TEST_F(Capacity, EmptyLayoutWithoutCapsLock) {
  // Ten English keys and eight Russian keys each cost one zero byte. The English area has 164
  // bytes, leaving 154, and the Russian area has 96, leaving 88.
  EXPECT_EQ(Show(CountCapacity(state, Bank::Working, false)),
            (Shown{"0/242", "0/154", "0/88", "0"}));
}

TEST_F(Capacity, ExampleLayoutWithoutCapsLock) {
  SetKey(state.englishTable, 0, std::string(10, '.'));
  SetKey(state.englishTable, 1, std::string(5, ','));
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.englishTable, k, "abc");
    SetKey(state.russianTable, k, "abcd");
  }
  const CapacityCounters c = CountCapacity(state, Bank::Working, false);
  // All counts 10 + 5 + 24 + 32 = 71 characters, leaving 242 - 71 = 171. English free is 154 minus
  // 24 English and 15 key 0/1 characters, which is 115, so keys 0 and 1 are charged to the English
  // area. Russian free is 88 - 32 = 56.
  EXPECT_EQ(Show(c), (Shown{"71/171", "24/115", "32/56", "15"}));
  EXPECT_TRUE(c.CountersFit());
  // Nothing allocated yet: every string at offset 0; the write commands lay it out first.
  EXPECT_FALSE(CheckImageBuild(state).Fits());
  EXPECT_TRUE(NeedsLayingOut(state));
  // placementFits still holds because the strings would fit once laid out anew, which
  // NeedsLayingOut reports.
  EXPECT_TRUE(c.placementFits);
  LayOutStrings(state, Bank::Working);
  EXPECT_TRUE(CountCapacity(state, Bank::Working, false).LayoutFits());
  EXPECT_FALSE(NeedsLayingOut(state));
}

TEST_F(Capacity, RussianAreaFilledExactlyFitsAndOneMoreCharacterCountsTwice) {
  state.capsLockRussian = true;
  for (int k = 2; k <= 9; ++k) {
    // With Caps Lock on, each key stores two strings of 5 characters plus two zero bytes. Eight
    // keys use 8 × 12 = 96 bytes, the whole Russian area.
    SetKey(state.russianTable, k, "abcde", "ABCDE");
  }
  LayOutStrings(state, Bank::Working);
  CapacityCounters c = CountCapacity(state, Bank::Working, false);
  EXPECT_EQ(c.freeBytesRussian, 0);
  EXPECT_TRUE(c.LayoutFits());
  state.russianTable[Bank::Working][6].length = 6;
  c = CountCapacity(state, Bank::Working, false);
  // The length covers both the Caps-On and the Caps-Off string, so one more character costs two
  // bytes and free goes from 0 to -2.
  EXPECT_EQ(c.freeBytesRussian, -2);
  EXPECT_FALSE(c.CountersFit());
}

TEST_F(Capacity, EnglishOneByteOverDoesNotFitWhileTheWholeBlockHasRoom) {
  SetKey(state.englishTable, 2, std::string(155, 'x'));  // 2 + 156 + 7 = 165 bytes
  const CapacityCounters c = CountCapacity(state, Bank::Working, false);
  EXPECT_EQ(c.freeBytesEnglish, -1);
  EXPECT_GT(c.freeBytesAll, 0);
  // The English area is checked on its own, so a one-byte excess fails even though bytes remain in
  // the Russian area.
  EXPECT_FALSE(c.CountersFit());
}

TEST_F(Capacity, SwitchOffCountsNoRussianAndGivesEnglishTheWholeSpace) {
  state.languageSwitchOff = true;
  state.englishSpace = 260;
  state.russianSpace = 0;
  SetKey(state.russianTable, 4, "whatever the Russian table holds");
  SetKey(state.englishTable, 4, "abc");
  const CapacityCounters c = CountCapacity(state, Bank::Working, false);
  // With the switch off, the Russian table is ignored whatever it holds, and its area has no
  // space.
  EXPECT_EQ(Show(c).ru, "0/0");
  EXPECT_EQ(c.freeBytesEnglish, c.freeBytesAll);
}

TEST_F(Capacity, ConstructorPageCountsTheEditedLanguageOnly) {
  state.capsLockKeys01 = true;
  for (int k = 2; k <= 9; ++k) {
    state.englishTable[Bank::Constructor][static_cast<std::size_t>(k)].length = 3;
    state.russianTable[Bank::Constructor][static_cast<std::size_t>(k)].length = 3;
  }
  state.editingEnglish = true;
  CapacityCounters c = CountCapacity(state, Bank::Constructor, true);
  EXPECT_EQ(c.usedCharsRussian, 0);
  // While English is edited, Russian is neither counted nor charged, so its area keeps all 96
  // bytes.
  EXPECT_EQ(c.freeBytesRussian, 96);
  EXPECT_EQ(c.usedCharsEnglish, 24);
  // Keys 0 and 1 have length 0 here, so they contribute no characters, only their zero bytes.
  EXPECT_EQ(c.usedCharsKeys01, 0);
  EXPECT_EQ(c.freeBytesEnglish, 164 - 4 - 32);  // keys 0 and 1 take one zero byte per string

  state.editingEnglish = false;
  c = CountCapacity(state, Bank::Constructor, true);
  EXPECT_EQ(c.usedCharsEnglish, 0);
  // Editing Russian leaves only the four zero bytes of keys 0 and 1 charged to English.
  EXPECT_EQ(c.freeBytesEnglish, 164 - 4);
  EXPECT_EQ(c.usedCharsRussian, 24);

  // Off the constructor page the same bank counts both languages.
  c = CountCapacity(state, Bank::Constructor, false);
  EXPECT_EQ(c.usedCharsEnglish, 24);
  EXPECT_EQ(c.usedCharsRussian, 24);
}

TEST_F(Capacity, SwitchOffLayoutThatTheCountersAcceptButThePlacementDoesNot) {
  state.languageSwitchOff = true;
  state.englishSpace = 260;
  state.russianSpace = 0;
  // Keys 0 and 1 take the zero bytes at 120 and 121, so this string runs from 122 to 278.
  SetKey(state.englishTable, 2, std::string(157, 'x'));  // zero byte at 279
  SetKey(state.englishTable, 3, std::string(6, 'y'));    // skips 280 to 283, starts at 404
  // Counted bytes are 2 + 158 + 7 + 4 × 21 + 4 + 5 = 260, exactly the English space. Placement
  // loses the 4 skipped bytes, so the last string cannot fit.
  const std::size_t rest[] = {20, 20, 20, 20, 3, 4};     // 93 bytes: 260 counted in all
  for (int k = 4; k <= 9; ++k) {
    SetKey(state.englishTable, k, std::string(rest[k - 4], 'z'));
  }
  LayOutStrings(state, Bank::Working);
  const CapacityCounters c = CountCapacity(state, Bank::Working, false);
  EXPECT_EQ(c.freeBytesAll, 0);
  EXPECT_EQ(c.freeBytesEnglish, 0);
  EXPECT_EQ(c.freeBytesRussian, 0);
  EXPECT_TRUE(c.CountersFit());
  EXPECT_FALSE(c.placementFits);
  EXPECT_FALSE(c.LayoutFits());
  // The constructor bank's addresses mean nothing, so its fit is the counters' alone.
  EXPECT_TRUE(CountCapacity(state, Bank::Constructor, true).placementFits);
}

TEST_F(Capacity, SumsThatDoNotFitTheirCountersAreOverflows) {
  // A single length past 65535 makes the byte sums overflow their counters, which is reported as
  // OverflowError.
  state.englishTable[Bank::Working][3].length = 70000;  // more than 16 bits of bytes
  EXPECT_THROW((void)CountCapacity(state, Bank::Working, false), OverflowError);
  // A Bank value outside the enumerators is refused with RangeError before anything is counted.
  EXPECT_THROW((void)CountCapacity(state, static_cast<Bank>(4), false), RangeError);
}

}  // namespace
}  // namespace tessara
