/*
 * Tests how the Caps Lock boxes, the language switch and the table swap change the layout in the
 * window. Clearing a language's Caps Lock box empties its Caps-Off texts. Checking it again
 * restores them in a way that depends on the page: the editor page copies the last firmware read's
 * texts, the constructor page builds them from the lower-row pickers, and the files page restores
 * nothing. The Options fixture can read a layout whose English key 3 ends its Caps-Off text with
 * к. En and Ru return working Caps-Off texts as UTF-8.
 */
#include <gtest/gtest.h>

#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::W;

// A firmware read of the full layout with one English Caps-Off text holding к, whose phone
// code is the byte of "{".
class Options : public test::FormTest {
 protected:
  void ReadLayout() {
    LayoutState layout = test::FullLayout();
    // W gives the Windows-1251 form of к, so key 3's stored text ends in that byte.
    test::SetKey(layout.englishTable, 3, "DEF3", "def" + W("к"));
    // Lays the working bank's strings out again after key 3 changed, before the layout is read.
    LayOutStrings(layout, Bank::Working);
    PickBuild(3);
    // The read uses build 3, the same build picked just before it.
    ReadFirmware(layout, 3);
  }
  std::string CapsOff(const KeyTable& table, int key) {
    // The working bank's Caps-Off text converted to UTF-8, so tests can compare it with literal
    // strings.
    return win1251::ToUtf8(table[Bank::Working][static_cast<std::size_t>(key)].capsOffText);
  }
  std::string En(int key) { return CapsOff(state().englishTable, key); }
  std::string Ru(int key) { return CapsOff(state().russianTable, key); }
};

TEST_F(Options, EnglishBoxEmptiesAndOnTheEditorPageRestoresTheFirmwareTextsUnconverted) {
  ReadLayout();
  EXPECT_EQ(En(3), "defк");  // as read: the phone code 0x7B shows as к
  form.capsLockEnglishBox.UserClick();
  // Keys 2 to 9 all lose their Caps-Off text; keys 0 and 1 have a box of their own.
  for (int k = 2; k <= 9; ++k) {
    EXPECT_EQ(En(k), "") << k;
  }
  EXPECT_EQ(Ru(2), "aбвг2");  // the Russian layout keeps its own
  form.capsLockEnglishBox.UserClick();
  // Checking the box again on the editor page copies the texts back from the firmware bank.
  EXPECT_EQ(En(2), "abc2");
  EXPECT_EQ(En(3), "def{");  // copied from the firmware bank without conversion
}

TEST_F(Options, RussianBoxRestoresTheFirmwareTextsConverted) {
  ReadLayout();
  form.capsLockRussianBox.UserClick();
  EXPECT_EQ(Ru(2), "");
  // With Caps Lock off for Russian, key 2's panel hides its Caps-Off box.
  EXPECT_FALSE(form.keyPanels[2].capsOffBox->Visible());
  form.capsLockRussianBox.UserClick();
  EXPECT_EQ(Ru(2), "aбвг2");  // 0x61 stays the Latin a
  EXPECT_EQ(Ru(4), "ийкл4");  // 0x7B becomes к
  // The two numbers are the lengths of the shown texts, 5 and 5 for ИЙKЛ4 and ийкл4.
  EXPECT_EQ(KeyShown(4), "ИЙKЛ4|ийкл4|5|5");
}

TEST_F(Options, OnTheConstructorPageCheckingBuildsFromTheLowerRow) {
  ReadLayout();
  SelectTab(0);
  form.capsLockEnglishBox.UserClick();
  form.capsOffBeginPicker.UserPick(0);  // "rus"
  form.capsLockEnglishBox.UserClick();
  // Keys 2 and 9 now hold texts from the picked lower row, not the firmware's abc2.
  EXPECT_EQ(En(2), "абвг");
  EXPECT_EQ(En(9), "ьэюя");
}

TEST_F(Options, OnTheFilesPageCheckingRestoresNothingAndKeys01ActThere) {
  ReadLayout();
  SelectTab(2);
  form.capsLockEnglishBox.UserClick();
  form.capsLockEnglishBox.UserClick();
  // On the files page checking again restores nothing, so key 2 stays empty.
  EXPECT_EQ(En(2), "");
  form.capsLockKeys01Box.UserClick();
  // The keys 0/1 box empties keys 0 and 1 on this page as well.
  EXPECT_EQ(En(0), "");
  EXPECT_EQ(En(1), "");
  EXPECT_EQ(Ru(1), ".,?!'\"-()@/:_1");  // keys 0 and 1 live in the English table alone
  form.capsLockKeys01Box.UserClick();
  EXPECT_EQ(En(0), " 0");
  // The English box is checked again after its two clicks above.
  EXPECT_TRUE(state().capsLockEnglish);
}

TEST_F(Options, WithoutAFirmwareReadCheckingRestoresNothing) {
  // No read has been made, so there is nothing to restore and no message to show.
  SelectTab(1);
  form.capsLockEnglishBox.UserClick();
  form.capsLockEnglishBox.UserClick();
  EXPECT_EQ(En(2), "");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(Options, AfterALayoutFileLoadCheckingRestoresTheLastFirmwareTexts) {
  ReadLayout();
  LayoutState other = test::FullLayout();
  test::SetKey(other.englishTable, 2, "XYZ2", "xyz2");
  LayOutStrings(other, Bank::Working);
  ASSERT_TRUE(BuildLayoutFileImage(other).Fits());
  ASSERT_TRUE(files::WriteBlockFile(dir / "other.rbn", other.imageBuffer).Ok());
  SelectTab(2);
  dialogs.NextFile(dir / "other.rbn");
  form.loadLayoutButton.UserClick();
  // The load replaced key 2's text with xyz2.
  EXPECT_EQ(En(2), "xyz2");
  SelectTab(1);
  form.capsLockEnglishBox.UserClick();
  form.capsLockEnglishBox.UserClick();
  // Restoring uses the firmware read's abc2, not the loaded file's xyz2.
  EXPECT_EQ(En(2), "abc2");
}

TEST_F(Options, AHiddenLowerRowKeepsItsTextsWhileItsLengthsAreRecounted) {
  ReadLayout();
  // Item 1 is English, the language edited from here on.
  form.languageChoice.UserSelect(1);
  // Both texts of English key 3 are 4 characters long.
  EXPECT_EQ(KeyShown(3), "DEF3|defк|4|4");
  form.capsLockEnglishBox.UserClick();  // English without, Russian with Caps Lock
  EXPECT_FALSE(form.keyPanels[3].capsOffBox->Visible());
  EXPECT_EQ(KeyShown(3), "DEF3|defк|4|4");  // not rewritten from the emptied texts
  form.languageChoice.UserSelect(0);
  EXPECT_TRUE(form.keyPanels[3].capsOffBox->Visible());
  // Back on Russian, key 3 shows the Russian texts, 5 characters each, and its Caps-Off box is
  // visible again.
  EXPECT_EQ(KeyShown(3), "ДEЖЗ3|дeжз3|5|5");
}

TEST_F(Options, LowerRowOfTheConstructorFollowsTheBoxOfTheEditedLanguage) {
  SelectTab(0);
  form.capsLockEnglishBox.UserClick();  // Russian edited: the English box leaves them
  EXPECT_TRUE(form.capsOffBeginPicker.Enabled());
  form.capsLockRussianBox.UserClick();
  // With both boxes clear, none of the three lower-row pickers can be used.
  EXPECT_FALSE(form.capsOffBeginPicker.Enabled() || form.capsOffMiddlePicker.Enabled() ||
               form.capsOffEndPicker.Enabled());
  form.capsLockRussianBox.UserClick();
  EXPECT_TRUE(form.capsOffEndPicker.Enabled());
  form.languageChoice.UserSelect(1);  // English edited now, its box is clear
  form.capsLockEnglishBox.UserClick();
  EXPECT_TRUE(form.capsOffMiddlePicker.Enabled());
  SelectTab(1);
  form.capsLockEnglishBox.UserClick();  // on another page the combo boxes are not touched
  EXPECT_TRUE(form.capsOffMiddlePicker.Enabled());
}

TEST_F(Options, TurningTheLanguageSwitchOffAndOnAgain) {
  // Build 5 is picked with no read, so only the build's addresses and spaces are set.
  PickBuild(5);
  form.languageChoice.UserSelect(1);
  form.languageSwitchOffBox.UserClick();
  // With the switch off, English takes all 260 bytes, which is the 164 plus 96 that the two
  // layouts share once it is on again.
  EXPECT_EQ(state().englishSpace, 260);
  EXPECT_EQ(state().russianSpace, 0);
  EXPECT_TRUE(state().editingEnglish);
  EXPECT_EQ(form.languageChoice.ItemIndex(), 1);
  EXPECT_EQ(state().englishTableAddress, 0x013EFF84U);
  // Both tables then share one address.
  EXPECT_EQ(state().russianTableAddress, 0x013EFF84U);
  EXPECT_FALSE(form.languageChoice.Enabled() || form.tableSwapBox.Enabled() ||
               form.capsLockRussianBox.Enabled());
  EXPECT_EQ(Counters().substr(Counters().find(' ') + 1), "0/240 0/0 0");

  form.languageSwitchOffBox.UserClick();
  EXPECT_EQ(state().englishSpace, 164);
  EXPECT_EQ(state().russianSpace, 96);
  EXPECT_FALSE(state().editingEnglish);  // the Russian layout, although English was chosen before
  EXPECT_EQ(form.languageChoice.ItemIndex(), 0);
  // The Russian table lies 284 past the English one, the offset the swap test shows for it.
  EXPECT_EQ(state().russianTableAddress, 0x013EFF84U + 284);
  EXPECT_TRUE(form.languageChoice.Enabled() && form.tableSwapBox.Enabled() &&
              form.capsLockRussianBox.Enabled());
}

TEST_F(Options, TheSwitchWorksBeforeABuildIsChosen) {
  form.languageSwitchOffBox.UserClick();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state().englishSpace, 260);
  EXPECT_EQ(form.languageChoice.ItemIndex(), 1);
  EXPECT_EQ(state().englishTableAddress, 0U);  // choosing a build sets them
  EXPECT_EQ(state().russianTableAddress, 0U);
  form.languageSwitchOffBox.UserClick();
  EXPECT_EQ(state().russianSpace, 96);
  PickBuild(0);
  // Picking build 0 afterwards sets the addresses, the Russian one 284 past the English one.
  EXPECT_EQ(state().russianTableAddress, 0x013C64DCU + 284);
}

TEST_F(Options, TheSwitchKeepsTheChosenBuildAfterTextIsTypedIntoTheList) {
  PickBuild(1);
  // Text typed into the build list does not replace the build chosen before it.
  form.buildList.UserType("C100");
  form.languageSwitchOffBox.UserClick();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state().englishTableAddress, 0x013EDC6CU);
  EXPECT_EQ(state().russianTableAddress, 0x013EDC6CU);
  form.languageSwitchOffBox.UserClick();
  EXPECT_EQ(state().russianTableAddress, 0x013EDC6CU + 284);
}

TEST_F(Options, TwoTableSwapsRestoreEverything) {
  PickBuild(4);
  ReadFirmware(test::LayoutWith(true, false, true, false), 4);
  const LayoutState before = state();
  form.tableSwapBox.UserClick();
  // The swap exchanges the offsets 0 and 284 along with the addresses and the tables' texts.
  EXPECT_EQ(state().englishTableOffset, 284);
  EXPECT_EQ(state().russianTableOffset, 0);
  EXPECT_EQ(state().englishTableAddress, before.russianTableAddress);
  // The Caps Lock flags and boxes move with their tables.
  EXPECT_TRUE(state().capsLockEnglish);
  EXPECT_FALSE(state().capsLockRussian);
  EXPECT_TRUE(form.capsLockEnglishBox.Checked());
  EXPECT_FALSE(form.capsLockRussianBox.Checked());
  EXPECT_EQ(state().englishTable[Bank::Working][2].capsOnText,
            before.russianTable[Bank::Working][2].capsOnText);
  form.tableSwapBox.UserClick();
  // The second swap gives back the tables, addresses, offsets, flags and boxes of the starting
  // state.
  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(state().russianTable[Bank::Working], before.russianTable[Bank::Working]);
  EXPECT_EQ(state().englishTableAddress, before.englishTableAddress);
  EXPECT_EQ(state().russianTableAddress, before.russianTableAddress);
  EXPECT_EQ(state().englishTableOffset, 0);
  EXPECT_EQ(state().russianTableOffset, 284);
  EXPECT_EQ(state().capsLockEnglish, before.capsLockEnglish);
  EXPECT_EQ(state().capsLockRussian, before.capsLockRussian);
  EXPECT_FALSE(form.capsLockEnglishBox.Checked());
  EXPECT_TRUE(form.capsLockRussianBox.Checked());
}

}  // namespace
}  // namespace tessara
