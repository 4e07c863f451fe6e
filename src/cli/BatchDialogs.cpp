/*
 * Answers the window's dialogs for batch commands with no user present. File dialogs get the one
 * name queued by AnswerNextFile; a second request for the same name is cancelled and recorded.
 * Show answers each message by its variant type. It records notes the command went on after, the
 * message that completed it, and the first message that stopped it. After a stop, every later box
 * gets its refusing answer. Reset must be called between commands, since all of this except the
 * force setting outlives a command.
 */
#include "cli/BatchDialogs.hpp"

#include "app/form/MessageCatalogue.hpp"
#include "model/LayoutState.hpp"
#include "model/Overloaded.hpp"

namespace tessara::cli {

void BatchDialogs::AnswerNextFile(std::filesystem::path path) {
  nextFile_ = std::move(path);
  // Clearing answered_ lets the newly queued name be handed out once.
  answered_ = false;
}

void BatchDialogs::Reset() {
  // force_ is not cleared, so it keeps its setting across commands until SetForce changes it.
  nextFile_.reset();
  answered_ = false;
  askedAgain_ = false;
  stop_.reset();
  notes_.clear();
  done_.reset();
}

std::optional<std::filesystem::path> BatchDialogs::ChooseFile(const form::FileDialog&) {
  // With a stop recorded or no name queued, every file dialog is cancelled.
  if (stop_ || !nextFile_) {
    return std::nullopt;
  }
  // The same name is never given twice. A dialog that returns is cancelled and recorded, so a loop
  // on a refused name ends.
  if (answered_) {
    askedAgain_ = true;
    return std::nullopt;
  }
  answered_ = true;
  return nextFile_;
}

form::Answer BatchDialogs::Show(const form::Message& message) {
  using form::Answer;
  // Each box kind gets its refusing answer, e.g. Cancel for an unsaved-changes box and No for a
  // plain question; any other box is only acknowledged.
  if (stop_) {
    // After a stop every question ends the command.
    switch (form::BoxOf(message)) {
      case form::BoxKind::Notice:
      case form::BoxKind::QuestionOrCancel:
      case form::BoxKind::UnsavedChanges:
        return Answer::Cancel;
      case form::BoxKind::Question:
        return Answer::No;
      default:
        return Answer::Ok;
    }
  }
  namespace m = form::message;
  return std::visit(Overloaded{
                        [](const m::PatchNotice&) { return Answer::Ok; },
                        [&](const m::BlockUnlikeRead& unlike) {
                          // The window reads on with the chosen build.
                          notes_.push_back(message);
                          // The block is read on in either case. With candidate builds in matches
                          // the answer is No; with none, the box is acknowledged with Ok.
                          return unlike.matches.empty() ? Answer::Ok : Answer::No;
                        },
                        [&](const m::FileExists& exists) {
                          if (force_ || exists.ofTheKindWritten) {
                            return Answer::No;  // keep the name and replace the file
                          }
                          // Without --force and when the file is not of the kind being written,
                          // the existing file is kept and the command stops.
                          StopWith(message);
                          return Answer::Cancel;
                        },
                        [&](const m::PatchUnlikeBlock&) {
                          if (force_) {
                            // --force agrees to patch the unlike block; without it the command
                            // stops and the answer is No.
                            return Answer::Yes;
                          }
                          StopWith(message);
                          return Answer::No;
                        },
                        [&](const m::LayoutSaved&) {
                          // A later completion message replaces an earlier one, so Done reports
                          // the last.
                          done_ = message;
                          return Answer::Ok;
                        },
                        [&](const m::FirmwarePatched&) {
                          done_ = message;
                          return Answer::Ok;
                        },
                        [&](const m::PatchRepaired&) {
                          notes_.push_back(message);
                          return Answer::Ok;
                        },
                        [&](const m::PatchSaved&) {
                          done_ = message;
                          return Answer::Ok;
                        },
                        // A warning or an error report, both with an OK button.
                        [&](const auto&) {
                          // Every other message type stops the command and is acknowledged with
                          // Ok.
                          StopWith(message);
                          return Answer::Ok;
                        },
                    },
                    message);
}

void BatchDialogs::StopWith(const form::Message& message) {
  // Only the first stopping message is kept; later ones, which usually follow from it, are
  // dropped.
  if (!stop_) {
    stop_ = message;
  }
}

}  // namespace tessara::cli
