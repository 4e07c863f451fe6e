/*
 * Checks the image buffer primitives. Longs are 4-byte little-endian values, and strings are
 * zero-terminated. Positions run from 0 to 510, and reads and writes that would pass 510 throw
 * RangeError. A long with its top bit set, or a string of more than 255 characters, throws
 * OverflowError.
 */
#include "image/ImageAccess.hpp"

#include <gtest/gtest.h>

#include "model/Errors.hpp"

namespace tessara {
namespace {

TEST(ImageAccess, ReadsLittleEndianLongsUpToTheLastPosition) {
  ImageBytes image;
  image[507] = 0x78;
  image[508] = 0x56;
  image[509] = 0x34;
  image[510] = 0x12;
  EXPECT_EQ(ReadImageLong(image, 507), 0x12345678U);
  // Position 508 would need byte 511, one past the last.
  EXPECT_THROW((void)ReadImageLong(image, 508), RangeError);
  image[510] = 0x80;
  // A top byte of 0x80 makes the value at least 2^31.
  EXPECT_THROW((void)ReadImageLong(image, 507), OverflowError);
}

TEST(ImageAccess, ReadsZeroTerminatedStrings) {
  ImageBytes image;
  PutImageChars(image, 10, "abc");
  EXPECT_EQ(ReadImageString(image, 10), "abc");
  // Position 13 holds the zero byte that PutImageChars wrote.
  EXPECT_EQ(ReadImageString(image, 13), "");
  EXPECT_EQ(ReadImageString(image, 12), "c");
}

TEST(ImageAccess, StringLimits) {
  ImageBytes image;
  for (std::size_t i = 0; i < 256; ++i) {
    image[i] = 'x';
  }
  EXPECT_THROW((void)ReadImageString(image, 0), OverflowError);  // the 256th character
  // Starting one byte later leaves exactly 255 characters, the largest string allowed.
  EXPECT_EQ(ReadImageString(image, 1).size(), 255U);
  image[510] = 'y';
  EXPECT_THROW((void)ReadImageString(image, 510), RangeError);  // runs past position 510
}

TEST(ImageAccess, WritesLongsAndCharsWithTheirZeroByte) {
  ImageBytes image;
  image.fill(0xEE);
  PutImageLong(image, 0, 0x013C64DC + 120);
  // 0x013C64DC + 120 = 0x013C6554, stored low byte first.
  EXPECT_EQ(image[0], 0x54);
  EXPECT_EQ(image[1], 0x65);
  EXPECT_EQ(image[2], 0x3C);
  EXPECT_EQ(image[3], 0x01);
  PutImageChars(image, 100, "");
  EXPECT_EQ(image[100], 0);
  // An empty text still writes its zero byte, and the next byte is left alone.
  EXPECT_EQ(image[101], 0xEE);
  PutImageChars(image, 200, "ab");
  EXPECT_EQ(ReadImageBytes(image, 200, 4), std::string("ab\0\xEE", 4));
  // 256 characters plus the zero byte exceed the string limit.
  EXPECT_THROW(PutImageChars(image, 0, std::string(256, 'a')), RangeError);
  EXPECT_THROW(PutImageLong(image, 508, 1), RangeError);
  EXPECT_THROW((void)ReadImageBytes(image, 509, 3), RangeError);
}

}  // namespace
}  // namespace tessara
