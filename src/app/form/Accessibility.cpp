/*
 * Three tables of focus behaviour are built in code here. EnterButton picks the button Enter
 * presses for a focused control. A focused button presses itself; two single controls press their
 * partner button; and a control inside the constructor or editor page presses that page's apply
 * button. FocusOrder returns the Tab sequence as one literal list. NameForScreenReaders sets
 * accessible names, passing each key panel's digit so every tile is named after its number.
 */
#include "app/form/MainForm.hpp"
#include "app/form/Texts.hpp"

// The keyboard and screen readers: what Enter presses, the order Tab follows, and the names
// of controls whose captions do not say what they are.
namespace tessara::form {

namespace {

// Walks the parent chain starting with the control itself, so a control counts as inside itself.
// The walk ends at the first null parent.
bool Inside(const Control& control, const Control& ancestor) {
  for (const Control* c = &control; c != nullptr; c = c->Parent()) {
    if (c == &ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The tests run in order, and the first match wins. A focused button is returned only when it is
// one of the form's owned controls; any other button falls through to the tests below. The
// static_cast relies on Kind() having reported Button.
Button* MainForm::EnterButton(const Control& focused) const {
  if (focused.Kind() == ControlKind::Button) {
    for (const auto& owned : owned_) {
      if (owned.get() == &focused) {
        return static_cast<Button*>(owned.get());
      }
    }
  }
  // These exact matches come before the page tests, so they take precedence over any page that
  // contains them.
  if (&focused == &charCodeEdit) {
    return &insertCharButton;
  }
  if (&focused == &buildList) {
    return &readFirmwareButton;
  }
  if (Inside(focused, constructorPage)) {
    return &constructorApplyButton;
  }
  if (Inside(focused, editorPage)) {
    return &editorApplyButton;
  }
  // Focus outside both pages that matches none of the tests has no Enter button.
  return nullptr;
}

// The vector's order is the Tab order. The key panels, keySpinner, keyNumber and charCodeSpinner
// are not in it.
std::vector<Control*> MainForm::FocusOrder() const {
  return {// The build and its read.
          &buildList, &readFirmwareButton,
          // The pages, each read by rows.
          &pages, &capsOnBeginPicker, &capsOnMiddlePicker, &capsOnEndPicker, &capsOffBeginPicker,
          &capsOffMiddlePicker, &capsOffEndPicker, &constructorApplyButton, &constructorClearButton,
          &keySelectorFrame, &capsOnEdit, &capsOffEdit, &charCodeEdit, &insertCharButton,
          &editorApplyButton, &loadLayoutButton, &saveLayoutButton, &patchFirmwareButton,
          &makePatchButton,
          // The options.
          &languageChoice, &languageSwitchOffBox, &tableSwapBox, &capsLockKeys01Box,
          &capsLockEnglishBox, &capsLockRussianBox,
          // The counters.
          &allCharsValue, &englishCharsValue, &russianCharsValue, &keys01CharsValue};
}

// Each of the six key-panel names takes the key number as a second argument. Key 3's Caps-On box,
// for example, gets KeyCapsOnName with "3". keySpinner and keyNumber share one name, and so do
// charCodeEdit and charCodeSpinner.
void MainForm::NameForScreenReaders() {
  for (std::size_t n = 0; n < KeyCount; ++n) {
    const std::string digit = std::to_string(n);
    const KeyPanel& key = keyPanels[n];
    key.frame->SetAccessibleName(text::KeyTileName, digit);
    key.digitBox->SetAccessibleName(text::KeyDigitName, digit);
    key.capsOnBox->SetAccessibleName(text::KeyCapsOnName, digit);
    key.capsOffBox->SetAccessibleName(text::KeyCapsOffName, digit);
    key.capsOnLengthBox->SetAccessibleName(text::KeyLengthName, digit);
    key.capsOffLengthBox->SetAccessibleName(text::KeyCapsOffLengthName, digit);
  }
  buildList.SetAccessibleName(text::FirmwareChoice);
  countersPanel.SetAccessibleName(text::CountersName);
  allCharsValue.SetAccessibleName(text::AllChars);
  englishCharsValue.SetAccessibleName(text::EnglishChars);
  russianCharsValue.SetAccessibleName(text::RussianChars);
  keys01CharsValue.SetAccessibleName(text::Keys01Chars);
  pages.SetAccessibleName(text::PagesName);
  capsOnBeginPicker.SetAccessibleName(text::CapsOnBeginName);
  capsOnMiddlePicker.SetAccessibleName(text::CapsOnMiddleName);
  capsOnEndPicker.SetAccessibleName(text::CapsOnEndName);
  capsOffBeginPicker.SetAccessibleName(text::CapsOffBeginName);
  capsOffMiddlePicker.SetAccessibleName(text::CapsOffMiddleName);
  capsOffEndPicker.SetAccessibleName(text::CapsOffEndName);
  keySelectorFrame.SetAccessibleName(text::KeySelectorName);
  keySpinner.SetAccessibleName(text::KeyNumberHint);
  keyNumber.SetAccessibleName(text::KeyNumberHint);
  capsOnEdit.SetAccessibleName(text::CapsOnEditName);
  capsOffEdit.SetAccessibleName(text::CapsOffEditName);
  capsOnLengthEdit.SetAccessibleName(text::CapsOnLengthName);
  capsOffLengthEdit.SetAccessibleName(text::CapsOffLengthName);
  insertFrame.SetAccessibleName(text::InsertFrameName);
  charPreview.SetAccessibleName(text::CharShowHint);
  charCodeEdit.SetAccessibleName(text::CharCodeName);
  charCodeSpinner.SetAccessibleName(text::CharCodeName);
}

}  // namespace tessara::form
