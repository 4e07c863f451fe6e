#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "files/BuildDetection.hpp"
#include "files/FirmwareFile.hpp"
#include "image/BlockCheck.hpp"
#include "image/FirmwareTables.hpp"
#include "image/OptionDerivation.hpp"
#include "model/Checked.hpp"
#include "model/FirmwareProfile.hpp"

// Choosing a firmware build and reading its block out of a firmware file.
namespace tessara::form {

using text::W;

void MainForm::ChoiceBINChange() {
  const int index = ChoiceBIN.ItemIndex();
  if (index < 0) {
    return;
  }
  state_.BaseAddr = ProfileAt(index).BlockAddr;
  state_.TableAddrEn = state_.BaseAddr;
  state_.TableAddrRu = checked::Add(state_.TableAddrEn, SecondTableOffset);
  ReadBIN.SetEnabled(true);
  state_.FirmwareChosen = true;
  PatchBIN.SetEnabled(state_.LayoutReady);
  MakePatch.SetEnabled(state_.LayoutReady);
}

void MainForm::ReadBINClick() {
  state_.BinFileName.clear();
  state_.BinFileName = OpenFileDlg();
  if (state_.BinFileName.empty()) {
    return;
  }
  const std::uint32_t offset = FileOffsetOf(std::min(state_.TableAddrEn, state_.TableAddrRu));
  switch (files::ReadFirmwareBlock(state_.BinFileName, offset, state_.ImageBuffer)) {
    case files::BlockReadOutcome::Ok:
      break;
    case files::BlockReadOutcome::CannotOpen:
    case files::BlockReadOutcome::CannotSeek:
      return;
    case files::BlockReadOutcome::TooShort:
      dialogs_.Warning(W(text::FirmwareTooShortToRead));
      return;
  }
  WarnOfUnlikeBlock();
  ParseFirmwareTables(state_);
  state_.BinRead = true;
  ShowPage(EditorPage);
  BIN2Ram(state_);
  state_.LayoutReady = true;
  Stats(BankRam);
  Refresh(BankRam);
}

void MainForm::WarnOfUnlikeBlock() {
  const BlockVerdict verdict = CheckBlock(state_.ImageBuffer, state_.BaseAddr);
  if (verdict.Passes()) {
    return;
  }
  const files::BuildDetection detection = files::DetectBuilds(state_.BinFileName);
  std::string matches;
  for (const int index : detection.Matches) {
    matches += (matches.empty() ? "" : ", ") + std::string(ProfileAt(index).ListEntry);
  }
  dialogs_.Warning(W(text::BlockUnlikeRead) + text::BlockReason(verdict) +
                   (matches.empty() ? W(text::BlockMatchesNone) : W(text::BlockMatches) + matches) +
                   "...");
}

void MainForm::Stats(char bank) {
  const LayoutOptions options = DeriveOptions(state_, bank);
  state_.Caps01 = options.Caps01;
  state_.CapsEn = options.CapsEn;
  state_.CapsRu = options.CapsRu;
  state_.NoLangSwitch = options.NoLangSwitch;
  CapsLockEn.SetChecked(state_.CapsEn);
  CapsLockRu.SetChecked(state_.CapsRu);
  CapsLock01.SetChecked(state_.Caps01);
  if (state_.NoLangSwitch) {
    state_.LangEng = true;
    LangChoice.SetEnabled(false);
    NotLang.SetChecked(true);
  } else {
    NotLang.SetChecked(false);
  }
}

}  // namespace tessara::form
