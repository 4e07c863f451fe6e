/*
 * Tests the layout constructor, which fills keys 2 to 9 of a constructor bank from letter groups
 * chosen in six combo boxes, a begin, middle and end part for each of the Caps-On and Caps-Off
 * rows. The Constructor fixture reads the composed English record and its Caps-On text in UTF-8.
 * The tests check how parts combine and how unequal row lengths disable Apply. Apply writes only
 * the edited language's keys 2 to 9 into the working bank, and Clear drops the composition and
 * makes the layout not ready to save.
 */
#include <gtest/gtest.h>

#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::W;

// Picker item indices in order: lower and upper Russian, lower and upper English, then the key's
// digit, as the expected texts below show.
enum Item { rus, RUS, eng, ENG, Num };

class Constructor : public test::FormTest {
 protected:
  // Reads the English table's constructor bank; the Russian table's constructor bank holds the
  // same records.
  const KeyRecord& Composed(int key) {
    return state().englishTable[Bank::Constructor][static_cast<std::size_t>(key)];
  }
  std::string On(int key) { return win1251::ToUtf8(Composed(key).capsOnText); }
};

TEST_F(Constructor, ComposesEachKeyFromTheChosenGroups) {
  form.capsOnBeginPicker.UserPick(ENG);
  form.capsOffBeginPicker.UserPick(eng);
  EXPECT_EQ(KeyShown(2), "ABC|abc|3|3");
  EXPECT_EQ(KeyShown(7), "PQRS|pqrs|4|4");
  EXPECT_EQ(KeyShown(9), "WXYZ|wxyz|4|4");
  EXPECT_EQ(state().russianTable[Bank::Constructor][7], Composed(7));  // both tables hold it
  EXPECT_EQ(KeyShown(0), "||0|0");  // keys 0 and 1 are not composed

  form.capsOffBeginPicker.UserPick(ENG);
  form.capsOnBeginPicker.UserPick(Num);
  form.capsOnMiddlePicker.UserPick(eng);
  EXPECT_EQ(On(2), "2abc");
  EXPECT_EQ(On(9), "9wxyz");
  form.capsOnBeginPicker.UserPick(RUS);
  form.capsOnMiddlePicker.UserPick(ENG);
  form.capsOnMiddlePicker.UserType("x");  // typing chooses nothing: the part stays
  EXPECT_EQ(On(2), "АБВГABC");
  form.capsOnMiddlePicker.UserPick(rus);  // another item replaces the part, never appends
  EXPECT_EQ(On(2), "АБВГабвг");
}

TEST_F(Constructor, ALongerCapsOffRowIsNeverApplied) {
  form.capsOnBeginPicker.UserPick(Num);
  form.capsOffBeginPicker.UserPick(rus);
  // Caps-On is only the digit and Caps-Off four letters, so the stored length is the Caps-Off
  // row's 4 and Apply stays disabled for the unequal rows.
  EXPECT_EQ(Composed(2).length, 4U);  // the Caps-Off length
  EXPECT_EQ(KeyShown(2), "2|абвг|4|4");
  EXPECT_FALSE(form.constructorApplyButton.Enabled());
  form.capsLockKeys01Box.UserClick();  // a redraw of the working bank keeps it so
  EXPECT_FALSE(form.constructorApplyButton.Enabled());
  // Turning Caps Lock off for Russian drops the lower row, so the lengths are no longer compared
  // and its picker is disabled.
  form.capsLockRussianBox.UserClick();  // the lower row is not applied without Caps Lock
  EXPECT_TRUE(form.constructorApplyButton.Enabled());
  EXPECT_FALSE(form.capsOffBeginPicker.Enabled());
  form.capsLockRussianBox.UserClick();
  EXPECT_FALSE(form.constructorApplyButton.Enabled());
  // The digit in both rows gives equal lengths of 1, so Apply is enabled again.
  form.capsOffBeginPicker.UserPick(Num);
  EXPECT_TRUE(form.constructorApplyButton.Enabled());  // equal lengths apply
}

TEST_F(Constructor, ApplyChangesKeys2To9OfTheEditedLanguageOnly) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  const LayoutState before = state();
  SelectTab(0);
  form.capsOnBeginPicker.UserPick(RUS);
  form.capsOffBeginPicker.UserPick(rus);
  // Upper Russian on and lower Russian off compose key 2 as "АБВГ" over "абвг".
  form.constructorApplyButton.UserClick();

  const BankKeys& ru = state().russianTable[Bank::Working];
  EXPECT_EQ(win1251::ToUtf8(ru[2].capsOnText), "АБВГ");
  EXPECT_EQ(win1251::ToUtf8(ru[9].capsOffText), "ьэюя");
  EXPECT_EQ(ru[2].length, 4U);
  EXPECT_EQ(ru[2].capsOnAddress, 404U);
  EXPECT_EQ(ru[3].capsOnAddress, 414U);  // laid out again
  // Only the Russian table was being edited, so every English text must be unchanged.
  for (std::size_t k = 0; k < KeyCount; ++k) {
    EXPECT_EQ(state().englishTable[Bank::Working][k].capsOnText,
              before.englishTable[Bank::Working][k].capsOnText);
  }
  // Keys 0 and 1 are not composed, so Apply leaves them as they were.
  EXPECT_EQ(ru[1].capsOnText, before.russianTable[Bank::Working][1].capsOnText);
  // The combo boxes are cleared and the editor page shows the working bank.
  for (const form::ComboBox* combo :
       {&form.capsOnBeginPicker, &form.capsOnMiddlePicker, &form.capsOnEndPicker,
        &form.capsOffBeginPicker, &form.capsOffMiddlePicker, &form.capsOffEndPicker}) {
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->ItemIndex(), -1);
  }
  EXPECT_EQ(form.pages.TabIndex(), 1);
  EXPECT_TRUE(form.editorPage.Visible());
  EXPECT_EQ(KeyShown(2), "АБВГ|абвг|4|4");
  SelectTab(0);
  // After Apply the composition is emptied, so the constructor page shows an empty key 2.
  EXPECT_EQ(KeyShown(2), "||0|0");  // an empty composition
}

TEST_F(Constructor, WithoutCapsLockTheLowerRowIsIgnored) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  form.languageChoice.UserSelect(1);
  // Caps Lock is turned off for English, so the Caps-Off row picked next must be ignored.
  form.capsLockEnglishBox.UserClick();
  SelectTab(0);
  form.capsOnBeginPicker.UserPick(eng);
  form.capsOffBeginPicker.UserPick(ENG);
  form.constructorApplyButton.UserClick();
  EXPECT_EQ(state().englishTable[Bank::Working][2].capsOnText, "abc");
  EXPECT_EQ(state().englishTable[Bank::Working][2].capsOffText, "");
  // With no Caps-Off text the Caps-Off address falls on the Caps-On address.
  EXPECT_EQ(state().englishTable[Bank::Working][2].capsOffAddress,
            state().englishTable[Bank::Working][2].capsOnAddress);
}

TEST_F(Constructor, ApplyingAnEmptyCompositionEmptiesTheEditedKeys) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  SelectTab(0);
  // Nothing is picked, so Apply writes empty texts into Russian keys 2 to 9.
  form.constructorApplyButton.UserClick();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    EXPECT_EQ(state().russianTable[Bank::Working][k].capsOnText, "");
    EXPECT_EQ(state().russianTable[Bank::Working][k].capsOffText, "");
    EXPECT_EQ(state().englishTable[Bank::Working][k].capsOnText,
              test::FullLayout().englishTable[Bank::Working][k].capsOnText);
  }
}

TEST_F(Constructor, ClearEmptiesTheCompositionAndTheLayoutIsNoLongerReadyToSave) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  SelectTab(0);
  form.capsOnBeginPicker.UserPick(eng);
  // Clear empties the pickers and the composition, and the layout is marked not ready.
  form.constructorClearButton.UserClick();
  EXPECT_EQ(KeyShown(2), "||0|0");
  EXPECT_EQ(form.capsOnBeginPicker.Text(), "");
  EXPECT_FALSE(state().layoutReady);
  SelectTab(2);
  EXPECT_FALSE(form.saveLayoutButton.Enabled());
  EXPECT_FALSE(form.makePatchButton.Enabled());
  EXPECT_TRUE(form.patchFirmwareButton.Enabled());  // a firmware file was read
}

}  // namespace
}  // namespace tessara
