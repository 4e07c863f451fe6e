/*
 * Checks the interface's translations in three ways. It scans the window's sources for texts
 * marked with QT_TRANSLATE_NOOP and requires the compiled English catalogue to translate each one.
 * It checks which interface language a list of preferred system languages picks. With the window
 * fixture, it collects every visible text in Russian and in English, requiring English wherever
 * the interface's own wording is shown, while the phone's data keeps its letters. Qt's own message
 * box and file dialog are checked to follow the language switch too.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>

#include "WindowFixture.hpp"

namespace tessara {
namespace {

// The texts marked for translation in the window's sources: context and Russian source.
std::vector<std::pair<QString, QString>> MarkedSources() {
  // Group 1 of the marked pattern is the context and group 2 is the run of adjacent literals. Each
  // literal's inside is appended in turn, so QT_TRANSLATE_NOOP("Form", "Read " "from BIN") yields
  // the pair ("Form", "Read from BIN").
  std::vector<std::pair<QString, QString>> sources;
  // QT_TRANSLATE_NOOP("context", "text" "text"...), the literals joined as the compiler does.
  constexpr const char* MarkedPattern =
      R"re(QT_TRANSLATE_NOOP\(\s*"(\w+)"\s*,((?:\s*"(?:[^"\\]|\\.)*")+)\s*\))re";
  constexpr const char* LiteralPattern = R"re("((?:[^"\\]|\\.)*)")re";
  const QRegularExpression marked(QString::fromLatin1(MarkedPattern));
  const QRegularExpression literal(QString::fromLatin1(LiteralPattern));
  // QDirIterator without flags lists only the top level of each folder, not its subfolders.
  for (const char* folder : {"src/app/form", "src/app/qt"}) {
    QDirIterator files(QStringLiteral(TESSARA_SOURCE_DIR "/") + QLatin1String(folder),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.hpp")});
    while (files.hasNext()) {
      QFile file(files.next());
      // A file that fails to open is reported and the scan goes on; its readAll is then empty and
      // adds nothing.
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(file.readAll());
      for (const auto& match : marked.globalMatch(text)) {
        QString source;
        for (const auto& part : literal.globalMatch(match.captured(2))) {
          source += part.captured(1);
        }
        // Only the escaped quote and the escaped backslash are turned back into single characters;
        // other escapes stay as written.
        source.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        source.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        sources.emplace_back(match.captured(1), source);
      }
    }
  }
  return sources;
}

TEST(Translation, EveryMarkedTextHasAnEnglishTranslation) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tessara_en.qm")));
  const auto sources = MarkedSources();
  // More than 150 finds guards against the patterns silently matching nothing, which would let the
  // loop below pass without checking anything.
  EXPECT_GT(sources.size(), 150U);
  for (const auto& [context, source] : sources) {
    // QTranslator::translate returns an empty string when the catalogue has no entry for that
    // context and source, which is what the check below catches.
    const QString translated =
        english.translate(context.toUtf8().constData(), source.toUtf8().constData());
    EXPECT_FALSE(translated.isEmpty()) << context.toStdString() << ": " << source.toStdString();
  }
}

struct LanguageCase {
  QStringList preferred;
  const char* language;
};

// A preferred language with no interface is passed over: "uk" gives way to the following "ru", and
// German alone ends in the window's own Russian. In the last list, "ru" wins over the later "en",
// so the order of preference counts.
TEST(Translation, TheSystemsLanguagesChooseTheInterface) {
  const LanguageCase cases[] = {
      {{"en-US", "en"}, "en"},
      {{"ru-RU"}, "ru"},
      {{"de-DE", "de"}, "ru"},
      {{"uk", "ru", "en"}, "ru"},
  };
  for (const LanguageCase& c : cases) {
    const qt::Translations translations(c.preferred);
    EXPECT_EQ(translations.Language(), QLatin1String(c.language))
        << c.preferred.join(' ').toStdString();
    if (translations.Language() == QLatin1String("ru")) {
      EXPECT_TRUE(translations.QtTranslated());  // Qt's own dialogs speak it too
    }
  }
}

// Every text a person reads in the window, with where it is.
std::vector<std::pair<std::string, QString>> VisibleTexts(qt::MainWindow& window) {
  // Texts are gathered in a fixed walk of the menus and then the form's controls, so two calls in
  // different languages line up entry by entry.
  std::vector<std::pair<std::string, QString>> texts;
  const auto add = [&texts](const std::string& where, const QString& text) {
    texts.emplace_back(where, text);
  };
  add("title", window.windowTitle());
  for (QAction* menu : window.menuBar()->actions()) {
    add("menu", menu->text());
    for (QAction* action : menu->menu()->actions()) {
      add("menu entry", action->text());
      add("menu entry tooltip", action->toolTip());
      if (action->menu() != nullptr) {
        // Only one level of submenus is walked.
        for (QAction* sub : action->menu()->actions()) {
          add("submenu entry", sub->text());
        }
      }
    }
  }
  for (const auto& owned : window.Form().Controls()) {
    const form::Control& control = *owned;
    QWidget* widget = window.WidgetOf(control);
    const std::string name = control.Name();
    add(name + " tooltip", widget->toolTip());
    add(name + " accessible name", widget->accessibleName());
    add(name + " accessible description", widget->accessibleDescription());
    // Data controls still contribute their tooltips and accessible texts above; only their caption
    // is left out.
    if (control.DataCaption()) {
      continue;  // the phone's own texts and figures
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      add(name, label->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      add(name, button->text());
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      // An enabled edit holds what the user typed, so only a disabled edit's text, such as the
      // Caps Lock placeholder, is counted.
      if (!line->isEnabled()) {
        add(name, line->text());
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // A combo box's text counts only when no item is chosen; a chosen item is data.
      if (combo->currentIndex() < 0) {
        add(name, combo->currentText());
      }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      add(name, group->title());
      for (auto* radio : group->findChildren<QRadioButton*>()) {
        add(name + " item", radio->text());
      }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        add(name + " tab", tabs->tabText(i));
      }
    }
  }
  return texts;
}

// Looks at UTF-16 units in the Cyrillic block, U+0400 to U+04FF.
bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

class EnglishWindow : public test::WindowTest {
 protected:
  // Each test starts in English; the base fixture has already shown and activated the window.
  EnglishWindow() { SpeakLanguage("en"); }
};

TEST_F(EnglishWindow, ShowsEveryTextInEnglishAndNoneEmpty) {
  // In Russian first, to know which texts are there at all.
  SpeakLanguage("ru");
  const auto russian = VisibleTexts(window);
  SpeakLanguage("en");
  const auto english = VisibleTexts(window);
  // Both walks must find the same entries for the index-by-index comparison below to mean
  // anything.
  ASSERT_EQ(english.size(), russian.size());
  std::size_t translated = 0;
  for (std::size_t i = 0; i < english.size(); ++i) {
    const auto& [where, text] = english[i];
    EXPECT_FALSE(HasCyrillic(text)) << where << ": " << text.toStdString();
    // A text is empty in English exactly where it is empty in Russian, so no translation comes out
    // blank.
    EXPECT_EQ(text.isEmpty(), russian[i].second.isEmpty()) << where;
    translated += text != russian[i].second ? 1U : 0U;
  }
  // Some texts may read the same in both languages, but more than 80 must differ.
  EXPECT_GT(translated, 80U);
  EXPECT_EQ(Widget<QPushButton>(form().readFirmwareButton)->text(),
            QStringLiteral("Read from BIN"));
  EXPECT_EQ(Widget(form().readFirmwareButton)->toolTip(),
            QStringLiteral("Choose the firmware type first"));
}

TEST_F(EnglishWindow, MessagesAndReasonsSpeakEnglishButThePhonesTextsStayAsTheyAre) {
  // Reads the full test layout as build 0 through the real read button.
  ReadFirmware(test::FullLayout(), 0);
  // The phone's texts: the Russian key letters and the build list entries.
  EXPECT_EQ(LabelText(*form().keyPanels[3].capsOnBox),
            qt::FromCore(form().State().russianTable[Bank::Working][3].capsOnText));
  EXPECT_TRUE(HasCyrillic(LabelText(*form().keyPanels[3].capsOnBox)));
  EXPECT_EQ(Widget<QComboBox>(form().buildList)->currentText(), QStringLiteral("C100XEWG1"));

  // The window refuses this file's extension, and the test checks that the refusal message is in
  // English.
  form().UserOpenFile(dir / "notes.txt");
  ASSERT_FALSE(window.Dialogs().Messages().empty());
  EXPECT_EQ(window.Dialogs().Messages().back().text,
            QStringLiteral("File 'notes.txt' was not opened: the window opens firmware files "
                           "(.bin), layout files (.rbn) and JSON layouts (.json)..."));
  form().keySpinner.UserPick(5);
  // Forty letters in Caps-On against the key's five in Caps-Off make the apply button's tooltip
  // give the reason, with both lengths.
  form().capsOnEdit.UserType(std::string(40, 'X'));
  EXPECT_EQ(Widget(form().editorApplyButton)->toolTip(),
            QStringLiteral("Key 5: the Caps-On (40) and Caps-Off (5) texts differ in length"));
  // The Caps Lock placeholder of the disabled Caps-Off box.
  form().capsLockRussianBox.UserClick();
  form().keySpinner.UserPick(6);
  EXPECT_EQ(Widget<QLineEdit>(form().capsOffEdit)->text(), QStringLiteral("Caps Lock Off"));
}

TEST_F(EnglishWindow, QtsOwnDialogsSpeakTheInterfacesLanguage) {
  // The Yes button's text comes from Qt itself, so it shows whether Qt's own translations follow
  // the interface.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
  const auto english = qt::MakeFileDialog(form().openFirmwareDialog, nullptr);
  EXPECT_EQ(english->windowTitle(), QStringLiteral("Open file"));
  EXPECT_EQ(english->nameFilters(), QStringList{QStringLiteral("Firmware file (*.bin)")});
  // The box and dialog below are built after the switch to Russian.
  SpeakLanguage("ru");
  QMessageBox russian(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(russian.button(QMessageBox::Yes)->text(), QString::fromUtf8("&Да"));
  const auto dialog = qt::MakeFileDialog(form().openFirmwareDialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Открыть файл"));
  EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QString::fromUtf8("&Открыть"));
}

}  // namespace
}  // namespace tessara
