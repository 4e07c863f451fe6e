/*
 * Tests the menu bar: each File entry is enabled exactly when the form button whose command it
 * runs is, across six window states; entries run their commands from any page; the standard
 * shortcuts reach the commands; undo and redo follow the form; quitting asks about unsaved
 * changes; and the menus have the expected titles. Menu makes the fixture's helpers public so that
 * the lambdas of each State, which receive a Menu& from outside the class, can drive the window.
 * MenuStates runs the same checks once per State after its reach function has brought the window
 * there, with its what text labelling failures.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

#include "WindowFixture.hpp"
#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"

namespace tessara {
namespace {

class Menu : public test::WindowTest {
 public:
  using WindowTest::form;
  using WindowTest::PickBuild;
  using WindowTest::ReadFirmware;
  using WindowTest::Type;
  using WindowTest::Widget;
  using WindowTest::window;

  // Clicks the centre of the tab's rectangle, so the page changes as after a user's click.
  void ClickTab(int index) {
    QTabBar* bar = Widget<QTabWidget>(form().pages)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }

 protected:
  const qt::MainWindow::MenuEntries& entries() { return window.Menu(); }
  // Each command entry of the File menu with the button whose command it runs.
  std::vector<std::pair<QAction*, const form::Button*>> Commands() {
    // The pairs tie each File menu entry to the button whose enabled state and command it mirrors.
    return {{entries().readFirmware, &form().readFirmwareButton},
            {entries().loadLayout, &form().loadLayoutButton},
            {entries().saveLayout, &form().saveLayoutButton},
            {entries().patchFirmware, &form().patchFirmwareButton},
            {entries().makePatch, &form().makePatchButton}};
  }
};

// A named window state for the parameterized test: reach drives the fixture there and what labels
// failure messages.
struct State {
  const char* what;
  std::function<void(Menu&)> reach;
};

class MenuStates : public Menu, public testing::WithParamInterface<State> {};

TEST_P(MenuStates, EntriesAreEnabledExactlyWhenTheirButtonsAre) {
  GetParam().reach(*this);
  for (const auto& [action, button] : Commands()) {
    EXPECT_EQ(action->isEnabled(), Widget(*button)->isEnabled())
        << GetParam().what << ": " << button->Name();
    if (!action->isEnabled()) {
      EXPECT_FALSE(action->toolTip().isEmpty()) << button->Name();  // says why
    }
  }
  // Undo, redo and JSON export follow the form's own queries rather than a button.
  EXPECT_EQ(entries().undo->isEnabled(), form().CanUndo()) << GetParam().what;
  EXPECT_EQ(entries().redo->isEnabled(), form().CanRedo()) << GetParam().what;
  EXPECT_EQ(entries().exportJson->isEnabled(), form().CanExportJson()) << GetParam().what;
  // Import and quit stay enabled in all six states.
  EXPECT_TRUE(entries().importJson->isEnabled());
  EXPECT_TRUE(entries().quit->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Window, MenuStates,
    testing::Values(State{"fresh", [](Menu&) {}},  //
                    State{"build chosen", [](Menu& m) { m.PickBuild(3); }},
                    State{"firmware read", [](Menu& m) { m.ReadFirmware(test::FullLayout(), 3); }},
                    State{"read, then undone",
                          [](Menu& m) {
                            m.ReadFirmware(test::FullLayout(), 3);
                            QTest::keyClick(&m.window, Qt::Key_Z, Qt::ControlModifier);
                          }},
                    State{"over-full layout on the files page",
                          [](Menu& m) {
                            // Build 0 is read and key 5 is given 40 characters in each case,
                            // making the layout over-full before the files page, tab 2, is shown.
                            m.ReadFirmware(test::FullLayout(), 0);
                            m.form().keySpinner.UserPick(5);
                            m.form().capsOnEdit.UserType(std::string(40, 'X'));
                            m.form().capsOffEdit.UserType(std::string(40, 'x'));
                            m.form().editorApplyButton.UserClick();
                            m.ClickTab(2);
                          }},
                    State{"constructor page with a composition",
                          [](Menu& m) {
                            m.ReadFirmware(test::FullLayout(), 1);
                            m.ClickTab(0);
                            // Down on the focused caps-on begin picker changes its choice, which
                            // gives the constructor page a composition.
                            auto* upBg = m.Widget<QComboBox>(m.form().capsOnBeginPicker);
                            upBg->setFocus();
                            QTest::keyClick(upBg, Qt::Key_Down);
                          }}),
    [](const testing::TestParamInfo<State>& param) {
      // Test names may hold only letters, digits and underscores, so the state's index is used
      // instead of its text.
      return "state" + std::to_string(param.index);
    });

TEST_F(Menu, AnEntryRunsItsButtonsCommandWhicheverPageIsShown) {
  ReadFirmware(test::FullLayout(), 2);
  // After a read the editor page is shown, so the save entry runs while the files page is hidden.
  ASSERT_EQ(form().pages.TabIndex(), form::MainForm::EditorPage);  // Files is hidden
  // The name is given without an extension and the file appears as keys.rbn, so saving adds it.
  window.Dialogs().SetNextFileName(dir / "keys");
  entries().saveLayout->trigger();
  EXPECT_EQ(window.Dialogs().FileDialogs().back().name, "SaveRebind");
  EXPECT_TRUE(std::filesystem::exists(dir / "keys.rbn"));
  EXPECT_EQ(window.Dialogs().Messages().back().text,
            QString::fromUtf8("Ребинд сохранен в файле 'keys.rbn'"));
  EXPECT_EQ(form().pages.TabIndex(), form::MainForm::EditorPage);

  // A layout loaded from the constructor page is shown on the editor page.
  LayoutState other = test::LayoutWith(false, true, true, false);
  ASSERT_TRUE(BuildLayoutFileImage(other).Fits());
  ASSERT_EQ(files::WriteBlockFile(dir / "other.rbn", other.imageBuffer).outcome,
            files::WriteOutcome::Ok);
  // Loading from the constructor page switches to the editor page, and the loaded layout's options
  // reach the boxes.
  ClickTab(0);
  window.Dialogs().SetNextFileName(dir / "other.rbn");
  entries().loadLayout->trigger();
  EXPECT_EQ(form().pages.TabIndex(), form::MainForm::EditorPage);
  EXPECT_FALSE(Widget<QCheckBox>(form().capsLockKeys01Box)->isChecked());
}

TEST_F(Menu, TheStandardShortcutsReachTheCommands) {
  // With only a build chosen, Ctrl+O and Ctrl+L each open their dialog; Ctrl+S is tried only after
  // a firmware read.
  PickBuild(0);
  const std::pair<QKeySequence, const char*> shortcuts[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_O), "OpenFile"},
      {QKeySequence(Qt::CTRL | Qt::Key_L), "OpenRebind"},
  };
  for (const auto& [keys, dialog] : shortcuts) {
    QTest::keySequence(&window, keys);
    ASSERT_FALSE(window.Dialogs().FileDialogs().empty()) << dialog;
    EXPECT_EQ(window.Dialogs().FileDialogs().back().name, dialog);
  }
  ReadFirmware(test::FullLayout(), 0);
  QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(window.Dialogs().FileDialogs().back().name, "SaveRebind");
  EXPECT_EQ(entries().usage->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(entries().quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(Menu, UndoAndRedoFollowTheForm) {
  auto* box = Widget<QCheckBox>(form().capsLockEnglishBox);
  // The box starts checked: the click clears it, undo sets it again and leaves nothing to undo,
  // and redo clears it once more.
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(entries().undo->isEnabled());
  entries().undo->trigger();
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(entries().undo->isEnabled());
  EXPECT_TRUE(entries().redo->isEnabled());
  entries().redo->trigger();
  EXPECT_FALSE(box->isChecked());
}

TEST_F(Menu, QuitGoesThroughTheQuestionAboutUnsavedChanges) {
  ReadFirmware(test::FullLayout(), 0);
  QTest::mouseClick(Widget<QCheckBox>(form().capsLockEnglishBox), Qt::LeftButton);
  // Cancel to the unsaved-changes box keeps the window open; Discard then lets quit close it.
  window.Dialogs().SetNextAnswer(form::Answer::Cancel);
  QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Dialogs().Messages().back().kind, form::BoxKind::UnsavedChanges);
  window.Dialogs().SetNextAnswer(form::Answer::Discard);
  entries().quit->trigger();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Menu, TheMenuBarHoldsFileEditAndHelp) {
  QStringList titles;
  for (QAction* menu : window.menuBar()->actions()) {
    titles.push_back(menu->text());
  }
  EXPECT_EQ(titles, (QStringList{QString::fromUtf8("&Файл"), QString::fromUtf8("&Правка"),
                                 QString::fromUtf8("&Справка")}));
  QStringList help;
  for (QAction* action : entries().help->actions()) {
    help.push_back(action->text());
  }
  // The Help menu has a separator, an entry with empty text, between the usage entry and the two
  // About entries.
  EXPECT_EQ(help, (QStringList{QString::fromUtf8("&Как пользоваться"), QString(),
                               QString::fromUtf8("&О программе"), QString::fromUtf8("О &Qt")}));
}

}  // namespace
}  // namespace tessara
