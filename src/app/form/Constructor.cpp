/*
 * Six pickers choose preset rows that fill begin, middle and end parts for each key from 2 up.
 * ComposeConstructorBank joins those parts into the Constructor bank's English records and mirrors
 * them into the Russian ones. Apply copies the composed texts into the edited table's working
 * bank, lays out its strings, then clears the pickers and recomposes, which leaves the constructor
 * bank empty. Keys 0 and 1 are never touched.
 */
#include "app/form/MainForm.hpp"

#include <algorithm>
#include "image/Allocation.hpp"
#include "model/LetterPresets.hpp"

// The constructor: keys 2 to 9 composed from the preset letter groups.
namespace tessara::form {

// An index of -1 (typed text) or one past the presets leaves the parts as they were, but the bank
// is still recomposed. Row entry 0 belongs to key 2.
void MainForm::PartPickerChanged(ComboBox& combo, PartArray& parts) {
  const int index = combo.ItemIndex();
  if (index >= 0 && index < PresetCount) {
    const PresetRow& row = LetterPresets()[static_cast<std::size_t>(index)];
    for (std::size_t k = 2; k < KeyCount; ++k) {
      parts[k] = row[k - 2];
    }
  }
  ComposeConstructorBank();
}

void MainForm::ComposeConstructorBank() {
  for (std::size_t k = 2; k < KeyCount; ++k) {
    KeyRecord& en = state_.englishTable[Bank::Constructor][k];
    en.capsOnText =
        state_.capsOnBeginParts[k] + state_.capsOnMiddleParts[k] + state_.capsOnEndParts[k];
    en.capsOffText =
        state_.capsOffBeginParts[k] + state_.capsOffMiddleParts[k] + state_.capsOffEndParts[k];
    // Len is the longer of the two texts: Caps-On "ab" with Caps-Off "abcd" gives 4.
    en.length = static_cast<std::uint32_t>(std::max(en.capsOnText.size(), en.capsOffText.size()));
    KeyRecord& ru = state_.russianTable[Bank::Constructor][k];
    ru.capsOnText = en.capsOnText;
    ru.capsOffText = en.capsOffText;
    ru.length = en.length;
  }
  RedrawKeys(Bank::Constructor);
}

// Returns the first such key, counting from 2, and only while the edited table uses Caps Lock.
// Caps-On "ab" with Caps-Off "abc" is reported.
std::optional<int> MainForm::KeyWithLongCapsOff() const {
  if (!state_.EditedCaps()) {
    return std::nullopt;  // the lower row is not applied
  }
  for (std::size_t k = 2; k < KeyCount; ++k) {
    const KeyRecord& key = state_.englishTable[Bank::Constructor][k];
    if (key.capsOffText.size() > key.capsOnText.size()) {
      return static_cast<int>(k);
    }
  }
  return std::nullopt;
}

void MainForm::ConstructorApplyClicked() {
  // Composing first brings the constructor bank up to date with the parts before the enabled check
  // is read.
  ComposeConstructorBank();
  if (!constructorApplyButton.Enabled()) {
    return;  // the composition as it stands now cannot be applied
  }
  KeyTable& edited = state_.EditedTable();
  const bool caps = state_.EditedCaps();
  for (std::size_t k = 2; k < KeyCount; ++k) {
    const KeyRecord& composed = state_.englishTable[Bank::Constructor][k];
    // Only the texts are copied, not Len. Caps-Off texts are copied only when the edited table
    // uses Caps Lock; otherwise the working Caps-Off texts stay as they were.
    edited[Bank::Working][k].capsOnText = composed.capsOnText;
    if (caps) {
      edited[Bank::Working][k].capsOffText = composed.capsOffText;
    }
  }
  LayOutStrings(state_, Bank::Working);
  // Clearing and then recomposing leaves every constructor key with empty texts and Len 0.
  ClearComposition();
  ComposeConstructorBank();
  ShowPage(EditorPage);
  RedrawKeys(Bank::Working);
}

void MainForm::ClearComposition() {
  for (ComboBox* combo : {&capsOnBeginPicker, &capsOnMiddlePicker, &capsOnEndPicker,
                          &capsOffBeginPicker, &capsOffMiddlePicker, &capsOffEndPicker}) {
    combo->SetText("");
  }
  for (PartArray* parts :
       {&state_.capsOnBeginParts, &state_.capsOnMiddleParts, &state_.capsOnEndParts,
        &state_.capsOffBeginParts, &state_.capsOffMiddleParts, &state_.capsOffEndParts}) {
    for (std::size_t k = 2; k < KeyCount; ++k) {
      (*parts)[k].clear();
    }
  }
}

void MainForm::ConstructorClearClicked() {
  ClearComposition();
  // Unlike apply, clearing also drops layoutReady.
  state_.layoutReady = false;
  ComposeConstructorBank();
}

}  // namespace tessara::form
