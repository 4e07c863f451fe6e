/*
 * Checks keyboard reach and screen-reader naming on the main form. Clicking a key tile must leave
 * the same state as reaching that key with the spinner and switching tabs, and the key selector
 * takes digits only while the editor is shown. Enter presses each area's default button, Tab
 * follows a fixed order, and every control carries some name. The Keyboard fixture reads a full
 * layout for build 0, moves to the constructor page and clears the dialog log, so each test starts
 * there with no dialogs recorded.
 */
#include <gtest/gtest.h>

#include "support/FormFixture.hpp"

namespace tessara {
namespace {

class Keyboard : public test::FormTest {
 protected:
  Keyboard() {
    PickBuild(0);
    ReadFirmware(test::FullLayout(), 0);
    SelectTab(form::MainForm::ConstructorPage);
    // Clearing here keeps the dialogs of the firmware read out of the log the tests inspect.
    dialogs.Clear();
  }
};

TEST_F(Keyboard, AKeyTileClickIsTheSpinnerReachingTheKeyAndATabClick) {
  // The action under test: a click on the frame of key 7's tile while the constructor page is
  // shown.
  form.keyPanels[7].frame->UserClick();

  // A second form with its own dialogs gets to the same point the long way, reading firmware.bin
  // from the same directory after picking build 0.
  test::ScriptedDialogs spinnerDialogs;
  form::MainForm bySpinner(spinnerDialogs);
  bySpinner.Activate();
  bySpinner.buildList.UserPick(0);
  spinnerDialogs.NextFile(dir / "firmware.bin");
  bySpinner.readFirmwareButton.UserClick();
  // Seven Up steps from key 0 reach key 7.
  for (int i = 0; i < 7; ++i) {
    bySpinner.keySpinner.UserClick(form::Direction::Up);
  }
  // Leaving for the constructor tab and coming back is the tab click that the tile click must
  // include.
  bySpinner.pages.UserSelectTab(form::MainForm::ConstructorPage);
  bySpinner.pages.UserSelectTab(form::MainForm::EditorPage);

  EXPECT_EQ(Caption(form.keyNumber), "7");
  EXPECT_EQ(form.pages.TabIndex(), form::MainForm::EditorPage);
  EXPECT_EQ(form.keyPanels[7].digitBox->Background(), form::Colour::Green);
  EXPECT_EQ(form.capsOnEdit.Text(), state().russianTable[Bank::Working][7].capsOnText);
  // Controls are compared pairwise by index, so both forms must list their controls in the same
  // order; the streamed name tells which control differs.
  for (std::size_t i = 0; i < form.Controls().size(); ++i) {
    EXPECT_EQ(form.Controls()[i]->Values(), bySpinner.Controls()[i]->Values())
        << form.Controls()[i]->Name();
  }
  EXPECT_EQ(state().bankShown, bySpinner.State().bankShown);
  // The tile click may not leave an undo step that the spinner route does not leave too.
  EXPECT_FALSE(form.CanUndo() && !bySpinner.CanUndo());
}

TEST_F(Keyboard, ADigitOnTheKeySelectorSelectsThatKeyWhileTheEditorIsShown) {
  form.keySpinner.UserPick(4);  // the selector is on a page not shown
  EXPECT_EQ(Caption(form.keyNumber), "0");
  SelectTab(form::MainForm::EditorPage);
  form.keySpinner.UserPick(4);
  EXPECT_EQ(Caption(form.keyNumber), "4");
  EXPECT_EQ(form.capsOnEdit.Text(), state().russianTable[Bank::Working][4].capsOnText);
  // 10 is no key digit, so an error dialog is logged and the selection stays on key 4.
  form.keySpinner.UserPick(10);
  EXPECT_EQ(dialogs.log.back().kind, test::ScriptedDialogs::Kind::Error);
  EXPECT_EQ(Caption(form.keyNumber), "4");
}

TEST_F(Keyboard, EnterPressesTheFocusedButtonOrTheDefaultOneOfItsArea) {
  // Each pair is a focused control and the button Enter should press from it; nullptr means Enter
  // presses nothing from that control.
  const std::pair<const form::Control*, const form::Button*> cases[] = {
      {&form.makePatchButton, &form.makePatchButton},
      {&form.readFirmwareButton, &form.readFirmwareButton},
      {&form.buildList, &form.readFirmwareButton},
      {&form.capsOffMiddlePicker, &form.constructorApplyButton},
      {&form.capsOnEdit, &form.editorApplyButton},
      {&form.keySelectorFrame, &form.editorApplyButton},
      {&form.charCodeEdit, &form.insertCharButton},
      {&form.capsLockEnglishBox, nullptr},
      {&form.languageChoice, nullptr},
  };
  for (const auto& [focused, button] : cases) {
    EXPECT_EQ(form.EnterButton(*focused), button) << focused->Name();
  }
}

TEST_F(Keyboard, TabGoesAreaByArea) {
  std::vector<std::string> names;
  // The names are the controls' own Name() values in Tab order, so a control added to the form
  // must also be placed in this list.
  for (const form::Control* control : form.FocusOrder()) {
    names.push_back(control->Name());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "ChoiceBIN",   "ReadBIN",      "Pages",           "UpBg",        "UpMid",
                "UpEnd",       "LowBg",        "LowMid",          "LowEnd",      "ConstrApply",
                "ClearConstr", "Panel2",       "EditCapsOn",      "EditCapsOff", "ChEdNm",
                "ApplyChar",   "EditTabApply", "RebindLoader",    "RebindSaver", "PatchBIN",
                "MakePatch",   "LangChoice",   "NotLang",         "LangRotate",  "CapsLock01",
                "CapsLockEn",  "CapsLockRu",   "AllAndFreeChars", "UseCharsEn",  "UseCharsRu",
                "UseCharsNm"}));
}

TEST_F(Keyboard, EveryControlHasANameForScreenReaders) {
  for (const auto& control : form.Controls()) {
    // A control counts as named if any one of its accessible name, caption or hint is non-empty.
    const bool named = !control->AccessibleName().text.empty() || !control->Caption().empty() ||
                       !control->Hint().empty();
    EXPECT_TRUE(named) << control->Name();
  }
  // Key tiles share one accessible text with a %1 placeholder, and the key number, here 3, is kept
  // apart as its argument.
  const form::AccessibleText& tile = form.keyPanels[3].capsOffBox->AccessibleName();
  EXPECT_EQ(tile.text, "Клавиша %1: строка Caps-Off");
  EXPECT_EQ(tile.argument, "3");
}

}  // namespace
}  // namespace tessara
