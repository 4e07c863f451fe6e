/*
 * Builds a firmware key block from the working bank for several table geometries, parses it back
 * and converts it to the working bank again. It then compares every key's addresses and lengths
 * with a copy taken before the build. It compares texts with what a round trip through the phone
 * character map makes of the originals. The parameters swap the two tables, turn the language
 * switch off or clear English Caps Lock.
 */
#include <gtest/gtest.h>

#include "image/FirmwareTables.hpp"
#include "image/ImageBuilders.hpp"
#include "image/OptionDerivation.hpp"
#include "model/PhoneCharMap.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

// One geometry: whether the table offsets are swapped, whether the language switch is off and
// whether English Caps Lock stays on.
struct Geometry {
  const char* what;
  bool swapped;
  bool switchOff;
  bool capsEn;
};

class FirmwareRoundTrip : public testing::TestWithParam<Geometry> {};

// A firmware block built from the working bank and read back gives the same addresses and
// lengths, and the texts as the phone map's round trip of the originals.
TEST_P(FirmwareRoundTrip, BuildParseAndConvertBack) {
  const Geometry& g = GetParam();
  LayoutState state = test::FullLayout();
  test::SetKey(state.englishTable, 3, "{}" + test::W("АаЁ"), "{}" + test::W("ЯяЁ"));
  state.blockAddress = 0x0142BF80;
  state.capsLockEnglish = g.capsEn;
  state.languageSwitchOff = g.switchOff;
  if (g.swapped) {
    // Swapped geometry puts the English table at 284 and the Russian table at 0, the reverse of
    // the LayoutState defaults.
    state.englishTableOffset = 284;
    state.russianTableOffset = 0;
  }
  // Addresses are assigned before the copy is taken, so the comparison covers the addresses the
  // layout produced.
  LayOutStrings(state, Bank::Working);
  if (!g.capsEn) {
    // Without English Caps Lock, the Caps-Off texts of keys 2 to 9 are emptied after layout; keys
    // 0 and 1 keep theirs.
    for (int k = 2; k <= 9; ++k) {
      state.englishTable[Bank::Working][static_cast<std::size_t>(k)].capsOffText.clear();
    }
  }
  const LayoutState original = state;
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  ParseFirmwareTables(state);
  ConvertFirmwareBank(state);

  for (const bool english : {true, false}) {
    // With the switch off, the Russian table reads back the English strings, so the English
    // originals are the reference for both.
    const KeyTable& before =
        (english || g.switchOff ? original.englishTable : original.russianTable);
    const KeyTable& after = english ? state.englishTable : state.russianTable;
    for (std::size_t k = 0; k < 10; ++k) {
      // Keys 0 and 1 of the Russian table read back the shared English strings.
      const KeyRecord& src = (k < 2 ? original.englishTable : before)[Bank::Working][k];
      const KeyRecord& got = after[Bank::Working][k];
      EXPECT_EQ(got.capsOnAddress, src.capsOnAddress) << g.what << english << k;
      EXPECT_EQ(got.capsOffAddress, src.capsOffAddress) << g.what << english << k;
      EXPECT_EQ(got.length, src.length) << g.what << english << k;
      EXPECT_EQ(got.capsOnText, PhoneToWinStr(WinToPhoneStr(src.capsOnText)));
      // A Caps-Off string sharing its Caps-On address is never written, so it reads back empty.
      const std::string off = src.capsOffAddress != src.capsOnAddress ? src.capsOffText : "";
      EXPECT_EQ(got.capsOffText, PhoneToWinStr(WinToPhoneStr(off)));
    }
  }
  // "{}" reaches the phone as the codes that read back as кл; А and а come back as the Latin A and
  // a, and Ё passes unchanged.
  EXPECT_EQ(state.englishTable[Bank::Working][3].capsOnText, test::W("кл") + "Aa" + test::W("Ё"));
  const LayoutOptions options = DeriveOptions(state, Bank::Working);
  // Options derived from the parsed bank: the first is always true, the second follows English
  // Caps Lock, and the third follows it only when the switch is off.
  EXPECT_EQ(options, (LayoutOptions{true, g.capsEn, g.switchOff ? g.capsEn : true, g.switchOff}));
}

INSTANTIATE_TEST_SUITE_P(Geometries, FirmwareRoundTrip,
                         testing::Values(Geometry{"usual", false, false, true},
                                         Geometry{"swapped", true, false, true},
                                         Geometry{"switch off", false, true, true},
                                         Geometry{"no English Caps Lock", false, false, false}));

}  // namespace
}  // namespace tessara
