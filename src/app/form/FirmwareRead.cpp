/*
 * Choosing a build sets the block address and both table addresses, and a firmware read uses them
 * to find where the block starts in the file. A read passes three gates in order. First the file
 * outcome: each failure is reported and returns before the working source or the layout flags
 * change. Then the block check, which may switch to another build and read again. Then the table
 * parse, whose command errors are tagged with the file. Only after all three does the window take
 * the file as its source, derive the Caps Lock and switch options, redraw and count the layout as
 * saved.
 */
#include "app/form/MainForm.hpp"

#include <algorithm>
#include <cctype>

#include "app/form/Texts.hpp"
#include "files/BuildDetection.hpp"
#include "files/ExistingFile.hpp"
#include "files/FirmwareFile.hpp"
#include "image/BlockCheck.hpp"
#include "image/FirmwareTables.hpp"
#include "image/OptionDerivation.hpp"
#include "model/Checked.hpp"
#include "model/FirmwareProfile.hpp"

// Choosing a firmware build and reading its block out of a firmware file.
namespace tessara::form {

using text::W;

namespace {

// The list entry that `text` names in any letter case, if any.
int EntryNamed(const std::vector<std::string>& items, const std::string& text) {
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  const std::string wanted = lower(text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (lower(items[i]) == wanted) {
      return static_cast<int>(i);
    }
  }
  // -1 when nothing matches, the same sign ItemIndex gives for no selection, so the caller tests
  // both with index < 0.
  return -1;
}

}  // namespace

void MainForm::BuildListChanged() {
  int index = buildList.ItemIndex();
  if (index < 0) {
    // A build typed into the field in any letter case chooses it.
    index = EntryNamed(buildList.Items(), buildList.Text());
    if (index < 0) {
      return;
    }
    buildList.SelectItem(index);
  }
  // The English table sits at the profile's block address and the Russian one SecondTableOffset
  // past it, added through checked::Add rather than plain addition.
  state_.blockAddress = ProfileAt(index).blockAddress;
  state_.englishTableAddress = state_.blockAddress;
  state_.russianTableAddress = checked::Add(state_.englishTableAddress, SecondTableOffset);
  // A layout loaded before the build was chosen now enables patching and making a patch, since
  // both also need a build.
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
  ReadFirmwareFile(state_.firmwareFileName);
}

void MainForm::ReadFirmwareFile(const std::filesystem::path& file) {
  state_.firmwareFileName = file;
  // The block is read from the lower of the two table addresses, so after a table swap, which
  // exchanges them, the read still starts at the first table.
  const std::uint32_t offset =
      FileOffsetOf(std::min(state_.englishTableAddress, state_.russianTableAddress));
  const files::BlockRead read = files::ReadFirmwareBlock(file, offset, state_.imageBuffer);
  // A repair is reported before the outcome is judged, so it is shown even when the read then
  // fails.
  TellRepair(file, read.repair, read.record);
  // The refusals differ only in the problem and the file kind; only NotRegular looks up what the
  // path actually is.
  const auto refused = [&](message::FileProblem problem, files::FileKind kind) {
    Tell(message::FileRefused{file, FileRole::Firmware, problem, read.error, kind, read.record});
  };
  switch (read.outcome) {
    case files::BlockReadOutcome::Ok:
      break;
    case files::BlockReadOutcome::CannotOpen:
    case files::BlockReadOutcome::ReadFailed:
      // Nothing changes; the window says why rather than staying silent.
      Tell(message::FirmwareUnreadable{file, read.error});
      return;
    case files::BlockReadOutcome::NotRegular:
      refused(message::FileProblem::NotRegular, files::KindAt(file));
      return;
    case files::BlockReadOutcome::Busy:
      refused(message::FileProblem::Busy, files::FileKind::Regular);
      return;
    case files::BlockReadOutcome::RecordDamaged:
      refused(message::FileProblem::RecordDamaged, files::FileKind::Regular);
      return;
    case files::BlockReadOutcome::RecordForeign:
      refused(message::FileProblem::RecordForeign, files::FileKind::Regular);
      return;
    case files::BlockReadOutcome::RepairFailed:
      refused(message::FileProblem::RepairFailed, files::FileKind::Regular);
      return;
    case files::BlockReadOutcome::TooShort:
      Tell(message::FirmwareTooShortToRead{file, ChosenBuild()});
      return;
  }
  // ReadAgain means CheckReadBlock has already selected another build and set its addresses, so
  // the recursive call does the whole read and this one just returns.
  switch (CheckReadBlock(file)) {
    case BlockDecision::ReadOn:
      break;
    case BlockDecision::Stop:
      return;
    case BlockDecision::ReadAgain:
      ReadFirmwareFile(file);
      return;
  }
  lastFirmware_ = file;
  workingSource_ = file;
  firmwareEnglishOffset_ = state_.englishTableOffset;
  firmwareBlockAddress_ = state_.blockAddress;
  try {
    ParseFirmwareTables(state_);
    state_.firmwareRead = true;
    ShowPage(EditorPage);
    ConvertFirmwareBank(state_);
  } catch (CommandError& error) {
    error.SetFile(file);
    throw;
  }
  state_.layoutReady = true;
  ApplyDerivedOptions(Bank::Working);
  RedrawKeys(Bank::Working);
  MarkSaved();  // the firmware file holds what was read
  Opened(file);
}

MainForm::BlockDecision MainForm::CheckReadBlock(const std::filesystem::path& file) {
  const BlockVerdict verdict = CheckBlock(state_.imageBuffer, state_.blockAddress);
  if (verdict.Passes()) {
    return BlockDecision::ReadOn;
  }
  // Builds are detected only after a failed check, and their indices are offered in the question.
  const std::vector<int> matches = files::DetectBuilds(file).matches;
  switch (dialogs_.Show(message::BlockUnlikeRead{file, ChosenBuild(), verdict, matches})) {
    case Answer::Yes:
      // The build whose block the file holds is chosen as a user picks it.
      buildList.SelectItem(matches.front());
      BuildListChanged();
      return BlockDecision::ReadAgain;
    case Answer::Cancel:
      return BlockDecision::Stop;
    // Any other answer keeps the chosen build and reads on despite the failed check.
    default:
      return BlockDecision::ReadOn;
  }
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
  // With the language switch off, only English is edited, so the language choice is fixed to it
  // and disabled; the other branch does not enable the choice again.
  if (state_.languageSwitchOff) {
    state_.editingEnglish = true;
    languageChoice.SetEnabled(false);
    languageSwitchOffBox.SetChecked(true);
  } else {
    languageSwitchOffBox.SetChecked(false);
  }
}

}  // namespace tessara::form
