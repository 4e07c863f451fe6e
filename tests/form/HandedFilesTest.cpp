/*
 * Checks files handed to the main form through UserOpenFile, where the extension, in any letter
 * case, picks a firmware read, a layout file load or a JSON import. The test class records each
 * file the form reports as opened through onFileOpened. Its helpers write a firmware, a layout
 * file or a JSON layout into the test folder. Refusals are checked both as window messages and as
 * the English line that CliLine makes of them.
 */
#include <gtest/gtest.h>

#include "app/form/FileKinds.hpp"
#include "app/form/MessageCatalogue.hpp"
#include "files/AtomicFile.hpp"
#include "files/LayoutJson.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"
#include "support/FormFixture.hpp"

namespace tessara {
namespace {

using form::FileKind;

// One file name and the kind KindOfFile must give for it.
struct KindCase {
  const char* name;
  FileKind kind;
};

TEST(FileKinds, TheExtensionInAnyLetterCaseTellsTheKind) {
  // Only the final extension of the last component counts: "bin" without a dot, a .bin folder and
  // a .bak after .rbn are all other files.
  const KindCase cases[] = {
      {"/fw/C100XEDJ1.bin", FileKind::Firmware},
      {"FLASH.BIN", FileKind::Firmware},
      {"keys.rbn", FileKind::Layout},
      {"keys.RbN", FileKind::Layout},
      {"layout.json", FileKind::JsonLayout},
      {"LAYOUT.JSON", FileKind::JsonLayout},
      {"notes.txt", FileKind::Other},
      {"bin", FileKind::Other},
      {"folder.bin/readme", FileKind::Other},
      {"keys.rbn.bak", FileKind::Other},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(form::KindOfFile(c.name), c.kind) << c.name;
  }
}

// Files handed over to the window: dropped, named on the command line, or recent.
class HandedFiles : public test::FormTest {
 protected:
  HandedFiles() {
    // Records each file the form reports as opened, so a test can tell which handed files counted.
    form.onFileOpened = [this](const std::filesystem::path& file) { opened.push_back(file); };
  }
  std::filesystem::path Firmware(const LayoutState& layout, int build) {
    const auto path = dir / "firmware.bin";
    test::WriteAll(path, test::FirmwareWith(test::FirmwareBlock(layout, build), build));
    return path;
  }
  std::filesystem::path LayoutFile(LayoutState layout) {
    // The image is built first; WriteBlockFile then writes the buffer as the layout file.
    EXPECT_TRUE(BuildLayoutFileImage(layout).Fits());
    const auto path = dir / "keys.rbn";
    EXPECT_EQ(files::WriteBlockFile(path, layout.imageBuffer).outcome, files::WriteOutcome::Ok);
    return path;
  }
  std::filesystem::path JsonFile(const LayoutState& layout) {
    const auto path = dir / "keys.json";
    // The JSON is written with the capacity counted for the working bank.
    test::WriteAll(path, files::LayoutJson(layout, CountCapacity(layout, Bank::Working, false)));
    return path;
  }

  std::vector<std::filesystem::path> opened;
};

TEST_F(HandedFiles, AFirmwareFileIsReadWithTheChosenBuildAsTheReadButtonReadsIt) {
  PickBuild(3);
  const auto path = Firmware(test::FullLayout(), 3);
  form.UserOpenFile(path);

  // A second form reads the same file with the read button and the same build picked, giving the
  // expected result.
  test::ScriptedDialogs buttonDialogs;
  form::MainForm byButton(buttonDialogs);
  byButton.Activate();
  byButton.buildList.UserPick(3);
  buttonDialogs.NextFile(path);
  byButton.readFirmwareButton.UserClick();

  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(state().englishTable, byButton.State().englishTable);
  EXPECT_EQ(state().russianTable, byButton.State().russianTable);
  for (std::size_t i = 0; i < form.Controls().size(); ++i) {
    // Both forms list their controls in the same order, so each pair is compared by index and
    // named on failure.
    EXPECT_EQ(form.Controls()[i]->Values(), byButton.Controls()[i]->Values())
        << form.Controls()[i]->Name();
  }
  EXPECT_EQ(form.WorkingSource(), path);
  // The read dialog starts on the handed file next time.
  EXPECT_EQ(form.openFirmwareDialog.fileName, path);  // the read dialog starts there next
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{path});
}

TEST_F(HandedFiles, AFirmwareFileWithoutAChosenBuildIsRefusedInWords) {
  const auto path = Firmware(test::FullLayout(), 0);
  form.UserOpenFile(path);
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Не выбран тип прошивки, файл 'firmware.bin' не считан. "
                                     "Выберите тип прошивки и откройте файл снова..."});
  // Shown as a warning; nothing from the file reaches the form or the opened list.
  EXPECT_EQ(dialogs.log.at(0).kind, test::ScriptedDialogs::Kind::Warning);
  EXPECT_FALSE(state().firmwareRead);
  EXPECT_TRUE(form.WorkingSource().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(
      form::CliLine(dialogs.shown.at(0)),
      "cannot read firmware file '" + form::DisplayPath(path) + "': no firmware build is chosen");
}

TEST_F(HandedFiles, ALayoutFileOrAJsonLayoutOnTheConstructorPageIsShownOnTheEditorPage) {
  const LayoutState layout = test::LayoutWith(true, false, true, false);
  for (const auto& path : {LayoutFile(layout), JsonFile(layout)}) {
    // SCOPED_TRACE adds the file's name to any failure inside the loop.
    SCOPED_TRACE(path.filename().string());
    // Each file is opened with the constructor page shown, and the form must switch to the editor
    // page with the working bank.
    SelectTab(form::MainForm::ConstructorPage);
    form.UserOpenFile(path);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(form.pages.TabIndex(), form::MainForm::EditorPage);
    EXPECT_TRUE(form.editorPage.Visible());
    EXPECT_EQ(state().bankShown, Bank::Working);
    EXPECT_FALSE(form.capsLockEnglishBox.Checked());
    EXPECT_EQ(Caption(*form.keyPanels[5].capsOnBox),
              win1251::ToUtf8(layout.russianTable[Bank::Working][5].capsOnText));
    EXPECT_EQ(form.WorkingSource(), path);
    // A freshly opened file counts as saved, yet its load can be undone.
    EXPECT_FALSE(form.HasUnsavedChanges());
    EXPECT_TRUE(form.CanUndo());
  }
  EXPECT_EQ(opened, (std::vector<std::filesystem::path>{dir / "keys.rbn", dir / "keys.json"}));
  // Each open remembers its file in the dialog for its own kind.
  EXPECT_EQ(form.openLayoutDialog.fileName, dir / "keys.rbn");
  EXPECT_EQ(form.importJsonDialog.fileName, dir / "keys.json");
}

TEST_F(HandedFiles, ALayoutFileOnTheFilesPageKeepsThePage) {
  SelectTab(form::MainForm::FilesPage);
  form.UserOpenFile(LayoutFile(test::FullLayout()));
  EXPECT_EQ(form.pages.TabIndex(), form::MainForm::FilesPage);
  EXPECT_TRUE(form.saveLayoutButton.Enabled());
}

TEST_F(HandedFiles, FilesThatCannotBeOpenedAreReportedAndOpenNothing) {
  test::WriteAll(dir / "notes.txt", "hello");
  test::WriteAll(dir / "short.rbn", std::string(10, 'x'));
  form.UserOpenFile(dir / "notes.txt");
  form.UserOpenFile(dir / "short.rbn");
  form.UserOpenFile(dir / "gone.json");
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{
                "Файл 'notes.txt' не открыт: открываются файлы прошивки (.bin), раскладки (.rbn) "
                "и JSON (.json)...",
                "Файл короче 500 байт, это не файл раскладки. Раскладка не изменена...",
                "Не удалось открыть файл JSON 'gone.json'. Раскладка не изменена...\r(No such "
                "file or directory)"}));
  // Handed files are refused without a dialog asking for another file.
  EXPECT_TRUE(dialogs.asked.empty());  // no dialog asks again for a file handed over
  EXPECT_TRUE(opened.empty());
  // Nothing was loaded, so there is nothing to undo.
  EXPECT_FALSE(form.CanUndo());
  EXPECT_EQ(form::CliLine(dialogs.shown.at(0)),
            "cannot open '" + form::DisplayPath(dir / "notes.txt") +
                "': not a firmware file (.bin), a layout file (.rbn) or a JSON layout (.json)");
}

}  // namespace
}  // namespace tessara
