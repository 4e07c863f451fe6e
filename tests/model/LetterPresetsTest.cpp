#include "model/LetterPresets.hpp"

#include <gtest/gtest.h>

#include "support/Text.hpp"

namespace tessara {
namespace {

using test::W;

// Checks the five letter preset rows in list order: lower- and upper-case Cyrillic, lower- and
// upper-case Latin, then digits. Each row has one entry for each of keys 2 to 9, and the list
// captions run from "rus" to "Num".
TEST(LetterPresets, FiveRowsForKeysTwoToNine) {
  const auto& p = LetterPresets();
  const PresetRow rus = {W("абвг"), W("дежз"), W("ийкл"), W("мноп"),
                         W("рсту"), W("фхцч"), W("шщъы"), W("ьэюя")};
  const PresetRow RUS = {W("АБВГ"), W("ДЕЖЗ"), W("ИЙКЛ"), W("МНОП"),
                         W("РСТУ"), W("ФХЦЧ"), W("ШЩЪЫ"), W("ЬЭЮЯ")};
  EXPECT_EQ(p[0], rus);
  EXPECT_EQ(p[1], RUS);
  EXPECT_EQ(p[2], (PresetRow{"abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"}));
  EXPECT_EQ(p[3], (PresetRow{"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"}));
  // The digit row gives each of keys 2 to 9 its own number.
  EXPECT_EQ(p[4], (PresetRow{"2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_STREQ(PresetItems[0], "rus");
  EXPECT_STREQ(PresetItems[4], "Num");
}

}  // namespace
}  // namespace tessara
