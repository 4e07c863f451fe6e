/*
 * Installs Qt translators for the interface language chosen from the system's preferred languages,
 * and looks up window and message texts by their Russian source. The constructor picks the
 * language, loads the program's own catalogue only when the language differs from the source
 * language, and always tries Qt's qtbase catalogue. It records each translator it installs so the
 * destructor removes exactly those. The free functions pass their source text to
 * QCoreApplication::translate, so they use whatever translators are installed while a Translations
 * object lives.
 */
#include "app/qt/Translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <string>
#include <vector>

#include "app/form/InterfaceLanguage.hpp"
#include "app/qt/Text.hpp"

namespace tessara::qt {

QStringList TranslatedLanguages() {
  return {QStringLiteral("en")};
}

Translations::Translations(const QStringList& preferred) {
  std::vector<std::string> names;
  for (const QString& name : preferred) {
    names.push_back(name.toStdString());
  }
  std::vector<std::string> translated;
  for (const QString& name : TranslatedLanguages()) {
    translated.push_back(name.toStdString());
  }
  // InterfaceLanguage gets the preferences and the translated languages as plain strings and
  // returns the chosen language's name.
  language_ = QString::fromStdString(form::InterfaceLanguage(names, translated));
  // Texts in the source language are their own lookup keys, so no catalogue of the program's own
  // is loaded for it.
  if (language_ != QLatin1String(form::SourceLanguage.data(),
                                 static_cast<qsizetype>(form::SourceLanguage.size()))) {
    // The flag is set only when both loading and installing succeed, so the destructor never
    // removes a translator that was not installed.
    ownInstalled_ = own_.load(QStringLiteral(":/i18n/tessara_") + language_) &&
                    QCoreApplication::installTranslator(&own_);
  }
  // qtbase is tried for every language, including the source language, so Qt's stock dialogs can
  // follow it too.
  qtInstalled_ = qt_.load(QStringLiteral("qtbase_") + language_,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
  if (qtInstalled_) {
    QCoreApplication::removeTranslator(&qt_);
  }
  if (ownInstalled_) {
    QCoreApplication::removeTranslator(&own_);
  }
}

QString WindowText(std::string_view russian) {
  // A copy is made because translate needs a NUL-terminated key, which a string_view does not
  // guarantee.
  const std::string source(russian);
  return QCoreApplication::translate("Window", source.c_str());
}

QString WindowTextOf(std::string_view win1251) {
  // An empty text returns an empty string without a lookup.
  if (win1251.empty()) {
    return {};
  }
  // The control's code-page bytes are turned into UTF-8 first, because the catalogue is keyed by
  // UTF-8 sources.
  return WindowText(FromCore(win1251).toStdString());
}

QString CaptionOf(const form::Control& control) {
  return control.DataCaption() ? FromCore(control.Caption()) : WindowTextOf(control.Caption());
}

QString AccessibleNameOf(const form::Control& control) {
  const form::AccessibleText& name = control.AccessibleName();
  if (!name.text.empty()) {
    const QString text = WindowText(name.text).trimmed();
    // When an argument is present, it fills the lowest-numbered placeholder of the translated
    // text, e.g. "%1".
    return name.argument.empty() ? text : text.arg(QString::fromStdString(name.argument));
  }
  const QString caption = CaptionOf(control).trimmed();
  // The hint is used only when the trimmed caption is empty, so a caption of blanks also falls
  // back to it.
  return !caption.isEmpty() ? caption : WindowTextOf(control.Hint()).trimmed();
}

form::Translate MessageTranslation() {
  return [](const char* russian) {
    return QCoreApplication::translate("Message", russian).toStdString();
  };
}

}  // namespace tessara::qt
