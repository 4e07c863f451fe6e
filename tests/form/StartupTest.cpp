/*
 * Checks the main form as it starts. It covers every named control's caption, hint and initial
 * flags, the initial layout state and the first refresh of an empty layout. It also checks which
 * commands are enabled and the reason each disabled one gives. Each test starts from the fixture's
 * form, drives controls through user-level calls such as UserClick, PickBuild and SelectTab, and
 * reads the result back from the controls and from state().
 */
#include <gtest/gtest.h>

#include "app/form/MessageCatalogue.hpp"
#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::FormTest;

// One expected row per control: the caption in UTF-8, the hint compared as UTF-8 after conversion
// from the control's Windows-1251 text, whether the hint pops up, and the enabled and visible
// flags.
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
  // Reading from a firmware and patching start disabled because no build is chosen yet. Of the
  // three pages only the constructor page is visible at start.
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
    // ASSERT ends the test at the first missing name, since the checks after it would dereference
    // a null pointer.
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(Caption(*c), row.caption) << row.name;
    EXPECT_EQ(win1251::ToUtf8(c->Hint()), row.hint) << row.name;
    EXPECT_EQ(c->HintShown(), row.hintShown) << row.name;
    EXPECT_EQ(c->Enabled(), row.enabled) << row.name;
    EXPECT_EQ(c->Visible(), row.visible) << row.name;
  }
  // Both length fields are for display: one is disabled and the other is out of the tab order.
  EXPECT_FALSE(form.capsOnLengthEdit.Enabled());
  EXPECT_FALSE(form.capsOffLengthEdit.TabStop());
  EXPECT_EQ(form.charCodeEdit.Text(), "0");
  // Before any pick the build list shows a prompt text instead of a build name.
  EXPECT_EQ(win1251::ToUtf8(form.buildList.Text()), "Тип прошивки");
  // Item 4 is the build whose block lies at 0x013EFF6C, as PickBuild(4) below shows.
  EXPECT_EQ(form.buildList.Items().at(4), "C100XEDJ1");
  EXPECT_EQ(form.capsOnBeginPicker.Items(),
            (std::vector<std::string>{"rus", "RUS", "eng", "ENG", "Num"}));
  EXPECT_EQ(form.languageChoice.ItemIndex(), 0);
  EXPECT_TRUE(form.capsLockKeys01Box.Checked() && form.capsLockEnglishBox.Checked() &&
              form.capsLockRussianBox.Checked());
  EXPECT_FALSE(form.languageSwitchOffBox.Checked() || form.tableSwapBox.Checked());
  EXPECT_EQ(win1251::ToUtf8(form.openFirmwareDialog.filter), "Файл прошивки (*.bin)|*.bin");
  EXPECT_EQ(win1251::ToUtf8(form.openFirmwareDialog.title), "Открыть файл");
  EXPECT_EQ(win1251::ToUtf8(form.openLayoutDialog.filter), "Rebind клавиш С1х0,*.rbn|*.rbn");
  EXPECT_EQ(form.WindowCaption(), "Tessara v1.02 for C100/C110 - Tessara contributors, 2026");
  // The window and key panel places are fixed numbers; panels 0, 6 and 7 sample the panel grid.
  EXPECT_EQ(form.window.Place(), (form::Bounds{458, 259, 645, 345}));
  EXPECT_EQ(form.keyPanels[0].frame->Place(), (form::Bounds{226, 197, 197, 44}));
  EXPECT_EQ(form.keyPanels[6].frame->Place(), (form::Bounds{431, 97, 197, 44}));
  EXPECT_EQ(form.keyPanels[7].frame->Place(), (form::Bounds{21, 147, 197, 44}));
}

TEST_F(Startup, StateAfterActivationAndActivatingAgainChangesNothing) {
  // At start nothing depends on a build, so all three addresses stay zero until one is picked.
  EXPECT_EQ(form.pages.TabIndex(), 0);
  EXPECT_EQ(state().bankShown, Bank::Working);
  EXPECT_FALSE(state().editingEnglish);
  EXPECT_TRUE(state().capsLockKeys01 && state().capsLockEnglish && state().capsLockRussian);
  EXPECT_EQ(state().blockAddress, 0U);
  EXPECT_EQ(state().englishTableAddress, 0U);
  EXPECT_EQ(state().russianTableAddress, 0U);
  form.capsLockKeys01Box.UserClick();
  // A second Activate must not reset the controls: the unchecked box stays unchecked, and no
  // dialog or message is logged.
  form.Activate();
  EXPECT_FALSE(form.capsLockKeys01Box.Checked());
  EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(Startup, FirstRefreshShowsAnEmptyLayout) {
  EXPECT_EQ(KeyShown(2), "|||");  // nothing drawn before the first refresh
  // Showing the editor page does the first refresh, after which every key of the empty working
  // bank shows the same empty-key text.
  SelectTab(1);
  EXPECT_EQ(state().bankShown, Bank::Working);
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(KeyShown(n), "||0|0") << n;
  }
  // Caps Lock everywhere on an empty layout: 4 + 16 + 16 strings of one zero byte each.
  EXPECT_EQ(Counters(), "0/224 0/144 0/80 0");
  EXPECT_FALSE(form.saveLayoutButton.Enabled());  // no layout yet
  EXPECT_FALSE(form.makePatchButton.Enabled());
}

TEST_F(Startup, PickingABuildSetsTheAddressesAndTypingAfterwardsKeepsThem) {
  // Build 4's English table sits at the block start, offset 0, and its Russian table 284 bytes in,
  // at the second table.
  PickBuild(4);
  EXPECT_EQ(state().blockAddress, 0x013EFF6CU);
  EXPECT_EQ(state().englishTableAddress, 0x013EFF6CU);
  EXPECT_EQ(state().russianTableAddress, 0x013EFF6CU + 284);
  EXPECT_TRUE(form.readFirmwareButton.Enabled());
  EXPECT_TRUE(state().buildChosen);
  EXPECT_FALSE(form.patchFirmwareButton.Enabled());  // no layout yet
  EXPECT_FALSE(form.makePatchButton.Enabled());
  // Typing a partial name leaves no item selected, yet the addresses from the last pick stay.
  form.buildList.UserType("C100XED");
  EXPECT_EQ(form.buildList.ItemIndex(), -1);
  EXPECT_EQ(state().blockAddress, 0x013EFF6CU);
  EXPECT_EQ(state().russianTableAddress, 0x013EFF6CU + 284);
}

TEST_F(Startup, PickingABuildWithTheSwitchOffKeepsTheSpaces) {
  // With the language switch off, all 260 string bytes of both areas go to the English strings and
  // none to the Russian ones. The Russian table address is still set 284 bytes into build 0's
  // block.
  form.languageSwitchOffBox.UserClick();
  PickBuild(0);
  EXPECT_EQ(state().russianTableAddress, 0x013C64DCU + 284);
  EXPECT_EQ(state().englishSpace, 260);
  EXPECT_EQ(state().russianSpace, 0);
}

// WhyDisabled gives a reason value that ReasonText turns into the shown message; an enabled
// command gives std::monostate.
TEST_F(Startup, DisabledCommandsSayWhatTheyWaitFor) {
  EXPECT_EQ(form::ReasonText(form.readFirmwareButton.WhyDisabled()),
            "Сначала выберите тип прошивки");
  SelectTab(2);
  // Saving waits for any of three ways to get a layout: reading it, loading it or composing it.
  EXPECT_EQ(form::ReasonText(form.saveLayoutButton.WhyDisabled()),
            "Сначала считайте прошивку, загрузите или составьте раскладку");
  // With neither a build nor a layout, patching names the missing build.
  EXPECT_EQ(form::ReasonText(form.patchFirmwareButton.WhyDisabled()),
            "Сначала выберите тип прошивки");
  EXPECT_TRUE(form.loadLayoutButton.Enabled());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(form.loadLayoutButton.WhyDisabled()));
}

TEST_F(Startup, AfterAReadTheWriteCommandsWaitForTheFilesPage) {
  PickBuild(1);
  ReadFirmware(test::FullLayout(), 1);  // the editor page is shown
  // Both write commands work only on the files page, and that is the reason they give while the
  // editor page is shown.
  for (const form::Button* button : {&form.makePatchButton, &form.patchFirmwareButton}) {
    EXPECT_FALSE(button->Enabled()) << button->Name();
    EXPECT_EQ(form::ReasonText(button->WhyDisabled()), "Команда доступна на странице \"Файлы\"")
        << button->Name();
  }
  SelectTab(2);
  EXPECT_TRUE(form.makePatchButton.Enabled());
  EXPECT_TRUE(form.patchFirmwareButton.Enabled());
}

TEST_F(Startup, ALayoutLoadedIntoAFreshWindowCanBeSavedAtOnce) {
  // Loading needs neither a build nor a read: a layout file written straight from FullLayout's
  // image is enough.
  SelectTab(2);
  LayoutState layout = test::FullLayout();
  ASSERT_TRUE(BuildLayoutFileImage(layout).Fits());
  ASSERT_EQ(files::WriteBlockFile(dir / "l.rbn", layout.imageBuffer).outcome,
            files::WriteOutcome::Ok);
  dialogs.NextFile(dir / "l.rbn");
  form.loadLayoutButton.UserClick();
  // Saving is enabled at once, but patching still needs a build because the block address comes
  // from the build.
  EXPECT_TRUE(form.saveLayoutButton.Enabled());
  EXPECT_FALSE(form.patchFirmwareButton.Enabled());  // no build chosen
  EXPECT_EQ(form::ReasonText(form.patchFirmwareButton.WhyDisabled()),
            "Сначала выберите тип прошивки");
}

}  // namespace
}  // namespace tessara
