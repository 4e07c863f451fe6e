#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/form/Dialogs.hpp"

namespace tessara::cli {

// The window's dialogs answered from the command line, by what each message is, never by its
// words: each file dialog gets the name the command was given, once, and a dialog that comes
// back is cancelled. The notice before "Patch BIN" is taken as read; the question about a
// block just read that is unlike the chosen build's is answered "read on" and kept as a note,
// and so is the notice that an interrupted patch was put right;
// the question about an existing file is answered "replace it" when the file is a 500-byte
// layout or patch file, or when --force was given; the question whether to patch a block
// unlike a key table is answered by --force. Any other warning, an error report, or a refused
// question stops the command: it is kept for the caller, and every question after it ends
// the command.
class BatchDialogs : public form::Dialogs {
 public:
  // The name the next file dialog answers.
  void AnswerNextFile(std::filesystem::path path);
  void SetForce(bool force) { force_ = force; }

  // The message that stopped the last command, if any.
  [[nodiscard]] const std::optional<form::Message>& Stopped() const { return stop_; }
  // Whether a file dialog came back after the name was refused without a message.
  [[nodiscard]] bool AskedAgain() const { return askedAgain_; }
  // The warnings and notices the last command showed and went on after.
  [[nodiscard]] const std::vector<form::Message>& Notes() const { return notes_; }
  // The information that closed the last command, if it ended that way.
  [[nodiscard]] const std::optional<form::Message>& Done() const { return done_; }
  void Reset();

  std::optional<std::filesystem::path> ChooseFile(const form::FileDialog& dialog) override;
  form::Answer Show(const form::Message& message) override;

 private:
  void StopWith(const form::Message& message);

  std::optional<std::filesystem::path> nextFile_;
  bool answered_ = false;
  bool askedAgain_ = false;
  bool force_ = false;
  std::optional<form::Message> stop_;
  std::vector<form::Message> notes_;
  std::optional<form::Message> done_;
};

}  // namespace tessara::cli
