/*
 * Tests the Qt side of the form's dialogs. QtFilters turns the form's "description|pattern" filter
 * strings into Qt name filters, and MakeFileDialog sets up a QFileDialog from a form::FileDialog
 * description. QtDialogs, given queued file names and answers, returns them in order and records
 * each message and file dialog without showing anything.
 */
#include <gtest/gtest.h>

#include <QFileDialog>

#include "QtPrinters.hpp"
#include "app/qt/QtDialogs.hpp"
#include "app/qt/Text.hpp"
#include "support/TempDir.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using test::W;

struct FilterCase {
  const char* filter;  // UTF-8, as the form gives it
  QStringList expected;
};

TEST(QtFilters, TranslateTheFormsPairsIntoQtFilters) {
  // A description without its pattern gets " (pattern)" appended; a ",*.rbn" tail is replaced that
  // way, ";" between patterns becomes a space, and an empty filter gives no filters.
  const FilterCase cases[] = {
      {"Файл прошивки (*.bin)|*.bin", {QString::fromUtf8("Файл прошивки (*.bin)")}},
      {"Rebind клавиш С1х0,*.rbn|*.rbn", {QString::fromUtf8("Rebind клавиш С1х0 (*.rbn)")}},
      {"Патч-файл С1х0 (*.bin)|*.bin", {QString::fromUtf8("Патч-файл С1х0 (*.bin)")}},
      {"Layouts|*.rbn|Everything|*.*", {"Layouts (*.rbn)", "Everything (*.*)"}},
      {"Images|*.bin;*.rom", {"Images (*.bin *.rom)"}},
      {"", {}},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(qt::QtFilters(W(c.filter)), c.expected) << c.filter;
  }
}

struct DialogCase {
  const char* what;
  bool save;
  const char* title;
  const char* filter;
  int filterIndex;
};

TEST(MakeFileDialog, SetsUpTheDialogAsTheFormDescribesIt) {
  test::TempDir dir;
  const auto last = dir / "old.rbn";
  test::WriteAll(last, "x");
  const DialogCase cases[] = {
      {"open firmware", false, "Открыть файл", "Файл прошивки (*.bin)|*.bin", 1},
      {"save layout", true, "", "Rebind клавиш С1х0,*.rbn|*.rbn", 1},
      {"second filter", true, "", "Layouts|*.rbn|Everything|*.*", 2},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    form::FileDialog spec{"Dialog", c.save, W(c.title), W(c.filter), c.filterIndex, last};
    const auto dialog = qt::MakeFileDialog(spec, nullptr);
    const QStringList filters = qt::QtFilters(spec.filter);
    EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save dialogs set DontConfirmOverwrite; an existing file is asked about through the form's
    // own FileExists message instead.
    EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), c.save);
    EXPECT_EQ(dialog->nameFilters(), filters);
    EXPECT_EQ(dialog->selectedNameFilter(), filters[c.filterIndex - 1]);
    // An empty title leaves the dialog's default title, so only given titles are compared.
    if (*c.title != '\0') {
      EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(qt::FromPath(dir.path())).canonicalPath());
  }
}

TEST(QtDialogs, QueuedAnswersAreTakenInOrderWithoutShowingAnything) {
  qt::QtDialogs dialogs(nullptr);
  dialogs.SetNextFileName(std::filesystem::path("/tmp/a.bin"));
  // An empty queued name reads back as no file chosen, as a cancelled dialog would.
  dialogs.SetNextFileName(std::nullopt);
  dialogs.SetNextAnswer(form::Answer::Yes);
  dialogs.SetNextAnswer(form::Answer::No);
  dialogs.SetNextAnswer(form::Answer::Ok);

  const form::FileDialog open{"OpenFile", false, "", "", 1, {}};
  EXPECT_EQ(dialogs.ChooseFile(open), std::filesystem::path("/tmp/a.bin"));
  EXPECT_EQ(dialogs.ChooseFile(open), std::nullopt);
  EXPECT_EQ(
      dialogs.Show(form::message::FileExists{"/tmp/a.rbn", form::FileRole::Layout, 500, true}),
      form::Answer::Yes);
  EXPECT_EQ(
      dialogs.Show(form::message::FileExists{"/tmp/b.rbn", form::FileRole::Layout, 500, true}),
      form::Answer::No);
  EXPECT_EQ(dialogs.Show(form::message::PatchNotice{}), form::Answer::Ok);
  // Each Show records its message, with the box kind and the text that would have appeared.
  ASSERT_EQ(dialogs.Messages().size(), 3U);
  EXPECT_EQ(dialogs.Messages()[0].kind, form::BoxKind::QuestionOrCancel);
  EXPECT_EQ(dialogs.Messages()[0].text,
            QString::fromUtf8("Файл с таким именем уже имеется, выбрать другое имя?"));
  EXPECT_EQ(dialogs.Messages()[2].kind, form::BoxKind::Notice);
  EXPECT_EQ(dialogs.Messages()[2].text,
            QString::fromUtf8("Внимание!\nВыбранный файл будет пропатчен\nВыбор пустого или "
                              "неверного файла приведет к ошибке"));
  // Both ChooseFile calls are recorded, including the one that returned nothing.
  EXPECT_EQ(dialogs.FileDialogs().size(), 2U);
}

}  // namespace
}  // namespace tessara
