#include <gtest/gtest.h>

#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::W;

enum Item { rus, RUS, eng, ENG, Num };

class Constructor : public test::FormTest {
 protected:
  const KeyRecord& Composed(int key) {
    return state().TableEn[BankConstr][static_cast<std::size_t>(key)];
  }
  std::string On(int key) { return win1251::ToUtf8(Composed(key).CapsOnText); }
};

TEST_F(Constructor, ComposesEachKeyFromTheChosenGroups) {
  form.UpBg.UserPick(ENG);
  form.LowBg.UserPick(eng);
  EXPECT_EQ(KeyShown(2), "ABC|abc|3|3");
  EXPECT_EQ(KeyShown(7), "PQRS|pqrs|4|4");
  EXPECT_EQ(KeyShown(9), "WXYZ|wxyz|4|4");
  EXPECT_EQ(state().TableRu[BankConstr][7], Composed(7));  // both tables hold it
  EXPECT_EQ(KeyShown(0), "||0|0");                         // keys 0 and 1 are not composed

  form.LowBg.UserPick(ENG);
  form.UpBg.UserPick(Num);
  form.UpMid.UserPick(eng);
  EXPECT_EQ(On(2), "2abc");
  EXPECT_EQ(On(9), "9wxyz");
  form.UpBg.UserPick(RUS);
  form.UpMid.UserPick(ENG);
  form.UpMid.UserType("x");  // typing chooses nothing: the part stays
  EXPECT_EQ(On(2), "АБВГABC");
  form.UpMid.UserPick(rus);  // another item replaces the part, never appends
  EXPECT_EQ(On(2), "АБВГабвг");
}

TEST_F(Constructor, ALongerCapsOffRowIsNeverApplied) {
  form.UpBg.UserPick(Num);
  form.LowBg.UserPick(rus);
  EXPECT_EQ(Composed(2).Len, 4U);  // the Caps-Off length
  EXPECT_EQ(KeyShown(2), "2|абвг|4|4");
  EXPECT_FALSE(form.ConstrApply.Enabled());
  form.CapsLock01.UserClick();  // a redraw of the working bank keeps it so
  EXPECT_FALSE(form.ConstrApply.Enabled());
  form.CapsLockRu.UserClick();  // the lower row is not applied without Caps Lock
  EXPECT_TRUE(form.ConstrApply.Enabled());
  EXPECT_FALSE(form.LowBg.Enabled());
  form.CapsLockRu.UserClick();
  EXPECT_FALSE(form.ConstrApply.Enabled());
  form.LowBg.UserPick(Num);
  EXPECT_TRUE(form.ConstrApply.Enabled());  // equal lengths apply
}

TEST_F(Constructor, ApplyChangesKeys2To9OfTheEditedLanguageOnly) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  const LayoutState before = state();
  SelectTab(0);
  form.UpBg.UserPick(RUS);
  form.LowBg.UserPick(rus);
  form.ConstrApply.UserClick();

  const Bank& ru = state().TableRu[BankRam];
  EXPECT_EQ(win1251::ToUtf8(ru[2].CapsOnText), "АБВГ");
  EXPECT_EQ(win1251::ToUtf8(ru[9].CapsOffText), "ьэюя");
  EXPECT_EQ(ru[2].Len, 4U);
  EXPECT_EQ(ru[2].CapsOnAddr, 404U);
  EXPECT_EQ(ru[3].CapsOnAddr, 414U);  // laid out again
  for (std::size_t k = 0; k < KeyCount; ++k) {
    EXPECT_EQ(state().TableEn[BankRam][k].CapsOnText, before.TableEn[BankRam][k].CapsOnText);
  }
  EXPECT_EQ(ru[1].CapsOnText, before.TableRu[BankRam][1].CapsOnText);
  // The combo boxes are cleared and the editor page shows the working bank.
  for (const form::ComboBox* combo :
       {&form.UpBg, &form.UpMid, &form.UpEnd, &form.LowBg, &form.LowMid, &form.LowEnd}) {
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->ItemIndex(), -1);
  }
  EXPECT_EQ(form.Pages.TabIndex(), 1);
  EXPECT_TRUE(form.KeyTabEdit.Visible());
  EXPECT_EQ(KeyShown(2), "АБВГ|абвг|4|4");
  SelectTab(0);
  EXPECT_EQ(KeyShown(2), "||0|0");  // an empty composition
}

TEST_F(Constructor, WithoutCapsLockTheLowerRowIsIgnored) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  form.LangChoice.UserSelect(1);
  form.CapsLockEn.UserClick();
  SelectTab(0);
  form.UpBg.UserPick(eng);
  form.LowBg.UserPick(ENG);
  form.ConstrApply.UserClick();
  EXPECT_EQ(state().TableEn[BankRam][2].CapsOnText, "abc");
  EXPECT_EQ(state().TableEn[BankRam][2].CapsOffText, "");
  EXPECT_EQ(state().TableEn[BankRam][2].CapsOffAddr, state().TableEn[BankRam][2].CapsOnAddr);
}

TEST_F(Constructor, ApplyingAnEmptyCompositionEmptiesTheEditedKeys) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  SelectTab(0);
  form.ConstrApply.UserClick();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    EXPECT_EQ(state().TableRu[BankRam][k].CapsOnText, "");
    EXPECT_EQ(state().TableRu[BankRam][k].CapsOffText, "");
    EXPECT_EQ(state().TableEn[BankRam][k].CapsOnText,
              test::FullLayout().TableEn[BankRam][k].CapsOnText);
  }
}

TEST_F(Constructor, ClearEmptiesTheCompositionAndTheLayoutIsNoLongerReadyToSave) {
  PickBuild(0);
  ReadFirmware(test::FullLayout(), 0);
  SelectTab(0);
  form.UpBg.UserPick(eng);
  form.ClearConstr.UserClick();
  EXPECT_EQ(KeyShown(2), "||0|0");
  EXPECT_EQ(form.UpBg.Text(), "");
  EXPECT_FALSE(state().LayoutReady);
  SelectTab(2);
  EXPECT_FALSE(form.RebindSaver.Enabled());
  EXPECT_FALSE(form.MakePatch.Enabled());
  EXPECT_TRUE(form.PatchBIN.Enabled());  // a firmware file was read
}

}  // namespace
}  // namespace tessara
