#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>

#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/form/MainForm.hpp"
#include "app/qt/QtDialogs.hpp"
#include "app/qt/Settings.hpp"

// The real window: a menu bar above the designed area, and in that area one widget for every
// control of the form, placed, captioned and styled as the control says, and bound to it. A
// user action on a widget or a menu entry goes to the form; after each event every widget and
// entry is set again from the form.
namespace tessara::qt {

class MainWindow : public QMainWindow {
 public:
  MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;

  [[nodiscard]] form::MainForm& Form() { return form_; }
  [[nodiscard]] QtDialogs& Dialogs() { return dialogs_; }

  // The widget that shows `control`; for the form, the designed area below the menu bar.
  [[nodiscard]] QWidget* WidgetOf(const form::Control& control) const;

  // Sets every widget and menu entry from the form, with the widgets' signals blocked.
  void Sync();

  // Opens a file handed over (dropped, named on the command line, chosen from the recent
  // files) as the form opens it, once the current event is over.
  void OpenLater(const std::filesystem::path& file);

  // The menu entries, for tests and automation.
  struct MenuEntries {
    QMenu* file = nullptr;
    QMenu* recent = nullptr;
    QMenu* edit = nullptr;
    QMenu* help = nullptr;
    QAction* readFirmware = nullptr;
    QAction* loadLayout = nullptr;
    QAction* saveLayout = nullptr;
    QAction* patchFirmware = nullptr;
    QAction* makePatch = nullptr;
    QAction* importJson = nullptr;
    QAction* exportJson = nullptr;
    QAction* clearRecent = nullptr;
    QAction* quit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* usage = nullptr;
    QAction* about = nullptr;
    QAction* aboutQt = nullptr;
  };
  [[nodiscard]] const MenuEntries& Menu() const { return menu_; }
  // The recent files as the menu offers them, the one opened last first.
  [[nodiscard]] const form::RecentFiles& RecentFiles() const { return recent_; }

 protected:
  bool event(QEvent* event) override;
  // Closing with changes that no file holds asks first.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A firmware file, a layout file or a JSON layout dragged onto the window is opened.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One widget and the routine that sets it from its control.
  struct View {
    QWidget* widget = nullptr;
    std::function<void()> refresh;
  };

  void Build();
  [[nodiscard]] View Create(form::Control& control, QWidget* parent);
  void SetTabOrder();
  void Common(const form::Control& control, QWidget* widget) const;
  // The tooltip of a control's widget: why its command is disabled, its hint, or the mark of a
  // changed key. (A data label too narrow for its text shows the text when hovered.)
  [[nodiscard]] QString TipOf(const form::Control& control) const;
  // Names every widget for screen readers in the interface language, and describes it by its
  // hint; the names follow the language, never an event.
  void NameForScreenReaders();
  // Runs a user action: the window counts as activated before the action reaches the form,
  // and the widgets show the outcome afterwards, also when the form did not take it.
  void User(const std::function<void()>& action);
  // Enter and the digit keys of the key selector, handled for the widget `watched`.
  [[nodiscard]] bool KeyPressed(QObject* watched, QKeyEvent* key);
  // The control a focused widget belongs to (a combo box for its line edit), or nullptr.
  [[nodiscard]] const form::Control* ControlOf(QObject* widget) const;
  // The one file a drag carries that the window opens, or nothing.
  [[nodiscard]] std::optional<std::filesystem::path> DroppedFile(const QMimeData* mime) const;

  // The menu bar: built once, its texts set in the interface language, its entries set from
  // the form after each event. (MainWindowMenu.cpp)
  void BuildMenu();
  void RetranslateMenu();
  void SyncMenu();
  void FillRecentMenu();
  void FileOpened(const std::filesystem::path& file);
  void ShowUsage();
  void ShowAbout();

  WindowSettings settings_;
  QtDialogs dialogs_;
  form::MainForm form_;
  QWidget* clientArea_ = nullptr;
  MenuEntries menu_;
  form::RecentFiles recent_;
  std::vector<std::pair<const form::Control*, View>> views_;
  std::unordered_map<const form::Control*, QWidget*> widgets_;
  std::unordered_map<const QObject*, const form::Control*> controls_;
  bool synced_ = false;
};

}  // namespace tessara::qt
