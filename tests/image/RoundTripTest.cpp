#include <gtest/gtest.h>

#include "image/FirmwareTables.hpp"
#include "image/ImageBuilders.hpp"
#include "image/OptionDerivation.hpp"
#include "model/PhoneCharMap.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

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
  test::SetKey(state.TableEn, 3, "{}" + test::W("АаЁ"), "{}" + test::W("ЯяЁ"));
  state.BaseAddr = 0x0142BF80;
  state.CapsEn = g.capsEn;
  state.NoLangSwitch = g.switchOff;
  if (g.swapped) {
    state.TableOffEn = 284;
    state.TableOffRu = 0;
  }
  CalcAddrs(state, BankRam);
  if (!g.capsEn) {
    for (int k = 2; k <= 9; ++k) {
      state.TableEn[BankRam][static_cast<std::size_t>(k)].CapsOffText.clear();
    }
  }
  const LayoutState original = state;
  ASSERT_TRUE(MakePatchTable(state).Fits());
  ParseFirmwareTables(state);
  BIN2Ram(state);

  for (const bool english : {true, false}) {
    const KeyTable& before = (english || g.switchOff ? original.TableEn : original.TableRu);
    const KeyTable& after = english ? state.TableEn : state.TableRu;
    for (std::size_t k = 0; k < 10; ++k) {
      // Keys 0 and 1 of the Russian table read back the shared English strings.
      const KeyRecord& src = (k < 2 ? original.TableEn : before)[BankRam][k];
      const KeyRecord& got = after[BankRam][k];
      EXPECT_EQ(got.CapsOnAddr, src.CapsOnAddr) << g.what << english << k;
      EXPECT_EQ(got.CapsOffAddr, src.CapsOffAddr) << g.what << english << k;
      EXPECT_EQ(got.Len, src.Len) << g.what << english << k;
      EXPECT_EQ(got.CapsOnText, PhoneToWinStr(WinToPhoneStr(src.CapsOnText)));
      const std::string off = src.CapsOffAddr != src.CapsOnAddr ? src.CapsOffText : "";
      EXPECT_EQ(got.CapsOffText, PhoneToWinStr(WinToPhoneStr(off)));
    }
  }
  EXPECT_EQ(state.TableEn[BankRam][3].CapsOnText, test::W("кл") + "Aa" + test::W("Ё"));
  const LayoutOptions options = DeriveOptions(state, BankRam);
  EXPECT_EQ(options, (LayoutOptions{true, g.capsEn, g.switchOff ? g.capsEn : true, g.switchOff}));
}

INSTANTIATE_TEST_SUITE_P(Geometries, FirmwareRoundTrip,
                         testing::Values(Geometry{"usual", false, false, true},
                                         Geometry{"swapped", true, false, true},
                                         Geometry{"switch off", false, true, true},
                                         Geometry{"no English Caps Lock", false, false, false}));

}  // namespace
}  // namespace tessara
