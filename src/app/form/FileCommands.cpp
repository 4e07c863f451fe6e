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
  dialog.FileName = *chosen;
  return *chosen;
}

std::filesystem::path MainForm::OpenFileDlg() {
  return Execute(OpenFile);
}

std::filesystem::path MainForm::OpenRebindF() {
  return Execute(OpenRebind);
}

std::filesystem::path MainForm::SaveRebindF() {
  return Execute(SaveRebind);
}

bool MainForm::WritableLayout() {
  if (!CheckUsedSym(state_, BankRam, false).LayoutFits()) {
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
  SaveRebind.Filter = W(filter);
  SaveRebind.FilterIndex = 1;
  return true;
}

std::filesystem::path MainForm::SaveBlockAs(std::filesystem::path& slot,
                                            std::string_view extension) {
  for (;;) {
    slot = SaveRebindF();
    if (slot.empty()) {
      return {};
    }
    slot = WithExtension(slot, extension);
    if (Exists(slot) && dialogs_.Confirm(W(text::FileExists))) {
      continue;
    }
    switch (files::WriteBlockFile(slot, state_.ImageBuffer)) {
      case files::WriteOutcome::Ok:
        return slot;
      case files::WriteOutcome::CannotCreate:
        dialogs_.Warning(W(text::CannotCreate));
        break;
      case files::WriteOutcome::WriteFailed:
        dialogs_.Warning(W(text::CannotSave));
        break;
    }
  }
}

void MainForm::RebindSaverClick() {
  if (!PrepareWrite(MakeTable, text::SaveRebindFilter)) {
    return;
  }
  const std::filesystem::path saved = SaveBlockAs(state_.RebindFileName, ".rbn");
  if (!saved.empty()) {
    dialogs_.Information(W(text::RebindSaved) + NameOnly(saved) + "'");
  }
}

void MainForm::RebindLoaderClick() {
  files::LayoutRead read;
  for (;;) {
    const std::filesystem::path name = OpenRebindF();
    if (name.empty()) {
      return;
    }
    read = files::ReadLayoutFile(name, state_.TableOffEn, state_.TableOffRu);
    if (read.Outcome == files::LayoutReadOutcome::Ok) {
      break;
    }
    if (read.Outcome == files::LayoutReadOutcome::CannotOpen) {
      dialogs_.Warning(W(text::CannotOpenRebind));
    } else if (read.Outcome == files::LayoutReadOutcome::TooShort) {
      dialogs_.Warning(W(text::LayoutTooShort));
    } else {
      dialogs_.Warning(W(text::LayoutDamaged) + W(text::KeyWord) + std::to_string(read.Damage.Key) +
                       ", " + W(read.Damage.English ? text::EnglishTable : text::RussianTable) +
                       W(text::LayoutKept));
    }
  }
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state_.ImageBuffer[i] = read.Image[i];
  }
  state_.LayoutReady = true;
  PagesChange();
  files::ParseLayoutImage(state_);
  Stats(BankRam);
  PatchBIN.SetEnabled(state_.FirmwareChosen && state_.LayoutReady);
  MakePatch.SetEnabled(state_.FirmwareChosen && state_.LayoutReady);
  Refresh(BankRam);
}

void MainForm::PatchBINClick() {
  if (!PrepareWrite(MakePatchTable, text::PatchBinFilter)) {
    return;
  }
  for (;;) {
    dialogs_.Warning(W(text::PatchWarning1) + "\r" + W(text::PatchWarning2) + "\r" +
                     W(text::PatchWarning3));
    state_.BinFileName = SaveRebindF();
    if (state_.BinFileName.empty()) {
      return;
    }
    if (!Exists(state_.BinFileName)) {
      continue;
    }
    state_.BinFileName = WithExtension(state_.BinFileName, ".bin");
    if (!PatchTargetAccepted(state_.BinFileName)) {
      return;
    }
    switch (files::PatchFirmwareInPlace(state_.BinFileName, FileOffsetOf(state_.BaseAddr),
                                        state_.ImageBuffer)) {
      case files::PatchOutcome::Ok:
        dialogs_.Information(W(text::FirmwarePatched));
        return;
      case files::PatchOutcome::CannotOpen:
        dialogs_.Warning(W(text::FirmwareMissing));
        break;
      case files::PatchOutcome::CannotSeek:
        dialogs_.Warning(W(text::CannotOpenForWriting));
        return;
      case files::PatchOutcome::TooShort:
        dialogs_.Warning(W(text::FirmwareTooShortToPatch));
        return;
      case files::PatchOutcome::WriteFailed:
        dialogs_.Warning(W(text::FirmwareWriteFailed));
        return;
    }
  }
}

bool MainForm::PatchTargetAccepted(const std::filesystem::path& path) {
  ImageBytes block;
  if (files::ReadFirmwareBlock(path, FileOffsetOf(state_.BaseAddr), block) !=
      files::BlockReadOutcome::Ok) {
    return true;  // the patch itself reports a file it cannot open or that is too short
  }
  const BlockVerdict verdict = CheckBlock(block, state_.BaseAddr);
  return verdict.Passes() ||
         dialogs_.Confirm(W(text::BlockUnlikePatch) + text::BlockReason(verdict) +
                          W(text::BlockPatchAnyway));
}

void MainForm::MakePatchClick() {
  if (!PrepareWrite(MakePatchTable, text::MakePatchFilter) ||
      SaveBlockAs(state_.PatchFileName, ".bin").empty()) {
    return;
  }
  // The instructions name the build whose block address the image carries.
  const auto profile = ProfileIndexOfBlock(state_.BaseAddr);
  if (!profile) {
    throw RangeError();
  }
  const FirmwareProfile& build = ProfileAt(*profile);
  const std::filesystem::path instructions =
      WithExtension(state_.PatchFileName, files::InstructionExtension);
  if (files::WriteInstructionFile(instructions, build, files::PathText(state_.PatchFileName)) !=
      files::WriteOutcome::Ok) {
    throw IoError("I/O error: " + files::PathText(instructions));
  }
  dialogs_.Information(W(text::PatchFor) + std::string(build.Name) + W(text::SavedInFile) +
                       NameOnly(state_.PatchFileName) + "'");
}

}  // namespace tessara::form
