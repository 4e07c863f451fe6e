#include "app/form/MainForm.hpp"

#include <system_error>
#include "app/form/Texts.hpp"
#include "files/AtomicFile.hpp"
#include "files/Extension.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "files/LayoutFile.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"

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

bool MainForm::WritableLayout() {
  if (!CountCapacity(state_, Bank::Working, false).LayoutFits()) {
    dialogs_.Warning(W(text::LayoutDoesNotFit));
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
  return std::filesystem::path(files::ForceExtension(path.string(), ext));
}

std::string NameOnly(const std::filesystem::path& path) {
  return files::FileNameOf(files::PathText(path));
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

std::filesystem::path MainForm::SaveBlockAs(std::filesystem::path& slot,
                                            std::string_view extension) {
  for (;;) {
    slot = AskSaveFileName();
    if (slot.empty()) {
      return {};
    }
    slot = WithExtension(slot, extension);
    if (Exists(slot) && dialogs_.Confirm(W(text::FileExists))) {
      continue;
    }
    switch (files::WriteBlockFile(slot, state_.imageBuffer).outcome) {
      case files::WriteOutcome::Ok:
        return slot;
      case files::WriteOutcome::CannotCreate:
      case files::WriteOutcome::NotRegular:
      case files::WriteOutcome::WriteProtected:
      case files::WriteOutcome::Busy:
      case files::WriteOutcome::FoldersDiffer:
      case files::WriteOutcome::NameUnfit:
        dialogs_.Warning(W(text::CannotCreate));
        break;
      case files::WriteOutcome::WriteFailed:
      case files::WriteOutcome::RecordDamaged:
        dialogs_.Warning(W(text::CannotSave));
        break;
    }
  }
}

void MainForm::SaveLayoutClicked() {
  if (!PrepareWrite(BuildLayoutFileImage, text::SaveLayoutFilter)) {
    return;
  }
  const std::filesystem::path saved = SaveBlockAs(state_.layoutFileName, ".rbn");
  if (!saved.empty()) {
    dialogs_.Information(W(text::LayoutSaved) + NameOnly(saved) + "'");
  }
}

void MainForm::LoadLayoutClicked() {
  files::LayoutRead read;
  for (;;) {
    const std::filesystem::path name = AskLayoutFileName();
    if (name.empty()) {
      return;
    }
    read = files::ReadLayoutFile(name, state_.englishTableOffset, state_.russianTableOffset);
    if (read.outcome == files::LayoutReadOutcome::Ok) {
      break;
    }
    if (read.outcome == files::LayoutReadOutcome::CannotOpen ||
        read.outcome == files::LayoutReadOutcome::NotRegular ||
        read.outcome == files::LayoutReadOutcome::ReadFailed) {
      dialogs_.Warning(W(text::CannotOpenLayout));
    } else if (read.outcome == files::LayoutReadOutcome::TooShort) {
      dialogs_.Warning(W(text::LayoutTooShort));
    } else {
      dialogs_.Warning(W(text::LayoutDamaged) + W(text::KeyWord) + std::to_string(read.damage.key) +
                       ", " + W(read.damage.english ? text::EnglishTable : text::RussianTable) +
                       W(text::LayoutKept));
    }
  }
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state_.imageBuffer[i] = read.image[i];
  }
  state_.layoutReady = true;
  PageChanged();
  files::ParseLayoutImage(state_);
  ApplyDerivedOptions(Bank::Working);
  saveLayoutButton.SetEnabled(state_.layoutReady);
  patchFirmwareButton.SetEnabled(state_.buildChosen && state_.layoutReady);
  makePatchButton.SetEnabled(state_.buildChosen && state_.layoutReady);
  RedrawKeys(Bank::Working);
}

void MainForm::PatchFirmwareClicked() {
  if (!PrepareWrite(BuildFirmwareImage, text::PatchFirmwareFilter)) {
    return;
  }
  for (;;) {
    dialogs_.Warning(W(text::PatchWarning1) + "\r" + W(text::PatchWarning2) + "\r" +
                     W(text::PatchWarning3));
    state_.firmwareFileName = AskSaveFileName();
    if (state_.firmwareFileName.empty()) {
      return;
    }
    if (!Exists(state_.firmwareFileName)) {
      continue;
    }
    state_.firmwareFileName = WithExtension(state_.firmwareFileName, ".bin");
    if (!PatchTargetAccepted(state_.firmwareFileName)) {
      return;
    }
    switch (files::PatchFirmwareInPlace(state_.firmwareFileName, FileOffsetOf(state_.blockAddress),
                                        state_.imageBuffer)
                .outcome) {
      case files::PatchOutcome::Ok:
        dialogs_.Information(W(text::FirmwarePatched));
        return;
      case files::PatchOutcome::CannotOpen:
        dialogs_.Warning(W(text::FirmwareMissing));
        break;
      case files::PatchOutcome::NotRegular:
      case files::PatchOutcome::WriteProtected:
      case files::PatchOutcome::Busy:
      case files::PatchOutcome::ReadFailed:
      case files::PatchOutcome::CannotProtect:
      case files::PatchOutcome::RecordDamaged:
      case files::PatchOutcome::RecordForeign:
      case files::PatchOutcome::RepairFailed:
        dialogs_.Warning(W(text::CannotOpenForWriting));
        return;
      case files::PatchOutcome::TooShort:
        dialogs_.Warning(W(text::FirmwareTooShortToPatch));
        return;
      case files::PatchOutcome::WriteFailed:
      case files::PatchOutcome::LeftForRepair:
        dialogs_.Warning(W(text::FirmwareWriteFailed));
        return;
    }
  }
}

bool MainForm::PatchTargetAccepted(const std::filesystem::path& path) {
  ImageBytes block;
  if (!files::ReadFirmwareBlock(path, FileOffsetOf(state_.blockAddress), block).Ok()) {
    return true;  // the patch itself reports a file it cannot open or that is too short
  }
  const BlockVerdict verdict = CheckBlock(block, state_.blockAddress);
  return verdict.Passes() ||
         dialogs_.Confirm(W(text::BlockUnlikePatch) + text::BlockReason(verdict) +
                          W(text::BlockPatchAnyway));
}

void MainForm::MakePatchClicked() {
  if (!PrepareWrite(BuildFirmwareImage, text::MakePatchFilter) ||
      SaveBlockAs(state_.patchFileName, ".bin").empty()) {
    return;
  }
  // The instructions name the build whose block address the image carries.
  const auto profile = ProfileIndexOfBlock(state_.blockAddress);
  if (!profile) {
    throw RangeError();
  }
  const FirmwareProfile& build = ProfileAt(*profile);
  const std::filesystem::path instructions =
      WithExtension(state_.patchFileName, files::InstructionExtension);
  if (!files::WriteInstructionFile(instructions, build, state_.patchFileName).Ok()) {
    throw IoError("I/O error: " + files::PathText(instructions));
  }
  dialogs_.Information(W(text::PatchFor) + std::string(build.name) + W(text::SavedInFile) +
                       NameOnly(state_.patchFileName) + "'");
}

}  // namespace tessara::form
