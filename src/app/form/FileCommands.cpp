#include "app/form/MainForm.hpp"

#include <system_error>
#include "app/form/Texts.hpp"
#include "files/AtomicFile.hpp"
#include "files/Extension.hpp"
#include "files/FileStatus.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "files/LayoutFile.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/Utf8Path.hpp"

// The file commands: layout files, patching a firmware file, patch files.
namespace tessara::form {

using text::W;

std::filesystem::path MainForm::Execute(FileDialog& dialog) {
  const auto chosen = dialogs_.ChooseFile(dialog);
  if (!chosen) {
    return {};
  }
  dialog.fileName = *chosen;
  return *chosen;
}

std::filesystem::path MainForm::AskFirmwareFileName() {
  return Execute(openFirmwareDialog);
}

std::filesystem::path MainForm::AskLayoutFileName() {
  return Execute(openLayoutDialog);
}

std::filesystem::path MainForm::AskSaveFileName() {
  return Execute(saveDialog);
}

message::LayoutDoesNotFit MainForm::Misfit() const {
  return {CountCapacity(state_, Bank::Working, false), CheckPlacement(state_), workingSource_};
}

bool MainForm::WritableLayout() {
  if (!CountCapacity(state_, Bank::Working, false).LayoutFits()) {
    Tell(Misfit());
    return false;
  }
  return true;
}

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view ext) {
  return PathFromUtf8(files::ForceExtension(Utf8FromPath(path), ext));
}

}  // namespace

bool MainForm::PrepareWrite(PlacementVerdict (*build)(LayoutState&), std::string_view filter) {
  if (!WritableLayout() || !build(state_).Fits()) {
    return false;
  }
  saveDialog.filter = W(filter);
  saveDialog.filterIndex = 1;
  return true;
}

std::filesystem::path MainForm::SaveBlockAs(std::filesystem::path& slot, std::string_view extension,
                                            FileRole role) {
  for (;;) {
    slot = AskSaveFileName();
    if (slot.empty()) {
      return {};
    }
    slot = WithExtension(slot, extension);
    if (Exists(slot)) {
      const Answer answer = Choose(message::FileExists{slot, role, files::RegularFileSize(slot)});
      if (answer == Answer::Cancel) {
        return {};
      }
      if (answer == Answer::Yes) {
        continue;  // another name
      }
    }
    switch (files::WriteBlockFile(slot, state_.imageBuffer)) {
      case files::WriteOutcome::Ok:
        return slot;
      case files::WriteOutcome::CannotCreate:
        Tell(message::CannotCreate{slot, role, files::WhyUnopenable(slot.parent_path())});
        break;
      case files::WriteOutcome::WriteFailed:
        Tell(message::CannotSave{slot, role, {}});
        break;
    }
  }
}

void MainForm::SaveLayoutClicked() {
  if (!PrepareWrite(BuildLayoutFileImage, text::SaveLayoutFilter)) {
    return;
  }
  const std::filesystem::path saved = SaveBlockAs(state_.layoutFileName, ".rbn", FileRole::Layout);
  if (!saved.empty()) {
    MarkSaved();
    Tell(message::LayoutSaved{saved});
  }
}

void MainForm::LoadLayoutClicked() {
  for (;;) {
    const std::filesystem::path name = AskLayoutFileName();
    if (name.empty() || LoadLayoutFile(name)) {
      return;
    }
  }
}

bool MainForm::LoadLayoutFile(const std::filesystem::path& name) {
  const files::LayoutRead read =
      files::ReadLayoutFile(name, state_.englishTableOffset, state_.russianTableOffset);
  if (read.outcome != files::LayoutReadOutcome::Ok) {
    if (read.outcome == files::LayoutReadOutcome::CannotOpen) {
      Tell(message::CannotOpenLayout{name, files::WhyUnopenable(name)});
    } else if (read.outcome == files::LayoutReadOutcome::TooShort) {
      Tell(message::LayoutTooShort{name});
    } else {
      Tell(message::LayoutDamaged{name, read.damage});
    }
    return false;
  }
  workingSource_ = name;
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state_.imageBuffer[i] = read.image[i];
  }
  state_.layoutReady = true;
  PageChanged();
  files::ParseLayoutImage(state_);
  ApplyDerivedOptions(Bank::Working);
  patchFirmwareButton.SetEnabled(state_.buildChosen && state_.layoutReady);
  makePatchButton.SetEnabled(state_.buildChosen && state_.layoutReady);
  // The page change above counted the layout that was there before; the loaded one decides.
  saveLayoutButton.SetEnabled(state_.layoutReady);
  RedrawKeys(Bank::Working);
  MarkSaved();
  ShowTakenLayout();
  Opened(name);
  return true;
}

void MainForm::PatchFirmwareClicked() {
  if (!PrepareWrite(BuildFirmwareImage, text::PatchFirmwareFilter)) {
    return;
  }
  // The dialog starts at the firmware read last, the file a user patches as a rule.
  if (!lastFirmware_.empty()) {
    saveDialog.fileName = lastFirmware_;
  }
  for (;;) {
    if (Choose(message::PatchNotice{}) == Answer::Cancel) {
      return;
    }
    state_.firmwareFileName = AskSaveFileName();
    if (state_.firmwareFileName.empty()) {
      return;
    }
    if (!Exists(state_.firmwareFileName)) {
      Tell(message::FirmwareNotFound{state_.firmwareFileName});
      continue;
    }
    state_.firmwareFileName = WithExtension(state_.firmwareFileName, ".bin");
    if (!PatchTargetAccepted(state_.firmwareFileName)) {
      return;
    }
    const std::filesystem::path& file = state_.firmwareFileName;
    switch (
        files::PatchFirmwareInPlace(file, FileOffsetOf(state_.blockAddress), state_.imageBuffer)) {
      case files::PatchOutcome::Ok:
        MarkSaved();
        Tell(message::FirmwarePatched{file, ChosenBuild()});
        return;
      case files::PatchOutcome::CannotOpen:
        Tell(message::FirmwareMissing{file, files::WhyUnopenable(file)});
        break;
      case files::PatchOutcome::CannotSeek:
        Tell(message::CannotReachBlock{file, ChosenBuild()});
        return;
      case files::PatchOutcome::TooShort:
        Tell(message::FirmwareTooShortToPatch{file, ChosenBuild()});
        return;
      case files::PatchOutcome::WriteFailed:
        Tell(message::FirmwareWriteFailed{file, {}});
        return;
    }
  }
}

bool MainForm::PatchTargetAccepted(const std::filesystem::path& path) {
  ImageBytes block;
  if (files::ReadFirmwareBlock(path, FileOffsetOf(state_.blockAddress), block) !=
      files::BlockReadOutcome::Ok) {
    return true;  // the patch itself reports a file it cannot open or that is too short
  }
  const BlockVerdict verdict = CheckBlock(block, state_.blockAddress);
  return verdict.Passes() || Ask(message::PatchUnlikeBlock{path, ChosenBuild(), verdict});
}

void MainForm::MakePatchClicked() {
  if (!PrepareWrite(BuildFirmwareImage, text::MakePatchFilter) ||
      SaveBlockAs(state_.patchFileName, ".bin", FileRole::Patch).empty()) {
    return;
  }
  // The instructions name the build whose block address the image carries.
  const int buildIndex = ChosenBuild();
  const FirmwareProfile& build = ProfileAt(buildIndex);
  const std::filesystem::path instructions =
      WithExtension(state_.patchFileName, files::InstructionExtension);
  if (files::WriteInstructionFile(instructions, build, files::PathText(state_.patchFileName)) !=
      files::WriteOutcome::Ok) {
    throw IoError("I/O error: " + files::PathText(instructions));
  }
  MarkSaved();
  Tell(message::PatchSaved{state_.patchFileName, instructions, buildIndex});
}

}  // namespace tessara::form
