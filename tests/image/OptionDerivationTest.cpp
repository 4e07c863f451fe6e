/*
 * Checks DeriveOptions, which reads a bank's option flags back from three key records' addresses
 * alone: English key 0, English key 2 and Russian key 2. The five cases show the four flags in
 * order. The first three hold when the key's two addresses differ, for English key 0, English key
 * 2 and Russian key 2 respectively. The fourth holds when Russian key 2 points at English key 2's
 * addresses. Stray values on other keys show those keys are ignored.
 */
#include "image/OptionDerivation.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"

namespace tessara {
namespace {

struct OptionCase {
  // Caps-On and Caps-Off addresses for English key 0, English key 2 and Russian key 2, in that
  // order.
  std::uint32_t en0On, en0Off, en2On, en2Off, ru2On, ru2Off;
  LayoutOptions expected;
};

class DeriveOptionsCase : public testing::TestWithParam<OptionCase> {};

TEST_P(DeriveOptionsCase, FromKeysZeroAndTwo) {
  const OptionCase& c = GetParam();
  LayoutState state;
  state.englishTable[Bank::Working][0].capsOnAddress = c.en0On;
  state.englishTable[Bank::Working][0].capsOffAddress = c.en0Off;
  state.englishTable[Bank::Working][2].capsOnAddress = c.en2On;
  state.englishTable[Bank::Working][2].capsOffAddress = c.en2Off;
  state.russianTable[Bank::Working][2].capsOnAddress = c.ru2On;
  state.russianTable[Bank::Working][2].capsOffAddress = c.ru2Off;
  // Keys 1 and 3 to 9 are not examined.
  state.englishTable[Bank::Working][1].capsOffAddress = 77;
  state.russianTable[Bank::Working][3].capsOffAddress = 77;
  EXPECT_EQ(DeriveOptions(state, Bank::Working), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DeriveOptionsCase,
    testing::Values(OptionCase{120, 124, 134, 139, 404, 409, {true, true, true, false}},
                    OptionCase{120, 120, 134, 134, 404, 404, {false, false, false, false}},
                    OptionCase{120, 124, 134, 134, 404, 409, {true, false, true, false}},
                    OptionCase{120, 120, 134, 139, 134, 139, {false, true, true, true}},
                    OptionCase{120, 120, 134, 134, 134, 134, {false, false, false, true}}));

TEST(DeriveOptions, AValueThatNamesNoBankIsARangeError) {
  const LayoutState state;
  // A Bank value outside the enumerators is refused with RangeError.
  EXPECT_THROW((void)DeriveOptions(state, static_cast<Bank>(4)), RangeError);
}

}  // namespace
}  // namespace tessara
