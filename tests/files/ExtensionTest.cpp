/*
 * Tests the path-text helpers: ForceExtension, ReplaceExtension and ExtensionOf act on the part
 * after the last full stop of the file name, FileNameOf takes the name after the last separator,
 * NamesAFolder tells names that can only mean a folder, and PathText renders a path for display.
 * The cases show slashes, backslashes and a drive letter's colon all ending a folder part, while a
 * colon elsewhere is part of the name.
 */
#include "files/Extension.hpp"

#include <gtest/gtest.h>

namespace tessara::files {
namespace {

// Each row gives a path, the path after forcing ".rbn", and the file name FileNameOf must return.
struct NameCase {
  const char* name;
  const char* forced;  // with ".rbn" forced
  const char* fileName;
};

class ForceExtensionCase : public testing::TestWithParam<NameCase> {};

TEST_P(ForceExtensionCase, ReplacesOrAppendsAfterTheLastSeparator) {
  EXPECT_EQ(ForceExtension(GetParam().name, ".rbn"), GetParam().forced);
  EXPECT_EQ(FileNameOf(GetParam().name), GetParam().fileName);
}

// A full stop in a folder name is ignored, only the last extension is replaced, and a trailing
// full stop is replaced as an empty extension.
INSTANTIATE_TEST_SUITE_P(
    Names, ForceExtensionCase,
    testing::Values(NameCase{"/home/u/layout.txt", "/home/u/layout.rbn", "layout.txt"},
                    NameCase{"/home/u/layout", "/home/u/layout.rbn", "layout"},
                    NameCase{"/home/u.v/layout", "/home/u.v/layout.rbn", "layout"},
                    NameCase{"/home/u/layout.tar.gz", "/home/u/layout.tar.rbn", "layout.tar.gz"},
                    NameCase{"/home/u/layout.", "/home/u/layout.rbn", "layout."},
                    NameCase{"C:\\Phones\\c1x0.v2\\my", "C:\\Phones\\c1x0.v2\\my.rbn", "my"},
                    NameCase{"C:\\Phones\\my.bin", "C:\\Phones\\my.rbn", "my.bin"},
                    NameCase{"C:my.bin", "C:my.rbn", "my.bin"}, NameCase{"C:my", "C:my.rbn", "my"},
                    NameCase{"notes:v1", "notes:v1.rbn", "notes:v1"},
                    NameCase{"plain", "plain.rbn", "plain"},
                    // The extension already there in another letter case: the name stays.
                    NameCase{"/home/u/LAYOUT.RBN", "/home/u/LAYOUT.RBN", "LAYOUT.RBN"},
                    NameCase{"/home/u/layout.Rbn", "/home/u/layout.Rbn", "layout.Rbn"}));

TEST(Extension, NamesThatCanOnlyMeanAFolder) {
  // A trailing separator, a lone dot or double dot, a bare drive and the empty name all mean a
  // folder.
  for (const char* folder : {".", "..", "/home/u/", "/home/u/.", "C:\\Phones\\", "C:", ""}) {
    EXPECT_TRUE(NamesAFolder(folder)) << folder;
  }
  // A name with a full stop, like ".rbn" or "x.", is still a file name.
  for (const char* file : {"a", "/home/u/.rbn", "...", "/home/u/x.", "C:x"}) {
    EXPECT_FALSE(NamesAFolder(file)) << file;
  }
}

TEST(Extension, InstructionNameSharesEverythingButTheExtension) {
  // The longer extension replaces ".bin", while ExtensionOf takes only the text from the last full
  // stop, ".txt".
  EXPECT_EQ(ForceExtension("/p/patch.bin", ".ReadMe!.txt"), "/p/patch.ReadMe!.txt");
  EXPECT_EQ(ExtensionOf("/p/patch.ReadMe!.txt"), ".txt");
  EXPECT_EQ(ExtensionOf("/p.q/patch"), "");
}

TEST(Extension, AnExtensionWithoutAFullStopIsAppendedOnceMore) {
  EXPECT_EQ(ReplaceExtension("name", "bin"), "namebin");
  // Without a full stop nothing is replaced, so ReplaceExtension appends, and ForceExtension gives
  // the extension twice.
  EXPECT_EQ(ForceExtension("name", "bin"), "namebinbin");
}

TEST(Extension, PathTextIsWindows1251WithQuestionMarksForTheRest) {
  // Characters outside the code page, as the last one here, come out as question marks.
  EXPECT_EQ(PathText(std::filesystem::path("/tmp/патч 漢.bin")), "/tmp/\xEF\xE0\xF2\xF7 ?.bin");
}

}  // namespace
}  // namespace tessara::files
