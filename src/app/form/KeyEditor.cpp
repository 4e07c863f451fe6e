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
  const auto key = text::NumberIn(KeyNm.Caption());
  if (!key || *key < 0 || *key >= KeyCount) {
    throw RangeError();
  }
  return static_cast<int>(*key);
}

bool MainForm::SeparateCapsOff(int key) const {
  return key < 2 ? state_.Caps01 : state_.EditedCaps();
}

void MainForm::UpDown1Click(Direction direction) {
  int k = SelectedKey();
  if (direction == Direction::Up) {
    k = k >= 9 ? 0 : k + 1;
  } else {
    k = k == 0 ? 9 : k - 1;
  }
  const auto index = static_cast<std::size_t>(k);
  KeyNm.SetCaption(std::to_string(k));
  for (std::size_t n = 0; n < KeyCount; ++n) {
    Keys[n].But->SetBackground(n == index ? Colour::Green : Colour::ButtonFace);
  }
  EditCapsOff.SetEnabled(false);
  EditCapsOff.SetText(W(text::CapsOffPlaceholder));
  EditButLenL.SetText(" ");
  if (k < 2) {
    EditCapsOn.SetText(state_.TableEn[BankRam][index].CapsOnText);
    EditCapsOff.SetText(state_.TableEn[BankRam][index].CapsOffText);
  } else {
    EditCapsOn.SetText(state_.EditedTable()[BankRam][index].CapsOnText);
    if (state_.LangEng && state_.CapsEn) {
      EditCapsOff.SetText(state_.TableEn[BankRam][index].CapsOffText);
    } else if (!state_.LangEng && state_.CapsRu) {
      EditCapsOff.SetText(state_.TableRu[BankRam][index].CapsOffText);
    }
  }
  if (EditCapsOff.Text() != W(text::CapsOffPlaceholder)) {
    EditButLenL.SetText(text::CountOf(EditCapsOff.Text()));
    EditCapsOff.SetEnabled(true);
  }
  EditButLenU.SetText(text::CountOf(EditCapsOn.Text()));
}

void MainForm::EditCapsOnChange() {
  CheckTextLength(EditCapsOn.Text());
  EditButLenU.SetText(text::CountOf(EditCapsOn.Text()));
  const int k = SelectedKey();
  EditTabApply.SetEnabled(true);
  if (SeparateCapsOff(k)) {
    EditTabApply.SetEnabled(EditButLenU.Text() == EditButLenL.Text());
  }
}

void MainForm::EditCapsOffChange() {
  state_.InsertIntoCapsOn = false;
  CheckTextLength(EditCapsOff.Text());
  EditButLenL.SetText(text::CountOf(EditCapsOff.Text()));
  const int k = SelectedKey();
  EditTabApply.SetEnabled(true);
  if (SeparateCapsOff(k)) {
    EditTabApply.SetEnabled(EditButLenU.Text() == EditButLenL.Text());
  }
}

void MainForm::EditCapsOnClick() {
  state_.InsertIntoCapsOn = true;
}

void MainForm::EditCapsOffClick() {
  state_.InsertIntoCapsOn = false;
}

void MainForm::EditTabApplyClick() {
  const int k = SelectedKey();
  if (SeparateCapsOff(k)) {
    EditTabApply.SetEnabled(EditButLenU.Text() == EditButLenL.Text());
  }
  if (!EditTabApply.Enabled()) {
    return;
  }
  CheckTextLength(EditCapsOn.Text());
  CheckTextLength(EditCapsOff.Text());
  KeyTable& table = k < 2 || state_.LangEng ? state_.TableEn : state_.TableRu;
  KeyRecord& key = table[BankRam][static_cast<std::size_t>(k)];
  const auto len = text::NumberIn(EditButLenU.Text());
  key.Len = len && *len >= 0 ? static_cast<std::uint32_t>(*len)
                             : static_cast<std::uint32_t>(EditCapsOn.Text().size());
  key.CapsOnText = EditCapsOn.Text();
  key.CapsOffText = EditCapsOff.Enabled() ? EditCapsOff.Text() : std::string();
  CalcAddrs(state_, BankRam);
  Refresh(BankRam);
}

void MainForm::CharEditClick(Direction direction) {
  long n = text::NumberIn(ChEdNm.Text()).value_or(0);
  if (direction == Direction::Up) {
    n = n >= 255 ? 0 : n + 1;
  } else {
    n = n <= 0 ? 255 : n - 1;
  }
  ChEdNm.SetText(std::to_string(n));
}

void MainForm::ChEdNmChange() {
  if (ChEdNm.Text().empty()) {
    ChEdNm.SetText("0");
  }
  if (ChEdNm.Text().size() > 3) {
    ChEdNm.SetText(ChEdNm.Text().substr(ChEdNm.Text().size() - 1));
  }
  const long v = text::NumberIn(ChEdNm.Text()).value_or(0);
  const long c = v % 256;  // with the sign of v
  const auto code = PhoneToWin(static_cast<std::uint8_t>(c & 0xFF));
  CharShow.SetCaption(code == 0 ? std::string() : std::string(1, static_cast<char>(code)));
  CharEdit.SetPosition(static_cast<int>(c));
}

void MainForm::ApplyCharClick() {
  Edit& target = state_.InsertIntoCapsOn ? EditCapsOn : EditCapsOff;
  target.SetText(target.Text() + CharShow.Caption());
}

}  // namespace tessara::form
