/*
 * Checks CheckBlock, which decides whether the 500 bytes at a phone address form a valid key table
 * block, and DescribeBlockCheck, which turns its verdict into one line. Valid blocks come from the
 * test builders. Each failing case edits entry fields or raw bytes of such a block and expects the
 * first problem found, with its table, key, field, value and string length. Other tests cover
 * blocks checked at their own and at other builds' addresses, laid-out states in several
 * geometries, uniform and random bytes, and random strings under true lengths with one length made
 * wrong.
 */
#include "image/BlockCheck.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "model/FirmwareProfile.hpp"
#include "support/Firmware.hpp"

namespace tessara {
namespace {

using test::FirmwareBlockBytes;
using F = EntryField;
using P = BlockProblem;

// Phone address at which every test block is built and checked.
constexpr std::uint32_t Base = 0x013EFF6C;  // the block of C100XEDj1
// Block offsets of the two key tables, which the descriptions print as 0 and 284.
constexpr std::uint16_t T1 = FirstTableOffset;
constexpr std::uint16_t T2 = SecondTableOffset;

// The phone address of a block offset.
constexpr std::uint32_t At(std::uint32_t offset) {
  return Base + offset;
}

// Writes one 32-bit entry field, lowest byte first, at table + EntrySize * key + 4 * field, so the
// fields are four bytes each in EntryField order.
void SetField(FirmwareBlockBytes& block, std::uint16_t table, int key, EntryField field,
              std::uint32_t value) {
  const std::size_t position =
      table + EntrySize * static_cast<std::size_t>(key) + 4 * static_cast<std::size_t>(field);
  for (std::size_t i = 0; i < 4; ++i) {
    block[position + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// One field write of a Corruption case.
struct FieldEdit {
  std::uint16_t table;
  int key;
  EntryField field;
  std::uint32_t value;
};

// One or more changes to a valid block (FullLayout: the English strings fill offsets 120 to
// 239 with key 2 "ABC2" at 156 and its Caps-Off "abc2" at 161; the Russian ones fill 404 to
// 499 with key 9 at 488 and its Caps-Off at 494), and the verdict expected after them.
struct Corruption {
  const char* what;
  std::vector<FieldEdit> fields;
  // Raw offset and byte writes, applied after the field writes.
  std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
  BlockProblem problem;
  // Where and what the verdict must report; compared only when problem is not None, so passing
  // cases leave these at their defaults.
  std::uint16_t table = 0;
  int key = 0;
  EntryField field = F::CapsOnAddress;
  std::uint32_t value = 0;
  // The true character count of the Caps-On string, nonzero only in the LengthMismatch cases.
  std::uint32_t stringLength = 0;
};

// Lets gtest name each case by its text.
void PrintTo(const Corruption& c, std::ostream* out) {
  *out << c.what;
}

class BlockCheckCase : public testing::TestWithParam<Corruption> {};

TEST_P(BlockCheckCase, GivesTheFirstReason) {
  const Corruption& c = GetParam();
  FirmwareBlockBytes block = test::BuildFirmwareBlock(Base);
  // The unedited block must pass first, so any failure comes from the edits alone.
  ASSERT_TRUE(CheckBlock(block, Base).Passes());
  for (const FieldEdit& edit : c.fields) {
    SetField(block, edit.table, edit.key, edit.field, edit.value);
  }
  for (const auto& [offset, byte] : c.bytes) {
    block[offset] = byte;
  }
  const BlockVerdict verdict = CheckBlock(block, Base);
  // On a mismatch the message also shows the verdict's own description.
  EXPECT_EQ(verdict.problem, c.problem) << c.what << ": " << DescribeBlockCheck(verdict);
  EXPECT_EQ(verdict.blockAddress, Base);
  // Location fields are compared only for failing cases.
  if (c.problem != P::None) {
    EXPECT_EQ(verdict.table, c.table) << c.what;
    EXPECT_EQ(verdict.key, c.key) << c.what;
    EXPECT_EQ(verdict.field, c.field) << c.what;
    EXPECT_EQ(verdict.value, c.value) << c.what;
    EXPECT_EQ(verdict.stringLength, c.stringLength) << c.what;
  }
}

// Offsets traced from FullLayout. An empty string at 500 fails because even its zero byte must lie
// inside the block, and offsets 119, 284, 403 and 0 are table bytes. Lengths are checked against
// the true Caps-On count: 4 for "ABC2" and 5 for Russian key 9. A byte at 160 replaces "ABC2"'s
// zero byte, so the run reaches 165 and counts 9. An 'x' at 499 removes the terminator of Russian
// key 9's Caps-Off string. The last three cases fix the order in which problems are reported.
INSTANTIATE_TEST_SUITE_P(
    Failing, BlockCheckCase,
    testing::Values(
        Corruption{"Caps-On address of 2^31",
                   {{T1, 4, F::CapsOnAddress, 0x80000000U}},
                   {},
                   P::FieldTooLarge,
                   T1,
                   4,
                   F::CapsOnAddress,
                   0x80000000U},
        Corruption{"Caps-Off address of 2^32 - 1",
                   {{T2, 7, F::CapsOffAddress, 0xFFFFFFFFU}},
                   {},
                   P::FieldTooLarge,
                   T2,
                   7,
                   F::CapsOffAddress,
                   0xFFFFFFFFU},
        Corruption{"length of 2^31",
                   {{T1, 9, F::Length, 0x80000000U}},
                   {},
                   P::FieldTooLarge,
                   T1,
                   9,
                   F::Length,
                   0x80000000U},
        Corruption{"Caps-On address one below the block",
                   {{T2, 2, F::CapsOnAddress, Base - 1}},
                   {},
                   P::AddressOutsideBlock,
                   T2,
                   2,
                   F::CapsOnAddress,
                   Base - 1},
        Corruption{"empty string at offset 500",
                   {{T1, 3, F::CapsOnAddress, At(500)},
                    {T1, 3, F::CapsOffAddress, At(500)},
                    {T1, 3, F::Length, 0}},
                   {},
                   P::AddressOutsideBlock,
                   T1,
                   3,
                   F::CapsOnAddress,
                   At(500)},
        Corruption{"Caps-Off address at offset 500",
                   {{T2, 5, F::CapsOffAddress, At(500)}},
                   {},
                   P::AddressOutsideBlock,
                   T2,
                   5,
                   F::CapsOffAddress,
                   At(500)},
        Corruption{"address just below 2^31",
                   {{T1, 6, F::CapsOnAddress, 0x7FFFFFFFU}},
                   {},
                   P::AddressOutsideBlock,
                   T1,
                   6,
                   F::CapsOnAddress,
                   0x7FFFFFFFU},
        Corruption{"Caps-On address at offset 119, the first table's last byte",
                   {{T1, 2, F::CapsOnAddress, At(119)}},
                   {},
                   P::AddressOnTable,
                   T1,
                   2,
                   F::CapsOnAddress,
                   At(119)},
        Corruption{"Caps-On address at offset 284, the second table's first byte",
                   {{T1, 2, F::CapsOnAddress, At(284)}},
                   {},
                   P::AddressOnTable,
                   T1,
                   2,
                   F::CapsOnAddress,
                   At(284)},
        Corruption{"Caps-Off address at offset 403, the second table's last byte",
                   {{T2, 3, F::CapsOffAddress, At(403)}},
                   {},
                   P::AddressOnTable,
                   T2,
                   3,
                   F::CapsOffAddress,
                   At(403)},
        Corruption{"Caps-Off address at offset 0",
                   {{T1, 8, F::CapsOffAddress, At(0)}},
                   {},
                   P::AddressOnTable,
                   T1,
                   8,
                   F::CapsOffAddress,
                   At(0)},
        Corruption{
            "length 256", {{T1, 2, F::Length, 256}}, {}, P::LengthTooLarge, T1, 2, F::Length, 256},
        Corruption{"length just below 2^31",
                   {{T2, 4, F::Length, 0x7FFFFFFFU}},
                   {},
                   P::LengthTooLarge,
                   T2,
                   4,
                   F::Length,
                   0x7FFFFFFFU},
        // 255 is allowed as a length but no string of a block can be that long: a run of
        // 255 non-zero bytes would cross a table, whose length fields hold zero bytes.
        Corruption{"length 255",
                   {{T1, 2, F::Length, 255}},
                   {},
                   P::LengthMismatch,
                   T1,
                   2,
                   F::Length,
                   255,
                   4},
        Corruption{"length one more than the Caps-On string",
                   {{T1, 2, F::Length, 5}},
                   {},
                   P::LengthMismatch,
                   T1,
                   2,
                   F::Length,
                   5,
                   4},
        Corruption{"length one less than the Caps-On string",
                   {{T2, 9, F::Length, 4}},
                   {},
                   P::LengthMismatch,
                   T2,
                   9,
                   F::Length,
                   4,
                   5},
        Corruption{"Caps-On string that lost its zero byte runs into the Caps-Off string",
                   {},
                   {{160, 'x'}},
                   P::LengthMismatch,
                   T1,
                   2,
                   F::Length,
                   4,
                   9},
        Corruption{"Caps-Off string running to offset 500 unterminated",
                   {},
                   {{499, 'x'}},
                   P::Unterminated,
                   T2,
                   9,
                   F::CapsOffAddress,
                   At(494)},
        Corruption{"Caps-On string of one byte at offset 499 unterminated",
                   {{T2, 6, F::CapsOnAddress, At(499)},
                    {T2, 6, F::CapsOffAddress, At(499)},
                    {T2, 6, F::Length, 1}},
                   {{499, 'x'}},
                   P::Unterminated,
                   T2,
                   6,
                   F::CapsOnAddress,
                   At(499)},
        Corruption{"the first table is reported before the second",
                   {{T2, 0, F::CapsOnAddress, 0x80000000U}, {T1, 9, F::Length, 256}},
                   {},
                   P::LengthTooLarge,
                   T1,
                   9,
                   F::Length,
                   256},
        Corruption{"an address on a table is reported before the entry's length",
                   {{T1, 5, F::CapsOnAddress, At(100)}, {T1, 5, F::Length, 300}},
                   {},
                   P::AddressOnTable,
                   T1,
                   5,
                   F::CapsOnAddress,
                   At(100)},
        Corruption{"a Caps-On problem is reported before a Caps-Off one",
                   {{T1, 7, F::CapsOnAddress, At(284)}, {T1, 7, F::CapsOffAddress, At(500)}},
                   {},
                   P::AddressOnTable,
                   T1,
                   7,
                   F::CapsOnAddress,
                   At(284)}));

// A zero byte at 499 is the last place a string may end, so an empty string or a Caps-Off address
// there passes. Only the Caps-On string is held to the length, so a zero at 163 that cuts "abc2"
// short still passes. Second-table keys 0 and 1 may point at strings of their own, here "123"
// written into unused bytes of the first area.
INSTANTIATE_TEST_SUITE_P(
    Passing, BlockCheckCase,
    testing::Values(
        Corruption{"empty string at offset 499",
                   {{T1, 3, F::CapsOnAddress, At(499)},
                    {T1, 3, F::CapsOffAddress, At(499)},
                    {T1, 3, F::Length, 0}},
                   {},
                   P::None},
        Corruption{
            "Caps-Off string at offset 499", {{T1, 3, F::CapsOffAddress, At(499)}}, {}, P::None},
        Corruption{"Caps-On string at offset 120, the first string area's first byte",
                   {{T2, 5, F::CapsOnAddress, At(120)},
                    {T2, 5, F::CapsOffAddress, At(120)},
                    {T2, 5, F::Length, 2}},
                   {},
                   P::None},
        Corruption{"empty string at offset 283, the first string area's last byte",
                   {{T1, 4, F::CapsOnAddress, At(283)},
                    {T1, 4, F::CapsOffAddress, At(283)},
                    {T1, 4, F::Length, 0}},
                   {},
                   P::None},
        Corruption{"Caps-On string at offset 404, the second string area's first byte",
                   {{T1, 6, F::CapsOnAddress, At(404)}, {T1, 6, F::Length, 5}},
                   {},
                   P::None},
        Corruption{"Caps-Off string shorter than the entry's length", {}, {{163, 0}}, P::None},
        Corruption{"Caps-Off address equal to the Caps-On one",
                   {{T2, 2, F::CapsOffAddress, At(404)}},
                   {},
                   P::None},
        Corruption{"keys 0 and 1 of the second table with strings of their own",
                   {{T2, 0, F::CapsOnAddress, At(126)},
                    {T2, 0, F::CapsOffAddress, At(141)},
                    {T2, 0, F::Length, 14},
                    {T2, 1, F::CapsOnAddress, At(250)},
                    {T2, 1, F::CapsOffAddress, At(250)},
                    {T2, 1, F::Length, 3}},
                   {{250, '1'}, {251, '2'}, {252, '3'}},
                   P::None}));

// Each build's block passes at its own address. At every other address the first entry checked,
// key 0 of the first table, already fails.
TEST(BlockCheck, BlocksOfEveryBuildPassAtTheirOwnAddressOnly) {
  for (const FirmwareProfile& profile : FirmwareProfiles) {
    const FirmwareBlockBytes block = test::BuildFirmwareBlock(profile.blockAddress);
    EXPECT_TRUE(CheckBlock(block, profile.blockAddress).Passes()) << profile.name;
    for (const FirmwareProfile& other : FirmwareProfiles) {
      if (other.blockAddress != profile.blockAddress) {
        const BlockVerdict verdict = CheckBlock(block, other.blockAddress);
        EXPECT_FALSE(verdict.Passes()) << profile.name << " as " << other.name;
        EXPECT_EQ(verdict.table, T1);
        EXPECT_EQ(verdict.key, 0);
      }
    }
  }
}

TEST(BlockCheck, ABlockOneByteOffItsAddressFails) {
  const FirmwareBlockBytes block = test::BuildFirmwareBlock(Base);
  // Key 0's Caps-On string at 120 seen one byte later lies on the first table, one byte
  // earlier it is "0", one character short.
  EXPECT_EQ(CheckBlock(block, Base + 1).problem, P::AddressOnTable);
  EXPECT_EQ(CheckBlock(block, Base - 1).problem, P::LengthMismatch);
  // No wrap-around when the block address lies far above every address of the block.
  const BlockVerdict high = CheckBlock(block, 0xFFFFFF00U);
  EXPECT_EQ(high.problem, P::AddressOutsideBlock);
  // The reported value is the entry's address itself, Base + 120, which lies below the assumed
  // block start.
  EXPECT_EQ(high.value, At(120));
}

// One layout geometry: tables swapped or not, language switch off or on, Caps Lock on everywhere
// or nowhere.
struct Geometry {
  const char* what;
  bool swapped;
  bool switchOff;
  bool caps;
};

void PrintTo(const Geometry& g, std::ostream* out) {
  *out << g.what;
}

class BlockCheckGeometry : public testing::TestWithParam<Geometry> {};

TEST_P(BlockCheckGeometry, BuiltBlocksPass) {
  const Geometry& g = GetParam();
  LayoutState state = test::FullLayout();
  // Key 5 is emptied so that empty strings are part of every built block.
  test::SetKey(state.englishTable, 5, "", "");
  // Swapping puts the English table at the second table's offset and the Russian table at the
  // first.
  if (g.swapped) {
    state.englishTableOffset = T2;
    state.russianTableOffset = T1;
  }
  state.languageSwitchOff = g.switchOff;
  state.capsLockKeys01 = state.capsLockEnglish = state.capsLockRussian = g.caps;
  LayOutStrings(state, Bank::Working);
  // The block is built from the laid-out state, so it carries the addresses LayOutStrings chose.
  const FirmwareBlockBytes block = test::BuildFirmwareBlock(Base, state);
  const BlockVerdict verdict = CheckBlock(block, Base);
  EXPECT_TRUE(verdict.Passes()) << g.what << ": " << DescribeBlockCheck(verdict);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlockCheckGeometry,
                         testing::Values(Geometry{"plain", false, false, true},
                                         Geometry{"swapped tables", true, false, true},
                                         Geometry{"language switch off", false, true, true},
                                         Geometry{"swapped, switch off", true, true, true},
                                         Geometry{"no Caps Lock", false, false, false},
                                         Geometry{"swapped, no Caps Lock", true, false, false}));

TEST(BlockCheck, UniformAndRandomBlocksFail) {
  // All zeros: key 0's Caps-On address of 0 lies below the block, and that is the first problem
  // reported.
  FirmwareBlockBytes block{};
  BlockVerdict verdict = CheckBlock(block, Base);
  EXPECT_EQ(verdict, (BlockVerdict{P::AddressOutsideBlock, Base, T1, 0, F::CapsOnAddress, 0, 0}));

  // All 0xFF: the first field reads 0xFFFFFFFF, which is reported as 2^31 or more even though it
  // also lies outside the block.
  block.fill(0xFF);
  verdict = CheckBlock(block, Base);
  EXPECT_EQ(verdict,
            (BlockVerdict{P::FieldTooLarge, Base, T1, 0, F::CapsOnAddress, 0xFFFFFFFFU, 0}));

  // A fixed seed makes the 2000 rounds the same on every run; each cast keeps only the low byte of
  // a 32-bit draw.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    for (std::uint8_t& byte : block) {
      byte = static_cast<std::uint8_t>(random());
    }
    ASSERT_FALSE(CheckBlock(block, Base).Passes()) << round;
  }
}

// The characters before the zero byte from `offset` on.
std::uint32_t StringLengthAt(const FirmwareBlockBytes& block, std::uint32_t offset) {
  std::uint32_t length = 0;
  while (block[offset + length] != 0) {
    ++length;
  }
  return length;
}

// Random strings under random entries that point at them with their true lengths pass; a
// single length one off is found at its own entry, wherever it lies.
TEST(BlockCheck, RandomBlocksPassExactlyWhenEveryLengthIsTrue) {
  std::mt19937 random(11);
  // Picks a string start evenly over both string areas, 120 to 283 and 404 to 499. A pick below
  // FirstAreaSize maps into the first area and the rest into the second, so with 164 first-area
  // bytes a pick of 170 gives 404 + 6 = 410.
  const auto stringOffset = [&random] {
    const auto pick = static_cast<std::uint32_t>(random() % (FirstAreaSize + SecondAreaSize));
    return pick < FirstAreaSize ? FirstAreaStart + pick : SecondAreaStart + pick - FirstAreaSize;
  };
  for (int round = 0; round < 2000; ++round) {
    FirmwareBlockBytes block{};
    for (std::uint8_t& byte : block) {
      // About one byte in six is zero, which gives many short strings; the others are 1 to 255.
      byte = random() % 6 == 0 ? 0 : static_cast<std::uint8_t>(random() % 255 + 1);
    }
    block[283] = 0;  // every string ends in its own area
    block[499] = 0;
    // Caps-On offsets kept per table and key, to find the true length of the entry that is spoiled
    // below.
    std::array<std::array<std::uint32_t, KeyCount>, 2> capsOn{};
    for (std::size_t t = 0; t < 2; ++t) {
      for (std::size_t k = 0; k < KeyCount; ++k) {
        const std::uint32_t on = stringOffset();
        // Half the entries use one string for both cases.
        const std::uint32_t off = random() % 2 == 0 ? on : stringOffset();
        const std::uint16_t table = t == 0 ? T1 : T2;
        SetField(block, table, static_cast<int>(k), F::CapsOnAddress, At(on));
        SetField(block, table, static_cast<int>(k), F::CapsOffAddress, At(off));
        // The entries lie in the tables, apart from the string areas, so writing them never
        // changes a string length measured here.
        SetField(block, table, static_cast<int>(k), F::Length, StringLengthAt(block, on));
        capsOn[t][k] = on;
      }
    }
    const BlockVerdict verdict = CheckBlock(block, Base);
    ASSERT_TRUE(verdict.Passes()) << round << ": " << DescribeBlockCheck(verdict);

    const std::size_t t = random() % 2;
    const std::size_t k = random() % KeyCount;
    const std::uint16_t table = t == 0 ? T1 : T2;
    const std::uint32_t length = StringLengthAt(block, capsOn[t][k]);
    // A zero length is only raised, so the wrong value never wraps below zero; otherwise a coin
    // toss picks one more or one less.
    const std::uint32_t wrong = length == 0 || random() % 2 == 0 ? length + 1 : length - 1;
    SetField(block, table, static_cast<int>(k), F::Length, wrong);
    // Only the spoiled entry may be reported, with the written length as value and the true count
    // as stringLength.
    EXPECT_EQ(CheckBlock(block, Base),
              (BlockVerdict{P::LengthMismatch, Base, table, static_cast<int>(k), F::Length, wrong,
                            length}))
        << round;
  }
}

TEST(BlockCheck, ChecksTheFirst500BytesOfAnImageBuffer) {
  LayoutState state = test::FullLayout();
  state.blockAddress = Base;
  ASSERT_TRUE(BuildFirmwareImage(state).Fits());
  for (std::size_t i = BlockSize; i < ImageBufferSize; ++i) {
    state.imageBuffer[i] = 'x';  // past the block: never read
  }
  EXPECT_TRUE(CheckBlock(state.imageBuffer, Base).Passes());
  // Byte 499, the zero byte of Russian key 9's Caps-Off string in FullLayout, is the last byte
  // read, so overwriting it leaves that string unterminated.
  state.imageBuffer[499] = 'x';
  EXPECT_EQ(CheckBlock(state.imageBuffer, Base).problem, P::Unterminated);
}

// A verdict and the exact line DescribeBlockCheck must give for it.
struct Description {
  BlockVerdict verdict;
  const char* text;
};

void PrintTo(const Description& d, std::ostream* out) {
  *out << d.text;
}

class BlockCheckDescription : public testing::TestWithParam<Description> {};

TEST_P(BlockCheckDescription, IsOneEnglishLine) {
  EXPECT_EQ(DescribeBlockCheck(GetParam().verdict), GetParam().text);
}

// Addresses print as eight uppercase hex digits. Table and unterminated problems also give the
// block offset: At(403) is 0x013EFF6C + 0x193 = 0x013F00FF, and At(494) is 0x013EFF6C + 0x1EE =
// 0x013F015A. Tables are named first or second with their offset.
INSTANTIATE_TEST_SUITE_P(
    Messages, BlockCheckDescription,
    testing::Values(
        Description{{P::None, Base, T1, 0, F::CapsOnAddress, 0, 0},
                    "the 500 bytes at 0x013EFF6C form a valid key table block"},
        Description{{P::FieldTooLarge, Base, T2, 7, F::CapsOffAddress, 0xFFFFFFFFU, 0},
                    "second table (offset 284), key 7: Caps-Off address 0xFFFFFFFF is 2^31 or "
                    "more"},
        Description{{P::AddressOutsideBlock, Base, T1, 3, F::CapsOnAddress, Base - 1, 0},
                    "first table (offset 0), key 3: Caps-On address 0x013EFF6B lies outside the "
                    "500-byte block at 0x013EFF6C"},
        Description{{P::AddressOnTable, Base, T2, 3, F::CapsOffAddress, At(403), 0},
                    "second table (offset 284), key 3: Caps-Off address 0x013F00FF (block "
                    "offset 403) lies on a key table"},
        Description{{P::LengthTooLarge, Base, T1, 2, F::Length, 256, 0},
                    "first table (offset 0), key 2: length 256 is more than 255"},
        Description{{P::Unterminated, Base, T2, 9, F::CapsOffAddress, At(494), 0},
                    "second table (offset 284), key 9: the string at Caps-Off address "
                    "0x013F015A (block offset 494) has no zero byte before the end of the block"},
        Description{{P::LengthMismatch, Base, T1, 2, F::Length, 5, 4},
                    "first table (offset 0), key 2: length 5 differs from the 4 characters of "
                    "its Caps-On string"}));

}  // namespace
}  // namespace tessara
