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

void MainForm::BuildListChanged() {
  const int index = buildList.ItemIndex();
  if (index < 0) {
    return;
  }
  state_.blockAddress = ProfileAt(index).blockAddress;
  state_.englishTableAddress = state_.blockAddress;
  state_.russianTableAddress = checked::Add(state_.englishTableAddress, SecondTableOffset);
  readFirmwareButton.SetEnabled(true);
  state_.buildChosen = true;
  patchFirmwareButton.SetEnabled(state_.layoutReady);
  makePatchButton.SetEnabled(state_.layoutReady);
}

void MainForm::ReadFirmwareClicked() {
  state_.firmwareFileName.clear();
  state_.firmwareFileName = AskFirmwareFileName();
  if (state_.firmwareFileName.empty()) {
    return;
  }
  const std::uint32_t offset =
      FileOffsetOf(std::min(state_.englishTableAddress, state_.russianTableAddress));
  switch (files::ReadFirmwareBlock(state_.firmwareFileName, offset, state_.imageBuffer).outcome) {
    case files::BlockReadOutcome::Ok:
      break;
    case files::BlockReadOutcome::CannotOpen:
    case files::BlockReadOutcome::NotRegular:
    case files::BlockReadOutcome::Busy:
    case files::BlockReadOutcome::ReadFailed:
    case files::BlockReadOutcome::RecordDamaged:
    case files::BlockReadOutcome::RecordForeign:
    case files::BlockReadOutcome::RepairFailed:
      return;
    case files::BlockReadOutcome::TooShort:
      dialogs_.Warning(W(text::FirmwareTooShortToRead));
      return;
  }
  WarnOfUnlikeBlock();
  ParseFirmwareTables(state_);
  state_.firmwareRead = true;
  ShowPage(EditorPage);
  ConvertFirmwareBank(state_);
  state_.layoutReady = true;
  ApplyDerivedOptions(Bank::Working);
  RedrawKeys(Bank::Working);
}

void MainForm::WarnOfUnlikeBlock() {
  const BlockVerdict verdict = CheckBlock(state_.imageBuffer, state_.blockAddress);
  if (verdict.Passes()) {
    return;
  }
  const files::BuildDetection detection = files::DetectBuilds(state_.firmwareFileName);
  std::string matches;
  for (const int index : detection.matches) {
    matches += (matches.empty() ? "" : ", ") + std::string(ProfileAt(index).listEntry);
  }
  dialogs_.Warning(W(text::BlockUnlikeRead) + text::BlockReason(verdict) +
                   (matches.empty() ? W(text::BlockMatchesNone) : W(text::BlockMatches) + matches) +
                   "...");
}

void MainForm::ApplyDerivedOptions(Bank bank) {
  const LayoutOptions options = DeriveOptions(state_, bank);
  state_.capsLockKeys01 = options.capsLockKeys01;
  state_.capsLockEnglish = options.capsLockEnglish;
  state_.capsLockRussian = options.capsLockRussian;
  state_.languageSwitchOff = options.languageSwitchOff;
  capsLockEnglishBox.SetChecked(state_.capsLockEnglish);
  capsLockRussianBox.SetChecked(state_.capsLockRussian);
  capsLockKeys01Box.SetChecked(state_.capsLockKeys01);
  if (state_.languageSwitchOff) {
    state_.editingEnglish = true;
    languageChoice.SetEnabled(false);
    languageSwitchOffBox.SetChecked(true);
  } else {
    languageSwitchOffBox.SetChecked(false);
  }
}

}  // namespace tessara::form
