/*
 * Checks ParseFirmwareTables and ConvertFirmwareBank. The parser reads the two key tables from the
 * image buffer into the Firmware bank. Each key entry is 12 bytes: Caps-On address, Caps-Off
 * address and length, all phone addresses. The converter then copies that bank into the Working
 * bank, turning addresses into block offsets and phone codes into text. The fixture places the
 * block at Base, and FillPlainBlock fills the buffer so every key parses cleanly. Each test then
 * spoils or changes one entry. The parser throws OverflowError or RangeError at the first bad key
 * and keeps the keys already assigned.
 */
#include "image/FirmwareTables.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "support/Layouts.hpp"

namespace tessara {
namespace {

using test::Bytes;
using test::PutEntry;
using test::W;

constexpr std::uint32_t Base = 0x013C64DC;  // the first build's block

class FirmwareTables : public testing::Test {
 protected:
  FirmwareTables() { state.blockAddress = Base; }

  // A plain block: every key of both tables points at one string of its own.
  void FillPlainBlock() {
    for (std::uint32_t k = 0; k < 10; ++k) {
      // The first table starts at offset 0 with 12 bytes per key. Its one-character strings start
      // at 120 and are spaced 4 apart.
      PutEntry(state.imageBuffer, 12 * k, Base + 120 + 4 * k, Base + 120 + 4 * k, 1);
      PutImageChars(state.imageBuffer, 120 + 4 * k, std::string(1, static_cast<char>('a' + k)));
      // The second table starts at 284, and its strings start at 404.
      PutEntry(state.imageBuffer, 284 + 12 * k, Base + 404 + 4 * k, Base + 404 + 4 * k, 1);
      PutImageChars(state.imageBuffer, 404 + 4 * k, std::string(1, static_cast<char>('A' + k)));
    }
  }

  LayoutState state;
};

TEST_F(FirmwareTables, ParsesBothTablesIntoTheFirmwareBank) {
  FillPlainBlock();
  // Key 2 gets separate Caps-On and Caps-Off strings of length 3, so both texts are read.
  PutEntry(state.imageBuffer, 12 * 2, Base + 200, Base + 210, 3);
  PutImageChars(state.imageBuffer, 200, Bytes({0x41, 0x7B, 0x02}));
  PutImageChars(state.imageBuffer, 210, "abc");
  ParseFirmwareTables(state);

  const KeyRecord& en2 = state.englishTable[Bank::Firmware][2];
  EXPECT_EQ(en2, (KeyRecord{Base + 200, Base + 210, 3, Bytes({0x41, 0x7B, 0x02}), "abc"}));
  // Key 9 points at 120 + 36. Equal addresses leave the Caps-Off text empty rather than reading
  // the same string twice.
  EXPECT_EQ(state.englishTable[Bank::Firmware][9], (KeyRecord{Base + 156, Base + 156, 1, "j", ""}));
  EXPECT_EQ(state.russianTable[Bank::Firmware][0], (KeyRecord{Base + 404, Base + 404, 1, "A", ""}));
  EXPECT_EQ(state.russianTable[Bank::Working][0],
            KeyRecord{});  // the working bank waits for ConvertFirmwareBank

  ConvertFirmwareBank(state);
  // Phone code 0x41 stays the Latin A, 0x7B becomes к, 0x02 becomes б.
  EXPECT_EQ(state.englishTable[Bank::Working][2], (KeyRecord{200, 210, 3, "A" + W("кб"), "abc"}));
  // 440 is 404 + 36: Base is subtracted from both addresses, and the Latin letter is unchanged.
  EXPECT_EQ(state.russianTable[Bank::Working][9], (KeyRecord{440, 440, 1, "J", ""}));
  EXPECT_EQ(state.englishTable[Bank::Firmware][2].capsOnText, Bytes({0x41, 0x7B, 0x02}));  // kept
}

TEST_F(FirmwareTables, SwappedTablesReadTheEnglishEntriesFromTheSecondTable) {
  FillPlainBlock();
  // The table offsets choose which table is English, so swapping them swaps the texts read.
  state.englishTableOffset = 284;
  state.russianTableOffset = 0;
  ParseFirmwareTables(state);
  EXPECT_EQ(state.englishTable[Bank::Firmware][0].capsOnText, "A");
  EXPECT_EQ(state.russianTable[Bank::Firmware][0].capsOnText, "a");
}

TEST_F(FirmwareTables, EqualAddressesEmptyAnEarlierCapsOffTextAndZeroByteGivesEmptyText) {
  FillPlainBlock();
  // Stale data stands in for an earlier parse, to show that equal addresses overwrite it with an
  // empty text.
  state.englishTable[Bank::Firmware][3].capsOffText = "left from an earlier read";
  // Key 4 points at a zero byte with length 0, so its Caps-On text comes back empty.
  PutEntry(state.imageBuffer, 12 * 4, Base + 499, Base + 499, 0);
  ParseFirmwareTables(state);
  EXPECT_EQ(state.englishTable[Bank::Firmware][3].capsOffText, "");
  EXPECT_EQ(state.englishTable[Bank::Firmware][4].capsOnText, "");
}

struct BadEntry {
  const char* what;
  std::uint32_t on;
  std::uint32_t off;
  std::uint32_t len;
  bool overflow;  // OverflowError, else RangeError
};

class FirmwareTablesErrors : public FirmwareTables, public testing::WithParamInterface<BadEntry> {};

TEST_P(FirmwareTablesErrors, StopAtTheFailingKeyKeepingWhatWasAssigned) {
  FillPlainBlock();
  const BadEntry& bad = GetParam();
  PutEntry(state.imageBuffer, 12 * 5, bad.on, bad.off, bad.len);
  if (bad.overflow) {
    EXPECT_THROW(ParseFirmwareTables(state), OverflowError) << bad.what;
  } else {
    EXPECT_THROW(ParseFirmwareTables(state), RangeError) << bad.what;
  }
  // Key 4 was assigned before key 5 failed; key 6 was never reached and keeps its default record.
  EXPECT_EQ(state.englishTable[Bank::Firmware][4].capsOnText, "e");
  EXPECT_EQ(state.englishTable[Bank::Firmware][6], KeyRecord{});
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FirmwareTablesErrors,
    testing::Values(BadEntry{"Caps-On address of 2^31", 0x80000000U, Base + 120, 1, true},
                    BadEntry{"length of 2^31", Base + 120, Base + 120, 0x80000000U, true},
                    BadEntry{"address below the block", Base - 1, Base - 1, 1, true},
                    BadEntry{"address 511 above the block", Base + 511, Base + 511, 1, false},
                    BadEntry{"address 65536 above the block", Base + 65536, Base + 65536, 1, false},
                    BadEntry{"Caps-Off address below the block", Base + 120, 5, 1, true}));

TEST_F(FirmwareTables, StringOfMoreThan255CharactersIsAnOverflow) {
  FillPlainBlock();
  // 300 non-zero bytes from 120 give a string longer than the 255-character limit.
  for (std::uint32_t i = 120; i < 120 + 300; ++i) {
    state.imageBuffer[i] = 'x';
  }
  EXPECT_THROW(ParseFirmwareTables(state), OverflowError);
}

TEST_F(FirmwareTables, ConvertingTheFirmwareBankRefusesAnAddressBelowTheBlock) {
  state.englishTable[Bank::Firmware][0].capsOnAddress = Base - 1;
  // Conversion subtracts Base, so an address below it cannot become an offset and is refused.
  EXPECT_THROW(ConvertFirmwareBank(state), OverflowError);
}

}  // namespace
}  // namespace tessara
