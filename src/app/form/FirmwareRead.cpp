#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "files/BuildDetection.hpp"
#include "files/FileStatus.hpp"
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
  const std::filesystem::path& file = state_.firmwareFileName;
  const std::uint32_t offset =
      FileOffsetOf(std::min(state_.englishTableAddress, state_.russianTableAddress));
  switch (files::ReadFirmwareBlock(file, offset, state_.imageBuffer)) {
    case files::BlockReadOutcome::Ok:
      break;
    case files::BlockReadOutcome::CannotOpen:
    case files::BlockReadOutcome::CannotSeek:
      // Nothing changes; the window says why rather than staying silent.
      Tell(message::FirmwareUnreadable{file, files::WhyUnopenable(file)});
      return;
    case files::BlockReadOutcome::TooShort:
      Tell(message::FirmwareTooShortToRead{file, ChosenBuild()});
      return;
  }
  workingSource_ = file;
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
  Tell(message::BlockUnlikeRead{state_.firmwareFileName, ChosenBuild(), verdict,
                                files::DetectBuilds(state_.firmwareFileName).matches});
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
