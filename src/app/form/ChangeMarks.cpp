#include <string>

#include "app/form/MainForm.hpp"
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
