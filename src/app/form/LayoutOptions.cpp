#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

// The layout options: the edited language, the language switch, the table swap and
// where Caps Lock is used.
namespace tessara::form {

void MainForm::LangChoiceClick() {
  state_.LangEng = LangChoice.ItemIndex() == 1;
  PagesChange();
}

void MainForm::NotLangClick() {
  state_.NoLangSwitch = NotLang.Checked();
  if (state_.NoLangSwitch) {
    state_.SavedLangEng = state_.LangEng;
    state_.SpaceEn = checked::AddU16(state_.SpaceEn, state_.SpaceRu);
    state_.SpaceRu = 0;
    state_.LangEng = true;
  } else {
    state_.SpaceEn = FirstAreaSize;
    state_.SpaceRu = SecondAreaSize;
    state_.LangEng = state_.SavedLangEng;
  }
  // The table addresses follow the chosen build; before one is chosen they stay as they
  // are, and choosing one sets them.
  if (state_.FirmwareChosen) {
    state_.TableAddrEn = state_.BaseAddr;
    state_.TableAddrRu = state_.NoLangSwitch ? state_.TableAddrEn
                                             : checked::Add(state_.TableAddrEn, SecondTableOffset);
  }
  LangChoice.SetItemIndex(state_.NoLangSwitch ? 1 : 0);
  LangRotate.SetEnabled(!state_.NoLangSwitch);
  CapsLockRu.SetEnabled(!state_.NoLangSwitch);
  LangChoice.SetEnabled(!state_.NoLangSwitch);
  Refresh(state_.CurBank);
}

void MainForm::LangRotateClick() {
  std::swap(state_.TableAddrEn, state_.TableAddrRu);
  std::swap(state_.TableOffEn, state_.TableOffRu);
  Bank& en = state_.TableEn[BankRam];
  Bank& ru = state_.TableRu[BankRam];
  Bank& swap = state_.TableRu[BankSwap];
  swap = en;
  en = ru;
  ru = swap;
  std::swap(state_.CapsEn, state_.CapsRu);
  CapsLockEn.SetChecked(state_.CapsEn);
  CapsLockRu.SetChecked(state_.CapsRu);
  Refresh(state_.CurBank);
}

void MainForm::CapsLock01Click() {
  state_.Caps01 = CapsLock01.Checked();
  for (std::size_t k = 0; k < 2; ++k) {
    KeyRecord& key = state_.TableEn[BankRam][k];
    if (!state_.Caps01) {
      key.CapsOffText.clear();
    } else if (key.CapsOffText.empty()) {
      key.CapsOffText = state_.TableEn[BankBin][k].CapsOffText;
    }
  }
  Refresh(state_.CurBank);
}

void MainForm::CapsLockEnClick() {
  state_.CapsEn = CapsLockEn.Checked();
  const int page = Pages.TabIndex();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& key = state_.TableEn[BankRam][k];
    if (state_.CapsEn && key.CapsOffText.empty() && page == EditorPage) {
      key.CapsOffText = state_.TableEn[BankBin][k].CapsOffText;
    }
    if (page == ConstrPage && state_.CapsEn && key.CapsOffText.empty()) {
      key.CapsOffText = state_.LowBgParts[k] + state_.LowMidParts[k] + state_.LowEndParts[k];
    }
    if (!state_.CapsEn) {
      key.CapsOffText.clear();
    }
  }
  if (page == ConstrPage && state_.LangEng) {
    for (ComboBox* combo : {&LowBg, &LowMid, &LowEnd}) {
      combo->SetEnabled(state_.CapsEn);
    }
  }
  Refresh(state_.CurBank);
}

void MainForm::CapsLockRuClick() {
  state_.CapsRu = CapsLockRu.Checked();
  const int page = Pages.TabIndex();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& key = state_.TableRu[BankRam][k];
    if (page == EditorPage && state_.CapsRu && key.CapsOffText.empty()) {
      key.CapsOffText = PhoneToWinStr(state_.TableRu[BankBin][k].CapsOffText);
    }
    if (page == ConstrPage && state_.CapsRu && key.CapsOffText.empty()) {
      key.CapsOffText = state_.LowBgParts[k] + state_.LowMidParts[k] + state_.LowEndParts[k];
    }
    if (!state_.CapsRu) {
      key.CapsOffText.clear();
    }
  }
  if (page == ConstrPage && !state_.LangEng) {
    for (ComboBox* combo : {&LowBg, &LowMid, &LowEnd}) {
      combo->SetEnabled(state_.CapsRu);
    }
  }
  PagesChange();
  Refresh(state_.CurBank);
}

}  // namespace tessara::form
