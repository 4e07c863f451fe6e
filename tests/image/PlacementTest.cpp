/*
 * Checks that CheckPlacement reports the first key string that cannot be written into the 500-byte
 * key block. Each parameterised case puts one KeyRecord into the working bank of an otherwise full
 * test layout and compares the verdict's problem. When there is a problem, it also checks which
 * table, key and Caps-On or Caps-Off string the verdict names. Two further tests cover the
 * language switch-off case and the report text.
 */
#include "image/Placement.hpp"

#include <gtest/gtest.h>

#include "support/Layouts.hpp"

namespace tessara {
namespace {

struct PlacementCase {
  const char* what;
  bool english;
  int key;
  // The record's fields in order are Caps-On address, Caps-Off address, length, Caps-On text and
  // Caps-Off text.
  KeyRecord record;
  PlacementProblem expected;
  // Expected verdict flag: true when the string at fault is the Caps-Off one.
  bool capsOff;
};

class PlacementCheck : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementCheck, NamesTheFirstStringThatCannotBeWritten) {
  const PlacementCase& c = GetParam();
  // The full layout fits on its own, so any problem reported comes from the one record written
  // below.
  LayoutState state = test::FullLayout();
  (c.english ? state.englishTable
             : state.russianTable)[Bank::Working][static_cast<std::size_t>(c.key)] = c.record;
  const PlacementVerdict verdict = CheckPlacement(state);
  EXPECT_EQ(verdict.problem, c.expected) << c.what;
  // A verdict with no problem has no table, key or string to name, so those fields are checked
  // only on failure.
  if (c.expected != PlacementProblem::None) {
    EXPECT_EQ(verdict.english, c.english) << c.what;
    EXPECT_EQ(verdict.key, c.key) << c.what;
    EXPECT_EQ(verdict.capsOff, c.capsOff) << c.what;
  }
}

using P = PlacementProblem;
INSTANTIATE_TEST_SUITE_P(
    Strings, PlacementCheck,
    testing::Values(
        PlacementCase{"zero byte at 499", false, 9, {490, 490, 9, "123456789", ""}, P::None, false},
        PlacementCase{
            "zero byte at 500", false, 9, {491, 491, 9, "123456789", ""}, P::OutsideBlock, false},
        PlacementCase{
            "empty string far away", true, 5, {1000, 1000, 0, "", ""}, P::OutsideBlock, false},
        PlacementCase{
            "Caps-Off past the end", true, 5, {200, 498, 3, "abc", "def"}, P::OutsideBlock, true},
        PlacementCase{
            "on the first table", true, 3, {100, 100, 3, "abc", ""}, P::OverlapsTable, false},
        PlacementCase{"zero byte on the second table",
                      true,
                      3,
                      {280, 280, 4, "abcd", ""},
                      P::OverlapsTable,
                      false},
        PlacementCase{"zero byte just before the second table",
                      true,
                      3,
                      {280, 280, 3, "abc", ""},
                      P::None,
                      false},
        PlacementCase{"Len longer than the text",
                      true,
                      3,
                      {270, 270, 20, "abc", ""},
                      P::OverlapsTable,
                      false},
        PlacementCase{"text over 255",
                      false,
                      4,
                      {404, 404, 3, std::string(256, 'a'), ""},
                      P::TextTooLong,
                      false},
        PlacementCase{"equal addresses never write the Caps-Off text",
                      true,
                      4,
                      {200, 200, 3, "abc", std::string(400, 'x')},
                      P::None,
                      false}));

// With the language switch off, the misplaced Russian record at 1000 is ignored, while an English
// string at 300 is reported as overlapping a table.
TEST(Placement, SwitchOffChecksTheEnglishStringsAgainstBothTables) {
  LayoutState state = test::FullLayout();
  state.languageSwitchOff = true;
  state.russianTable[Bank::Working][4] = {1000, 1000, 0, "", ""};  // not written at all
  EXPECT_TRUE(CheckPlacement(state).Fits());
  state.englishTable[Bank::Working][4] = {300, 300, 2, "ab", ""};
  EXPECT_EQ(CheckPlacement(state).problem, PlacementProblem::OverlapsTable);
}

TEST(Placement, DescribesTheProblem) {
  // The verdict fields are problem, English or Russian, key, Caps-Off flag and offset, so this
  // describes the Russian key 9 Caps-Off string at 495.
  const PlacementVerdict verdict{PlacementProblem::OutsideBlock, false, 9, true, 495, {}};
  EXPECT_EQ(DescribePlacement(verdict),
            "Russian key 9 Caps-Off string at offset 495 runs past the end of the 500-byte block");
}

}  // namespace
}  // namespace tessara
