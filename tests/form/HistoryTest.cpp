/*
 * Checks the window's undo history: each user change to the layout or the controls becomes one
 * step that Undo reverts and Redo repeats, while tab changes and typing add none. The History
 * fixture picks build 1 and reads the full layout from firmware before every test, so that read is
 * already the first step in the history. Now() copies the layout fields and every control's values
 * into a Seen, which compares by value. UndoSteps runs each Step's prepare, takes a snapshot, runs
 * its act, and then requires one Undo to give back the first snapshot and one Redo to give back
 * the second. The other tests cover the order of several steps, a read over unsaved changes, the
 * editor following layout changes and the question asked on closing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using form::Answer;
using form::Direction;

// What the window shows and holds, as far as undo promises to put it back.
struct Seen {
  KeyTable english;
  KeyTable russian;
  // Option flags and the language being edited; after Undo these must match too, not only the
  // tables.
  bool caps01, capsEn, capsRu, switchOff, editingEnglish;
  std::uint16_t offsetEn, offsetRu;
  std::uint32_t addressEn, addressRu;
  // One entry per control in the order form.Controls() gives them, so a control that Undo leaves
  // unchanged shows up as a difference.
  std::vector<form::ControlValues> controls;
  // The defaulted comparison goes member by member, which is what ASSERT_NE and EXPECT_EQ on two
  // snapshots rely on.
  bool operator==(const Seen&) const = default;
};

// Fixture for every test in this file, Closing included; once it is built, the history already
// holds the firmware read.
class History : public test::FormTest {
 public:
  // The steps below drive the window from outside the fixture.
  using FormTest::dialogs;
  using FormTest::dir;
  using FormTest::form;
  using FormTest::ReadFirmware;
  using FormTest::SelectTab;

 protected:
  History() {
    PickBuild(1);
    ReadFirmware(test::FullLayout(), 1);
    // Clearing the dialog log after the read makes later checks of Messages() and ScriptUsedUp()
    // see only what the test itself caused.
    dialogs.Clear();
  }
  Seen Now() {
    const LayoutState& s = state();
    // The tables and flags are copied out of the state, so a later change cannot alter a snapshot
    // taken before it.
    Seen seen{s.englishTable,        s.russianTable,        s.capsLockKeys01,
              s.capsLockEnglish,     s.capsLockRussian,     s.languageSwitchOff,
              s.editingEnglish,      s.englishTableOffset,  s.russianTableOffset,
              s.englishTableAddress, s.russianTableAddress, {}};
    for (const auto& control : form.Controls()) {
      seen.controls.push_back(control->Values());
    }
    return seen;
  }
  // Clicks the key spinner up until its caption reads the wanted number; the loop ends only on a
  // match, so key must be one the spinner reaches.
  void Select(int key) {
    while (Caption(form.keyNumber) != std::to_string(key)) {
      form.keySpinner.UserClick(Direction::Up);
    }
  }
};

// One parameter of UndoSteps: prepare runs before the first snapshot and act between the two, so
// only act has to be the undoable change.
struct Step {
  const char* what;
  std::function<void(History&)> prepare;  // typing and picking: no steps of their own
  std::function<void(History&)> act;
  // Lets googletest print a Step by its what text wherever it prints the parameter.
  friend void PrintTo(const Step& s, std::ostream* os) { *os << s.what; }
};

// Used as prepare by steps that need no setup.
void Nothing(History&) {}

class UndoSteps : public History, public testing::WithParamInterface<Step> {};

TEST_P(UndoSteps, PutEverythingBackAndRedoDoesItAgain) {
  const Step& step = GetParam();
  // Every step starts on tab 1 with key 3 selected, so the editor steps work on a known key.
  SelectTab(1);
  Select(3);
  step.prepare(*this);
  const Seen before = Now();
  step.act(*this);
  const Seen after = Now();
  // A step that changed nothing would pass the undo check trivially, so each one must first change
  // the snapshot.
  ASSERT_NE(after, before) << step.what;
  ASSERT_TRUE(form.CanUndo()) << step.what;
  form.Undo();
  EXPECT_EQ(Now(), before) << step.what;
  EXPECT_TRUE(form.CanRedo());
  form.Redo();
  EXPECT_EQ(Now(), after) << step.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoSteps,
    testing::Values(
        Step{"English Caps Lock box", Nothing,
             [](History& h) { h.form.capsLockEnglishBox.UserClick(); }},
        Step{"keys 0/1 Caps Lock box", Nothing,
             [](History& h) { h.form.capsLockKeys01Box.UserClick(); }},
        Step{"language switch off", Nothing,
             [](History& h) { h.form.languageSwitchOffBox.UserClick(); }},
        Step{"table swap", Nothing, [](History& h) { h.form.tableSwapBox.UserClick(); }},
        Step{"language choice", Nothing, [](History& h) { h.form.languageChoice.UserSelect(1); }},
        Step{"editor apply",
             [](History& h) {
               // Typing makes no step of its own, so these texts only wait for act to press apply.
               h.form.capsOnEdit.UserType("XYZW3");
               h.form.capsOffEdit.UserType("xyzw3");
             },
             [](History& h) { h.form.editorApplyButton.UserClick(); }},
        Step{"character insert", [](History& h) { h.form.charCodeEdit.UserType("65"); },
             [](History& h) { h.form.insertCharButton.UserClick(); }},
        Step{"constructor apply",
             [](History& h) {
               // The constructor pickers are on tab 0, so the page is switched before anything is
               // picked.
               h.SelectTab(0);
               h.form.capsOnBeginPicker.UserPick(3);
               h.form.capsOffBeginPicker.UserPick(2);
             },
             [](History& h) { h.form.constructorApplyButton.UserClick(); }},
        Step{"firmware read", Nothing,
             [](History& h) {
               LayoutState other = test::LayoutWith(false, true, false, false);
               // A second read, with build 1 and another file name; this read is the step to undo.
               h.ReadFirmware(other, 1, "other.bin");
             }},
        Step{"layout load",
             [](History& h) {
               LayoutState other = test::LayoutWith(true, false, true, false);
               // The image must fit before its buffer is written out as other.rbn.
               ASSERT_TRUE(BuildLayoutFileImage(other).Fits());
               ASSERT_EQ(files::WriteBlockFile(h.dir / "other.rbn", other.imageBuffer).outcome,
                         files::WriteOutcome::Ok);
               // Scripts the file the load dialog will return when act presses the button.
               h.dialogs.NextFile(h.dir / "other.rbn");
               // The load button is on tab 2.
               h.SelectTab(2);
             },
             [](History& h) { h.form.loadLayoutButton.UserClick(); }}));

TEST_F(History, EveryStepGoesBackInTurnAndANewChangeDropsTheRedo) {
  // The state right after the fixture's read, which is the first step.
  const Seen read = Now();
  form.capsLockEnglishBox.UserClick();
  const Seen one = Now();
  form.capsLockRussianBox.UserClick();
  form.Undo();
  // Undo takes back only the Russian box, the later of the two clicks.
  EXPECT_EQ(Now(), one);
  form.Undo();
  EXPECT_EQ(Now(), read);
  form.Redo();
  EXPECT_EQ(Now(), one);
  form.capsLockKeys01Box.UserClick();  // a new change: what was undone is gone
  EXPECT_FALSE(form.CanRedo());
}

TEST_F(History, PageChangesAndTypingAreNoSteps) {
  while (form.CanUndo()) {
    form.Undo();
  }
  // After this redo the read is the last step done, and whatever the tabs and typing below might
  // add would lie after it.
  form.Redo();  // back to the firmware read
  const bool redoBefore = form.CanRedo();
  SelectTab(0);
  SelectTab(2);
  SelectTab(1);
  form.capsOnEdit.UserType("typed");
  form.Undo();  // undoes the read, not the typing or the tabs
  // firmwareRead is false, so this Undo reached the read itself.
  EXPECT_FALSE(state().firmwareRead);
  EXPECT_TRUE(form.CanRedo());
  (void)redoBefore;
}

TEST_F(History, AReadOverUnsavedChangesCanBeUndone) {
  form.capsLockEnglishBox.UserClick();
  const Seen changed = Now();
  ReadFirmware(test::FullLayout(), 1, "again.bin");
  // The read replaces the changed layout and clears the unsaved mark.
  EXPECT_FALSE(form.HasUnsavedChanges());
  form.Undo();
  // Undoing the read brings back both the changed layout and the mark.
  EXPECT_EQ(Now(), changed);
  EXPECT_TRUE(form.HasUnsavedChanges());
}

// The editor always shows what the selected key holds, so that its apply never writes texts
// the user did not see.
TEST_F(History, TheEditorFollowsTheLayoutChangedOutsideIt) {
  EXPECT_EQ(win1251::ToUtf8(form.capsOnEdit.Text()), " 0");  // key 0 right after the read
  // Counters from before the apply; an apply that rewrote texts could change them.
  const CapacityCounters counters = state().capacity;
  form.editorApplyButton.UserClick();  // nothing typed: no key changes
  EXPECT_EQ(state().englishTable[Bank::Working][0].capsOnText, " 0");
  EXPECT_EQ(state().capacity, counters);

  SelectTab(1);
  // Key 4 is selected before the load, so the editor must refresh a key it already shows.
  Select(4);
  LayoutState other = test::FullLayout();
  // Only key 4 of the Russian table differs from the fixture's layout, and its texts are laid out
  // into the working bank before the image is built.
  test::SetKey(other.russianTable, 4, "QQQQ4", "qqqq4");
  LayOutStrings(other, Bank::Working);
  ASSERT_TRUE(BuildLayoutFileImage(other).Fits());
  ASSERT_EQ(files::WriteBlockFile(dir / "other.rbn", other.imageBuffer).outcome,
            files::WriteOutcome::Ok);
  dialogs.NextFile(dir / "other.rbn");
  SelectTab(2);
  form.loadLayoutButton.UserClick();
  SelectTab(1);
  // The editor now shows the loaded texts, not what it showed before the load.
  EXPECT_EQ(form.capsOnEdit.Text(), "QQQQ4");
  EXPECT_EQ(form.capsOffEdit.Text(), "qqqq4");
  form.editorApplyButton.UserClick();
  EXPECT_EQ(state().russianTable[Bank::Working][4].capsOnText, "QQQQ4");

  form.capsLockRussianBox.UserClick();  // an option box: the key has no Caps-Off text now
  EXPECT_FALSE(form.capsOffEdit.Enabled());
  // The disabled field shows a fixed label in place of a text.
  EXPECT_EQ(win1251::ToUtf8(form.capsOffEdit.Text()), "Caps Lock Выкл.");
}

// The same fixture under another name, which groups the closing tests.
class Closing : public History {};

TEST_F(Closing, WithoutChangesTheWindowClosesWithoutAQuestion) {
  EXPECT_TRUE(form.MayClose());
  EXPECT_TRUE(dialogs.Messages().empty());
  form.languageChoice.UserSelect(1);  // which language is edited is no change to a file
  EXPECT_TRUE(form.MayClose());
}

// Goes through every answer to the close question: Cancel keeps the window, Save closes only once
// a file has been written, Discard closes without one.
TEST_F(Closing, ChangesAreSavedDiscardedOrKept) {
  form.capsLockEnglishBox.UserClick();
  ASSERT_TRUE(form.HasUnsavedChanges());

  dialogs.NextAnswer(Answer::Cancel);
  EXPECT_FALSE(form.MayClose());
  EXPECT_EQ(dialogs.Messages().back(),
            "Раскладка изменена и не записана ни в один файл. Сохранить ее в файл раскладки?");

  dialogs.NextAnswer(Answer::Save);
  dialogs.NextFile(std::nullopt);  // the save dialog cancelled: stay
  EXPECT_FALSE(form.MayClose());

  dialogs.NextAnswer(Answer::Save);
  // The name has no extension; the file that gets written is kept.rbn, so the save adds it.
  dialogs.NextFile(dir / "kept");
  EXPECT_TRUE(form.MayClose());
  // A saved layout file is exactly one block long.
  EXPECT_EQ(test::ReadAll(dir / "kept.rbn").size(), BlockSize);
  EXPECT_FALSE(form.HasUnsavedChanges());

  // A new change, so the question is asked again.
  form.capsLockEnglishBox.UserClick();
  dialogs.NextAnswer(Answer::Discard);
  EXPECT_TRUE(form.MayClose());
  // Every scripted answer and file was used, so no step asked fewer questions than the script
  // expects.
  EXPECT_TRUE(dialogs.ScriptUsedUp());
}

// Writing a patch counts as saving the layout; undoing a change after it makes the layout differ
// from that file again.
TEST_F(Closing, WritingThePatchOrThePatchFileLeavesNothingUnsaved) {
  form.capsLockEnglishBox.UserClick();
  SelectTab(2);
  dialogs.NextFile(dir / "p.bin");
  form.makePatchButton.UserClick();
  EXPECT_FALSE(form.HasUnsavedChanges());
  form.Undo();  // the option back: the patch file no longer holds the layout
  EXPECT_TRUE(form.HasUnsavedChanges());
}

}  // namespace
}  // namespace tessara
