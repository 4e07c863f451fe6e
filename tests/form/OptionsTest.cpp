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
    test::SetKey(layout.TableEn, 3, "DEF3", "def" + W("к"));
    CalcAddrs(layout, BankRam);
    PickBuild(3);
    ReadFirmware(layout, 3);
  }
  std::string CapsOff(const KeyTable& table, int key) {
    return win1251::ToUtf8(table[BankRam][static_cast<std::size_t>(key)].CapsOffText);
  }
  std::string En(int key) { return CapsOff(state().TableEn, key); }
  std::string Ru(int key) { return CapsOff(state().TableRu, key); }
};

TEST_F(Options, EnglishBoxEmptiesAndOnTheEditorPageRestoresTheFirmwareTextsUnconverted) {
  ReadLayout();
  EXPECT_EQ(En(3), "defк");  // as read: the phone code 0x7B shows as к
  form.CapsLockEn.UserClick();
  for (int k = 2; k <= 9; ++k) {
    EXPECT_EQ(En(k), "") << k;
  }
  EXPECT_EQ(Ru(2), "aбвг2");  // the Russian layout keeps its own
  form.CapsLockEn.UserClick();
  EXPECT_EQ(En(2), "abc2");
  EXPECT_EQ(En(3), "def{");  // copied from the firmware bank without conversion
}

TEST_F(Options, RussianBoxRestoresTheFirmwareTextsConverted) {
  ReadLayout();
  form.CapsLockRu.UserClick();
  EXPECT_EQ(Ru(2), "");
  EXPECT_FALSE(form.Keys[2].ButtonL->Visible());
  form.CapsLockRu.UserClick();
  EXPECT_EQ(Ru(2), "aбвг2");  // 0x61 stays the Latin a
  EXPECT_EQ(Ru(4), "ийкл4");  // 0x7B becomes к
  EXPECT_EQ(KeyShown(4), "ИЙKЛ4|ийкл4|5|5");
}

TEST_F(Options, OnTheConstructorPageCheckingBuildsFromTheLowerRow) {
  ReadLayout();
  SelectTab(0);
  form.CapsLockEn.UserClick();
  form.LowBg.UserPick(0);  // "rus"
  form.CapsLockEn.UserClick();
  EXPECT_EQ(En(2), "абвг");
  EXPECT_EQ(En(9), "ьэюя");
}

TEST_F(Options, OnTheFilesPageCheckingRestoresNothingAndKeys01ActThere) {
  ReadLayout();
  SelectTab(2);
  form.CapsLockEn.UserClick();
  form.CapsLockEn.UserClick();
  EXPECT_EQ(En(2), "");
  form.CapsLock01.UserClick();
  EXPECT_EQ(En(0), "");
  EXPECT_EQ(En(1), "");
  EXPECT_EQ(Ru(1), ".,?!'\"-()@/:_1");  // keys 0 and 1 live in the English table alone
  form.CapsLock01.UserClick();
  EXPECT_EQ(En(0), " 0");
  EXPECT_TRUE(state().CapsEn);
}

TEST_F(Options, WithoutAFirmwareReadCheckingRestoresNothing) {
  SelectTab(1);
  form.CapsLockEn.UserClick();
  form.CapsLockEn.UserClick();
  EXPECT_EQ(En(2), "");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(Options, AfterALayoutFileLoadCheckingRestoresTheLastFirmwareTexts) {
  ReadLayout();
  LayoutState other = test::FullLayout();
  test::SetKey(other.TableEn, 2, "XYZ2", "xyz2");
  CalcAddrs(other, BankRam);
  ASSERT_TRUE(MakeTable(other).Fits());
  ASSERT_EQ(files::WriteBlockFile(dir / "other.rbn", other.ImageBuffer), files::WriteOutcome::Ok);
  SelectTab(2);
  dialogs.NextFile(dir / "other.rbn");
  form.RebindLoader.UserClick();
  EXPECT_EQ(En(2), "xyz2");
  SelectTab(1);
  form.CapsLockEn.UserClick();
  form.CapsLockEn.UserClick();
  EXPECT_EQ(En(2), "abc2");
}

TEST_F(Options, AHiddenLowerRowKeepsItsTextsWhileItsLengthsAreRecounted) {
  ReadLayout();
  form.LangChoice.UserSelect(1);
  EXPECT_EQ(KeyShown(3), "DEF3|defк|4|4");
  form.CapsLockEn.UserClick();  // English without, Russian with Caps Lock
  EXPECT_FALSE(form.Keys[3].ButtonL->Visible());
  EXPECT_EQ(KeyShown(3), "DEF3|defк|4|4");  // not rewritten from the emptied texts
  form.LangChoice.UserSelect(0);
  EXPECT_TRUE(form.Keys[3].ButtonL->Visible());
  EXPECT_EQ(KeyShown(3), "ДEЖЗ3|дeжз3|5|5");
}

TEST_F(Options, LowerRowOfTheConstructorFollowsTheBoxOfTheEditedLanguage) {
  SelectTab(0);
  form.CapsLockEn.UserClick();  // Russian edited: the English box leaves them
  EXPECT_TRUE(form.LowBg.Enabled());
  form.CapsLockRu.UserClick();
  EXPECT_FALSE(form.LowBg.Enabled() || form.LowMid.Enabled() || form.LowEnd.Enabled());
  form.CapsLockRu.UserClick();
  EXPECT_TRUE(form.LowEnd.Enabled());
  form.LangChoice.UserSelect(1);  // English edited now, its box is clear
  form.CapsLockEn.UserClick();
  EXPECT_TRUE(form.LowMid.Enabled());
  SelectTab(1);
  form.CapsLockEn.UserClick();  // on another page the combo boxes are not touched
  EXPECT_TRUE(form.LowMid.Enabled());
}

TEST_F(Options, TurningTheLanguageSwitchOffAndOnAgain) {
  PickBuild(5);
  form.LangChoice.UserSelect(1);
  form.NotLang.UserClick();
  EXPECT_EQ(state().SpaceEn, 260);
  EXPECT_EQ(state().SpaceRu, 0);
  EXPECT_TRUE(state().LangEng);
  EXPECT_EQ(form.LangChoice.ItemIndex(), 1);
  EXPECT_EQ(state().TableAddrEn, 0x013EFF84U);
  EXPECT_EQ(state().TableAddrRu, 0x013EFF84U);
  EXPECT_FALSE(form.LangChoice.Enabled() || form.LangRotate.Enabled() || form.CapsLockRu.Enabled());
  EXPECT_EQ(Counters().substr(Counters().find(' ') + 1), "0/240 0/0 0");

  form.NotLang.UserClick();
  EXPECT_EQ(state().SpaceEn, 164);
  EXPECT_EQ(state().SpaceRu, 96);
  EXPECT_FALSE(state().LangEng);  // the Russian layout, although English was chosen before
  EXPECT_EQ(form.LangChoice.ItemIndex(), 0);
  EXPECT_EQ(state().TableAddrRu, 0x013EFF84U + 284);
  EXPECT_TRUE(form.LangChoice.Enabled() && form.LangRotate.Enabled() && form.CapsLockRu.Enabled());
}

TEST_F(Options, TheSwitchWorksBeforeABuildIsChosen) {
  form.NotLang.UserClick();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state().SpaceEn, 260);
  EXPECT_EQ(form.LangChoice.ItemIndex(), 1);
  EXPECT_EQ(state().TableAddrEn, 0U);  // choosing a build sets them
  EXPECT_EQ(state().TableAddrRu, 0U);
  form.NotLang.UserClick();
  EXPECT_EQ(state().SpaceRu, 96);
  PickBuild(0);
  EXPECT_EQ(state().TableAddrRu, 0x013C64DCU + 284);
}

TEST_F(Options, TheSwitchKeepsTheChosenBuildAfterTextIsTypedIntoTheList) {
  PickBuild(1);
  form.ChoiceBIN.UserType("C100");
  form.NotLang.UserClick();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state().TableAddrEn, 0x013EDC6CU);
  EXPECT_EQ(state().TableAddrRu, 0x013EDC6CU);
  form.NotLang.UserClick();
  EXPECT_EQ(state().TableAddrRu, 0x013EDC6CU + 284);
}

TEST_F(Options, TwoTableSwapsRestoreEverything) {
  PickBuild(4);
  ReadFirmware(test::LayoutWith(true, false, true, false), 4);
  const LayoutState before = state();
  form.LangRotate.UserClick();
  EXPECT_EQ(state().TableOffEn, 284);
  EXPECT_EQ(state().TableOffRu, 0);
  EXPECT_EQ(state().TableAddrEn, before.TableAddrRu);
  EXPECT_TRUE(state().CapsEn);
  EXPECT_FALSE(state().CapsRu);
  EXPECT_TRUE(form.CapsLockEn.Checked());
  EXPECT_FALSE(form.CapsLockRu.Checked());
  EXPECT_EQ(state().TableEn[BankRam][2].CapsOnText, before.TableRu[BankRam][2].CapsOnText);
  form.LangRotate.UserClick();
  EXPECT_EQ(state().TableEn, before.TableEn);
  EXPECT_EQ(state().TableRu[BankRam], before.TableRu[BankRam]);
  EXPECT_EQ(state().TableAddrEn, before.TableAddrEn);
  EXPECT_EQ(state().TableAddrRu, before.TableAddrRu);
  EXPECT_EQ(state().TableOffEn, 0);
  EXPECT_EQ(state().TableOffRu, 284);
  EXPECT_EQ(state().CapsEn, before.CapsEn);
  EXPECT_EQ(state().CapsRu, before.CapsRu);
  EXPECT_FALSE(form.CapsLockEn.Checked());
  EXPECT_TRUE(form.CapsLockRu.Checked());
}

}  // namespace
}  // namespace tessara
