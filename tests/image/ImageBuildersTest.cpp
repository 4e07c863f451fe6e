/*
 * Checks the two image builders. BuildLayoutFileImage writes block offsets and Windows-1251 texts.
 * BuildFirmwareImage writes phone addresses (Base plus offset) and phone codes. Both write into a
 * 511-byte block: English and Russian entry tables of 12 bytes per key at the two table offsets,
 * then strings from 120 and from 404. Each test starts from test::FullLayout with the block at
 * Base and compares buffer bytes. A refused build returns a PlacementVerdict naming the problem,
 * the language and the key, and leaves imageBuffer exactly as it was.
 */
#include "image/ImageBuilders.hpp"

#include <gtest/gtest.h>

#include "image/Capacity.hpp"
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
    state.blockAddress = Base;
  }

  // Checks the entry at `position` against a record, with `base` added to its addresses.
  void ExpectEntry(std::uint32_t position, const KeyRecord& key, std::uint32_t base) {
    // An entry is Caps-On address, Caps-Off address and length, 4 bytes each.
    EXPECT_EQ(LongAt(state.imageBuffer, position), base + key.capsOnAddress) << position;
    EXPECT_EQ(LongAt(state.imageBuffer, position + 4), base + key.capsOffAddress) << position;
    EXPECT_EQ(LongAt(state.imageBuffer, position + 8), key.length) << position;
  }

  LayoutState state;
};

TEST_F(ImageBuilders, LayoutFileImageHoldsOffsetsAndWindowsTexts) {
  // Marked bytes show which slack bytes a build clears and which it leaves.
  state.imageBuffer[500] = 0xAA;
  state.imageBuffer[505] = 0xBB;
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(12 * k, state.englishTable[Bank::Working][k], 0);
    ExpectEntry(284 + 12 * k, state.russianTable[Bank::Working][k], 0);
  }
  // English key 0 at 120 and 123, Russian key 2 at 404 and 410, each with its zero byte.
  EXPECT_EQ(BytesAt(state.imageBuffer, 120, 6), std::string(" 0\0 0\0", 6));
  // Russian key 2 stores its Caps-On and Caps-Off strings back to back, 6 bytes each.
  EXPECT_EQ(BytesAt(state.imageBuffer, 404, 12), W("АБВГ2") + '\0' + W("абвг2") + '\0');
  EXPECT_EQ(state.imageBuffer[404], 0xC0);  // А as its Windows-1251 byte
  EXPECT_EQ(state.imageBuffer[500], 0);
  EXPECT_EQ(state.imageBuffer[505], 0xBB);  // the slack past byte 500 is not touched
  // Bytes no string covers stay zero: the English strings end at 239.
  EXPECT_EQ(BytesAt(state.imageBuffer, 240, 44), std::string(44, '\0'));
}

TEST_F(ImageBuilders, FirmwareImageHoldsPhoneAddressesAndPhoneCodes) {
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(12 * k, state.englishTable[Bank::Working][k], Base);
    ExpectEntry(284 + 12 * k, state.russianTable[Bank::Working][k], Base);
  }
  EXPECT_EQ(LongAt(state.imageBuffer, 0), Base + 120);
  // The firmware build stores the same Russian key 2 text as phone codes rather than Windows-1251
  // bytes, with the same length and zero byte.
  EXPECT_EQ(BytesAt(state.imageBuffer, 404, 6), test::Bytes({0x41, 0x81, 0x42, 0x03, '2', 0}));
  // Latin letters, digits and punctuation are the same in both images.
  EXPECT_EQ(BytesAt(state.imageBuffer, 126, 15), std::string(".,?!'\"-()@/:_1\0", 15));
}

TEST_F(ImageBuilders, KeysZeroAndOneAreSharedAndWrittenFromTheEnglishTable) {
  // The Russian key 1 text is deliberately different, to show it never reaches the image.
  SetKey(state.russianTable, 1, "an older and longer text", "an older and longer text");
  SetKey(state.englishTable, 1, "ab", "AB");
  LayOutStrings(state, Bank::Working);
  for (auto build : {BuildLayoutFileImage, BuildFirmwareImage}) {
    ASSERT_TRUE(build(state).Fits());
    // Keys 0 and 1 make up two entries, 24 bytes, and the second table repeats them.
    EXPECT_EQ(BytesAt(state.imageBuffer, 0, 24), BytesAt(state.imageBuffer, 284, 24));
    const KeyRecord& key1 = state.englishTable[Bank::Working][1];
    EXPECT_EQ(BytesAt(state.imageBuffer, key1.capsOnAddress, 3), std::string("ab\0", 3));
    EXPECT_EQ(BytesAt(state.imageBuffer, key1.capsOffAddress, 3), std::string("AB\0", 3));
  }
}

TEST_F(ImageBuilders, EqualAddressesWriteTheCapsOnStringOnly) {
  state.capsLockEnglish = false;
  LayOutStrings(state, Bank::Working);  // English Caps-Off texts kept, addresses equal
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  const KeyRecord& key2 = state.englishTable[Bank::Working][2];
  // With equal addresses, key 2 writes its Caps-On string once, and the next string follows
  // straight after its zero byte.
  EXPECT_EQ(BytesAt(state.imageBuffer, key2.capsOnAddress, 10), std::string("ABC2\0DEF3\0", 10));
}

TEST_F(ImageBuilders, EmptyTextsStillGetEntriesAndAZeroByte) {
  SetKey(state.englishTable, 5, "", "");
  LayOutStrings(state, Bank::Working);
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  const KeyRecord& key5 = state.englishTable[Bank::Working][5];
  // Key 5's entry starts at 5 × 12 = 60, and its length field at +8 is 0.
  EXPECT_EQ(LongAt(state.imageBuffer, 60 + 8), 0U);
  // Each empty string still takes one zero byte, so the Caps-Off string sits one byte later.
  EXPECT_EQ(key5.capsOffAddress, key5.capsOnAddress + 1);
  EXPECT_EQ(state.imageBuffer[key5.capsOnAddress], 0);
  EXPECT_EQ(state.imageBuffer[key5.capsOffAddress], 0);
}

TEST_F(ImageBuilders, SwitchOffRepeatsTheEnglishTableWhateverTheRussianBankHolds) {
  state.languageSwitchOff = true;
  LayOutStrings(state, Bank::Working);
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  // The image is kept to show that emptying the Russian bank changes nothing.
  const ImageBytes withRussian = state.imageBuffer;
  for (int k = 0; k < 10; ++k) {
    state.russianTable[Bank::Working][static_cast<std::size_t>(k)] = KeyRecord{};
  }
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  EXPECT_EQ(state.imageBuffer, withRussian);
  // With the switch off, the second table repeats the first 120 bytes of English entries, and the
  // Russian string area stays zero.
  EXPECT_EQ(BytesAt(state.imageBuffer, 0, 120), BytesAt(state.imageBuffer, 284, 120));
  EXPECT_EQ(BytesAt(state.imageBuffer, 404, 96), std::string(96, '\0'));
}

TEST_F(ImageBuilders, SwappedTablesPutTheEnglishEntriesSecond) {
  state.englishTableOffset = 284;
  state.russianTableOffset = 0;
  LayOutStrings(state, Bank::Working);
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  for (std::uint32_t k = 0; k < 10; ++k) {
    ExpectEntry(284 + 12 * k, state.englishTable[Bank::Working][k], 0);
    ExpectEntry(12 * k, state.russianTable[Bank::Working][k], 0);
  }
  // Russian strings still start at 404 when their table moves to offset 0.
  EXPECT_EQ(BytesAt(state.imageBuffer, 404, 6), W("АБВГ2") + '\0');
}

TEST_F(ImageBuilders, RelativeAddressesPassAndPhoneAddressesBecomeOffsets) {
  // Values inside the block are already offsets and pass unchanged; phone addresses have Base
  // subtracted.
  EXPECT_EQ(ToBlockOffset(state, 0), 0U);
  EXPECT_EQ(ToBlockOffset(state, 500), 500U);
  EXPECT_EQ(ToBlockOffset(state, Base + 120), 120U);
}

TEST_F(ImageBuilders, RefuseAndKeepTheBufferWhenAStringWouldLeaveTheBlock) {
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  const ImageBytes before = state.imageBuffer;
  state.russianTable[Bank::Working][9].capsOffAddress =
      497;  // "ьэюя9" and its zero byte end at 502
  for (auto build : {BuildLayoutFileImage, BuildFirmwareImage}) {
    const PlacementVerdict verdict = build(state);
    EXPECT_EQ(verdict.problem, PlacementProblem::OutsideBlock);
    EXPECT_FALSE(verdict.english);
    EXPECT_EQ(verdict.key, 9);
    // The builders check the whole block before writing, so a refusal leaves no partial image.
    EXPECT_EQ(state.imageBuffer, before);
  }
}

struct UnlikeBlock {
  const char* what;
  bool english;
  int key;
  std::string capsOn;
  std::uint32_t length;
  bool laidOutAnewFits;  // the write commands lay it out anew and can then write it
};

class ImageBuildersCheck : public ImageBuilders, public testing::WithParamInterface<UnlikeBlock> {};

// The strings fit, but the block would not pass the key table check that the phone's reader
// relies on: both builders refuse it, name the key and the check's verdict, and keep the
// buffer.
TEST_P(ImageBuildersCheck, RefuseABlockThatFailsTheKeyTableCheck) {
  const UnlikeBlock& c = GetParam();
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  const ImageBytes before = state.imageBuffer;
  // Picks the table being spoiled by language, then the key within the working bank.
  KeyRecord& key = (c.english ? state.englishTable
                              : state.russianTable)[Bank::Working][static_cast<std::size_t>(c.key)];
  key.capsOnText = c.capsOn;
  key.length = c.length;
  // Addresses and sizes still fit, but CheckImageBuild also reads the block back and finds a
  // length mismatch.
  ASSERT_TRUE(CheckPlacement(state).Fits()) << c.what;
  EXPECT_EQ(CheckImageBuild(state).problem, PlacementProblem::BlockUnlike) << c.what;
  // Only a text shorter than its Len is repaired by laying out anew. A zero byte inside a text
  // would still cut the read short.
  EXPECT_EQ(NeedsLayingOut(state), c.laidOutAnewFits) << c.what;
  EXPECT_EQ(CountCapacity(state, Bank::Working, false).placementFits, c.laidOutAnewFits) << c.what;
  for (auto build : {BuildLayoutFileImage, BuildFirmwareImage}) {
    const PlacementVerdict verdict = build(state);
    EXPECT_EQ(verdict.problem, PlacementProblem::BlockUnlike) << c.what;
    EXPECT_EQ(verdict.block.problem, BlockProblem::LengthMismatch) << c.what;
    EXPECT_EQ(verdict.english, c.english) << c.what;
    EXPECT_EQ(verdict.key, c.key) << c.what;
    EXPECT_EQ(state.imageBuffer, before) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ImageBuildersCheck,
                         testing::Values(UnlikeBlock{"a zero byte in an English text", true, 3,
                                                     std::string("DE\0F3", 5), 5, false},
                                         UnlikeBlock{"a zero byte in a Russian text", false, 5,
                                                     std::string("\xCC\xCD\0\xCF"
                                                                 "5",
                                                                 5),
                                                     5, false},
                                         UnlikeBlock{"a text shorter than its Len", true, 2, "ABC2",
                                                     4 + 2, true}));

TEST_F(ImageBuilders, RefuseACapsOffTextThatALayoutFileCouldNotGiveBack) {
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  const ImageBytes before = state.imageBuffer;
  KeyRecord& key = state.englishTable[Bank::Working][4];
  // Distinct addresses mean the Caps-Off string is written and read back on its own.
  ASSERT_NE(key.capsOffAddress, key.capsOnAddress);
  for (const std::string& capsOff : {std::string("gh"), std::string("g\0i4", 4)}) {
    // A shorter text still fits where the longer one was; its zero byte lands among Len.
    key.capsOffText = capsOff;
    for (auto build : {BuildLayoutFileImage, BuildFirmwareImage}) {
      const PlacementVerdict verdict = build(state);
      // Each Caps-Off text would read back shorter than Len, so both builders refuse it and flag
      // the Caps-Off side.
      EXPECT_EQ(verdict.problem, PlacementProblem::CapsOffUnlikeLen);
      EXPECT_TRUE(verdict.english);
      EXPECT_EQ(verdict.key, 4);
      EXPECT_TRUE(verdict.capsOff);
      EXPECT_EQ(state.imageBuffer, before);
    }
  }
}

TEST_F(ImageBuilders, TheLayoutFileImagePassesTheCheckForABlockAtZero) {
  ASSERT_TRUE(BuildLayoutFileImage(state).Fits());
  // Each image passes CheckBlock with the base its addresses assume: 0 for offsets, Base for phone
  // addresses.
  EXPECT_TRUE(CheckBlock(state.imageBuffer, 0).Passes());
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  EXPECT_TRUE(CheckBlock(state.imageBuffer, Base).Passes());
}

}  // namespace
}  // namespace tessara
