#include "image/OptionDerivation.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"

namespace tessara {
namespace {

struct OptionCase {
  std::uint32_t en0On, en0Off, en2On, en2Off, ru2On, ru2Off;
  LayoutOptions expected;
};

class DeriveOptionsCase : public testing::TestWithParam<OptionCase> {};

TEST_P(DeriveOptionsCase, FromKeysZeroAndTwo) {
  const OptionCase& c = GetParam();
  LayoutState state;
  state.TableEn['a'][0].CapsOnAddr = c.en0On;
  state.TableEn['a'][0].CapsOffAddr = c.en0Off;
  state.TableEn['a'][2].CapsOnAddr = c.en2On;
  state.TableEn['a'][2].CapsOffAddr = c.en2Off;
  state.TableRu['a'][2].CapsOnAddr = c.ru2On;
  state.TableRu['a'][2].CapsOffAddr = c.ru2Off;
  // Keys 1 and 3 to 9 are not examined.
  state.TableEn['a'][1].CapsOffAddr = 77;
  state.TableRu['a'][3].CapsOffAddr = 77;
  EXPECT_EQ(DeriveOptions(state, 'a'), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DeriveOptionsCase,
    testing::Values(OptionCase{120, 124, 134, 139, 404, 409, {true, true, true, false}},
                    OptionCase{120, 120, 134, 134, 404, 404, {false, false, false, false}},
                    OptionCase{120, 124, 134, 134, 404, 409, {true, false, true, false}},
                    OptionCase{120, 120, 134, 139, 134, 139, {false, true, true, true}},
                    OptionCase{120, 120, 134, 134, 134, 134, {false, false, false, true}}));

TEST(DeriveOptions, BankLetterOutsideTheTableIsARangeError) {
  const LayoutState state;
  EXPECT_THROW((void)DeriveOptions(state, 'e'), RangeError);
}

}  // namespace
}  // namespace tessara
