#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/form/Dialogs.hpp"
#include "app/form/MessageCatalogue.hpp"
#include "model/Win1251.hpp"

namespace tessara::test {

// Dialogs that answer from a script and keep a log of everything shown. A question the
// script has no answer for fails the test and is answered by cancelling (or No).
class ScriptedDialogs : public form::Dialogs {
 public:
  enum class Kind { File, Warning, Confirm, Information, Error };
  struct Shown {
    Kind kind;
    std::string text;  // UTF-8, for readable assertions; file dialogs: the dialog's name
  };

  // The next file dialog answers `path`; an empty optional cancels it.
  void NextFile(std::optional<std::filesystem::path> path) { files_.push_back(std::move(path)); }
  void NextConfirm(bool yes) { confirms_.push_back(yes); }

  std::optional<std::filesystem::path> ChooseFile(const form::FileDialog& dialog) override {
    log.push_back({Kind::File, dialog.name});
    asked.push_back(dialog);
    if (files_.empty()) {
      ADD_FAILURE() << "unexpected file dialog " << dialog.name;
      return std::nullopt;
    }
    auto answer = files_.front();
    files_.pop_front();
    return answer;
  }
  bool Show(const form::Message& message) override {
    shown.push_back(message);
    const std::string text = form::WindowText(message);
    switch (form::BoxOf(message)) {
      case form::BoxKind::Warning:
        log.push_back({Kind::Warning, text});
        return true;
      case form::BoxKind::Information:
        log.push_back({Kind::Information, text});
        return true;
      case form::BoxKind::ErrorReport:
        log.push_back({Kind::Error, text});
        return true;
      case form::BoxKind::Question:
        break;
    }
    log.push_back({Kind::Confirm, text});
    if (confirms_.empty()) {
      ADD_FAILURE() << "unexpected confirmation " << text;
      return false;
    }
    const bool yes = confirms_.front();
    confirms_.pop_front();
    return yes;
  }

  // The messages shown (not the file dialogs), as UTF-8.
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const Shown& s : log) {
      if (s.kind != Kind::File) {
        texts.push_back(s.text);
      }
    }
    return texts;
  }
  [[nodiscard]] bool ScriptUsedUp() const { return files_.empty() && confirms_.empty(); }
  void Clear() {
    log.clear();
    asked.clear();
    shown.clear();
  }

  std::vector<Shown> log;
  std::vector<form::Message> shown;     // every message, as the form gave it
  std::vector<form::FileDialog> asked;  // each file dialog as it was when shown

 private:
  std::deque<std::optional<std::filesystem::path>> files_;
  std::deque<bool> confirms_;
};

}  // namespace tessara::test
