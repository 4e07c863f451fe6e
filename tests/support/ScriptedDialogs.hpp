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
  void NextConfirm(bool yes) { answers_.push_back(yes ? form::Answer::Yes : form::Answer::No); }
  void NextAnswer(form::Answer answer) { answers_.push_back(answer); }
  // The next notice (a box with OK and Cancel) is cancelled; notices are OK otherwise.
  void NextNoticeCancelled() { notices_.push_back(true); }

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
  form::Answer Show(const form::Message& message) override {
    shown.push_back(message);
    const std::string text = form::WindowText(message);
    switch (form::BoxOf(message)) {
      case form::BoxKind::Warning:
        log.push_back({Kind::Warning, text});
        return form::Answer::Ok;
      case form::BoxKind::Information:
        log.push_back({Kind::Information, text});
        return form::Answer::Ok;
      case form::BoxKind::ErrorReport:
        log.push_back({Kind::Error, text});
        return form::Answer::Ok;
      case form::BoxKind::Notice: {
        // OK unless the script cancels it.
        log.push_back({Kind::Warning, text});
        const bool cancel = !notices_.empty() && notices_.front();
        if (!notices_.empty()) {
          notices_.pop_front();
        }
        return cancel ? form::Answer::Cancel : form::Answer::Ok;
      }
      default:
        break;
    }
    log.push_back({Kind::Confirm, text});
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected question " << text;
      return form::Answer::Cancel;
    }
    return Next();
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
  [[nodiscard]] bool ScriptUsedUp() const { return files_.empty() && answers_.empty(); }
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
  form::Answer Next() {
    const form::Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::deque<form::Answer> answers_;
  std::deque<bool> notices_;
};

}  // namespace tessara::test
