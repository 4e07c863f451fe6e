#include "model/Win1251.hpp"

#include <gtest/gtest.h>

namespace tessara {
namespace {

// Checks Windows-1251 conversion to and from UTF-8 and Unicode: every byte survives a round trip,
// Cyrillic and punctuation convert both ways, and characters outside the code page fail.
TEST(Win1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  const std::string utf8 = win1251::ToUtf8(all);
  // All 256 byte values, including zero and the control codes, survive ToUtf8 followed by
  // FromUtf8Exact.
  EXPECT_EQ(win1251::FromUtf8Exact(utf8), all);
}

TEST(Win1251, ConvertsCyrillicAndPunctuation) {
  EXPECT_EQ(win1251::ToUtf8("\xC0\xFF\xA8\xB8\xB9"), "АяЁё№");
  EXPECT_EQ(win1251::FromUtf8("Ребинд «x»"), "\xD0\xE5\xE1\xE8\xED\xE4 \xABx\xBB");
  // Byte 0x98 converts to the code point of the same value.
  EXPECT_EQ(win1251::ToUnicode(0x98), U'\u0098');
}

TEST(Win1251, CharactersTheCodePageCannotHold) {
  // FromUtf8 substitutes '?' for what it cannot hold, while FromUtf8Exact returns nothing for the
  // same input.
  EXPECT_EQ(win1251::FromUtf8("a漢b"), "a?b");
  EXPECT_FALSE(win1251::FromUtf8Exact("a漢b").has_value());
  EXPECT_FALSE(win1251::FromUnicode(U'\u00E9').has_value());
  // Broken UTF-8: a lone continuation byte and a truncated sequence.
  EXPECT_EQ(win1251::FromUtf8("\x80x\xD0"), "?x?");
  // An overlong encoding of NUL is rejected rather than read as a zero byte.
  EXPECT_FALSE(win1251::FromUtf8Exact("\xC0\x80").has_value());  // overlong NUL
}

}  // namespace
}  // namespace tessara
