#include <gtest/gtest.h>

#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::FormTest;

struct ControlRow {
  const char* name;
  const char* caption;  // UTF-8
  const char* hint;
  bool hintShown;
  bool enabled;
  bool visible;
};

class Startup : public FormTest {};

TEST_F(Startup, EveryControlHasItsCaptionHintAndInitialState) {
  const ControlRow rows[] = {
      {"ReadBIN", "Считать из BIN'a", "Считать раскладку клавиш из BIN-файла", false, false, true},
      {"LangChoice", " Раскладка ", "", false, true, true},
      {"NotLang", "Отключить",
       "Отключает переключение языка. В обоих языках будет одинаковая раскладка.", true, true,
       true},
      {"LangRotate", "Рус <-> Eng", "Меняет местами адреса русской и англиийской таблиц. ", true,
       true, true},
      {"CapsLockUse", " Использовать Caps Lock в ", "", false, true, true},
      {"CapsLock01", "клавишах 0/1", "", false, true, true},
      {"CapsLockEn", "английской раскладке", "", false, true, true},
      {"CapsLockRu", "русской раскладке", "", false, true, true},
      {"AllCharsTx", " Занято/свободно симв. всего:", "", false, true, true},
      {"FreeCharsTxL", " Занято/свободно англ. симв.:", "", false, true, true},
      {"FreeCharsTxR", " Занято/свободно русск. симв.:", "", false, true, true},
      {"FreeChars01Tx", " Кол-во символов пунктуации:", "", false, true, true},
      {"AllAndFreeChars", "", "", false, true, true},
      {"Constr", "Конструктор", "", false, true, true},
      {"KeyTabEdit", "Редактор", "", false, true, false},
      {"Files", "Файлы", "", false, true, false},
      {"Label6", "CapsOn", "", false, true, true},
      {"Label7", "CapsOff", "", false, true, true},
      {"ConstrApply", "Применить", "Применить созданную раскладку", false, true, true},
      {"ClearConstr", "Очистить", "Очистить раскладку", false, true, true},
      {"Panel2", "Panel2", "", false, true, true},
      {"UpDown1", "", "Номер клавиши", true, true, true},
      {"KeyNm", "0", "", false, true, true},
      {"EditTabApply", "Применить", "Применить отредактированную раскладку клавиши", false, true,
       true},
      {"CharShow", "", "Вид символа для вставки", false, true, true},
      {"CharEdit", "", "Номер клавиши", true, true, true},
      {"ApplyChar", "Вставить", "Вставить выбранный символ", false, true, true},
      {"RebindLoader", "Load Rebind", "Загрузить раскладку", true, true, true},
      {"RebindSaver", "Save Rebind", "Сохранить раскладку", true, true, true},
      {"PatchBIN", "Patch BIN", "Пропатчить BIN1", true, false, true},
      {"MakePatch", "Make Patch", "Создать патч-файл", true, true, true},
      {"But7", "7", "", false, true, true},
      {"Button7U", "", "", false, true, true},
      {"Length0L", "", "", false, true, true},
  };
  for (const ControlRow& row : rows) {
    const form::Control* c = form.Find(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(Caption(*c), row.caption) << row.name;
    EXPECT_EQ(win1251::ToUtf8(c->Hint()), row.hint) << row.name;
    EXPECT_EQ(c->HintShown(), row.hintShown) << row.name;
    EXPECT_EQ(c->Enabled(), row.enabled) << row.name;
    EXPECT_EQ(c->Visible(), row.visible) << row.name;
  }
  EXPECT_FALSE(form.EditButLenU.Enabled());
  EXPECT_FALSE(form.EditButLenL.TabStop());
  EXPECT_EQ(form.ChEdNm.Text(), "0");
  EXPECT_EQ(win1251::ToUtf8(form.ChoiceBIN.Text()), "Тип прошивки");
  EXPECT_EQ(form.ChoiceBIN.Items().at(4), "C100XEDJ1");
  EXPECT_EQ(form.UpBg.Items(), (std::vector<std::string>{"rus", "RUS", "eng", "ENG", "Num"}));
  EXPECT_EQ(form.LangChoice.ItemIndex(), 0);
  EXPECT_TRUE(form.CapsLock01.Checked() && form.CapsLockEn.Checked() && form.CapsLockRu.Checked());
  EXPECT_FALSE(form.NotLang.Checked() || form.LangRotate.Checked());
  EXPECT_EQ(win1251::ToUtf8(form.OpenFile.Filter), "Файл прошивки (*.bin)|*.bin");
  EXPECT_EQ(win1251::ToUtf8(form.OpenFile.Title), "Открыть файл");
  EXPECT_EQ(win1251::ToUtf8(form.OpenRebind.Filter), "Rebind клавиш С1х0,*.rbn|*.rbn");
  EXPECT_EQ(form.WindowCaption(), "Tessara v1.02 for C100/C110 - Tessara contributors, 2026");
  EXPECT_EQ(form.Form1.Place(), (form::Bounds{458, 259, 645, 345}));
  EXPECT_EQ(form.Keys[0].Key->Place(), (form::Bounds{226, 197, 197, 44}));
  EXPECT_EQ(form.Keys[6].Key->Place(), (form::Bounds{431, 97, 197, 44}));
  EXPECT_EQ(form.Keys[7].Key->Place(), (form::Bounds{21, 147, 197, 44}));
}

TEST_F(Startup, StateAfterActivationAndActivatingAgainChangesNothing) {
  EXPECT_EQ(form.Pages.TabIndex(), 0);
  EXPECT_EQ(state().CurBank, 'a');
  EXPECT_FALSE(state().LangEng);
  EXPECT_TRUE(state().Caps01 && state().CapsEn && state().CapsRu);
  EXPECT_EQ(state().BaseAddr, 0U);
  EXPECT_EQ(state().TableAddrEn, 0U);
  EXPECT_EQ(state().TableAddrRu, 0U);
  form.CapsLock01.UserClick();
  form.Activate();
  EXPECT_FALSE(form.CapsLock01.Checked());
  EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(Startup, FirstRefreshShowsAnEmptyLayout) {
  EXPECT_EQ(KeyShown(2), "|||");  // nothing drawn before the first refresh
  SelectTab(1);
  EXPECT_EQ(state().CurBank, 'a');
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(KeyShown(n), "||0|0") << n;
  }
  // Caps Lock everywhere on an empty layout: 4 + 16 + 16 strings of one zero byte each.
  EXPECT_EQ(Counters(), "0/224 0/144 0/80 0");
  EXPECT_FALSE(form.RebindSaver.Enabled());  // no layout yet
  EXPECT_FALSE(form.MakePatch.Enabled());
}

TEST_F(Startup, PickingABuildSetsTheAddressesAndTypingAfterwardsKeepsThem) {
  PickBuild(4);
  EXPECT_EQ(state().BaseAddr, 0x013EFF6CU);
  EXPECT_EQ(state().TableAddrEn, 0x013EFF6CU);
  EXPECT_EQ(state().TableAddrRu, 0x013EFF6CU + 284);
  EXPECT_TRUE(form.ReadBIN.Enabled());
  EXPECT_TRUE(state().FirmwareChosen);
  EXPECT_FALSE(form.PatchBIN.Enabled());  // no layout yet
  EXPECT_FALSE(form.MakePatch.Enabled());
  form.ChoiceBIN.UserType("C100XED");
  EXPECT_EQ(form.ChoiceBIN.ItemIndex(), -1);
  EXPECT_EQ(state().BaseAddr, 0x013EFF6CU);
  EXPECT_EQ(state().TableAddrRu, 0x013EFF6CU + 284);
}

TEST_F(Startup, PickingABuildWithTheSwitchOffKeepsTheSpaces) {
  form.NotLang.UserClick();
  PickBuild(0);
  EXPECT_EQ(state().TableAddrRu, 0x013C64DCU + 284);
  EXPECT_EQ(state().SpaceEn, 260);
  EXPECT_EQ(state().SpaceRu, 0);
}

}  // namespace
}  // namespace tessara
