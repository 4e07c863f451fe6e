/*
 * The editor works on one selected key, whose number lives only in the keyNumber caption and is
 * read back by SelectedKey on each step. Keys 0 and 1 always use the English table and their own
 * Caps Lock option; keys 2 to 9 use the edited language's table and option. A text change recounts
 * the lengths, and where a key has a separate Caps-Off text, Apply is allowed only while both
 * lengths match. Apply writes into the working bank and redraws. The character controls turn a
 * phone code into a character inserted into the last targeted box.
 */
#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "image/Allocation.hpp"
#include "model/Errors.hpp"
#include "model/PhoneCharMap.hpp"
#include "model/TextLimits.hpp"

// The key editor: one key at a time, with characters inserted by their phone code.
namespace tessara::form {

using text::W;

int MainForm::SelectedKey() const {
  // The caption is the only record of the selection, so a caption that is not a number from 0 to
  // KeyCount-1 stops the command with a RangeError.
  const auto key = text::NumberIn(keyNumber.Caption());
  if (!key || *key < 0 || *key >= KeyCount) {
    throw RangeError();
  }
  return static_cast<int>(*key);
}

bool MainForm::SeparateCapsOff(int key) const {
  return key < 2 ? state_.capsLockKeys01 : state_.EditedCaps();
}

void MainForm::KeySpinnerClicked(Direction direction) {
  int k = SelectedKey();
  if (direction == Direction::Up) {
    // Wraps within 0 to 9: up from 9 gives 0, down from 0 gives 9.
    k = k >= 9 ? 0 : k + 1;
  } else {
    k = k == 0 ? 9 : k - 1;
  }
  SelectKey(k);
}

void MainForm::SelectKey(int key) {
  const auto index = static_cast<std::size_t>(key);
  keyNumber.SetCaption(std::to_string(key));
  for (std::size_t n = 0; n < KeyCount; ++n) {
    keyPanels[n].digitBox->SetBackground(n == index ? Colour::Green : Colour::ButtonFace);
  }
  LoadEditorKey();
}

void MainForm::KeyPicked(int key) {
  if (key < 0 || key >= KeyCount) {
    throw RangeError();
  }
  SelectKey(key);
}

void MainForm::KeyTileClicked(int key) {
  KeyPicked(key);
  pages.UserSelectTab(EditorPage);
}

void MainForm::LoadEditorKey() {
  const int k = SelectedKey();
  const auto index = static_cast<std::size_t>(k);
  // Caps-Off starts disabled, with a placeholder and a blank count. Keys 0 and 1 always overwrite
  // it; keys 2 to 9 overwrite it only when the edited language uses Caps Lock.
  capsOffEdit.SetEnabled(false);
  capsOffEdit.SetText(W(text::CapsOffPlaceholder));
  capsOffLengthEdit.SetText(" ");
  if (k < 2) {
    capsOnEdit.SetText(state_.englishTable[Bank::Working][index].capsOnText);
    capsOffEdit.SetText(state_.englishTable[Bank::Working][index].capsOffText);
  } else {
    capsOnEdit.SetText(state_.EditedTable()[Bank::Working][index].capsOnText);
    if (state_.editingEnglish && state_.capsLockEnglish) {
      capsOffEdit.SetText(state_.englishTable[Bank::Working][index].capsOffText);
    } else if (!state_.editingEnglish && state_.capsLockRussian) {
      capsOffEdit.SetText(state_.russianTable[Bank::Working][index].capsOffText);
    }
  }
  // A placeholder still in place means the key shows no Caps-Off text, so the box stays disabled
  // without a count.
  if (capsOffEdit.Text() != W(text::CapsOffPlaceholder)) {
    capsOffLengthEdit.SetText(text::CountOf(capsOffEdit.Text()));
    capsOffEdit.SetEnabled(true);
  }
  capsOnLengthEdit.SetText(text::CountOf(capsOnEdit.Text()));
}

void MainForm::CheckEditorText(const std::string& text) const {
  try {
    CheckTextLength(text);
  } catch (CommandError& error) {
    const int k = SelectedKey();
    // Tags the error with its table, English for keys 0 and 1 or while English is edited, and with
    // the key, then passes it on.
    error.SetKey(k < 2 || state_.editingEnglish, k);
    throw;
  }
}

void MainForm::EditorTextChanged(const Edit& box, Edit& lengthBox) {
  CheckEditorText(box.Text());
  lengthBox.SetText(text::CountOf(box.Text()));
  const int k = SelectedKey();
  editorApplyButton.SetEnabled(true);
  // Apply is enabled first and then narrowed: with a separate Caps-Off text, both counts must be
  // equal, compared as their shown texts.
  if (SeparateCapsOff(k)) {
    editorApplyButton.SetEnabled(capsOnLengthEdit.Text() == capsOffLengthEdit.Text());
  }
}

void MainForm::CapsOnEditChanged() {
  EditorTextChanged(capsOnEdit, capsOnLengthEdit);
}

void MainForm::CapsOffEditChanged() {
  // Any change of the Caps-Off text makes it the target of the next insert; a change of the
  // Caps-On text leaves the target alone.
  state_.insertIntoCapsOn = false;
  EditorTextChanged(capsOffEdit, capsOffLengthEdit);
}

void MainForm::CapsOnEditClicked() {
  state_.insertIntoCapsOn = true;
}

void MainForm::CapsOffEditClicked() {
  state_.insertIntoCapsOn = false;
}

void MainForm::EditorApplyClicked() {
  const int k = SelectedKey();
  // Applies the length rule again at the click, so Apply never writes texts of unequal counts
  // whatever the button showed before.
  if (SeparateCapsOff(k)) {
    editorApplyButton.SetEnabled(capsOnLengthEdit.Text() == capsOffLengthEdit.Text());
  }
  if (!editorApplyButton.Enabled()) {
    return;
  }
  CheckTextLength(capsOnEdit.Text());
  CheckTextLength(capsOffEdit.Text());
  const bool english = k < 2 || state_.editingEnglish;
  // The Caps-Off text counts only while its box is enabled; a disabled box holds the placeholder
  // and is not written.
  const bool zero = capsOnEdit.Text().find('\0') != std::string::npos ||
                    (capsOffEdit.Enabled() && capsOffEdit.Text().find('\0') != std::string::npos);
  if (zero) {
    // Byte 0 ends a string in the block: the phone would see a shorter text than the key's.
    Tell(message::ZeroInText{k, english});
    return;
  }
  KeyTable& table = english ? state_.englishTable : state_.russianTable;
  KeyRecord& key = table[Bank::Working][static_cast<std::size_t>(k)];
  // The stored length is the Caps-On count shown in the editor; if that box holds no non-negative
  // number, the byte size of the Caps-On text is used.
  const auto len = text::NumberIn(capsOnLengthEdit.Text());
  key.length = len && *len >= 0 ? static_cast<std::uint32_t>(*len)
                                : static_cast<std::uint32_t>(capsOnEdit.Text().size());
  key.capsOnText = capsOnEdit.Text();
  // A disabled box means the key has no Caps-Off text, so an empty string is stored rather than
  // the placeholder.
  key.capsOffText = capsOffEdit.Enabled() ? capsOffEdit.Text() : std::string();
  LayOutStrings(state_, Bank::Working);
  RedrawKeys(Bank::Working);
}

void MainForm::CharCodeSpinnerClicked(Direction direction) {
  long n = text::NumberIn(charCodeEdit.Text()).value_or(0);
  if (direction == Direction::Up) {
    // Codes wrap within 0 to 255; an empty or non-numeric box counts as 0.
    n = n >= 255 ? 0 : n + 1;
  } else {
    n = n <= 0 ? 255 : n - 1;
  }
  charCodeEdit.SetText(std::to_string(n));
}

void MainForm::CharCodeChanged() {
  if (charCodeEdit.Text().empty()) {
    charCodeEdit.SetText("0");
  }
  if (charCodeEdit.Text().size() > 3) {
    charCodeEdit.SetText(charCodeEdit.Text().substr(charCodeEdit.Text().size() - 1));
  }
  const long v = text::NumberIn(charCodeEdit.Text()).value_or(0);
  const long c = v % 256;  // with the sign of v
  // Only the low byte goes to the table: -1 gives c = -1 and byte 255, 300 gives 44. A code of 0
  // shows an empty preview.
  const auto code = PhoneToWin(static_cast<std::uint8_t>(c & 0xFF));
  charPreview.SetCaption(code == 0 ? std::string() : std::string(1, static_cast<char>(code)));
  charCodeSpinner.SetPosition(static_cast<int>(c));
}

void MainForm::InsertCharClicked() {
  // Marks the step because the insert changes only an edit box and not the tables; FinishAction
  // would otherwise record no undo step.
  stepMarked_ = true;
  Edit& target = state_.insertIntoCapsOn ? capsOnEdit : capsOffEdit;
  target.SetText(target.Text() + charPreview.Caption());
}

}  // namespace tessara::form
