/*
 * Tests that the main window opens files handed to it by a drop, by the command line or from its
 * recent-files menu, and that it remembers the folder they came from. The fixture writes a
 * firmware, a block-file layout and a JSON layout into the test folder, wraps paths as local-file
 * URLs in mime data, and sends drag-enter and drop events straight to the window. The recent list
 * is read back by firing the menu's aboutToShow so that it refills, then keeping each action that
 * carries a path. Restarted windows in these tests read the same recent list and start folder, so
 * both outlive a single window.
 */
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <memory>

#include "WindowFixture.hpp"
#include "files/AtomicFile.hpp"
#include "files/LayoutJson.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"

namespace tessara {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Files dropped on the window, named on the command line and offered again as recent files.
class HandedFiles : public test::WindowTest {
 protected:
  HandedFiles() {
    // Each test starts with no recent files, whatever the tests before it opened.
    window.Menu().clearRecent->trigger();
  }
  // Writes a firmware image built by the test helpers around the full layout; the name may include
  // a subfolder, which must already exist, as the folder test creates "flash" before asking for
  // "flash/firmware.bin".
  std::filesystem::path FirmwareFile(const std::string& name = "firmware.bin") {
    const auto path = dir / name;
    test::WriteAll(path, test::FirmwareWith(test::FirmwareBlock(test::FullLayout(), 2), 2));
    return path;
  }
  std::filesystem::path LayoutFile(const std::string& name = "keys.rbn") {
    LayoutState layout = test::LayoutWith(false, true, true, false);
    // The image must fit before its buffer is written; these checks are non-fatal, so a failure is
    // reported and the path is still returned.
    EXPECT_TRUE(BuildLayoutFileImage(layout).Fits());
    const auto path = dir / name;
    EXPECT_EQ(files::WriteBlockFile(path, layout.imageBuffer).outcome, files::WriteOutcome::Ok);
    return path;
  }
  std::filesystem::path JsonFile(const std::string& name = "keys.json") {
    const LayoutState layout = test::LayoutWith(true, false, true, false);
    const auto path = dir / name;
    // Writes a layout whose flags differ from LayoutFile's, so the first test can tell from the
    // options the window shows afterwards which file was read last.
    test::WriteAll(path, files::LayoutJson(layout, CountCapacity(layout, Bank::Working, false)));
    return path;
  }
  static std::unique_ptr<QMimeData> Urls(const Paths& files) {
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& file : files) {
      // Only file URLs are built here; the test of refused drops builds a remote URL and plain
      // text by hand.
      urls.push_back(QUrl::fromLocalFile(qt::FromPath(file)));
    }
    mime->setUrls(urls);
    return mime;
  }
  // Drags `mime` onto the middle of the window; true when the window takes it.
  bool DragOver(const QMimeData* mime) {
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so isAccepted on the next line already holds the window's
    // answer.
    QApplication::sendEvent(&window, &enter);
    return enter.isAccepted();
  }
  // Drops `mime` there and waits until the window has dealt with it.
  void Drop(const QMimeData* mime) {
    QDropEvent drop(QPointF(window.rect().center()), Qt::CopyAction, mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // Runs posted events so that any work the drop queued has finished before the test checks the
    // form.
    QCoreApplication::processEvents();
  }
  Paths RecentMenu() {
    // Emitting aboutToShow directly makes the menu rebuild its entries without being shown;
    // actions with no data, such as separators, are skipped below.
    window.Menu().recent->aboutToShow();
    Paths files;
    for (QAction* action : window.Menu().recent->actions()) {
      if (action->data().isValid()) {
        files.push_back(qt::ToPath(action->data().toString()));
      }
    }
    return files;
  }
};

TEST_F(HandedFiles, AFirmwareALayoutOrAJsonLayoutDroppedOnTheWindowIsOpened) {
  // A build is chosen first because a firmware dropped without one is refused, as the third test
  // shows.
  PickBuild(2);
  const auto firmware = FirmwareFile();
  // All three files are dropped on the same window, each replacing the working source; the JSON
  // file comes last, so the checks after the loop see its options and texts.
  for (const auto& file : {firmware, LayoutFile(), JsonFile()}) {
    SCOPED_TRACE(file.filename().string());
    const auto mime = Urls({file});
    ASSERT_TRUE(DragOver(mime.get()));
    Drop(mime.get());
    EXPECT_EQ(form().WorkingSource(), file);
    EXPECT_EQ(form().pages.TabIndex(), form::MainForm::EditorPage);
  }
  EXPECT_TRUE(window.Dialogs().Messages().empty());
  EXPECT_TRUE(window.Dialogs().FileDialogs().empty());  // no dialog asks for the file
  EXPECT_FALSE(form().capsLockEnglishBox.Checked());    // the JSON layout's options
  EXPECT_EQ(Widget<QLabel>(*form().keyPanels[2].capsOnBox)->text(), QString::fromUtf8("АБВГ2"));
}

// Two layouts at once, a file of an unknown kind, a remote URL and plain text are each refused at
// drag-enter, and dropping them anyway opens nothing and shows no message.
TEST_F(HandedFiles, OnlyOneFileOfAKnownKindIsTaken) {
  test::WriteAll(dir / "notes.txt", "x");
  const auto several = Urls({LayoutFile("a.rbn"), LayoutFile("b.rbn")});
  const auto other = Urls({dir / "notes.txt"});
  auto remote = std::make_unique<QMimeData>();
  remote->setUrls({QUrl(QStringLiteral("https://example.org/keys.rbn"))});
  auto text = std::make_unique<QMimeData>();
  text->setText(QStringLiteral("keys.rbn"));
  for (const QMimeData* mime : {several.get(), other.get(), remote.get(), text.get()}) {
    EXPECT_FALSE(DragOver(mime)) << mime->formats().join(QLatin1Char(' ')).toStdString();
    // Dropped although refused, so the drop handler must also ignore what drag-enter turned down.
    Drop(mime);
  }
  EXPECT_TRUE(form().WorkingSource().empty());
  EXPECT_TRUE(window.Dialogs().Messages().empty());
}

// The drop itself is accepted; only the read is refused, with a single warning that names the
// file.
TEST_F(HandedFiles, AFirmwareWithoutAChosenBuildIsNotReadAndTheWindowSaysWhy) {
  const auto mime = Urls({FirmwareFile()});
  ASSERT_TRUE(DragOver(mime.get()));
  Drop(mime.get());
  ASSERT_EQ(window.Dialogs().Messages().size(), 1U);
  EXPECT_EQ(window.Dialogs().Messages()[0].kind, form::BoxKind::Warning);
  EXPECT_EQ(window.Dialogs().Messages()[0].text,
            QString::fromUtf8("Не выбран тип прошивки, файл 'firmware.bin' не считан. Выберите "
                              "тип прошивки и откройте файл снова..."));
  EXPECT_FALSE(form().State().firmwareRead);
}

TEST_F(HandedFiles, AFileNamedOnTheCommandLineOpensAsADroppedOne) {
  window.OpenLater(LayoutFile());
  EXPECT_TRUE(form().WorkingSource().empty());  // once the start-up is over
  QCoreApplication::processEvents();
  EXPECT_EQ(form().WorkingSource(), dir / "keys.rbn");

  // Runs the built program with two file arguments; it must exit with code 2, and its standard
  // error must end with the complaint naming both files followed by the usage line.
  QProcess program;
  program.start(QStringLiteral(TESSARA_PROGRAM),
                {QStringLiteral("a.rbn"), QStringLiteral("b.rbn")});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 2);
  EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                  .endsWith(QStringLiteral("tessara: one FILE at a time: 'a.rbn' and 'b.rbn'\n"
                                           "Usage: tessara [FILE | --help | --version]\n")));
}

// Files are opened firmware, layout, JSON, and the menu lists them newest first; once the layout
// is deleted, a new window drops it from the list it reads back.
TEST_F(HandedFiles, TheRecentFilesSurviveARestartWithoutTheFilesNoLongerThere) {
  PickBuild(2);
  const Paths opened = {FirmwareFile(), LayoutFile(), JsonFile()};
  for (const auto& file : opened) {
    window.OpenLater(file);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(RecentMenu(), (Paths{opened[2], opened[1], opened[0]}));
  std::filesystem::remove(opened[1]);

  qt::MainWindow restarted;
  restarted.Dialogs().SetUnattended(true);
  EXPECT_EQ(restarted.RecentFiles().Files(), (Paths{opened[2], opened[0]}));
  restarted.Menu().recent->aboutToShow();
  QAction* newest = restarted.Menu().recent->actions().front();
  // Each entry is numbered with a mnemonic, "&1" for the newest, followed by two spaces and the
  // path.
  EXPECT_EQ(newest->text(), QStringLiteral("&1  ") + qt::FromPath(opened[2]));
  newest->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(restarted.Form().WorkingSource(), opened[2]);

  restarted.Menu().clearRecent->trigger();
  EXPECT_FALSE(restarted.Menu().recent->isEnabled());
  // A window made after the clear starts with an empty list, so clearing reaches the stored list
  // and not just this menu.
  EXPECT_TRUE(qt::MainWindow().RecentFiles().Files().empty());
}

TEST_F(HandedFiles, FileDialogsOpenInTheFolderUsedLast) {
  std::filesystem::create_directory(dir / "flash");
  PickBuild(2);
  window.Dialogs().SetNextFileName(FirmwareFile("flash/firmware.bin"));
  QTest::mouseClick(Widget(form().readFirmwareButton), Qt::LeftButton);
  ASSERT_TRUE(form().State().firmwareRead);

  qt::MainWindow restarted;
  EXPECT_EQ(restarted.Dialogs().StartFolder(), qt::FromPath(dir / "flash"));
  const auto dialog = qt::MakeFileDialog(restarted.Form().openLayoutDialog, nullptr,
                                         restarted.Dialogs().StartFolder());
  // Canonical paths are compared so that equivalent spellings of the same folder, such as through
  // a symbolic link, count as equal.
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
            QDir(qt::FromPath(dir / "flash")).canonicalPath());

  // A dropped file's folder is the one used last too.
  window.OpenLater(JsonFile());
  // The other window's open changes what restarted reports, so the start folder is shared between
  // windows rather than kept by each one.
  QCoreApplication::processEvents();
  EXPECT_EQ(restarted.Dialogs().StartFolder(), qt::FromPath(dir.path()));
}

}  // namespace
}  // namespace tessara
