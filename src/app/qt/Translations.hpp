#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <string_view>

#include "app/form/Controls.hpp"
#include "app/form/MessageCatalogue.hpp"

// The window's languages: its own Russian, and English where the system asks for it. A window
// text is looked up by its Russian source under the context "Window", a message under
// "Message"; the phone's own texts are never looked up.
namespace tessara::qt {

// The languages Tessara has a translation for, besides its own Russian.
[[nodiscard]] QStringList TranslatedLanguages();

// The translations of the language form::InterfaceLanguage picks for `preferred` (language
// names, most preferred first, as QLocale::system().uiLanguages() gives them), installed for as
// long as the object lives: Tessara's own, built into the program, and Qt's own (qtbase) from
// the Qt installation, so that file dialogs and message boxes speak the window's language.
class Translations {
 public:
  explicit Translations(const QStringList& preferred);
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;
  ~Translations();

  // "ru" or "en".
  [[nodiscard]] const QString& Language() const { return language_; }
  // Whether Qt's own translation of the language was found and installed.
  [[nodiscard]] bool QtTranslated() const { return qtInstalled_; }

 private:
  QString language_;
  QTranslator own_;
  QTranslator qt_;
  bool ownInstalled_ = false;
  bool qtInstalled_ = false;
};

// A window text given by its Russian source (UTF-8), in the interface language.
[[nodiscard]] QString WindowText(std::string_view russian);

// A window text as a control holds it (Windows-1251), in the interface language.
[[nodiscard]] QString WindowTextOf(std::string_view win1251);

// The caption of `control` as the window shows it: a window text in the interface language,
// a data caption as it is.
[[nodiscard]] QString CaptionOf(const form::Control& control);

// The name a screen reader gives `control`: its own accessible name, else its caption, else
// its hint, in the interface language.
[[nodiscard]] QString AccessibleNameOf(const form::Control& control);

// The translation MessageCatalogue takes: messages and the reasons of disabled commands in the
// interface language.
[[nodiscard]] form::Translate MessageTranslation();

}  // namespace tessara::qt
