/*
 * Builds and maintains the menu bar. BuildMenu creates every menu and entry once with empty texts
 * and ends by calling RetranslateMenu, which fills in the texts in the interface language. Each
 * entry that reaches the form runs through User, so a menu click counts as a user action and the
 * widgets are refreshed afterwards. SyncMenu then enables the entries from the form's state. The
 * Recent Files submenu is rebuilt whenever it opens, on retranslation, and after FileOpened, and
 * each change to the list is saved through settings_.
 */
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>

#include <string>

#include "app/form/MessageCatalogue.hpp"
#include "app/qt/MainWindow.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Translations.hpp"
#include "model/Credits.hpp"
#include "model/Version.hpp"

// The menu bar above the designed area, the recent files, and the help.
namespace tessara::qt {

namespace {

// The menu's texts: Russian sources, shown in the interface language.
constexpr const char* FileMenuText = QT_TRANSLATE_NOOP("Window", "&Файл");
// The QT_TRANSLATE_NOOP sources only mark the texts for extraction; WindowText looks them up when
// RetranslateMenu or a help box needs them.
constexpr const char* EditMenuText = QT_TRANSLATE_NOOP("Window", "&Правка");
constexpr const char* HelpMenuText = QT_TRANSLATE_NOOP("Window", "&Справка");
constexpr const char* ReadFirmwareText = QT_TRANSLATE_NOOP("Window", "&Считать из BIN'a...");
constexpr const char* LoadLayoutText = QT_TRANSLATE_NOOP("Window", "&Загрузить раскладку...");
constexpr const char* SaveLayoutText = QT_TRANSLATE_NOOP("Window", "Со&хранить раскладку...");
constexpr const char* PatchFirmwareText = QT_TRANSLATE_NOOP("Window", "&Пропатчить BIN...");
constexpr const char* MakePatchText = QT_TRANSLATE_NOOP("Window", "Создать п&атч-файл...");
constexpr const char* ImportJsonText = QT_TRANSLATE_NOOP("Window", "&Импорт из JSON...");
constexpr const char* ExportJsonText = QT_TRANSLATE_NOOP("Window", "&Экспорт в JSON...");
constexpr const char* RecentMenuText = QT_TRANSLATE_NOOP("Window", "&Недавние файлы");
constexpr const char* ClearRecentText = QT_TRANSLATE_NOOP("Window", "&Очистить список");
constexpr const char* QuitText = QT_TRANSLATE_NOOP("Window", "В&ыход");
constexpr const char* UndoText = QT_TRANSLATE_NOOP("Window", "&Отменить");
constexpr const char* RedoText = QT_TRANSLATE_NOOP("Window", "&Повторить");
constexpr const char* UsageText = QT_TRANSLATE_NOOP("Window", "&Как пользоваться");
constexpr const char* AboutText = QT_TRANSLATE_NOOP("Window", "&О программе");
constexpr const char* AboutQtText = QT_TRANSLATE_NOOP("Window", "О &Qt");
constexpr const char* UsageTitle = QT_TRANSLATE_NOOP("Window", "Как пользоваться Tessara");
constexpr const char* UsageBody = QT_TRANSLATE_NOOP(
    "Window",
    "<p><b>1.</b> Выберите тип прошивки в списке «Тип прошивки». Неверный тип может испортить "
    "телефон: от него зависит, где лежит блок раскладки.</p>"
    "<p><b>2.</b> «Считать из BIN'a» (Ctrl+O) считывает раскладку из файла прошивки (.bin). "
    "Файл можно и перетащить на окно.</p>"
    "<p><b>3.</b> Меняйте буквы на странице «Конструктор» (клавиши 2-9 из готовых групп) или "
    "«Редактор» (по одной клавише; щелчок по клавише выбирает ее). Клавиши, которые патч "
    "изменит, отмечены звездочкой.</p>"
    "<p><b>4.</b> На странице «Файлы» и в меню «Файл»: Patch BIN пишет блок в прошивку, Make "
    "Patch создает патч-файл с инструкцией, Save Rebind и Load Rebind сохраняют и загружают "
    "раскладку (.rbn); ее можно также экспортировать в JSON и импортировать из JSON.</p>");
constexpr const char* AboutTitle = QT_TRANSLATE_NOOP("Window", "О программе Tessara");
constexpr const char* AboutBody = QT_TRANSLATE_NOOP(
    "Window",
    "<h3>Tessara %1</h3><p>Редактор раскладки клавиш Samsung SGH-C100/C110.</p><p>© %2</p>"
    "<p>Свободная программа: ее можно распространять и изменять на условиях GNU General Public "
    "License версии 3 или (по вашему выбору) любой более поздней версии. Она распространяется "
    "без каких-либо гарантий.</p>");

// Wraps the Latin-1 text with its explicit length, so a string_view needs no terminating zero; the
// About box uses it for Version and CreditText.
QString Latin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Must run before RetranslateMenu and before any SyncMenu that is meant to act, because both
// dereference the entries stored in menu_.
void MainWindow::BuildMenu() {
  QMenuBar* bar = menuBar();
  menu_.file = bar->addMenu(QString());
  menu_.edit = bar->addMenu(QString());
  menu_.help = bar->addMenu(QString());
  // Every entry made here also belongs to the window, and its triggered signal calls User with a
  // copy of `run`, so the form sees the action and the window resyncs afterwards.
  const auto entry = [this](QMenu* menu, const QKeySequence& keys,
                            const std::function<void()>& run) {
    QAction* action = menu->addAction(QString());
    action->setShortcut(keys);
    addAction(action);  // its shortcut works also where the menu bar is the desktop's
    QObject::connect(action, &QAction::triggered, this, [this, run] { User(run); });
    return action;
  };
  // An entry runs its button's command, whichever page is shown.
  const auto command = [&](form::Button& button, const QKeySequence& keys) {
    return entry(menu_.file, keys, [&button] { button.UserCommand(); });
  };
  menu_.readFirmware = command(form_.readFirmwareButton, QKeySequence(Qt::CTRL | Qt::Key_O));
  menu_.loadLayout = command(form_.loadLayoutButton, QKeySequence(Qt::CTRL | Qt::Key_L));
  menu_.saveLayout = command(form_.saveLayoutButton, QKeySequence(Qt::CTRL | Qt::Key_S));
  menu_.file->addSeparator();
  // Patch Firmware and Make Patch have no shortcut.
  menu_.patchFirmware = command(form_.patchFirmwareButton, {});
  menu_.makePatch = command(form_.makePatchButton, {});
  menu_.file->addSeparator();
  // JSON import and export call the form directly instead of a button; SyncMenu enables only
  // export, from CanExportJson, and leaves import as it is.
  menu_.importJson = entry(menu_.file, {}, [this] { form_.UserImportJson(); });
  menu_.exportJson = entry(menu_.file, {}, [this] { form_.UserExportJson(); });
  menu_.file->addSeparator();
  menu_.recent = menu_.file->addMenu(QString());
  // Refilling on aboutToShow drops files that have disappeared just before the list is seen.
  QObject::connect(menu_.recent, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  menu_.file->addSeparator();
  // Quit bypasses `entry` and User: it only calls close(), so closeEvent decides whether unsaved
  // changes need a question first; QuitRole lets Qt move it to the platform's application menu.
  menu_.quit = menu_.file->addAction(QString());
  menu_.quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  menu_.quit->setMenuRole(QAction::QuitRole);
  addAction(menu_.quit);
  QObject::connect(menu_.quit, &QAction::triggered, this, [this] { close(); });
  menu_.file->setToolTipsVisible(true);  // a disabled command says why

  // Undo takes the platform's standard key; Redo is made with none and then given both
  // Ctrl+Shift+Z and Ctrl+Y.
  menu_.undo = entry(menu_.edit, QKeySequence::Undo, [this] { form_.Undo(); });
  menu_.redo = entry(menu_.edit, {}, [this] { form_.Redo(); });
  menu_.redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

  // F1 is added to the window so it works without opening the menu; the help entries never touch
  // the form, so they skip User.
  menu_.usage = menu_.help->addAction(QString());
  menu_.usage->setShortcut(QKeySequence(Qt::Key_F1));
  addAction(menu_.usage);
  QObject::connect(menu_.usage, &QAction::triggered, this, [this] { ShowUsage(); });
  menu_.help->addSeparator();
  menu_.about = menu_.help->addAction(QString());
  menu_.about->setMenuRole(QAction::AboutRole);
  QObject::connect(menu_.about, &QAction::triggered, this, [this] { ShowAbout(); });
  menu_.aboutQt = menu_.help->addAction(QString());
  menu_.aboutQt->setMenuRole(QAction::AboutQtRole);
  // About Qt goes straight to the application's own slot.
  QObject::connect(menu_.aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
  RetranslateMenu();
}

// Pairs each menu and entry with its source text, so one pass resets every visible text when the
// language changes. The recent list is rebuilt as well, because its Clear entry gets its text only
// when it is created.
void MainWindow::RetranslateMenu() {
  const std::pair<QMenu*, const char*> menus[] = {
      {menu_.file, FileMenuText},
      {menu_.edit, EditMenuText},
      {menu_.help, HelpMenuText},
      {menu_.recent, RecentMenuText},
  };
  for (const auto& [menu, text] : menus) {
    menu->setTitle(WindowText(text));
  }
  const std::pair<QAction*, const char*> actions[] = {
      {menu_.readFirmware, ReadFirmwareText},
      {menu_.loadLayout, LoadLayoutText},
      {menu_.saveLayout, SaveLayoutText},
      {menu_.patchFirmware, PatchFirmwareText},
      {menu_.makePatch, MakePatchText},
      {menu_.importJson, ImportJsonText},
      {menu_.exportJson, ExportJsonText},
      {menu_.quit, QuitText},
      {menu_.undo, UndoText},
      {menu_.redo, RedoText},
      {menu_.usage, UsageText},
      {menu_.about, AboutText},
      {menu_.aboutQt, AboutQtText},
  };
  for (const auto& [action, text] : actions) {
    action->setText(WindowText(text));
  }
  FillRecentMenu();
}

void MainWindow::SyncMenu() {
  if (menu_.file == nullptr) {
    return;  // the first Sync comes before the menu is built
  }
  // Each file command mirrors its button: enabled exactly when the button is usable, otherwise its
  // tooltip carries the translated reason, shown because the File menu has tooltips turned on.
  const std::pair<QAction*, const form::Button*> commands[] = {
      {menu_.readFirmware, &form_.readFirmwareButton},
      {menu_.loadLayout, &form_.loadLayoutButton},
      {menu_.saveLayout, &form_.saveLayoutButton},
      {menu_.patchFirmware, &form_.patchFirmwareButton},
      {menu_.makePatch, &form_.makePatchButton},
  };
  for (const auto& [action, button] : commands) {
    action->setEnabled(button->Usable());
    const QString why =
        button->Usable()
            ? QString()
            : QString::fromStdString(form::ReasonText(button->WhyDisabled(), MessageTranslation()));
    // SyncMenu runs after every event, so the tooltip is rewritten only when its text differs.
    if (action->toolTip() != why) {
      action->setToolTip(why);
    }
  }
  menu_.exportJson->setEnabled(form_.CanExportJson());
  menu_.undo->setEnabled(form_.CanUndo());
  menu_.redo->setEnabled(form_.CanRedo());
  // An empty list leaves the submenu disabled; FillRecentMenu applies the same rule.
  menu_.recent->setEnabled(!recent_.Files().empty());
}

void MainWindow::FillRecentMenu() {
  // The list is saved again only when DropMissing reports that it removed something.
  if (recent_.DropMissing(form::StillThere)) {
    settings_.SetRecentFiles(recent_);
  }
  // clear() also removes the old Clear entry, so menu_.clearRecent is replaced on every fill.
  menu_.recent->clear();
  int number = 1;
  for (const std::filesystem::path& file : recent_.Files()) {
    QString name = FromPath(file);
    // Numbers wrap through number % 10, so the tenth file gets mnemonic 0 and the eleventh 1
    // again. Ampersands in the path are doubled so they show literally: the third file
    // "/d/a&b.bin" becomes "&3  /d/a&&b.bin".
    const QString text =
        QStringLiteral("&%1  %2").arg(number % 10).arg(name.replace(QLatin1Char('&'), "&&"));
    QAction* action = menu_.recent->addAction(text);
    action->setData(FromPath(file));
    // The path is captured by value, so the entry opens that file even if the list changes, and
    // the opening is deferred until the menu's event is over.
    QObject::connect(action, &QAction::triggered, this, [this, file] { OpenLater(file); });
    ++number;
  }
  menu_.recent->addSeparator();
  menu_.clearRecent = menu_.recent->addAction(WindowText(ClearRecentText));
  // Clearing empties and saves the list, then SyncMenu disables the submenu.
  QObject::connect(menu_.clearRecent, &QAction::triggered, this, [this] {
    recent_.Clear();
    settings_.SetRecentFiles(recent_);
    SyncMenu();
  });
  menu_.recent->setEnabled(!recent_.Files().empty());
}

// Puts the file in the recent list and remembers its folder, so the next file dialog without a
// name of its own starts there; opening "/d/fw/a.bin" stores "/d/fw". The menu is refilled at once
// so it is current even before it is next opened.
void MainWindow::FileOpened(const std::filesystem::path& file) {
  recent_.Add(file);
  settings_.SetRecentFiles(recent_);
  settings_.SetLastFolder(QFileInfo(FromPath(file)).absolutePath());
  FillRecentMenu();
}

// Rich text is set explicitly so the paragraph and bold markup in the usage text is rendered
// rather than guessed.
void MainWindow::ShowUsage() {
  QMessageBox box(QMessageBox::Information, WindowText(UsageTitle), WindowText(UsageBody),
                  QMessageBox::Ok, this);
  box.setTextFormat(Qt::RichText);
  box.exec();
}

// In the About text, %1 receives the version and %2 the credit line.
void MainWindow::ShowAbout() {
  QMessageBox::about(this, WindowText(AboutTitle),
                     WindowText(AboutBody).arg(Latin(Version), Latin(CreditText)));
}

}  // namespace tessara::qt
