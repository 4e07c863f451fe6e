/*
 * Checks the conversion between the core's byte strings and Qt's strings. Each byte becomes one
 * character and converts back. Characters outside the code page make ToCore give nothing. Message
 * line ends are joined to "\n", and file names keep their characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "QtPrinters.hpp"
#include "app/qt/Text.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

TEST(CoreText, EveryByteSurvivesTheRoundTripThroughTheWidgets) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  const QString shown = qt::FromCore(all);
  // Each byte becomes exactly one character, so 256 bytes give 256 characters and come back
  // unchanged.
  EXPECT_EQ(shown.size(), 256);
  EXPECT_EQ(qt::ToCore(shown), all);
}

struct Character {
  const char* utf8;
  int byte;  // -1: Windows-1251 has none
};

TEST(CoreText, CharactersMapToTheirCodePageBytes) {
  const Character cases[] = {
      {"A", 0x41}, {"Ж", 0xC6}, {"я", 0xFF}, {"Ё", 0xA8}, {"€", 0x88},
      {"№", 0xB9}, {"✓", -1},   {"ア", -1},  {"Ł", -1},   {"\xF0\x9F\x98\x80", -1},
  };
  for (const Character& c : cases) {
    const QString text = QString::fromUtf8(c.utf8);
    const auto bytes = qt::ToCore(text);
    // Representable must agree with ToCore: it is true exactly for the rows that name a byte, and
    // -1 marks a row with none.
    EXPECT_EQ(qt::Representable(text), c.byte >= 0) << c.utf8;
    if (c.byte >= 0) {
      ASSERT_TRUE(bytes.has_value()) << c.utf8;
      EXPECT_EQ(*bytes, std::string(1, static_cast<char>(c.byte))) << c.utf8;
      EXPECT_EQ(qt::FromCore(*bytes), text) << c.utf8;
    } else {
      EXPECT_FALSE(bytes.has_value()) << c.utf8;
    }
  }
}

TEST(CoreText, MessageLinesEndAsQtWantsThem) {
  // A lone "\r" and a "\r\n" both become "\n", so the four words end up on four lines.
  EXPECT_EQ(qt::MessageText("one\rtwo\r\nthree\nfour"), "one\ntwo\nthree\nfour");
  EXPECT_EQ(qt::MessageText("Прошивка пропатчена..."), QString::fromUtf8("Прошивка пропатчена..."));
}

TEST(CoreText, FileNamesKeepTheirCharacters) {
  const QString name = QString::fromUtf8("/tmp/прошивка C100.bin");
  EXPECT_EQ(qt::FromPath(qt::ToPath(name)), name);
  EXPECT_EQ(qt::ToPath(name).filename().string(), "прошивка C100.bin");
}

}  // namespace
}  // namespace tessara
