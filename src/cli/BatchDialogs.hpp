#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/form/Dialogs.hpp"

namespace tessara::cli {

// What stopped a command of the window: the first message it showed that was not its
// routine notice, a question answered No, or a file dialog shown a second time.
struct Stop {
  enum class Kind {
    Warning,        // a warning box
    ErrorReport,    // the report of a command that stopped with an error
    TargetRefused,  // the question whether to patch a block unlike a key table, answered No
    AskedAgain,     // a file dialog came back after a refused name
  };
  Kind what = Kind::Warning;
  std::string text;  // Windows-1251, as the window shows it
};

// The window's dialogs answered from the command line: each file dialog gets the name the
// command was given, once; a dialog that comes back is cancelled. The notice before
// "Patch BIN" is taken as read, the warning that a block just read is unlike the chosen
// build's is kept as a note (the read goes on), the question about an existing file is
// answered No (keep the name and replace the file), and the question about patching a block
// unlike a key table is answered by --force. Any other warning, an error report, or a
// refusal stops the command: it is kept for the caller, and every dialog after it is
// cancelled.
class BatchDialogs : public form::Dialogs {
 public:
  // The name the next file dialog answers.
  void AnswerNextFile(std::filesystem::path path);
  void SetPatchUnlikeBlock(bool yes) { patchUnlikeBlock_ = yes; }

  // What stopped the last command, if anything; cleared by Reset.
  [[nodiscard]] const std::optional<Stop>& Stopped() const { return stop_; }
  // The warning the last command showed and went on after, if any; cleared by Reset.
  [[nodiscard]] const std::optional<std::string>& Note() const { return note_; }
  // Whether an information box closed the last command.
  [[nodiscard]] bool Informed() const { return informed_; }
  void Reset();

  std::optional<std::filesystem::path> ChooseFile(const form::FileDialog& dialog) override;
  void Warning(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  void Information(const std::string& text) override;
  void ErrorReport(const std::string& text) override;

 private:
  void StopWith(Stop::Kind kind, const std::string& text);

  std::optional<std::filesystem::path> nextFile_;
  bool answered_ = false;
  bool patchUnlikeBlock_ = false;
  bool informed_ = false;
  std::optional<Stop> stop_;
  std::optional<std::string> note_;
};

}  // namespace tessara::cli
