#include <string>

#include "app/form/MainForm.hpp"
#include "files/ExistingFile.hpp"
#include "image/FirmwareTables.hpp"
#include "model/PhoneCharMap.hpp"

// Which keys a patch would change, compared with the firmware read last.
namespace tessara::form {

namespace {

// A key's two texts as a firmware holds them: phone codes, and no Caps-Off text where the key
// has no Caps-Off string of its own.
struct FirmwareTexts {
  std::string capsOn;
  std::string capsOff;
  bool operator==(const FirmwareTexts&) const = default;
};

std::string InPhoneCodes(const std::string& win1251) {
  std::string phone;
  phone.reserve(win1251.size());
  for (const char c : win1251) {
    phone.push_back(static_cast<char>(WinToPhone(static_cast<std::uint8_t>(c))));
  }
  return phone;
}

// What a read of the patched firmware would give for a working key.
FirmwareTexts Patched(const KeyRecord& key) {
  return {InPhoneCodes(key.capsOnText),
          key.capsOffAddress != key.capsOnAddress ? InPhoneCodes(key.capsOffText) : std::string()};
}

FirmwareTexts Read(const KeyRecord& key) {
  return {key.capsOnText, key.capsOffText};
}

}  // namespace

void MainForm::FirmwarePatched(const std::filesystem::path& file) {
  if (!state_.firmwareRead || state_.blockAddress != firmwareBlockAddress_ ||
      !files::SameFile(file, lastFirmware_)) {
    return;
  }
  LayoutState patched = state_;
  ParseFirmwareTables(patched);  // the buffer holds the image just written
  state_.englishTable[Bank::Firmware] = patched.englishTable[Bank::Firmware];
  state_.russianTable[Bank::Firmware] = patched.russianTable[Bank::Firmware];
  firmwareEnglishOffset_ = state_.englishTableOffset;
  for (auto* steps : {&undo_, &redo_}) {
    for (Snapshot& step : *steps) {
      CarryFirmwareBank(step);
    }
  }
  ShowChangeMarks(state_.bankShown);
}

void MainForm::ShowChangeMarks(Bank shown) {
  // The marks of the keys a patch would change, while the keys show the working layout.
  const std::array<bool, KeyCount> changed =
      shown == Bank::Working ? KeysAPatchChanges() : std::array<bool, KeyCount>{};
  for (std::size_t n = 0; n < KeyCount; ++n) {
    keyPanels[n].digitBox->SetMarked(changed[n]);
  }
}

void MainForm::CarryFirmwareBank(Snapshot& step) const {
  if (step.state.firmwareRead && state_.firmwareRead && step.lastFirmware == lastFirmware_ &&
      step.firmwareBlockAddress == firmwareBlockAddress_) {
    step.state.englishTable[Bank::Firmware] = state_.englishTable[Bank::Firmware];
    step.state.russianTable[Bank::Firmware] = state_.russianTable[Bank::Firmware];
    step.firmwareEnglishOffset = firmwareEnglishOffset_;
  }
}

std::array<bool, KeyCount> MainForm::KeysAPatchChanges() const {
  std::array<bool, KeyCount> changed{};
  if (!state_.firmwareRead) {
    return changed;
  }
  // Tables are compared where they lie in the block: after a swap, the firmware's English
  // table lies where the working Russian table is written.
  const bool swapped = state_.englishTableOffset != firmwareEnglishOffset_;
  const BankKeys& readAtEnglish =
      (swapped ? state_.russianTable : state_.englishTable)[Bank::Firmware];
  const BankKeys& readAtRussian =
      (swapped ? state_.englishTable : state_.russianTable)[Bank::Firmware];
  const BankKeys& english = state_.englishTable[Bank::Working];
  const BankKeys& russian = state_.russianTable[Bank::Working];
  for (std::size_t k = 0; k < KeyCount; ++k) {
    // The Russian table's entry shows the English strings while the language switch is off,
    // and for keys 0 and 1 wherever it points at them.
    const KeyRecord& atRussian =
        state_.languageSwitchOff || (k < 2 && russian[k].capsOnAddress == english[k].capsOnAddress)
            ? english[k]
            : russian[k];
    changed[k] = Patched(english[k]) != Read(readAtEnglish[k]) ||
                 Patched(atRussian) != Read(readAtRussian[k]);
  }
  return changed;
}

}  // namespace tessara::form
