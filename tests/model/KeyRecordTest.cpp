#include "model/KeyRecord.hpp"

#include <gtest/gtest.h>

#include "model/LayoutState.hpp"

namespace tessara {
namespace {

TEST(KeyTable, BanksAToDAreSeparateAndOtherLettersAreRangeErrors) {
  KeyTable table;
  for (char bank = 'a'; bank <= 'd'; ++bank) {
    table[bank][3].CapsOnText = std::string(1, bank);
  }
  for (char bank = 'a'; bank <= 'd'; ++bank) {
    EXPECT_EQ(table[bank][3].CapsOnText, std::string(1, bank));
  }
  EXPECT_THROW((void)table['e'], RangeError);
  EXPECT_THROW((void)table['`'], RangeError);
  EXPECT_THROW((void)table['A'], RangeError);
  EXPECT_THROW((void)table['a'][10], RangeError);
}

TEST(KeyTable, CopyingARecordCopiesItsStrings) {
  KeyTable table;
  table['a'][2] = {120, 124, 3, "abc", "ABC"};
  table['d'][2] = table['a'][2];
  table['a'][2].CapsOnText = "xyz";
  EXPECT_EQ(table['d'][2].CapsOnText, "abc");
  EXPECT_EQ(table['d'][2].CapsOffAddr, 124U);
}

TEST(LayoutState, StartsWithTheValuesTheWindowSetsOnActivation) {
  const LayoutState state;
  EXPECT_FALSE(state.BinRead);
  EXPECT_FALSE(state.LayoutReady);
  EXPECT_FALSE(state.FirmwareChosen);
  EXPECT_TRUE(state.Caps01 && state.CapsEn && state.CapsRu);
  EXPECT_FALSE(state.LangEng || state.SavedLangEng || state.NoLangSwitch);
  EXPECT_EQ(state.CurBank, 'a');
  EXPECT_EQ(state.BaseAddr, 0U);
  EXPECT_EQ(state.TableAddrEn, 0U);
  EXPECT_EQ(state.TableAddrRu, 0U);
  EXPECT_EQ(state.TableOffEn, 0);
  EXPECT_EQ(state.TableOffRu, 284);
  EXPECT_EQ(state.SpaceEn, 164);
  EXPECT_EQ(state.SpaceRu, 96);
  for (std::size_t i = 0; i < ImageBufferSize; ++i) {
    EXPECT_EQ(state.ImageBuffer[i], 0);
  }
  EXPECT_THROW((void)state.ImageBuffer[511], RangeError);
  EXPECT_EQ(state.TableEn['a'][9], KeyRecord{});
}

}  // namespace
}  // namespace tessara
