#include "cli/BatchDialogs.hpp"

#include "app/form/Texts.hpp"

namespace tessara::cli {

using form::text::W;

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

void BatchDialogs::AnswerNextFile(std::filesystem::path path) {
  nextFile_ = std::move(path);
  answered_ = false;
}

void BatchDialogs::Reset() {
  nextFile_.reset();
  answered_ = false;
  informed_ = false;
  stop_.reset();
  note_.reset();
}

std::optional<std::filesystem::path> BatchDialogs::ChooseFile(const form::FileDialog& dialog) {
  if (stop_ || !nextFile_) {
    return std::nullopt;
  }
  if (answered_) {
    StopWith(Stop::Kind::AskedAgain, dialog.name);
    return std::nullopt;
  }
  answered_ = true;
  return nextFile_;
}

void BatchDialogs::Warning(const std::string& text) {
  static const std::string patchNotice = W(form::text::PatchWarning1) + "\r" +
                                         W(form::text::PatchWarning2) + "\r" +
                                         W(form::text::PatchWarning3);
  if (text == patchNotice) {
    return;
  }
  if (StartsWith(text, W(form::text::BlockUnlikeRead))) {
    note_ = text;
    return;
  }
  StopWith(Stop::Kind::Warning, text);
}

bool BatchDialogs::Confirm(const std::string& text) {
  if (text == W(form::text::FileExists)) {
    // No keeps the name and replaces the file; after a stop, Yes leads to a dialog that is
    // cancelled.
    return stop_.has_value();
  }
  if (stop_) {
    return false;
  }
  if (StartsWith(text, W(form::text::BlockUnlikePatch))) {
    if (!patchUnlikeBlock_) {
      StopWith(Stop::Kind::TargetRefused, text);
    }
    return patchUnlikeBlock_;
  }
  StopWith(Stop::Kind::Warning, text);
  return false;
}

void BatchDialogs::Information(const std::string&) {
  informed_ = true;
}

void BatchDialogs::ErrorReport(const std::string& text) {
  StopWith(Stop::Kind::ErrorReport, text);
}

void BatchDialogs::StopWith(Stop::Kind kind, const std::string& text) {
  if (!stop_) {
    stop_ = Stop{kind, text};
  }
}

}  // namespace tessara::cli
