/*
 * Tests the checked arithmetic helpers: sums and differences that fit, and OverflowError when a
 * result leaves its type. It also tests the RangeError for a position above 16 bits and the what()
 * texts both errors carry.
 */
#include "model/Checked.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace tessara {
namespace {

TEST(Checked, UnsignedSumsAndDifferencesThatFit) {
  EXPECT_EQ(checked::Add(0xFFFFFFFEU, 1U), 0xFFFFFFFFU);
  // Subtracting a base from an address 120 above it gives the offset 120 exactly.
  EXPECT_EQ(checked::Sub(0x013C64DCU + 120U, 0x013C64DCU), 120U);
  EXPECT_EQ(checked::Sub(5U, 5U), 0U);
  EXPECT_EQ(checked::AddU16(65534, 1U), 65535);
  EXPECT_EQ(checked::ToPosition(65535U), 65535);
  EXPECT_EQ(checked::ToI32(0x7FFFFFFFU), 0x7FFFFFFF);
  EXPECT_EQ(checked::SubI32(96, 98), -2);
}

TEST(Checked, OverflowAndSubtractionBelowZeroThrow) {
  EXPECT_THROW((void)checked::Add(0xFFFFFFFFU, 1U), OverflowError);
  // One below the subtrahend goes below zero for an unsigned value, which is an overflow rather
  // than a wrap-around.
  EXPECT_THROW((void)checked::Sub(0x1000000U - 1U, 0x1000000U), OverflowError);
  EXPECT_THROW((void)checked::AddU16(65535, 1U), OverflowError);
  EXPECT_THROW((void)checked::ToI32(0x80000000U), OverflowError);
  EXPECT_THROW((void)checked::AddI32(0x7FFFFFFF, 1), OverflowError);
  // The smallest 32-bit int minus one is the signed underflow case.
  EXPECT_THROW((void)checked::SubI32(-0x7FFFFFFF - 1, 1), OverflowError);
}

TEST(Checked, PositionThatDoesNotFitSixteenBitsIsARangeError) {
  EXPECT_THROW((void)checked::ToPosition(65536U), RangeError);
}

TEST(Checked, ErrorsCarryTheReportTexts) {
  EXPECT_STREQ(RangeError().what(), "Range check error");
  EXPECT_STREQ(OverflowError().what(), "Integer overflow");
}

}  // namespace
}  // namespace tessara
