/*
 * Checks the text file of flashing instructions that goes beside a patch. The tests cover its
 * exact bytes against a golden file, its 34-line layout with CR LF endings, and which patch file
 * names it can carry. InstructionLines gives the lines, InstructionText the joined text, and
 * WriteInstructionFile writes that text to disk. CanNameInInstructions and InstructionPathText
 * decide whether a name fits its line, and InstructionsPathFor gives the file's path beside a
 * patch.
 */
#include "files/InstructionFile.hpp"

#include <gtest/gtest.h>

#include "model/Win1251.hpp"
#include "support/TempDir.hpp"

namespace tessara::files {
namespace {

// The golden file belongs to profile 4 and the patch path used below, so any change to the text
// must change this file too.
const std::filesystem::path kGolden =
    std::filesystem::path(TESSARA_TEST_DATA) / "golden" / "C100XEDj1.ReadMe!.txt";

TEST(InstructionFile, MatchesTheGoldenFileByteForByte) {
  test::TempDir dir;
  const auto path = dir / "patch.ReadMe!.txt";
  // The patch path holds Cyrillic letters and a space, so the golden bytes also pin how such a
  // name is written.
  ASSERT_TRUE(
      WriteInstructionFile(path, ProfileAt(4), std::filesystem::path(u8"/tmp/патчи/my patch.bin"))
          .Ok());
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
  // For profile 5 the offset is written in lower-case hex, exactly as given by offsetText.
  EXPECT_EQ(InstructionLines(ProfileAt(5), "")[31], "Offset=0x13eff84");
}

TEST(InstructionFile, FlasherNameStartsWithTheCyrillicEs) {
  const std::string text = InstructionText(ProfileAt(0), "x");
  // The flasher's name begins with the single byte 0xD1 rather than a Latin C, and the text ends
  // with CR LF.
  EXPECT_NE(text.find("\xD1"
                      "100Flasher.ini ***"),
            std::string::npos);
  EXPECT_EQ(text.find("C100Flasher"), std::string::npos);
  EXPECT_NE(text.find("SGH-C1x0"), std::string::npos);  // Latin here
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// A relative name is made absolute against the current folder, but the link folder stays in the
// name and is not resolved to the real one.
TEST(InstructionFile, NamesThePatchFileByItsAbsolutePathWithoutResolvingLinks) {
  test::TempDir dir;
  const auto working = std::filesystem::current_path();
  std::filesystem::create_directory(dir / "real");
  std::filesystem::create_directory_symlink("real", dir / "link");
  // The current folder is changed only for this call and restored right after it, so the relative
  // path resolves inside dir.
  std::filesystem::current_path(dir.path());
  const std::string text = InstructionText(ProfileAt(0), "link/patch.bin");
  std::filesystem::current_path(working);
  const std::string expected = "FileName=" + (dir / "link" / "patch.bin").string() + "\r\n";
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

struct NameCase {
  const char* utf8;
  bool exact;
};

class InstructionName : public testing::TestWithParam<NameCase> {};

// Line 34 holds the name in Windows-1251 between "FileName=" and CR LF: a name with a
// character that it cannot hold, or with a line break or other control character, would be
// written wrongly.
TEST_P(InstructionName, IsTakenOnlyWhereLine34HoldsItExactly) {
  // The bytes are taken as UTF-8 through char8_t, so the path holds those characters whatever the
  // narrow encoding is.
  const std::filesystem::path path(
      std::u8string(reinterpret_cast<const char8_t*>(GetParam().utf8)));
  EXPECT_EQ(CanNameInInstructions(path), GetParam().exact) << GetParam().utf8;
  const auto text = InstructionPathText(path);
  ASSERT_EQ(text.has_value(), GetParam().exact);
  if (GetParam().exact) {
    // A name that fits comes back unchanged when its Windows-1251 bytes are converted to UTF-8
    // again.
    EXPECT_EQ(win1251::ToUtf8(*text), GetParam().utf8);
  }
}

// Besides the control characters, the CJK name, the accented i and the fraction are refused, while
// the numero and euro signs are taken.
INSTANTIATE_TEST_SUITE_P(
    Names, InstructionName,
    testing::Values(NameCase{"/tmp/patch.bin", true}, NameCase{"/tmp/патч №1.bin", true},
                    NameCase{"/tmp/a\rb.bin", false}, NameCase{"/tmp/a\nb.bin", false},
                    NameCase{"/tmp/a\tb.bin", false},
                    NameCase{"/tmp/a\x7f"
                             "b.bin",
                             false},
                    NameCase{"/tmp/\xc2\x98.bin", false}, NameCase{"/tmp/漢字.bin", false},
                    NameCase{"/tmp/naïve.bin", false}, NameCase{"/tmp/½.bin", false},
                    NameCase{"/tmp/€.bin", true}));

// Only the last extension is replaced: a dot in a folder name does not count as one, and a name
// without an extension simply gains .ReadMe!.txt.
TEST(InstructionFile, AnInstructionFileBesideAPatchFileSharesItsNameButTheExtension) {
  EXPECT_EQ(InstructionsPathFor("/p/patch.bin"), std::filesystem::path("/p/patch.ReadMe!.txt"));
  EXPECT_EQ(InstructionsPathFor("/p.q/patch"), std::filesystem::path("/p.q/patch.ReadMe!.txt"));
}

}  // namespace
}  // namespace tessara::files
