#include "cli/BatchDialogs.hpp"

#include "model/LayoutState.hpp"

namespace tessara::cli {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void BatchDialogs::AnswerNextFile(std::filesystem::path path) {
  nextFile_ = std::move(path);
  answered_ = false;
}

void BatchDialogs::Reset() {
  nextFile_.reset();
  answered_ = false;
  askedAgain_ = false;
  stop_.reset();
  note_.reset();
  done_.reset();
}

std::optional<std::filesystem::path> BatchDialogs::ChooseFile(const form::FileDialog&) {
  if (stop_ || !nextFile_) {
    return std::nullopt;
  }
  if (answered_) {
    askedAgain_ = true;
    return std::nullopt;
  }
  answered_ = true;
  return nextFile_;
}

bool BatchDialogs::Show(const form::Message& message) {
  if (stop_) {
    // After a stop every question leads back to a dialog that is cancelled.
    return std::holds_alternative<form::message::FileExists>(message);
  }
  namespace m = form::message;
  return std::visit(Overloaded{
                        [](const m::PatchNotice&) { return true; },
                        [&](const m::BlockUnlikeRead&) {
                          note_ = message;
                          return true;
                        },
                        [&](const m::FileExists& exists) {
                          // No keeps the name and replaces the file; Yes after a stop leads to a
                          // dialog that is cancelled, so nothing is written.
                          if (force_ || exists.existingSize == BlockSize) {
                            return false;
                          }
                          StopWith(message);
                          return true;
                        },
                        [&](const m::PatchUnlikeBlock&) {
                          if (!force_) {
                            StopWith(message);
                          }
                          return force_;
                        },
                        [&](const m::LayoutSaved&) {
                          done_ = message;
                          return true;
                        },
                        [&](const m::FirmwarePatched&) {
                          done_ = message;
                          return true;
                        },
                        [&](const m::PatchSaved&) {
                          done_ = message;
                          return true;
                        },
                        // A warning or an error report, both with an OK button.
                        [&](const auto&) {
                          StopWith(message);
                          return true;
                        },
                    },
                    message);
}

void BatchDialogs::StopWith(const form::Message& message) {
  if (!stop_) {
    stop_ = message;
  }
}

}  // namespace tessara::cli
