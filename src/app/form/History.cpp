#include "app/form/MainForm.hpp"

#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"

// Undo and redo, the question about unsaved changes, and why commands are disabled.
namespace tessara::form {

namespace {

// At most this many steps are kept to undo.
constexpr std::size_t UndoDepth = 100;

}  // namespace

MainForm::Snapshot MainForm::TakeSnapshot() const {
  Snapshot snapshot{
      state_, {}, workingSource_, lastFirmware_, firmwareEnglishOffset_, firmwareBlockAddress_};
  snapshot.controls.reserve(owned_.size());
  for (const auto& control : owned_) {
    snapshot.controls.push_back(control->Values());
  }
  return snapshot;
}

void MainForm::RestoreSnapshot(const Snapshot& snapshot) {
  state_ = snapshot.state;
  for (std::size_t i = 0; i < owned_.size(); ++i) {
    owned_[i]->Restore(snapshot.controls[i]);
  }
  workingSource_ = snapshot.workingSource;
  lastFirmware_ = snapshot.lastFirmware;
  firmwareEnglishOffset_ = snapshot.firmwareEnglishOffset;
  firmwareBlockAddress_ = snapshot.firmwareBlockAddress;
  // The marks compare with what the firmware holds now, which a step may not know.
  ShowChangeMarks(state_.bankShown);
}

MainForm::WorkingLayout MainForm::WorkingOf(const LayoutState& state) {
  return {state.englishTable[Bank::Working],
          state.russianTable[Bank::Working],
          state.capsLockKeys01,
          state.capsLockEnglish,
          state.capsLockRussian,
          state.languageSwitchOff,
          state.editingEnglish,
          state.englishTableOffset,
          state.russianTableOffset};
}

void MainForm::FinishAction(Snapshot before) {
  CarryFirmwareBank(before);
  // An action may change the texts after it last drew the keys (a read derives the options
  // after it draws them): the marks are those of the layout it leaves.
  ShowChangeMarks(state_.bankShown);
  const bool changed = WorkingOf(before.state) != WorkingOf(state_);
  if (changed) {
    // The editor shows what the key now holds, so that its apply never writes old texts.
    LoadEditorKey();
  }
  if (changed || stepMarked_) {
    undo_.push_back(std::move(before));
    if (undo_.size() > UndoDepth) {
      undo_.erase(undo_.begin());
    }
    redo_.clear();
  }
  stepMarked_ = false;
}

void MainForm::Undo() {
  TakeStep(undo_, redo_);
}

void MainForm::Redo() {
  TakeStep(redo_, undo_);
}

void MainForm::TakeStep(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
  if (from.empty()) {
    return;
  }
  restoring_ = true;
  Enter([&] {
    to.push_back(TakeSnapshot());
    RestoreSnapshot(from.back());
    from.pop_back();
  });
  restoring_ = false;
}

void MainForm::MarkSaved() {
  saved_ = WorkingOf(state_);
}

bool MainForm::HasUnsavedChanges() const {
  WorkingLayout now = WorkingOf(state_);
  // Which language the window edits is no part of what a file holds.
  now.editingEnglish = saved_.editingEnglish;
  return now != saved_;
}

bool MainForm::MayClose() {
  bool mayClose = false;
  Enter([this, &mayClose] {
    if (!HasUnsavedChanges()) {
      mayClose = true;
      return;
    }
    switch (Choose(message::UnsavedChanges{})) {
      case Answer::Discard:
        mayClose = true;
        return;
      case Answer::Save:
        SaveLayoutClicked();
        mayClose = !HasUnsavedChanges();
        return;
      default:
        return;
    }
  });
  return mayClose;
}

void MainForm::UpdateDisabledReasons() {
  const CapacityCounters working = CountCapacity(state_, Bank::Working, false);
  const DisabledReason misfit = reason::DoesNotFit{working, CheckWrittenImage(state_)};
  const auto why = [&](Control& command, const DisabledReason& reason) {
    command.SetWhyDisabled(command.Enabled() ? DisabledReason() : reason);
  };
  why(readFirmwareButton, reason::NoBuildChosen{});
  const DisabledReason layout = !state_.layoutReady     ? DisabledReason(reason::NoLayout{})
                                : !working.LayoutFits() ? misfit
                                                        : DisabledReason();
  why(saveLayoutButton, layout);
  const auto written = [&](bool needsFirmwareRead) {
    if (!state_.buildChosen) {
      return DisabledReason(reason::NoBuildChosen{});
    }
    if (!std::holds_alternative<std::monostate>(layout)) {
      return layout;
    }
    // Opening the Files page enables the command, Patch BIN only after a firmware read.
    return needsFirmwareRead && !state_.firmwareRead ? DisabledReason(reason::NoFirmwareRead{})
                                                     : DisabledReason(reason::FilesPageNotOpened{});
  };
  why(makePatchButton, written(false));
  why(patchFirmwareButton, written(true));

  const std::optional<int> longCapsOff = KeyWithLongCapsOff();
  why(constructorApplyButton,
      longCapsOff ? DisabledReason(reason::CapsOffLonger{*longCapsOff})
                  : DisabledReason(reason::DoesNotFit{state_.capacity, PlacementVerdict{}}));
  const int key = SelectedKey();
  why(editorApplyButton,
      reason::LengthsDiffer{key, capsOnEdit.Text().size(), capsOffEdit.Text().size()});
}

}  // namespace tessara::form
