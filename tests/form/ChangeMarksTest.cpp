/*
 * Tests the green marks on key digits that flag the keys a patch of the firmware read last would
 * change. The ChangeMarks fixture reads a full layout for build 1 and offers Marked, which
 * collects the marked digits, and Edit, which applies new texts to one key through the editor.
 * MarkCases runs one table of changes and expects exactly the listed keys marked, then no marks
 * once every step is undone. Further tests cover a form with nothing read, the constructor page,
 * and patching, undoing, redoing and rereading the firmware.
 */
#include <gtest/gtest.h>

#include <functional>

#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using form::Direction;

// The marks of the keys a patch would change, after a firmware read of build 1.
class ChangeMarks : public test::FormTest {
 public:
  using FormTest::dir;
  using FormTest::form;
  using FormTest::SelectTab;

  ChangeMarks() {
    PickBuild(1);
    ReadFirmware(test::FullLayout(), 1);
  }
  // The digits of the marked keys.
  std::string Marked() {
    // Digits are appended in key order, so keys 9 and 4 marked give "49".
    std::string digits;
    for (std::size_t n = 0; n < KeyCount; ++n) {
      if (form.keyPanels[n].digitBox->Marked()) {
        digits += std::to_string(n);
      }
    }
    return digits;
  }
  // Types new texts for `key` into the editor and applies them.
  void Edit(int key, const std::string& on, const std::string& off) {
    // The editor page must be shown first, since the key selector ignores picks while it is
    // hidden.
    SelectTab(form::MainForm::EditorPage);
    form.keySpinner.UserPick(key);
    form.capsOnEdit.UserType(on);
    // With Caps Lock off the Caps-Off box is a disabled placeholder, so no text is typed into it.
    if (form.capsOffEdit.Enabled()) {
      form.capsOffEdit.UserType(off);
    }
    form.editorApplyButton.UserClick();
  }
};

// One row of the parametrised table: a description, the change to make, and the expected mark
// string.
struct MarkCase {
  const char* what;
  std::function<void(ChangeMarks&)> change;
  const char* marked;  // the digits of the keys marked afterwards
};

class MarkCases : public ChangeMarks, public testing::WithParamInterface<MarkCase> {};

TEST_P(MarkCases, MarkExactlyTheKeysAPatchWouldChangeAndGoWithUndo) {
  // Right after the read the working layout matches the firmware, so no key may start marked.
  ASSERT_EQ(Marked(), "");
  GetParam().change(*this);
  EXPECT_EQ(Marked(), GetParam().marked);
  // Undoing every step must take the marks back to none, so marks follow the undo history.
  while (form.CanUndo()) {
    form.Undo();
  }
  EXPECT_EQ(Marked(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MarkCases,
    testing::Values(
        MarkCase{"a Russian key", [](ChangeMarks& m) { m.Edit(5, "XYZ", "xyz"); }, "5"},
        MarkCase{"an English key",
                 [](ChangeMarks& m) {
                   // Item 1 of the language choice makes the editor work on the English table.
                   m.form.languageChoice.UserSelect(1);
                   m.Edit(7, "PQRS7X", "pqrs7x");
                 },
                 "7"},
        MarkCase{"key 0, which both layouts share", [](ChangeMarks& m) { m.Edit(0, " 0!", " 0?"); },
                 "0"},
        MarkCase{"a Cyrillic letter the phone holds as its Latin twin",
                 [](ChangeMarks& m) { m.Edit(2, test::W("АБВГ2"), test::W("абвг2")); }, ""},
        MarkCase{"the same texts typed again",
                 [](ChangeMarks& m) {
                   // Changing key 3 and then typing its original texts back leaves no mark,
                   // because marks compare with the firmware content rather than with the edit
                   // history.
                   m.Edit(3, "XX", "xx");
                   m.Edit(3, test::W("ДЕЖЗ3"), test::W("дежз3"));
                 },
                 ""},
        MarkCase{"Caps Lock off in the Russian layout",
                 [](ChangeMarks& m) { m.form.capsLockRussianBox.UserClick(); }, "23456789"},
        MarkCase{"Caps Lock off on keys 0 and 1",
                 [](ChangeMarks& m) { m.form.capsLockKeys01Box.UserClick(); }, "01"},
        MarkCase{"the tables swapped", [](ChangeMarks& m) { m.form.tableSwapBox.UserClick(); }, ""},
        MarkCase{"the language switch off",
                 [](ChangeMarks& m) { m.form.languageSwitchOffBox.UserClick(); }, "23456789"},
        MarkCase{"a layout file loaded",
                 [](ChangeMarks& m) {
                   // A layout differing from the read one in Russian key 9 and English key 4 is
                   // written as a file and opened, which should mark exactly those two keys.
                   LayoutState other = test::FullLayout();
                   test::SetKey(other.russianTable, 9, test::W("ЬЭЮЯ"), test::W("ьэюя"));
                   test::SetKey(other.englishTable, 4, "GHI", "ghi");
                   LayOutStrings(other, Bank::Working);
                   // The image has to fit its block before it is written; otherwise the opened
                   // file would not stand for this layout.
                   ASSERT_TRUE(BuildLayoutFileImage(other).Fits());
                   ASSERT_EQ(files::WriteBlockFile(m.dir / "other.rbn", other.imageBuffer).outcome,
                             files::WriteOutcome::Ok);
                   m.form.UserOpenFile(m.dir / "other.rbn");
                 },
                 "49"}),
    [](const testing::TestParamInfo<MarkCase>& param) {
      // Each case is named by its index, because the descriptions hold spaces and commas that
      // gtest does not accept in test names.
      return "case" + std::to_string(param.index);
    });

TEST_F(ChangeMarks, NothingIsMarkedBeforeARead) {
  // A separate form with its own dialogs and no firmware read, so there is nothing a patch could
  // be compared with.
  test::ScriptedDialogs fresh;
  form::MainForm other(fresh);
  other.Activate();
  other.pages.UserSelectTab(form::MainForm::EditorPage);
  other.capsLockRussianBox.UserClick();
  for (const auto& key : other.keyPanels) {
    EXPECT_FALSE(key.digitBox->Marked());
  }
}

// The constructor page shows its own composition instead of the working bank, so its digits are
// never marked; the mark comes back on the files page.
TEST_F(ChangeMarks, TheConstructorsCompositionIsNeverMarked) {
  Edit(6, "Q", "q");
  ASSERT_EQ(Marked(), "6");
  SelectTab(form::MainForm::ConstructorPage);
  EXPECT_EQ(Marked(), "");
  SelectTab(form::MainForm::FilesPage);
  EXPECT_EQ(Marked(), "6");
}

TEST_F(ChangeMarks, APatchOfTheFirmwareReadLastClearsTheMarksAndAnUndoSetsThemAgain) {
  // A second copy of the firmware lets one patch hit a file other than the one read last.
  std::filesystem::copy_file(dir / "firmware.bin", dir / "copy.bin");
  Edit(8, "Z", "z");
  SelectTab(form::MainForm::FilesPage);
  dialogs.NextFile(dir / "copy.bin");
  form.patchFirmwareButton.UserClick();
  EXPECT_EQ(Marked(), "8");  // another file was patched: the one read last is as it was
  dialogs.NextFile(dir / "firmware.bin");
  form.patchFirmwareButton.UserClick();
  EXPECT_EQ(Marked(), "");  // the firmware now holds the new texts
  // Undoing the patch puts the firmware back to the old texts as far as the marks are concerned,
  // so key 8 is marked again.
  form.Undo();
  EXPECT_EQ(Marked(), "8");  // a patch would now put the old texts back
  form.Redo();
  EXPECT_EQ(Marked(), "");
  dialogs.NextFile(dir / "firmware.bin");
  // Rereading the patched firmware gives a layout equal to the working one, so nothing is marked.
  form.readFirmwareButton.UserClick();
  EXPECT_EQ(Marked(), "");
}

}  // namespace
}  // namespace tessara
