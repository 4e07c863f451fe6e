#include "model/PhoneCharMap.hpp"

#include <gtest/gtest.h>

#include <set>

#include "model/Errors.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using test::Bytes;
using test::W;

TEST(PhoneCharMap, HoldsTheCyrillicLettersInCodeOrderWithDistinctPhoneCodes) {
  std::set<std::uint8_t> phoneCodes;
  for (std::size_t i = 0; i < PhoneCharMap.size(); ++i) {
    EXPECT_EQ(PhoneCharMap[i].first, 0xC0 + i);
    phoneCodes.insert(PhoneCharMap[i].second);
  }
  EXPECT_EQ(phoneCodes.size(), 64U);
}

struct CharCase {
  std::uint8_t in;
  std::uint8_t out;
};

class PhoneToWinCase : public testing::TestWithParam<CharCase> {};
TEST_P(PhoneToWinCase, Converts) {
  EXPECT_EQ(PhoneToWin(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(
    PhoneCodes, PhoneToWinCase,
    testing::Values(CharCase{0x41, 0x41},    // look-alike А stays the Latin A
                    CharCase{0x61, 0x61},    // and а the Latin a
                    CharCase{0x7A, 0x7A},    // the top of the range that is never looked up
                    CharCase{0x7B, 0xEA},    // к
                    CharCase{0x7C, 0x7C},    // no pair
                    CharCase{0x7D, 0xEB},    // л
                    CharCase{0x7E, 0x7E},    // passed without a look-up
                    CharCase{0x7F, 0xEC},    // м
                    CharCase{0x00, 0x00},    // no pair
                    CharCase{0x02, 0xE1},    // б, a control code
                    CharCase{0x1F, 0x1F},    // below the range, no pair
                    CharCase{0xDD, 0xD3},    // У
                    CharCase{0xFD, 0xFD},    // э maps to itself
                    CharCase{0xD2, 0xFF},    // я
                    CharCase{0xFF, 0xFF}));  // no pair

class WinToPhoneCase : public testing::TestWithParam<CharCase> {};
TEST_P(WinToPhoneCase, Converts) {
  EXPECT_EQ(WinToPhone(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(WinCodes, WinToPhoneCase,
                         testing::Values(CharCase{0xC0, 0x41},  // А
                                         CharCase{0xD3, 0xDD},  // У
                                         CharCase{0xDD, 0x8B},  // Э
                                         CharCase{0xFD, 0xFD},  // э
                                         CharCase{0xEA, 0x7B},  // к
                                         CharCase{0x7B, 0x7B},  // "{" stays
                                         CharCase{0xA8, 0xA8},  // Ё is not in the map
                                         CharCase{0xB8, 0xB8},  // ё neither
                                         CharCase{0x41, 0x41},  // Latin A
                                         CharCase{0x00, 0x00}));

TEST(PhoneCharMap, LookAlikeLettersComeBackLatinAfterARoundTrip) {
  // А and В share the phone codes of the Latin A and B; Б and Г have codes of their own.
  EXPECT_EQ(PhoneToWinStr(WinToPhoneStr(W("АБВГ"))), "A" + W("Б") + "B" + W("Г"));
}

TEST(PhoneCharMap, StringConversionsAreCharacterByCharacter) {
  EXPECT_EQ(WinToPhoneStr(""), "");
  EXPECT_EQ(PhoneToWinStr(""), "");
  EXPECT_EQ(WinToPhoneStr(W("Привет, abc!")),
            Bytes({0x10, 0x70, 0xFE, 0x05, 0x65, 0x99, ',', ' ', 'a', 'b', 'c', '!'}));
  // Converting twice in one direction is not converting once: У -> 0xDD -> 0x8B.
  EXPECT_EQ(WinToPhoneStr(WinToPhoneStr(W("У"))), Bytes({0x8B}));
  // "{" typed into a key reaches the phone as 0x7B and reads back as к.
  EXPECT_EQ(PhoneToWinStr(WinToPhoneStr("{}")), W("кл"));
}

TEST(PhoneCharMap, StringsLongerThan255CharactersAreRangeErrors) {
  EXPECT_NO_THROW((void)PhoneToWinStr(std::string(255, 'a')));
  EXPECT_THROW((void)PhoneToWinStr(std::string(256, 'a')), RangeError);
  EXPECT_THROW((void)WinToPhoneStr(std::string(256, 'a')), RangeError);
}

}  // namespace
}  // namespace tessara
