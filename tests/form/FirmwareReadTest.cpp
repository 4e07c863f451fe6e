/*
 * Checks how the main form reads a firmware file. The block at the chosen build's address fills
 * the firmware and working banks, sets the option boxes from what was read and opens the editor
 * page. FormTest supplies the form, the scripted dialogs and helpers, and PickBuild must come
 * before ReadFirmware. Other tests cover a read that is cancelled, a missing or short file, and a
 * block that fails to parse. A further case is a block that matches another build, where the
 * answer decides whether the form switches builds and reads again.
 */
#include <gtest/gtest.h>

#include "image/ImageAccess.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using test::W;

class FirmwareRead : public test::FormTest {};

TEST_F(FirmwareRead, ReadsTheBlockOfTheChosenBuildIntoTheWorkingBank) {
  PickBuild(0);
  const LayoutState layout = test::FullLayout();
  ReadFirmware(layout, 0);

  EXPECT_TRUE(state().firmwareRead);
  EXPECT_TRUE(state().layoutReady);
  // The read moves to the editor page without the tab-change handler, so the bank on display stays
  // as set before.
  EXPECT_EQ(form.pages.TabIndex(), 1);
  EXPECT_TRUE(form.editorPage.Visible());
  EXPECT_FALSE(form.constructorPage.Visible());
  EXPECT_EQ(state().bankShown, Bank::Working);  // no page change ran
  EXPECT_EQ(dialogs.asked.at(0).name, "OpenFile");
  for (std::size_t k = 0; k < KeyCount; ++k) {
    const KeyRecord& en = state().englishTable[Bank::Working][k];
    EXPECT_EQ(en.capsOnAddress, layout.englishTable[Bank::Working][k].capsOnAddress);
    EXPECT_EQ(en.length, layout.englishTable[Bank::Working][k].length);
    // Every key's firmware-bank address is its working-bank address plus the same constant.
    EXPECT_EQ(state().englishTable[Bank::Firmware][k].capsOnAddress,
              en.capsOnAddress + 0x013C64DCU);
  }
  // The Russian layout is shown; А, В and Г come back as the phone reads them: A and B
  // Latin, Г itself.
  EXPECT_EQ(KeyShown(2), "AБBГ2|aбвг2|5|5");
  EXPECT_EQ(KeyShown(0), " 0| 0|2|2");
  EXPECT_EQ(Counters(), "180/44 68/44 80/0 32");
  // A full layout uses Caps Lock everywhere, so all three boxes end up checked.
  EXPECT_TRUE(form.capsLockEnglishBox.Checked() && form.capsLockRussianBox.Checked() &&
              form.capsLockKeys01Box.Checked());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// One block's options. what labels the case in failure output, and the four flags go to LayoutWith
// in the order keys 0 and 1, English, Russian, switch off.
struct Options {
  const char* what;
  bool caps01, capsEn, capsRu, switchOff;
};

class FirmwareReadOptions : public FirmwareRead, public testing::WithParamInterface<Options> {};

TEST_P(FirmwareReadOptions, SetTheBoxesFromWhatWasRead) {
  const Options& o = GetParam();
  PickBuild(2);
  ReadFirmware(test::LayoutWith(o.caps01, o.capsEn, o.capsRu, o.switchOff), 2);
  EXPECT_EQ(form.capsLockKeys01Box.Checked(), o.caps01) << o.what;
  EXPECT_EQ(form.capsLockEnglishBox.Checked(), o.capsEn) << o.what;
  // With the switch off, the Russian box follows the English flag, since only English is laid out.
  EXPECT_EQ(form.capsLockRussianBox.Checked(), o.switchOff ? o.capsEn : o.capsRu) << o.what;
  EXPECT_EQ(form.languageSwitchOffBox.Checked(), o.switchOff) << o.what;
  EXPECT_EQ(state().languageSwitchOff, o.switchOff) << o.what;
  // With the switch off, only English is edited, and the language choice is fixed on it and
  // disabled.
  EXPECT_EQ(state().editingEnglish, o.switchOff) << o.what;
  EXPECT_EQ(form.languageChoice.ItemIndex(), o.switchOff ? 1 : 0) << o.what;
  EXPECT_EQ(form.languageChoice.Enabled(), !o.switchOff) << o.what;
  EXPECT_EQ(form.tableSwapBox.Enabled(), !o.switchOff) << o.what;
  // With the switch off, English gets 260, which is 164 plus the 96 Russian holds with the switch
  // on, and the Russian table address falls on the block's start instead of 284 bytes in.
  EXPECT_EQ(state().englishSpace, o.switchOff ? 260 : 164) << o.what;
  EXPECT_EQ(state().russianTableAddress, state().blockAddress + (o.switchOff ? 0 : 284)) << o.what;
  // The lower row of keys 2 to 9 is visible exactly when the shown layout uses Caps Lock.
  const bool lower = o.switchOff ? o.capsEn : o.capsRu;
  // Panel 5 stands for keys 2 to 9; panel 1 stands for keys 0 and 1, whose row follows their own
  // option.
  EXPECT_EQ(form.keyPanels[5].capsOffBox->Visible(), lower) << o.what;
  EXPECT_EQ(form.keyPanels[1].capsOffBox->Visible(), o.caps01) << o.what;
}

// The two switch-off cases show that the English flag, not the Russian one, then decides the
// boxes.
INSTANTIATE_TEST_SUITE_P(Blocks, FirmwareReadOptions,
                         testing::Values(Options{"Caps Lock everywhere", true, true, true, false},
                                         Options{"no Caps Lock at all", false, false, false, false},
                                         Options{"English without", true, false, true, false},
                                         Options{"switch off", true, true, true, true},
                                         Options{"switch off, no Caps", false, false, false,
                                                 true}));

TEST_F(FirmwareRead, ABlockWithTheSwitchOnAfterOneWithItOffTurnsTheSwitchBackOn) {
  PickBuild(1);
  ReadFirmware(test::LayoutWith(true, true, true, true), 1);
  ASSERT_TRUE(form.languageSwitchOffBox.Checked());
  // A second read over the first must undo every effect of the switch being off.
  ReadFirmware(test::FullLayout(), 1, "other.bin");
  EXPECT_FALSE(form.languageSwitchOffBox.Checked());
  EXPECT_FALSE(state().languageSwitchOff);
  EXPECT_FALSE(state().editingEnglish);  // the Russian layout is the one edited again
  EXPECT_EQ(form.languageChoice.ItemIndex(), 0);
  EXPECT_TRUE(form.languageChoice.Enabled());
  EXPECT_EQ(state().englishSpace, 164);
  // Back to the split of 164 English and 96 Russian, with the Russian table 284 bytes in.
  EXPECT_EQ(state().russianSpace, 96);
  EXPECT_EQ(state().russianTableAddress, state().blockAddress + 284);
}

TEST_F(FirmwareRead, EqualAddressesLeaveNoCapsOffTextFromAnEarlierRead) {
  PickBuild(1);
  ReadFirmware(test::FullLayout(), 1);
  // The second file has English without Caps Lock, so its Caps-Off records carry no separate text;
  // texts left from the first read must be cleared in both banks.
  ReadFirmware(test::LayoutWith(true, false, true, false), 1, "other.bin");
  // Keys 0 and 1 are left out since their Caps Lock follows its own option.
  for (std::size_t k = 2; k < KeyCount; ++k) {
    EXPECT_EQ(state().englishTable[Bank::Firmware][k].capsOffText, "");
    EXPECT_EQ(state().englishTable[Bank::Working][k].capsOffText, "");
  }
  EXPECT_FALSE(form.capsLockEnglishBox.Checked());
}

TEST_F(FirmwareRead, CancelMissingAndShortFilesChangeNothing) {
  PickBuild(6);
  ReadFirmware(test::FullLayout(), 6);
  // Showing page 0 makes the constructor bank the one on display, which the failed reads below
  // must leave as is.
  SelectTab(0);
  const LayoutState before = state();
  const auto image = state().imageBuffer;

  dialogs.NextFile(std::nullopt);
  form.readFirmwareButton.UserClick();
  EXPECT_TRUE(dialogs.Messages().empty());
  // A file that cannot be opened is named with the reason instead of being passed over.
  dialogs.NextFile(dir / "missing.bin");
  form.readFirmwareButton.UserClick();
  ASSERT_EQ(dialogs.Messages(), std::vector<std::string>{"Не удалось открыть файл прошивки..."});
  const auto& unreadable = std::get<form::message::FirmwareUnreadable>(dialogs.shown.back());
  EXPECT_EQ(unreadable.file, dir / "missing.bin");
  // The reason is kept as an error code, so the message can name it.
  EXPECT_EQ(unreadable.reason, std::errc::no_such_file_or_directory);
  dialogs.Clear();

  const auto shortFile = dir / "short.bin";
  // The file ends 300 bytes past the block's offset, too short for the block, so nothing is read.
  test::WriteAll(shortFile, test::Noise(FileOffsetOf(ProfileAt(6).blockAddress) + 300, 3));
  dialogs.NextFile(shortFile);
  form.readFirmwareButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{
                "Файл короче, чем нужно: в нем нет блока раскладки выбранной прошивки..."});

  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(state().russianTable, before.russianTable);
  EXPECT_EQ(state().imageBuffer, image);
  // Page and bank on display stay as they were before the three attempts.
  EXPECT_EQ(form.pages.TabIndex(), 0);
  EXPECT_EQ(state().bankShown, Bank::Constructor);
}

TEST_F(FirmwareRead, AParseErrorIsReportedAndTheWindowGoesOn) {
  PickBuild(0);
  std::string block = test::FirmwareBlock(test::FullLayout(), 0);
  // English key 3's record starts at 12 × 3 = 36; byte 3, the top byte of its Caps-On address, set
  // to 0x80 gives the value in the comment.
  block[12 * 3 + 3] = '\x80';  // English key 3's Caps-On address is 2^31 or more
  const auto bad = dir / "bad.bin";
  test::WriteAll(bad, test::FirmwareWith(block, 0));
  dialogs.NextFile(bad);
  form.readFirmwareButton.UserClick();  // OK: read it all the same
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{
                "Считанный блок не похож на таблицу клавиш выбранной прошивки (первая таблица, "
                "клавиша 3: слишком большое значение в записи). Ни одна из известных прошивок не "
                "подходит...\rСчитать все равно?",
                "Команда прервана: переполнение при вычислении (Integer overflow).\rФайл: "
                "bad.bin.\rанглийская таблица, клавиша 3."}));
  // The stop is also kept as a structured message with the failure kind, the file, the table and
  // the key.
  const auto& stopped = std::get<form::message::CommandStopped>(dialogs.shown.back());
  EXPECT_EQ(stopped.failure, form::message::Failure::Overflow);
  EXPECT_EQ(stopped.file, bad);
  EXPECT_EQ(stopped.englishTable, true);
  EXPECT_EQ(stopped.key, 3);
  EXPECT_FALSE(state().firmwareRead);
  EXPECT_EQ(form.pages.TabIndex(), 0);
  // The firmware bank keeps what was parsed before the stop, key 2 among it, while the working
  // bank gets nothing from the failed read.
  EXPECT_EQ(state().englishTable[Bank::Firmware][2].length, 4U);  // what was parsed before stays
  EXPECT_EQ(state().englishTable[Bank::Working][2].length, 0U);

  // A good read afterwards works as usual, so the stop left nothing that blocks it.
  ReadFirmware(test::FullLayout(), 0);
  EXPECT_TRUE(state().firmwareRead);
  EXPECT_EQ(KeyShown(3), "ДEЖЗ3|дeжз3|5|5");
}

TEST_F(FirmwareRead, TheEditorPageIsShownWhileTheBankOnDisplayStaysAsItWas) {
  PickBuild(0);
  SelectTab(2);
  SelectTab(0);                        // a tab click shows the constructor bank
  form.capsOnBeginPicker.UserPick(2);  // "eng" in the constructor
  ReadFirmware(test::FullLayout(), 0);
  EXPECT_EQ(form.pages.TabIndex(), 1);
  EXPECT_EQ(KeyShown(2), "AБBГ2|aбвг2|5|5");  // the read redraws the working bank
  // The read redraws the working bank but leaves the constructor bank marked as the one on
  // display.
  EXPECT_EQ(state().bankShown, Bank::Constructor);
  form.capsLockKeys01Box.UserClick();  // an option redraws the bank on display: the constructor's
  EXPECT_EQ(KeyShown(2), "abc||3|0");
}

class UnlikeBlock : public FirmwareRead {
 protected:
  // A firmware of build 1 read with build 2 chosen; the question gets `answer`.
  void ReadWithTheWrongBuild(form::Answer answer) {
    const auto path = dir / "a2.bin";
    test::WriteAll(path, test::FirmwareWith(test::FirmwareBlock(test::FullLayout(), 1), 1));
    PickBuild(2);
    dialogs.NextFile(path);
    dialogs.NextAnswer(answer);
    form.readFirmwareButton.UserClick();
    ASSERT_FALSE(dialogs.Messages().empty());
    const std::string question = dialogs.Messages()[0];
    EXPECT_EQ(question.rfind("Считанный блок не похож на таблицу клавиш выбранной прошивки "
                             "(первая таблица, клавиша 0: ",
                             0),
              0U)
        << question;
    // The question names the build whose address holds a key table and offers to choose it and
    // read again.
    EXPECT_NE(question.find("). Подходящие прошивки: C100XEDA2...\rВыбрать прошивку C100XEDA2 "
                            "и считать файл заново? \"Нет\" - считать с выбранной."),
              std::string::npos)
        << question;
  }
};

TEST_F(UnlikeBlock, YesChoosesTheBuildThatMatchesAndReadsAgain) {
  ReadWithTheWrongBuild(form::Answer::Yes);
  // Yes brings no further message: the list moves to the matching build and the read succeeds at
  // its address.
  EXPECT_EQ(dialogs.Messages().size(), 1U);
  EXPECT_EQ(form.buildList.ItemIndex(), 1);
  EXPECT_EQ(state().blockAddress, ProfileAt(1).blockAddress);
  EXPECT_TRUE(state().firmwareRead);
  EXPECT_EQ(KeyShown(3), "ДEЖЗ3|дeжз3|5|5");
}

TEST_F(UnlikeBlock, NoReadsOnWithTheChosenBuildAndAStopIsReportedInWords) {
  ReadWithTheWrongBuild(form::Answer::No);
  // Noise at build 2's offset stops the parse; the window goes on.
  ASSERT_EQ(dialogs.Messages().size(), 2U);
  EXPECT_EQ(dialogs.Messages()[1].rfind("Команда прервана: ", 0), 0U) << dialogs.Messages()[1];
  EXPECT_NE(dialogs.Messages()[1].find("Файл: a2.bin."), std::string::npos);
  // No keeps build 2 chosen.
  EXPECT_EQ(form.buildList.ItemIndex(), 2);
  EXPECT_FALSE(state().firmwareRead);
}

TEST_F(UnlikeBlock, CancelChangesNothing) {
  const LayoutState before = state();
  ReadWithTheWrongBuild(form::Answer::Cancel);
  // Cancel leaves build, tables and page as they were.
  EXPECT_EQ(dialogs.Messages().size(), 1U);
  EXPECT_EQ(form.buildList.ItemIndex(), 2);
  EXPECT_FALSE(state().firmwareRead);
  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(form.pages.TabIndex(), 0);
}

TEST_F(FirmwareRead, ABuildTypedInAnyLetterCaseChoosesIt) {
  // The name matches in any letter case, and the list's own spelling replaces the typed text.
  form.buildList.UserType("c100xeda2");
  EXPECT_EQ(form.buildList.ItemIndex(), 1);
  EXPECT_EQ(form.buildList.Text(), "C100XEDA2");
  EXPECT_TRUE(form.readFirmwareButton.Enabled());
  EXPECT_EQ(state().blockAddress, ProfileAt(1).blockAddress);
  // Text that is only the start of a name keeps the earlier choice.
  form.buildList.UserType("c100xeda");  // no build: the choice stays
  EXPECT_EQ(state().blockAddress, ProfileAt(1).blockAddress);
}

}  // namespace
}  // namespace tessara
