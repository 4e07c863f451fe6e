/*
 * Drives the files page commands of the main form through scripted dialogs: saving and loading
 * layout (.rbn) files, patching a firmware file in place, and writing a patch with its instruction
 * file. It then checks the bytes on disk and the messages shown. Each test queues its dialog
 * answers with NextFile and NextConfirm before clicking, and the form takes them in that order;
 * Messages then lists every text shown. The test class first reads a build 4 firmware and opens
 * the files page. Image rebuilds the expected block from a copy of the form's state, so the bytes
 * written can be compared with it.
 */
#include <gtest/gtest.h>

#include "files/AtomicFile.hpp"
#include "files/Extension.hpp"
#include "files/InstructionFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"
#include "support/SmallFileSystem.hpp"

namespace tessara {
namespace {

using Kind = test::ScriptedDialogs::Kind;
using test::ReadAll;
using test::W;

// A firmware file of build 4 read, and the files page shown.
class FileCommands : public test::FormTest {
 protected:
  // PickBuild must come before ReadFirmware, since the read takes the block at the chosen build's
  // address.
  FileCommands() {
    PickBuild(4);
    firmwarePath = ReadFirmware(test::FullLayout(), 4);
    SelectTab(2);
    // Clearing the log here drops what the firmware read showed, so each test sees only what its
    // own clicks cause.
    dialogs.Clear();
  }
  // Changes Russian key 2 in the editor and comes back to the files page.
  void EditKey2(const std::string& on = "XYZW2", const std::string& off = "xyzw2") {
    SelectTab(1);
    // The spinner starts on key 0, so two clicks up reach key 2.
    form.keySpinner.UserClick(form::Direction::Up);
    form.keySpinner.UserClick(form::Direction::Up);
    form.capsOnEdit.UserType(on);
    form.capsOffEdit.UserType(off);
    // The typed texts reach the working bank only on Apply; the files page commands then write the
    // edited key.
    form.editorApplyButton.UserClick();
    SelectTab(2);
    dialogs.Clear();
  }
  // The image of the working bank in the given form, as the builders make it.
  std::string Image(bool firmware) {
    // Building into a copy leaves the form's own image buffer as it was, so calling Image never
    // changes what a later command writes.
    LayoutState copy = state();
    // Checking Fits here makes a test fail at this point, rather than through a byte mismatch,
    // when the layout outgrows the block.
    EXPECT_TRUE((firmware ? BuildFirmwareImage(copy) : BuildLayoutFileImage(copy)).Fits());
    // BlockSize bytes from the buffer's start, compared byte for byte with what the commands
    // write.
    return {reinterpret_cast<const char*>(copy.imageBuffer.data()), BlockSize};
  }

  // The firmware file read by the constructor; the patch tests write into it and compare it with
  // its earlier bytes.
  std::filesystem::path firmwarePath;
};

TEST_F(FileCommands, SaveRebindForcesTheExtensionAndReportsTheName) {
  // "mine" has no extension, so the command adds .rbn, and the report names the file with it.
  dialogs.NextFile(dir / "mine");
  form.saveLayoutButton.UserClick();
  EXPECT_EQ(ReadAll(dir / "mine.rbn"), Image(false));
  // Filters are held in Windows-1251 and converted to UTF-8 for the comparison; the part after |
  // is the pattern the dialog applies.
  EXPECT_EQ(win1251::ToUtf8(dialogs.asked.at(0).filter), "Раскладка клавиш С1х0,*.rbn|*.rbn");
  EXPECT_EQ(dialogs.asked.at(0).filterIndex, 1);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Ребинд сохранен в файле 'mine.rbn'"});

  dialogs.Clear();
  dialogs.NextFile(dir / "notes.txt");
  form.saveLayoutButton.UserClick();
  // The dialog opens on the name typed last, kept without the .rbn that the command appended.
  EXPECT_EQ(dialogs.asked.at(0).fileName, dir / "mine");  // the name chosen last
  // A wrong extension is replaced, not appended to, so notes.txt becomes notes.rbn and no .txt
  // file appears.
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.rbn"));
  EXPECT_FALSE(std::filesystem::exists(dir / "notes.txt"));
}

TEST_F(FileCommands, SaveRebindAsksAboutAnExistingFileAndRetriesWhatCannotBeCreated) {
  test::WriteAll(dir / "old.rbn", std::string(BlockSize, 'o'));  // an older layout file
  // The answers are taken in this order. The existing old.rbn brings the question, and Yes goes
  // back to the dialog. The missing folder makes creation fail with the system's reason, and the
  // dialog returns. No to the second question then writes over old.rbn.
  dialogs.NextFile(dir / "old.rbn");
  dialogs.NextConfirm(true);  // choose another name
  dialogs.NextFile(dir / "missing" / "x.rbn");
  dialogs.NextFile(dir / "old.rbn");
  dialogs.NextConfirm(false);  // replace it
  form.saveLayoutButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Файл с таким именем уже имеется, выбрать другое имя?",
                                      "Не удалось создать файл...\r(No such file or directory)",
                                      "Файл с таким именем уже имеется, выбрать другое имя?",
                                      "Ребинд сохранен в файле 'old.rbn'"}));
  EXPECT_EQ(ReadAll(dir / "old.rbn"), Image(false));
  // Every queued answer must have been taken, so a command that asks fewer times than scripted
  // also fails.
  EXPECT_TRUE(dialogs.ScriptUsedUp());
}

TEST_F(FileCommands, TheFirmwareReadLastIsNeverReplacedByAPatchOrLayoutFile) {
  const std::string firmware = ReadAll(firmwarePath);
  dialogs.NextFile(firmwarePath);  // an easy mix-up: the firmware as the patch file's name
  dialogs.NextFile(std::nullopt);
  // The refusal comes before any question about replacing, and the dialog opens again; the queued
  // cancel ends the command with the firmware's bytes untouched.
  form.makePatchButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Файл 'firmware.bin' — это прошивка, считанная последней. "
                                     "Выберите другое имя..."});
  EXPECT_EQ(ReadAll(firmwarePath), firmware);
}

TEST_F(FileCommands, TheQuestionSaysWhenTheFileInTheWayIsNoLayoutOrPatch) {
  const auto other = dir / "other.bin";
  // A copy of the firmware is not the file read last, so it gets the replace question rather than
  // the refusal.
  std::filesystem::copy_file(firmwarePath, other);
  const std::string firmware = ReadAll(other);
  dialogs.NextFile(other);
  dialogs.NextConfirm(true);  // choose another name
  dialogs.NextFile(std::nullopt);
  form.makePatchButton.UserClick();
  ASSERT_EQ(dialogs.Messages().size(), 1U);
  // The question adds a warning naming the existing file's size, because that size matches neither
  // a layout file nor a patch.
  EXPECT_EQ(dialogs.Messages()[0],
            "Файл с таким именем уже имеется, выбрать другое имя?\rВнимание: это не файл "
            "раскладки и не патч (размер " +
                std::to_string(firmware.size()) + " байт), при замене он будет потерян.");
  // std::get throws if the message shown is of another kind, which fails the test; the structured
  // message carries the file's size and the role it would have.
  const auto& question = std::get<form::message::FileExists>(dialogs.shown.at(0));
  EXPECT_EQ(question.existingSize, firmware.size());
  EXPECT_EQ(question.role, form::FileRole::Patch);
  EXPECT_EQ(ReadAll(other), firmware);
}

TEST_F(FileCommands, CancellingAnyDialogEndsTheCommandSilently) {
  // Each of these three commands opens its file dialog first, so a cancel there ends it with no
  // message.
  for (form::Button* button :
       {&form.saveLayoutButton, &form.loadLayoutButton, &form.makePatchButton}) {
    dialogs.NextFile(std::nullopt);
    button->UserClick();
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  dialogs.NextFile(std::nullopt);
  // Only the firmware patch shows a warning before its dialog, so one message is expected even
  // though the dialog is cancelled.
  form.patchFirmwareButton.UserClick();  // its warning comes before the dialog
  ASSERT_EQ(dialogs.Messages().size(), 1U);
  EXPECT_EQ(dialogs.Messages()[0],
            "Внимание!\rВыбранный файл будет пропатчен\rВыбор пустого или неверного файла "
            "приведет к ошибке");
  // The cancelled commands leave no temporary file, and the folder holds only the firmware written
  // at the start.
  EXPECT_EQ(test::TempDir().Names().size(), 0U);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"firmware.bin"});
}

TEST_F(FileCommands, LoadRebindRefusesMissingShortAndDamagedFilesKeepingTheLayout) {
  const LayoutState before = state();
  // 499 bytes is one short of the 500 the message names.
  test::WriteAll(dir / "short.rbn", std::string(499, '\0'));
  std::string damaged = Image(false);
  // The Russian table starts 284 bytes into the block and each key record is 12 bytes, so key 6
  // sits at 284 + 72; bytes 8 and 9 hold its length low byte first, here 2 + 1 × 256 = 258.
  damaged[284 + 12 * 6 + 8] = 2;  // Russian key 6: 2 + 256 characters
  damaged[284 + 12 * 6 + 9] = 1;
  test::WriteAll(dir / "damaged.rbn", damaged);
  dialogs.NextFile(dir / "none.rbn");
  dialogs.NextFile(dir / "short.rbn");
  dialogs.NextFile(dir / "damaged.rbn");
  // After each refusal the dialog opens again, which is how all three files are tried in one
  // click; the cancel ends it.
  dialogs.NextFile(std::nullopt);
  form.loadLayoutButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{
                "Не удалось открыть файл, возможно он не существует...",
                "Файл короче 500 байт, это не файл раскладки. Раскладка не изменена...",
                "Файл раскладки поврежден: клавиша 6, русская таблица. Раскладка не изменена..."}));
  // Tables and image are compared whole, so no part of the damaged file may have been taken in.
  EXPECT_EQ(state().englishTable, before.englishTable);
  EXPECT_EQ(state().russianTable, before.russianTable);
  EXPECT_EQ(state().imageBuffer, before.imageBuffer);
  // The open dialog's filter differs from the save dialog's in its first word.
  EXPECT_EQ(win1251::ToUtf8(dialogs.asked.at(0).filter), "Rebind клавиш С1х0,*.rbn|*.rbn");
}

TEST_F(FileCommands, ASavedLayoutLoadsBackWithItsOptions) {
  // The option changes before the edit, so the layout saved has English without Caps Lock.
  form.capsLockEnglishBox.UserClick();  // English without Caps Lock, then laid out again
  EditKey2();
  const LayoutState saved = state();
  dialogs.NextFile(dir / "layout.rbn");
  form.saveLayoutButton.UserClick();

  // Both boxes are flipped after saving, so the load must set them back from the file: English
  // off, keys 0 and 1 on.
  form.capsLockEnglishBox.UserClick();
  form.capsLockKeys01Box.UserClick();
  dialogs.NextFile(dir / "layout.rbn");
  form.loadLayoutButton.UserClick();
  EXPECT_EQ(state().englishTable[Bank::Working], saved.englishTable[Bank::Working]);
  EXPECT_EQ(state().russianTable[Bank::Working], saved.russianTable[Bank::Working]);
  EXPECT_FALSE(form.capsLockEnglishBox.Checked());
  EXPECT_TRUE(form.capsLockKeys01Box.Checked());
  // A successful load also enables the three write commands.
  EXPECT_TRUE(form.saveLayoutButton.Enabled());
  EXPECT_TRUE(form.patchFirmwareButton.Enabled());
  EXPECT_TRUE(form.makePatchButton.Enabled());
}

TEST_F(FileCommands, LoadingBeforeABuildIsChosenTurnsTheSwitchOffWithoutError) {
  LayoutState layout = test::LayoutWith(true, true, true, true);
  ASSERT_TRUE(BuildLayoutFileImage(layout).Fits());
  ASSERT_TRUE(files::WriteBlockFile(dir / "one.rbn", layout.imageBuffer).Ok());

  // A second form with its own dialogs starts with no build chosen and no firmware read.
  test::ScriptedDialogs fresh;
  form::MainForm other(fresh);
  other.Activate();
  other.pages.UserSelectTab(2);
  fresh.NextFile(dir / "one.rbn");
  other.loadLayoutButton.UserClick();
  EXPECT_TRUE(fresh.Messages().empty());
  // The file has the switch off and the form takes that from it. English then holds 260
  // characters, and the Russian table carries the English texts.
  EXPECT_TRUE(other.languageSwitchOffBox.Checked());
  EXPECT_EQ(other.State().englishSpace, 260);
  EXPECT_EQ(other.State().russianTable[Bank::Working][5].capsOnText,
            layout.englishTable[Bank::Working][5].capsOnText);
  // Without a build the firmware commands stay disabled; picking a build enables them.
  EXPECT_FALSE(other.patchFirmwareButton.Enabled());
  EXPECT_FALSE(other.makePatchButton.Enabled());
  other.buildList.UserPick(0);
  EXPECT_TRUE(other.patchFirmwareButton.Enabled());
  EXPECT_TRUE(other.makePatchButton.Enabled());
}

TEST_F(FileCommands, PatchBinWritesTheBlockInPlaceAtTheBuildsOffset) {
  const std::string before = ReadAll(firmwarePath);
  EditKey2();
  dialogs.NextFile(firmwarePath);
  form.patchFirmwareButton.UserClick();
  std::string expected = before;
  // The expected file is the old one with only the block replaced, at the offset of build 4's
  // block, as built for a firmware image.
  expected.replace(FileOffsetOf(0x013EFF6C), BlockSize, Image(true));
  // Guards against a pass caused by an edit that changed nothing.
  EXPECT_TRUE(expected != before);
  EXPECT_TRUE(ReadAll(firmwarePath) == expected);
  EXPECT_EQ(dialogs.Messages().back(), "Прошивка пропатчена...");
  EXPECT_EQ(win1251::ToUtf8(dialogs.asked.at(0).filter), "Файл-прошивки С1х0 (*.bin)|*.bin");
}

TEST_F(FileCommands, PatchBinLooksForTheFileWithTheBinExtension) {
  test::WriteAll(dir / "fw.txt", "");
  EditKey2();
  // Each attempt shows the warning before its dialog. The command patches the file of that name
  // with the .bin extension: for fw.txt that is fw.bin, which does not exist, and for firmware.txt
  // it is firmware.bin.
  dialogs.NextFile(dir / "absent.bin");    // no such file: warning and dialog again
  dialogs.NextFile(dir / "fw.txt");        // exists, but fw.bin does not
  dialogs.NextFile(dir / "firmware.txt");  // firmware.txt does not exist
  std::filesystem::copy_file(firmwarePath, dir / "firmware.txt");
  form.patchFirmwareButton.UserClick();
  const std::string warning =
      "Внимание!\rВыбранный файл будет пропатчен\rВыбор пустого или неверного файла приведет к "
      "ошибке";
  EXPECT_EQ(
      dialogs.Messages(),
      (std::vector<std::string>{
          warning, "Файл 'absent.bin' не найден. Выберите существующий файл прошивки...", warning,
          "Указанный файл не существует, выберите файл...", warning, "Прошивка пропатчена..."}));
  // firmware.bin takes the block, while firmware.txt, a copy of the same firmware, keeps its old
  // bytes there.
  EXPECT_EQ(ReadAll(dir / "firmware.bin").substr(FileOffsetOf(0x013EFF6C), BlockSize), Image(true));
  EXPECT_TRUE(ReadAll(dir / "firmware.txt").substr(FileOffsetOf(0x013EFF6C), BlockSize) !=
              Image(true));
}

TEST_F(FileCommands, PatchBinRefusesAShortFileAndAsksBeforePatchingAnUnlikeBlock) {
  const auto shortFile = dir / "short.bin";
  // The file ends 499 bytes past the block's offset, one short of 500, so the block cannot be
  // written whole.
  test::WriteAll(shortFile, std::string(FileOffsetOf(0x013EFF6C) + 499, 'x'));
  dialogs.NextFile(shortFile);
  form.patchFirmwareButton.UserClick();
  EXPECT_EQ(dialogs.Messages().back(),
            "Файл короче, чем нужно для выбранной прошивки. Файл не изменен...");
  EXPECT_EQ(ReadAll(shortFile), std::string(FileOffsetOf(0x013EFF6C) + 499, 'x'));

  const auto noise = dir / "noise.bin";
  // A firmware-sized file of noise has no key table at the offset, so the command asks before
  // writing.
  const std::string noiseBytes = test::Noise(test::FirmwareSize, 99);
  test::WriteAll(noise, noiseBytes);
  dialogs.Clear();
  dialogs.Clear();
  dialogs.NextFile(noise);
  dialogs.NextConfirm(false);
  form.patchFirmwareButton.UserClick();
  // The warning comes first and the question second; the question's text starts with the table and
  // key where the check failed.
  ASSERT_EQ(dialogs.Messages().size(), 2U);
  EXPECT_EQ(dialogs.Messages()[1].rfind(
                "В выбранном файле по адресу выбранной прошивки нет таблицы клавиш (первая "
                "таблица, клавиша 0: ",
                0),
            0U);
  EXPECT_TRUE(ReadAll(noise) == noiseBytes);  // No writes nothing

  // Yes to the same question writes the block over the noise.
  dialogs.NextFile(noise);
  dialogs.NextConfirm(true);
  form.patchFirmwareButton.UserClick();
  EXPECT_EQ(ReadAll(noise).substr(FileOffsetOf(0x013EFF6C), BlockSize), Image(true));
}

TEST_F(FileCommands, MakePatchWritesThePatchAndItsInstructions) {
  dialogs.NextFile(dir / "patch.txt");
  form.makePatchButton.UserClick();
  // The .txt given becomes .bin, and the instructions go to a file named from the patch's stem
  // with .ReadMe!.txt.
  EXPECT_EQ(ReadAll(dir / "patch.bin"), Image(true));
  EXPECT_EQ(ReadAll(dir / "patch.ReadMe!.txt"),
            files::InstructionText(ProfileAt(4), dir / "patch.bin"));
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Патч для прошивки C100XEDj1 сохранен в файле 'patch.bin'"});
  EXPECT_EQ(win1251::ToUtf8(dialogs.asked.at(0).filter), "Патч-файл С1х0 (*.bin)|*.bin");

  // Replacing: No keeps the name; the instructions are replaced without a question.
  test::WriteAll(dir / "patch.ReadMe!.txt", "old");
  dialogs.Clear();
  dialogs.NextFile(dir / "patch");
  // No keeps the name and replaces the existing patch.bin; only the patch file brings the
  // question.
  dialogs.NextConfirm(false);
  form.makePatchButton.UserClick();
  EXPECT_EQ(ReadAll(dir / "patch.bin").size(), BlockSize);
  EXPECT_NE(ReadAll(dir / "patch.ReadMe!.txt"), "old");
}

TEST_F(FileCommands, MakePatchNamesTheBuildOfTheBlockAddressAfterTypingIntoTheList) {
  // "C100" names no build in full, so build 4 stays chosen, and the instructions name that build
  // and its block offset.
  form.buildList.UserType("C100");
  dialogs.NextFile(dir / "p.bin");
  form.makePatchButton.UserClick();
  const std::string instructions = ReadAll(dir / "p.ReadMe!.txt");
  EXPECT_NE(instructions.find("C100XEDj1"), std::string::npos);
  EXPECT_NE(instructions.find("Offset=0x13EFF6C\r\n"), std::string::npos);
  EXPECT_EQ(dialogs.Messages().back(), "Патч для прошивки C100XEDj1 сохранен в файле 'p.bin'");
}

TEST_F(FileCommands, APatchFileWhoseInstructionsCannotBeWrittenIsNotWrittenEither) {
  // A folder with the instructions' name stops the command before the patch is written, so neither
  // file of the pair exists.
  std::filesystem::create_directory(dir / "p.ReadMe!.txt");
  dialogs.NextFile(dir / "p.bin");
  dialogs.NextFile(std::nullopt);  // asked again after the refusal: cancelled
  form.makePatchButton.UserClick();
  EXPECT_FALSE(std::filesystem::exists(dir / "p.bin"));  // the pair is one unit
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"'p.ReadMe!.txt' — папка. Выберите обычный файл..."});
  // The refusal names the instructions as the file at fault and a file that is not regular as the
  // problem.
  const auto& refused = std::get<form::message::FileRefused>(dialogs.shown.back());
  EXPECT_EQ(refused.role, form::FileRole::Instructions);
  EXPECT_EQ(refused.problem, form::message::FileProblem::NotRegular);
}

TEST_F(FileCommands, APatchFileNameTheInstructionsCannotHoldIsRefusedBeforeWriting) {
  // The instructions hold the patch file's name, so a name with a line break is refused before
  // anything is written.
  dialogs.NextFile(dir / "line\nbreak.bin");
  dialogs.NextFile(std::nullopt);
  form.makePatchButton.UserClick();
  EXPECT_FALSE(std::filesystem::exists(dir / "line\nbreak.bin"));
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Имя файла 'line\nbreak.bin' нельзя точно записать в "
                                     "инструкцию. Выберите другое имя..."});
}

TEST_F(FileCommands, AFullDiskOrAFolderInTheWayIsReportedAndTheOldFilesStay) {
  // A small file system that can be filled makes writes fail for lack of space; where none can be
  // mounted, the test is skipped rather than failed.
  test::SmallFileSystem fs;
  if (!fs.Mounted()) {
    GTEST_SKIP() << "cannot mount a small file system here: " << fs.WhyNot();
  }
  const std::string oldPatch(BlockSize, 'p');
  test::WriteAll(fs / "patch.bin", oldPatch);
  std::filesystem::create_directory(fs / "keys.rbn");
  // Filled after the old files exist, so nothing new can be written, while patch.bin and the
  // keys.rbn folder stay.
  fs.Fill();
  dialogs.NextFile(fs / "patch.bin");
  dialogs.NextConfirm(false);  // replace it
  dialogs.NextFile(std::nullopt);
  // The failed patch write is reported with the system's reason, and the dialog returns, cancelled
  // here.
  form.makePatchButton.UserClick();
  // "keys" becomes keys.rbn, a folder. The replace question comes first, then the refusal.
  dialogs.NextFile(fs / "keys");
  dialogs.NextConfirm(false);
  dialogs.NextFile(std::nullopt);
  form.saveLayoutButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Файл с таким именем уже имеется, выбрать другое имя?",
                                      "Не удалось сохранить файл...\r(No space left on device)",
                                      "Файл с таким именем уже имеется, выбрать другое имя?",
                                      "'keys.rbn' — папка. Выберите обычный файл..."}));
  // The old patch stays whole and no instructions appear, so the failed write left no partial file
  // behind.
  EXPECT_EQ(ReadAll(fs / "patch.bin"), oldPatch);
  EXPECT_FALSE(std::filesystem::exists(fs / "patch.ReadMe!.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(fs / "keys.rbn"));
}

TEST_F(FileCommands, ALayoutThatDoesNotFitIsNeverWritten) {
  EditKey2("abcdef", "ABCDEF");  // one character more than the Russian area holds
  // A layout that does not fit disables the write commands.
  EXPECT_FALSE(form.patchFirmwareButton.Enabled());
  PickBuild(4);  // choosing a build enables the write commands again
  ASSERT_TRUE(form.makePatchButton.Enabled());
  // The command checks the fit before any dialog, so no file dialog is opened.
  form.makePatchButton.UserClick();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Раскладка не помещается в блок клавиш. Запись отменена..."});
  EXPECT_TRUE(dialogs.asked.empty());
}

}  // namespace
}  // namespace tessara
