/*
 * Implements the window's file commands: saving and loading a layout file, patching a firmware
 * file in place, and writing a patch file with its instructions. Each write command starts with
 * PrepareWrite, which lays the strings out again, checks that the working layout fits and builds
 * the image into state_.imageBuffer. Layout and patch saving then share SaveFileAs, which reopens
 * the save dialog after every refusal or failed write until a file is written or the user cancels.
 * The file layer's outcomes are mapped case by case to messages, shown with Tell or asked with
 * Choose and Ask.
 */
#include "app/form/MainForm.hpp"

#include <optional>
#include <system_error>

#include "app/form/JsonLayoutFile.hpp"
#include "app/form/Texts.hpp"
#include "files/AtomicFile.hpp"
#include "files/ExistingFile.hpp"
#include "files/Extension.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "files/LayoutFile.hpp"
#include "image/Allocation.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/Utf8Path.hpp"

// The file commands: layout files, patching a firmware file, patch files.
namespace tessara::form {

using text::W;

// A cancel returns an empty path, which every caller takes as cancelled, and keeps the dialog's
// previous name; a chosen path is stored back so that the dialog next opens on it.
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

// Gathers what the misfit message reports: the working bank's capacity count, the check of the
// written image, and the file the working layout came from.
message::LayoutDoesNotFit MainForm::Misfit() const {
  return {CountCapacity(state_, Bank::Working, false), CheckWrittenImage(state_), workingSource_};
}

// Every write command stops here, before any image is built, when the working bank's layout does
// not fit.
bool MainForm::WritableLayout() {
  if (!CountCapacity(state_, Bank::Working, false).LayoutFits()) {
    Tell(Misfit());
    return false;
  }
  return true;
}

namespace {

// The error_code overload does not throw, and a path whose existence cannot be checked counts as
// absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The extension is forced on the UTF-8 text of the path, which is then turned back into a path.
std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view ext) {
  return PathFromUtf8(files::ForceExtension(Utf8FromPath(path), ext));
}

// The question before `file` is replaced by a file of `role`: whether the file there is of the
// kind written (a layout or patch file of 500 bytes, a JSON layout) or something else.
message::FileExists ReplaceQuestion(const std::filesystem::path& file, FileRole role) {
  const files::ExistingFile existing = files::DescribeExisting(file);
  // The size stays empty and the file counts as not of the kind written for a folder or anything
  // else that is not a regular file.
  message::FileExists question{file, role, std::nullopt, false};
  if (existing.kind == files::ExistingKind::Regular) {
    question.existingSize = existing.size;
    // A JSON layout counts as the kind written when it reads as a layout; any other role counts
    // when the size equals one block.
    question.ofTheKindWritten = role == FileRole::JsonLayout
                                    ? ReadJsonLayoutFile(file).layout.has_value()
                                    : existing.size == BlockSize;
  }
  return question;
}

// The message for a write that failed; nothing for one that did not.
std::optional<Message> WriteFailure(const files::WriteResult& result,
                                    const std::filesystem::path& target, FileRole role) {
  using message::FileProblem;
  // The write layer may name the file it failed on; when it names none, the target is the one
  // meant.
  const std::filesystem::path file = result.file.empty() ? target : result.file;
  // Of a pair, the failure may concern the instructions beside the patch file.
  if (file != target) {
    role = FileRole::Instructions;
  }
  // The refusals share everything but the problem: the file, its role, the system error and the
  // kind of file found.
  const auto refused = [&](FileProblem problem) -> Message {
    return message::FileRefused{file, role, problem, result.error, result.kind, {}};
  };
  switch (result.outcome) {
    case files::WriteOutcome::Ok:
      return std::nullopt;
    case files::WriteOutcome::CannotCreate:
      return message::CannotCreate{file, role, result.error};
    case files::WriteOutcome::WriteFailed:
      // The message also says whether the old file was kept after the failed write.
      return message::CannotSave{file, role, result.error, result.oldFile == files::OldFile::Kept};
    case files::WriteOutcome::NotRegular:
      return refused(FileProblem::NotRegular);
    case files::WriteOutcome::WriteProtected:
      return refused(FileProblem::WriteProtected);
    case files::WriteOutcome::Busy:
      return refused(FileProblem::Busy);
    case files::WriteOutcome::FoldersDiffer:
      return refused(FileProblem::FoldersDiffer);
    case files::WriteOutcome::RecordDamaged:
      return refused(FileProblem::RecordDamaged);
    case files::WriteOutcome::NameUnfit:
      return refused(FileProblem::NameUnfit);
  }
  // An outcome outside the listed cases gives no message.
  return std::nullopt;
}

}  // namespace

// Because of the short-circuit, build runs only when the layout fits; on success the built image
// is in state_.imageBuffer.
bool MainForm::PrepareWrite(PlacementVerdict (*build)(LayoutState&), std::string_view filter) {
  // An option box may have changed the Caps-Off texts since the strings were last laid out:
  // they are then laid out anew for the texts as they now stand, as an apply would.
  LayOutForWriting(state_);
  if (!WritableLayout() || !build(state_).Fits()) {
    return false;
  }
  // The save dialog is shared by all three write commands, so each one sets its own filter and
  // selects the first pair.
  saveDialog.filter = W(filter);
  saveDialog.filterIndex = 1;
  return true;
}

// `slot` takes every name chosen, so the state field holds the last name tried, or nothing after a
// cancel; the result is the path written, or empty when the user cancelled.
std::filesystem::path MainForm::SaveFileAs(
    FileDialog& dialog, std::filesystem::path& slot, std::string_view extension, FileRole role,
    const std::function<files::WriteResult(const std::filesystem::path&)>& write) {
  for (;;) {
    slot = Execute(dialog);
    if (slot.empty()) {
      return {};
    }
    // A name that is a folder is refused, and the dialog opens again.
    if (files::NamesAFolder(Utf8FromPath(slot))) {
      Tell(message::FileRefused{
          slot, role, message::FileProblem::NotRegular, {}, files::FileKind::Folder, {}});
      continue;
    }
    // The checks below and the write use the name with its extension forced.
    slot = WithExtension(slot, extension);
    // The firmware read last is never overwritten by a layout or patch file.
    if (!lastFirmware_.empty() && files::SameFile(slot, lastFirmware_)) {
      Tell(message::FileRefused{slot, role, message::FileProblem::SameFile, {}, {}, {}});
      continue;
    }
    // A patch file needs a name that its instructions can state.
    if (role == FileRole::Patch && !files::CanNameInInstructions(slot)) {
      Tell(message::FileRefused{slot, role, message::FileProblem::NameUnfit, {}, {}, {}});
      continue;
    }
    if (Exists(slot)) {
      // Yes asks for another name, Cancel ends the command, and any other answer goes on to
      // overwrite the file.
      const Answer answer = Choose(ReplaceQuestion(slot, role));
      if (answer == Answer::Cancel) {
        return {};
      }
      if (answer == Answer::Yes) {
        continue;  // another name
      }
    }
    const files::WriteResult result = write(slot);
    const std::optional<Message> failure = WriteFailure(result, slot, role);
    if (!failure) {
      return slot;
    }
    // After the failure is shown, the loop opens the dialog again.
    Tell(*failure);
  }
}

void MainForm::SaveLayoutClicked() {
  if (!PrepareWrite(BuildLayoutFileImage, text::SaveLayoutFilter)) {
    return;
  }
  // The block file written is the layout file image that PrepareWrite built into the buffer.
  const std::filesystem::path saved =
      SaveFileAs(saveDialog, state_.layoutFileName, ".rbn", FileRole::Layout,
                 [this](const std::filesystem::path& file) {
                   return files::WriteBlockFile(file, state_.imageBuffer);
                 });
  if (!saved.empty()) {
    MarkSaved();
    Tell(message::LayoutSaved{saved});
  }
}

void MainForm::LoadLayoutClicked() {
  for (;;) {
    const std::filesystem::path name = AskLayoutFileName();
    // A failed load has already told its reason, so the loop only asks for another file.
    if (name.empty() || LoadLayoutFile(name)) {
      return;
    }
  }
}

bool MainForm::LoadLayoutFile(const std::filesystem::path& name) {
  const files::LayoutRead read =
      files::ReadLayoutFile(name, state_.englishTableOffset, state_.russianTableOffset);
  // Only Ok falls through; each failure tells its message and returns before anything in the state
  // changes.
  switch (read.outcome) {
    case files::LayoutReadOutcome::Ok:
      break;
    case files::LayoutReadOutcome::CannotOpen:
    case files::LayoutReadOutcome::ReadFailed:
      Tell(message::CannotOpenLayout{name, read.error});
      return false;
    case files::LayoutReadOutcome::NotRegular:
      Tell(message::FileRefused{name,
                                FileRole::Layout,
                                message::FileProblem::NotRegular,
                                read.error,
                                files::KindAt(name),
                                {}});
      return false;
    case files::LayoutReadOutcome::TooShort:
      Tell(message::LayoutTooShort{name});
      return false;
    case files::LayoutReadOutcome::Damaged:
      Tell(message::LayoutDamaged{name, read.damage});
      return false;
  }
  workingSource_ = name;
  // Copies one block of the read image into the working buffer.
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state_.imageBuffer[i] = read.image[i];
  }
  state_.layoutReady = true;
  PageChanged();
  // Parsing reads state_.imageBuffer, so it must come after the copy.
  files::ParseLayoutImage(state_);
  ApplyDerivedOptions(Bank::Working);
  // Both commands need a chosen build and a ready layout.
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

// Each round shows the patch notice and asks for the firmware file; a missing file, one that
// cannot be opened, or one that is not regular leads to another round, and any other outcome ends
// the command.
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
    // The file must already exist; its existence is checked on the name as chosen, before the
    // extension is forced.
    if (!Exists(state_.firmwareFileName)) {
      Tell(message::FirmwareNotFound{state_.firmwareFileName});
      continue;
    }
    state_.firmwareFileName = WithExtension(state_.firmwareFileName, ".bin");
    // A refusal here ends the command without writing.
    if (!PatchTargetAccepted(state_.firmwareFileName)) {
      return;
    }
    const std::filesystem::path& file = state_.firmwareFileName;
    // The image is written at the file offset of the block address the image was built for.
    const files::PatchResult result =
        files::PatchFirmwareInPlace(file, FileOffsetOf(state_.blockAddress), state_.imageBuffer);
    // A repair is reported first, whatever the outcome.
    TellRepair(file, result.repair, result.record);
    const auto refused = [&](message::FileProblem problem) {
      Tell(
          message::FileRefused{file, FileRole::Firmware, problem, result.error, {}, result.record});
    };
    switch (result.outcome) {
      case files::PatchOutcome::Ok:
        MarkSaved();
        FirmwarePatched(file);
        Tell(message::FirmwarePatched{file, ChosenBuild()});
        return;
      case files::PatchOutcome::CannotOpen:
        Tell(message::FirmwareMissing{file, result.error});
        continue;
      case files::PatchOutcome::NotRegular:
        Tell(message::FileRefused{file,
                                  FileRole::Firmware,
                                  message::FileProblem::NotRegular,
                                  result.error,
                                  files::KindAt(file),
                                  {}});
        continue;
      case files::PatchOutcome::TooShort:
        Tell(message::FirmwareTooShortToPatch{file, ChosenBuild()});
        return;
      case files::PatchOutcome::ReadFailed:
        Tell(message::CannotReachBlock{file, ChosenBuild()});
        return;
      case files::PatchOutcome::WriteProtected:
        refused(message::FileProblem::WriteProtected);
        return;
      case files::PatchOutcome::Busy:
        refused(message::FileProblem::Busy);
        return;
      case files::PatchOutcome::CannotProtect:
        refused(message::FileProblem::CannotProtect);
        return;
      case files::PatchOutcome::RecordDamaged:
        refused(message::FileProblem::RecordDamaged);
        return;
      case files::PatchOutcome::RecordForeign:
        refused(message::FileProblem::RecordForeign);
        return;
      case files::PatchOutcome::RepairFailed:
        refused(message::FileProblem::RepairFailed);
        return;
      case files::PatchOutcome::WriteFailed:
        Tell(message::FirmwareWriteFailed{file, result.error, false, {}});
        return;
      case files::PatchOutcome::LeftForRepair:
        Tell(message::FirmwareWriteFailed{file, result.error, true, result.record});
        return;
    }
  }
}

void MainForm::TellRepair(const std::filesystem::path& file, files::Repair repair,
                          const std::filesystem::path& record) {
  if (repair != files::Repair::None) {
    Tell(message::PatchRepaired{file, repair, record});
  }
}

// Reads the block the patch would replace, at the same offset; a block that fails CheckBlock is
// patched only when the user agrees.
bool MainForm::PatchTargetAccepted(const std::filesystem::path& path) {
  ImageBytes block;
  const files::BlockRead read =
      files::ReadFirmwareBlock(path, FileOffsetOf(state_.blockAddress), block);
  TellRepair(path, read.repair, read.record);
  if (!read.Ok()) {
    return true;  // the patch itself reports a file it cannot open or that is too short
  }
  const BlockVerdict verdict = CheckBlock(block, state_.blockAddress);
  return verdict.Passes() || Ask(message::PatchUnlikeBlock{path, ChosenBuild(), verdict});
}

// Builds the firmware image as a patch does, then writes it as a patch file with its instructions
// beside it, through the same save loop as a layout file.
void MainForm::MakePatchClicked() {
  if (!PrepareWrite(BuildFirmwareImage, text::MakePatchFilter)) {
    return;
  }
  // The instructions name the build whose block address the image carries.
  const int buildIndex = ChosenBuild();
  // The profile is taken before the dialog opens, and the write and the message use the same
  // build.
  const FirmwareProfile& build = ProfileAt(buildIndex);
  const std::filesystem::path patch =
      SaveFileAs(saveDialog, state_.patchFileName, ".bin", FileRole::Patch,
                 [this, &build](const std::filesystem::path& file) {
                   // Writes the patch and its instructions; WriteFailure names the instructions
                   // file when the failure concerns it.
                   return files::WritePatchFiles(file, state_.imageBuffer, build);
                 });
  if (patch.empty()) {
    return;
  }
  MarkSaved();
  // The message names the patch, the instructions path derived from it, and the build.
  Tell(message::PatchSaved{patch, files::InstructionsPathFor(patch), buildIndex});
}

}  // namespace tessara::form
