#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

// The layout options: the edited language, the language switch, the table swap and
// where Caps Lock is used.
namespace tessara::form {

void MainForm::LanguageChoiceClicked() {
  state_.editingEnglish = languageChoice.ItemIndex() == 1;
  PageChanged();
}

void MainForm::LanguageSwitchOffClicked() {
  state_.languageSwitchOff = languageSwitchOffBox.Checked();
  if (state_.languageSwitchOff) {
    state_.editingEnglishBeforeSwitchOff = state_.editingEnglish;
    state_.englishSpace = checked::AddU16(state_.englishSpace, state_.russianSpace);
    state_.russianSpace = 0;
    state_.editingEnglish = true;
  } else {
    state_.englishSpace = FirstAreaSize;
    state_.russianSpace = SecondAreaSize;
    state_.editingEnglish = state_.editingEnglishBeforeSwitchOff;
  }
  // The table addresses follow the chosen build; before one is chosen they stay as they
  // are, and choosing one sets them.
  if (state_.buildChosen) {
    state_.englishTableAddress = state_.blockAddress;
    state_.russianTableAddress = state_.languageSwitchOff
                                     ? state_.englishTableAddress
                                     : checked::Add(state_.englishTableAddress, SecondTableOffset);
  }
  languageChoice.SetItemIndex(state_.languageSwitchOff ? 1 : 0);
  tableSwapBox.SetEnabled(!state_.languageSwitchOff);
  capsLockRussianBox.SetEnabled(!state_.languageSwitchOff);
  languageChoice.SetEnabled(!state_.languageSwitchOff);
  RedrawKeys(state_.bankShown);
}

void MainForm::TableSwapClicked() {
  std::swap(state_.englishTableAddress, state_.russianTableAddress);
  std::swap(state_.englishTableOffset, state_.russianTableOffset);
  BankKeys& en = state_.englishTable[Bank::Working];
  BankKeys& ru = state_.russianTable[Bank::Working];
  BankKeys& swap = state_.russianTable[Bank::Swap];
  swap = en;
  en = ru;
  ru = swap;
  std::swap(state_.capsLockEnglish, state_.capsLockRussian);
  capsLockEnglishBox.SetChecked(state_.capsLockEnglish);
  capsLockRussianBox.SetChecked(state_.capsLockRussian);
  RedrawKeys(state_.bankShown);
}

void MainForm::CapsLockKeys01Clicked() {
  state_.capsLockKeys01 = capsLockKeys01Box.Checked();
  for (std::size_t k = 0; k < 2; ++k) {
    KeyRecord& key = state_.englishTable[Bank::Working][k];
    if (!state_.capsLockKeys01) {
      key.capsOffText.clear();
    } else if (key.capsOffText.empty()) {
      key.capsOffText = state_.englishTable[Bank::Firmware][k].capsOffText;
    }
  }
  RedrawKeys(state_.bankShown);
}

void MainForm::CapsLockOfLanguageClicked(bool english) {
  const bool caps = english ? state_.capsLockEnglish : state_.capsLockRussian;
  KeyTable& table = english ? state_.englishTable : state_.russianTable;
  const int page = pages.TabIndex();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& key = table[Bank::Working][k];
    if (page == EditorPage && caps && key.capsOffText.empty()) {
      // The English texts come back as the firmware bank holds them, in phone codes; the
      // Russian ones are converted to Windows-1251. The window has always done so.
      const std::string& read = table[Bank::Firmware][k].capsOffText;
      key.capsOffText = english ? read : PhoneToWinStr(read);
    }
    if (page == ConstructorPage && caps && key.capsOffText.empty()) {
      key.capsOffText =
          state_.capsOffBeginParts[k] + state_.capsOffMiddleParts[k] + state_.capsOffEndParts[k];
    }
    if (!caps) {
      key.capsOffText.clear();
    }
  }
  if (page == ConstructorPage && state_.editingEnglish == english) {
    for (ComboBox* combo : {&capsOffBeginPicker, &capsOffMiddlePicker, &capsOffEndPicker}) {
      combo->SetEnabled(caps);
    }
  }
}

void MainForm::CapsLockEnglishClicked() {
  state_.capsLockEnglish = capsLockEnglishBox.Checked();
  CapsLockOfLanguageClicked(true);
  RedrawKeys(state_.bankShown);
}

void MainForm::CapsLockRussianClicked() {
  state_.capsLockRussian = capsLockRussianBox.Checked();
  CapsLockOfLanguageClicked(false);
  // Unlike the English box, the Russian one runs the page change (which also enables the
  // write commands a read firmware allows) before its redraw.
  PageChanged();
  RedrawKeys(state_.bankShown);
}

}  // namespace tessara::form
