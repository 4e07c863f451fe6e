#include "app/form/MainForm.hpp"

#include <algorithm>
#include "image/Allocation.hpp"
#include "model/LetterPresets.hpp"

// The constructor: keys 2 to 9 composed from the preset letter groups.
namespace tessara::form {

void MainForm::ComboChange(ComboBox& combo, PartArray& parts) {
  const int index = combo.ItemIndex();
  if (index >= 0 && index < PresetCount) {
    const PresetRow& row = LetterPresets()[static_cast<std::size_t>(index)];
    for (std::size_t k = 2; k < KeyCount; ++k) {
      parts[k] = row[k - 2];
    }
  }
  Constr2Ram();
}

void MainForm::Constr2Ram() {
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& en = state_.TableEn[BankConstr][k];
    en.CapsOnText = state_.UpBgParts[k] + state_.UpMidParts[k] + state_.UpEndParts[k];
    en.CapsOffText = state_.LowBgParts[k] + state_.LowMidParts[k] + state_.LowEndParts[k];
    en.Len = static_cast<std::uint32_t>(std::max(en.CapsOnText.size(), en.CapsOffText.size()));
    KeyRecord& ru = state_.TableRu[BankConstr][k];
    ru.CapsOnText = en.CapsOnText;
    ru.CapsOffText = en.CapsOffText;
    ru.Len = en.Len;
  }
  Refresh(BankConstr);
}

bool MainForm::ConstructorHasLongCapsOff() const {
  if (!state_.EditedCaps()) {
    return false;  // the lower row is not applied
  }
  for (std::size_t k = 2; k < KeyCount; ++k) {
    const KeyRecord& key = state_.TableEn[BankConstr][k];
    if (key.CapsOffText.size() > key.CapsOnText.size()) {
      return true;
    }
  }
  return false;
}

void MainForm::ConstrApplyClick() {
  Constr2Ram();
  if (!ConstrApply.Enabled()) {
    return;  // the composition as it stands now cannot be applied
  }
  KeyTable& edited = state_.EditedTable();
  const bool caps = state_.EditedCaps();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    const KeyRecord& composed = state_.TableEn[BankConstr][k];
    edited[BankRam][k].CapsOnText = composed.CapsOnText;
    if (caps) {
      edited[BankRam][k].CapsOffText = composed.CapsOffText;
    }
  }
  CalcAddrs(state_, BankRam);
  ClearComposition();
  Constr2Ram();
  ShowPage(EditorPage);
  Refresh(BankRam);
}

void MainForm::ClearComposition() {
  for (ComboBox* combo : {&UpBg, &UpMid, &UpEnd, &LowBg, &LowMid, &LowEnd}) {
    combo->SetText("");
  }
  for (PartArray* parts : {&state_.UpBgParts, &state_.UpMidParts, &state_.UpEndParts,
                           &state_.LowBgParts, &state_.LowMidParts, &state_.LowEndParts}) {
    for (std::size_t k = 2; k < KeyCount; ++k) {
      (*parts)[k].clear();
    }
  }
}

void MainForm::ClearConstrClick() {
  ClearComposition();
  state_.LayoutReady = false;
  Constr2Ram();
}

}  // namespace tessara::form
