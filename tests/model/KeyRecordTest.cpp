#include "model/KeyRecord.hpp"

#include <gtest/gtest.h>

#include "model/LayoutState.hpp"

namespace tessara {
namespace {

// All four banks, in the order their enum values run from 0 to 3.
constexpr Bank AllBanks[] = {Bank::Working, Bank::Firmware, Bank::Constructor, Bank::Swap};

TEST(KeyTable, TheFourBanksAreSeparateAndOtherValuesAreRangeErrors) {
  KeyTable table;
  for (const Bank bank : AllBanks) {
    // Each bank gets a different text, so shared storage between banks would show as a wrong value
    // below.
    table[bank][3].capsOnText = std::to_string(static_cast<int>(bank));
  }
  for (const Bank bank : AllBanks) {
    EXPECT_EQ(table[bank][3].capsOnText, std::to_string(static_cast<int>(bank)));
  }
  // Bank values 4 and -1 lie outside the four banks, and key 10 is past the ten keys 0 to 9.
  EXPECT_THROW((void)table[static_cast<Bank>(4)], RangeError);
  EXPECT_THROW((void)table[static_cast<Bank>(-1)], RangeError);
  EXPECT_THROW((void)table[Bank::Working][10], RangeError);
}

TEST(KeyTable, CopyingARecordCopiesItsStrings) {
  KeyTable table;
  table[Bank::Working][2] = {120, 124, 3, "abc", "ABC"};
  // The copy is checked after the source changes, to show that the strings are not shared.
  table[Bank::Swap][2] = table[Bank::Working][2];
  table[Bank::Working][2].capsOnText = "xyz";
  EXPECT_EQ(table[Bank::Swap][2].capsOnText, "abc");
  EXPECT_EQ(table[Bank::Swap][2].capsOffAddress, 124U);
}

// Checks every default of a fresh LayoutState: flags cleared except the three Caps Lock ones,
// working bank shown and addresses zero. It also checks the table offsets 0 and 284, spaces of 164
// and 96, a zeroed image buffer and empty key records.
TEST(LayoutState, StartsWithTheValuesTheWindowSetsOnActivation) {
  const LayoutState state;
  EXPECT_FALSE(state.firmwareRead);
  EXPECT_FALSE(state.layoutReady);
  EXPECT_FALSE(state.buildChosen);
  EXPECT_TRUE(state.capsLockKeys01 && state.capsLockEnglish && state.capsLockRussian);
  EXPECT_FALSE(state.editingEnglish || state.editingEnglishBeforeSwitchOff ||
               state.languageSwitchOff);
  EXPECT_EQ(state.bankShown, Bank::Working);
  EXPECT_EQ(state.blockAddress, 0U);
  EXPECT_EQ(state.englishTableAddress, 0U);
  EXPECT_EQ(state.russianTableAddress, 0U);
  EXPECT_EQ(state.englishTableOffset, 0);
  EXPECT_EQ(state.russianTableOffset, 284);
  EXPECT_EQ(state.englishSpace, 164);
  EXPECT_EQ(state.russianSpace, 96);
  for (std::size_t i = 0; i < ImageBufferSize; ++i) {
    EXPECT_EQ(state.imageBuffer[i], 0);
  }
  // Index 511 is outside the image buffer, and the buffer's index checks throw instead of reading
  // past it.
  EXPECT_THROW((void)state.imageBuffer[511], RangeError);
  EXPECT_EQ(state.englishTable[Bank::Working][9], KeyRecord{});
}

}  // namespace
}  // namespace tessara
