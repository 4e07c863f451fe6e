/*
 * Drives the window's MainForm with scripted dialogs. Each step resets the BatchDialogs, queues
 * the file the next dialog answers and clicks the form's control, and then Finish turns the
 * recorded notes into warnings and any stop into a refusal. Write steps go through Click and
 * Written, which also require the dialogs to have recorded the expected completion message. The
 * chosen build is remembered, so a firmware read without one is thrown as a logic_error.
 */
#include "cli/FormSession.hpp"

#include <stdexcept>

#include "app/form/MessageCatalogue.hpp"
#include "cli/CliError.hpp"
#include "image/Capacity.hpp"
#include "image/Placement.hpp"

namespace tessara::cli {

// form_ is built from dialogs_, which the class declares first, so the dialogs exist before the
// form uses them. force is set before Activate.
FormSession::FormSession(bool force) : form_(dialogs_) {
  dialogs_.SetForce(force);
  form_.Activate();
}

CapacityCounters FormSession::WorkingCounters() const {
  return CountCapacity(form_.State(), Bank::Working, false);
}

void FormSession::ChooseBuild(int build) {
  // Reset clears the previous step's notes and stop, so Finish judges only this pick.
  dialogs_.Reset();
  form_.buildList.UserPick(build);
  build_ = build;
  Finish();
}

void FormSession::ShowFilesPage() {
  form_.pages.UserSelectTab(form::MainForm::FilesPage);
}

void FormSession::Finish() {
  const auto& stop = dialogs_.Stopped();
  // Every note becomes a warning, except that a BlockUnlikeRead note becomes the refusal itself
  // when a CommandStopped message stopped the step.
  for (const form::Message& note : dialogs_.Notes()) {
    if (stop && std::holds_alternative<form::message::CommandStopped>(*stop) &&
        std::holds_alternative<form::message::BlockUnlikeRead>(note)) {
      // The block the read went on with is what stopped it: the note says why.
      Refuse(form::CliLine(note));
    }
    Warn(form::CliLine(note));
  }
  if (stop) {
    Refuse(form::CliLine(*stop));
  }
}

void FormSession::Click(form::Button& button, const std::filesystem::path& file) {
  // A disabled button is explained by the layout's misfit when the layout does not fit. Any other
  // disabled state is not the user's input and is thrown as a logic_error, which Run reports as an
  // internal error.
  if (!button.Reachable()) {
    const LayoutState& state = form_.State();
    if (!WorkingCounters().LayoutFits()) {
      Refuse(form::CliLine(form::message::LayoutDoesNotFit{WorkingCounters(), CheckPlacement(state),
                                                           form_.WorkingSource()}));
    }
    throw std::logic_error("the window keeps " + button.Name() + " disabled");
  }
  dialogs_.Reset();
  // The answer is queued before the click, so the file dialog that the click opens receives
  // `file`.
  dialogs_.AnswerNextFile(file);
  button.UserClick();
}

void FormSession::ReadFirmware(const std::filesystem::path& firmware) {
  if (!build_) {
    throw std::logic_error("no build chosen");
  }
  dialogs_.Reset();
  dialogs_.AnswerNextFile(firmware);
  form_.readFirmwareButton.UserClick();
  Finish();
}

void FormSession::LoadLayout(const std::filesystem::path& layout) {
  ShowFilesPage();
  dialogs_.Reset();
  dialogs_.AnswerNextFile(layout);
  form_.loadLayoutButton.UserClick();
  Finish();
}

void FormSession::ImportLayout(const files::ImportedLayout& layout,
                               const std::filesystem::path& source) {
  dialogs_.Reset();
  form_.Enter([&] { form_.ImportLayout(layout, source); });
  ShowFilesPage();
  Finish();
}

template <typename Done>
Done FormSession::Written(const std::filesystem::path& file) {
  // Finish runs first, so a stop is reported ahead of the "nothing was written" case. After that,
  // the dialogs must have closed with the message type the caller asked for.
  Finish();
  const auto& done = dialogs_.Done();
  if (!done || !std::holds_alternative<Done>(*done)) {
    Refuse("nothing was written to " + form::Quoted(file));
  }
  return std::get<Done>(*done);
}

form::message::LayoutSaved FormSession::SaveLayout(const std::filesystem::path& out) {
  ShowFilesPage();
  Click(form_.saveLayoutButton, out);
  return Written<form::message::LayoutSaved>(out);
}

form::message::FirmwarePatched FormSession::PatchFirmware(const std::filesystem::path& firmware) {
  ShowFilesPage();
  Click(form_.patchFirmwareButton, firmware);
  return Written<form::message::FirmwarePatched>(firmware);
}

form::message::PatchSaved FormSession::MakePatchFile(const std::filesystem::path& out) {
  ShowFilesPage();
  Click(form_.makePatchButton, out);
  return Written<form::message::PatchSaved>(out);
}

}  // namespace tessara::cli
