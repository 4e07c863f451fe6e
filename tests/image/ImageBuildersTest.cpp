#include "image/ImageBuilders.hpp"

#include <gtest/gtest.h>

#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::BytesAt;
using test::LongAt;
using test::SetKey;
using test::W;

constexpr std::uint32_t Base = 0x013C64DC;

class ImageBuilders : public testing::Test {
 protected:
  ImageBuilders() {
    state = test::FullLayout();
    state.BaseAddr = Base;
  }

  // Checks the entry at `position` against a record, with `base` added to its addresses.
  void ExpectEntry(std::uint32_t position, const KeyRecord& key, std::uint32_t base) {
    EXPECT_EQ(LongAt(state.ImageBuffer, position), base + key.CapsOnAddr) << position;
    EXPECT_EQ(LongAt(state.ImageBuffer, position + 4), base + key.CapsOffAddr) << position;
    EXPECT_EQ(LongAt(state.ImageBuffer, position + 8), key.Len) << position;
  }

  LayoutState state;
};

TEST_F(ImageBuilders, LayoutFileImageHoldsOffsetsAndWindowsTexts) {
  state.ImageBuffer[500] = 0xAA;
  state.ImageBuffer[505] = 0xBB;
  ASSERT_TRUE(MakeTable(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(12 * k, state.TableEn[BankRam][k], 0);
    ExpectEntry(284 + 12 * k, state.TableRu[BankRam][k], 0);
  }
  // English key 0 at 120 and 123, Russian key 2 at 404 and 410, each with its zero byte.
  EXPECT_EQ(BytesAt(state.ImageBuffer, 120, 6), std::string(" 0\0 0\0", 6));
  EXPECT_EQ(BytesAt(state.ImageBuffer, 404, 12), W("АБВГ2") + '\0' + W("абвг2") + '\0');
  EXPECT_EQ(state.ImageBuffer[404], 0xC0);  // А as its Windows-1251 byte
  EXPECT_EQ(state.ImageBuffer[500], 0);
  EXPECT_EQ(state.ImageBuffer[505], 0xBB);  // the slack past byte 500 is not touched
  // Bytes no string covers stay zero: the English strings end at 239.
  EXPECT_EQ(BytesAt(state.ImageBuffer, 240, 44), std::string(44, '\0'));
}

TEST_F(ImageBuilders, FirmwareImageHoldsPhoneAddressesAndPhoneCodes) {
  ASSERT_TRUE(MakePatchTable(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(12 * k, state.TableEn[BankRam][k], Base);
    ExpectEntry(284 + 12 * k, state.TableRu[BankRam][k], Base);
  }
  EXPECT_EQ(LongAt(state.ImageBuffer, 0), Base + 120);
  EXPECT_EQ(BytesAt(state.ImageBuffer, 404, 6), test::Bytes({0x41, 0x81, 0x42, 0x03, '2', 0}));
  // Latin letters, digits and punctuation are the same in both images.
  EXPECT_EQ(BytesAt(state.ImageBuffer, 126, 15), std::string(".,?!'\"-()@/:_1\0", 15));
}

TEST_F(ImageBuilders, KeysZeroAndOneAreSharedAndWrittenFromTheEnglishTable) {
  SetKey(state.TableRu, 1, "an older and longer text", "an older and longer text");
  SetKey(state.TableEn, 1, "ab", "AB");
  CalcAddrs(state, BankRam);
  for (auto build : {MakeTable, MakePatchTable}) {
    ASSERT_TRUE(build(state).Fits());
    EXPECT_EQ(BytesAt(state.ImageBuffer, 0, 24), BytesAt(state.ImageBuffer, 284, 24));
    const KeyRecord& key1 = state.TableEn[BankRam][1];
    EXPECT_EQ(BytesAt(state.ImageBuffer, key1.CapsOnAddr, 3), std::string("ab\0", 3));
    EXPECT_EQ(BytesAt(state.ImageBuffer, key1.CapsOffAddr, 3), std::string("AB\0", 3));
  }
}

TEST_F(ImageBuilders, EqualAddressesWriteTheCapsOnStringOnly) {
  state.CapsEn = false;
  CalcAddrs(state, BankRam);  // English Caps-Off texts kept, addresses equal
  ASSERT_TRUE(MakeTable(state).Fits());
  const KeyRecord& key2 = state.TableEn[BankRam][2];
  EXPECT_EQ(BytesAt(state.ImageBuffer, key2.CapsOnAddr, 10), std::string("ABC2\0DEF3\0", 10));
}

TEST_F(ImageBuilders, EmptyTextsStillGetEntriesAndAZeroByte) {
  SetKey(state.TableEn, 5, "", "");
  CalcAddrs(state, BankRam);
  ASSERT_TRUE(MakeTable(state).Fits());
  const KeyRecord& key5 = state.TableEn[BankRam][5];
  EXPECT_EQ(LongAt(state.ImageBuffer, 60 + 8), 0U);
  EXPECT_EQ(key5.CapsOffAddr, key5.CapsOnAddr + 1);
  EXPECT_EQ(state.ImageBuffer[key5.CapsOnAddr], 0);
  EXPECT_EQ(state.ImageBuffer[key5.CapsOffAddr], 0);
}

TEST_F(ImageBuilders, SwitchOffRepeatsTheEnglishTableWhateverTheRussianBankHolds) {
  state.NoLangSwitch = true;
  CalcAddrs(state, BankRam);
  ASSERT_TRUE(MakePatchTable(state).Fits());
  const ImageBytes withRussian = state.ImageBuffer;
  for (int k = 0; k < 10; ++k) {
    state.TableRu[BankRam][static_cast<std::size_t>(k)] = KeyRecord{};
  }
  ASSERT_TRUE(MakePatchTable(state).Fits());
  EXPECT_EQ(state.ImageBuffer, withRussian);
  EXPECT_EQ(BytesAt(state.ImageBuffer, 0, 120), BytesAt(state.ImageBuffer, 284, 120));
  EXPECT_EQ(BytesAt(state.ImageBuffer, 404, 96), std::string(96, '\0'));
}

TEST_F(ImageBuilders, SwappedTablesPutTheEnglishEntriesSecond) {
  state.TableOffEn = 284;
  state.TableOffRu = 0;
  CalcAddrs(state, BankRam);
  ASSERT_TRUE(MakeTable(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(284 + 12 * k, state.TableEn[BankRam][k], 0);
    ExpectEntry(12 * k, state.TableRu[BankRam][k], 0);
  }
  EXPECT_EQ(BytesAt(state.ImageBuffer, 404, 6), W("АБВГ2") + '\0');
}

TEST_F(ImageBuilders, RelativeAddressesPassAndPhoneAddressesBecomeOffsets) {
  EXPECT_EQ(ImageRelAddr(state, 0), 0U);
  EXPECT_EQ(ImageRelAddr(state, 500), 500U);
  EXPECT_EQ(ImageRelAddr(state, Base + 120), 120U);
}

TEST_F(ImageBuilders, RefuseAndKeepTheBufferWhenAStringWouldLeaveTheBlock) {
  ASSERT_TRUE(MakeTable(state).Fits());
  const ImageBytes before = state.ImageBuffer;
  state.TableRu[BankRam][9].CapsOffAddr = 497;  // "ьэюя9" and its zero byte end at 502
  for (auto build : {MakeTable, MakePatchTable}) {
    const PlacementVerdict verdict = build(state);
    EXPECT_EQ(verdict.Problem, PlacementProblem::OutsideBlock);
    EXPECT_FALSE(verdict.English);
    EXPECT_EQ(verdict.Key, 9);
    EXPECT_EQ(state.ImageBuffer, before);
  }
}

}  // namespace
}  // namespace tessara
