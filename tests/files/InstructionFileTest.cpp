#include "files/InstructionFile.hpp"

#include <gtest/gtest.h>

#include "model/Win1251.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(TESSARA_TEST_DATA) / "golden" / "C100XEDj1.ReadMe!.txt";

TEST(InstructionFile, MatchesTheGoldenFileByteForByte) {
  test::TempDir dir;
  const auto path = dir / "patch.ReadMe!.txt";
  ASSERT_EQ(WriteInstructionFile(path, ProfileAt(4), win1251::FromUtf8("/tmp/патчи/my patch.bin")),
            WriteOutcome::Ok);
  EXPECT_EQ(test::ReadAll(path), test::ReadAll(kGolden));
}

TEST(InstructionFile, ThirtyFourLinesFramedAt45CharactersWithOneEmptyLine) {
  for (int p = 0; p < ProfileCount; ++p) {
    const auto lines = InstructionLines(ProfileAt(p), "C:\\x.bin");
    ASSERT_EQ(lines.size(), 34U);
    for (std::size_t i = 0; i < 29; ++i) {
      EXPECT_EQ(lines[i].size(), 45U) << "line " << i + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].empty(), i == 29) << "line " << i + 1;
    }
    EXPECT_NE(lines[3].find(ProfileAt(p).name), std::string::npos);
    EXPECT_EQ(lines[31], "Offset=0x" + std::string(ProfileAt(p).offsetText));
    EXPECT_EQ(lines[33], "FileName=C:\\x.bin");
  }
  EXPECT_EQ(InstructionLines(ProfileAt(5), "")[31], "Offset=0x13eff84");
}

TEST(InstructionFile, FlasherNameStartsWithTheCyrillicEs) {
  const std::string text = InstructionText(ProfileAt(0), "x");
  EXPECT_NE(text.find("\xD1"
                      "100Flasher.ini ***"),
            std::string::npos);
  EXPECT_EQ(text.find("C100Flasher"), std::string::npos);
  EXPECT_NE(text.find("SGH-C1x0"), std::string::npos);  // Latin here
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace tessara::files
