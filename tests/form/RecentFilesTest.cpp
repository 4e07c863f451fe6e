/*
 * Tests the recent-files list and the choice of interface language. RecentFiles stores paths
 * absolute and normalized, newest first, without duplicates and up to Capacity entries, and it
 * drops entries that a check such as StillThere rejects. InterfaceLanguage picks a language from
 * an ordered list of preferences and the translations on offer, and falls back to Russian.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/form/InterfaceLanguage.hpp"
#include "app/form/RecentFiles.hpp"
#include "support/TempDir.hpp"

namespace tessara {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(RecentFiles, TheFileOpenedLastComesFirstOnceAndTheOldestGoes) {
  form::RecentFiles recent;
  for (int i = 0; i < 12; ++i) {
    recent.Add("/fw/" + std::to_string(i) + ".bin");
  }
  // Re-adding 5.bin moves it to the front instead of adding a copy, and the dotted spelling names
  // the same file.
  recent.Add("/fw/5.bin");
  recent.Add("/fw/./sub/../5.bin");
  ASSERT_EQ(recent.Files().size(), form::RecentFiles::Capacity);
  EXPECT_EQ(recent.Files().front(), "/fw/5.bin");
  EXPECT_EQ(recent.Files()[1], "/fw/11.bin");
  EXPECT_EQ(recent.Files().back(), "/fw/2.bin");
  EXPECT_EQ(std::set<std::filesystem::path>(recent.Files().begin(), recent.Files().end()).size(),
            recent.Files().size());
}

TEST(RecentFiles, ARelativeNameIsKeptAbsolute) {
  form::RecentFiles recent;
  recent.Add("keys.rbn");
  EXPECT_EQ(recent.Files(), Paths{std::filesystem::current_path() / "keys.rbn"});
}

TEST(RecentFiles, AKeptListIsTakenBackWithoutDuplicatesOrEmptyNames) {
  // Empty names and the second /a.rbn are dropped, and the first occurrences keep their order.
  const form::RecentFiles recent(Paths{"/a.rbn", "", "/b.json", "/a.rbn", "/c.bin"});
  EXPECT_EQ(recent.Files(), (Paths{"/a.rbn", "/b.json", "/c.bin"}));
}

TEST(RecentFiles, FilesNoLongerThereAreDropped) {
  test::TempDir dir;
  test::WriteAll(dir / "kept.rbn", "x");
  std::filesystem::create_directory(dir / "folder.bin");
  form::RecentFiles recent(Paths{dir / "gone.bin", dir / "kept.rbn", dir / "folder.bin"});
  // DropMissing reports true when it removed something; the folder is dropped just like the file
  // that is not there.
  EXPECT_TRUE(recent.DropMissing(form::StillThere));
  EXPECT_EQ(recent.Files(), Paths{dir / "kept.rbn"});
  // A second pass removes nothing and reports false.
  EXPECT_FALSE(recent.DropMissing(form::StillThere));
}

struct LanguageCase {
  std::vector<std::string> preferred;
  const char* language;
};

TEST(InterfaceLanguage, TheFirstPreferredLanguageWithATranslationOrRussianElseRussian) {
  // Region and encoding suffixes and letter case are ignored (EN_gb gives en); the first
  // preference that is Russian or has a translation wins, so uk, ru, en gives ru.
  const LanguageCase cases[] = {
      {{"en-US", "en"}, "en"}, {{"EN_gb"}, "en"},       {{"ru-RU", "ru"}, "ru"},
      {{"ru", "en"}, "ru"},    {{"de-DE", "en"}, "en"}, {{"uk", "ru", "en"}, "ru"},
      {{"de-DE", "de"}, "ru"}, {{"C"}, "ru"},           {{}, "ru"},
      {{"en.UTF-8"}, "en"},
  };
  for (const LanguageCase& c : cases) {
    EXPECT_EQ(form::InterfaceLanguage(c.preferred, {"en"}), c.language)
        << testing::PrintToString(c.preferred);
  }
  // With no translations, even en-US yields Russian.
  EXPECT_EQ(form::InterfaceLanguage({"en-US"}, {}), "ru");
}

}  // namespace
}  // namespace tessara
