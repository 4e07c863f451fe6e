/*
 * Builds the window and runs its commands. Each control is created through Make, which gives
 * ownership to owned_ in creation order, the order snapshots record and replay by index. Captions,
 * hints and checks are set before WireHandlers, so the setup fires no handler. Every user command
 * runs through Enter, which snapshots at the outermost level, reports an exception as one message,
 * has FinishAction record the undo step and then refreshes why commands are disabled. RedrawKeys
 * turns the layout state and a bank into key tiles and capacity counters, and disables the write
 * commands when the layout does not fit.
 */
#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "image/Capacity.hpp"
#include "model/Credits.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LetterPresets.hpp"
#include "model/Version.hpp"

namespace tessara::form {

using text::W;

namespace {

// Items of the firmware list and of the constructor's combo boxes.
std::vector<std::string> ProfileItems() {
  std::vector<std::string> items;
  // One item per profile in profile order, so a list index is also a profile index, as
  // BuildListChanged uses it with ProfileAt.
  for (const FirmwareProfile& p : FirmwareProfiles) {
    items.emplace_back(p.listEntry);
  }
  return items;
}

std::vector<std::string> PresetItemList() {
  return {PresetItems.begin(), PresetItems.end()};
}

// Used and free joined as "12/30"; free may be negative, as in "40/-10", which RedrawKeys also
// flags with an alert.
std::string Pair(std::int32_t used, std::int32_t free) {
  return std::to_string(used) + "/" + std::to_string(free);
}

}  // namespace

template <typename T, typename... Args>
T& MainForm::Make(Args&&... args) {
  // The returned reference stays valid as owned_ grows, because the vector holds unique_ptrs and
  // their targets do not move.
  auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *control;
  owned_.push_back(std::move(control));
  return ref;
}

Control& MainForm::Plain(Control* parent, ControlKind kind, std::string name, Bounds bounds,
                         std::string caption) {
  // A thin helper for controls that need only a kind and a caption.
  Control& control = Make<Control>(parent, kind, std::move(name), bounds);
  control.SetCaption(std::move(caption));
  return control;
}

MainForm::MainForm(Dialogs& dialogs)
    : dialogs_(dialogs),
      window(Make<Control>(nullptr, ControlKind::Panel, "Form1", Bounds{458, 259, 645, 345})),
      titleLine(Plain(&window, ControlKind::StaticText, "StaticText1", Bounds{64, 8, 553, 17},
                      W(text::CreditLine))),
      creditLine(Plain(&window, ControlKind::StaticText, "StaticText2", Bounds{105, 23, 452, 17},
                       W(CreditText))),
      // The credit at the bottom right is wider than the 100 pixels of the original box; the
      // box keeps its right end near the window's edge and grows to the left.
      creditLabel(
          Plain(&window, ControlKind::Label, "Label1", Bounds{476, 318, 164, 17}, W(CreditText))),
      keyPanels(MakeKeyPanels()),
      buildList(Make<ComboBox>(&window, "ChoiceBIN", Bounds{21, 197, 97, 21}, ProfileItems())),
      readFirmwareButton(Make<Button>(&window, "ReadBIN", Bounds{122, 196, 96, 22})),
      languageChoice(Make<RadioGroup>(&window, "LangChoice", Bounds{431, 193, 197, 49},
                                      std::vector{W(text::Russian), W(text::English)})),
      languageSwitchOffBox(Make<CheckBox>(&window, "NotLang", Bounds{536, 206, 89, 17})),
      tableSwapBox(Make<CheckBox>(&window, "LangRotate", Bounds{536, 223, 89, 17})),
      capsLockGroup(Plain(&window, ControlKind::GroupBox, "CapsLockUse", Bounds{471, 248, 158, 60},
                          W(text::CapsLockGroup))),
      capsLockKeys01Box(Make<CheckBox>(&capsLockGroup, "CapsLock01", Bounds{8, 13, 137, 17})),
      capsLockEnglishBox(Make<CheckBox>(&capsLockGroup, "CapsLockEn", Bounds{8, 27, 137, 17})),
      capsLockRussianBox(Make<CheckBox>(&capsLockGroup, "CapsLockRu", Bounds{8, 41, 129, 17})),
      countersPanel(Plain(&window, ControlKind::Panel, "CharNumbs", Bounds{240, 246, 225, 87}, "")),
      allCharsCaption(Plain(&countersPanel, ControlKind::StaticText, "AllCharsTx",
                            Bounds{2, 2, 166, 20}, W(text::AllChars))),
      allCharsValue(Plain(&countersPanel, ControlKind::StaticText, "AllAndFreeChars",
                          Bounds{169, 2, 54, 20}, "")),
      englishCharsCaption(Plain(&countersPanel, ControlKind::StaticText, "FreeCharsTxL",
                                Bounds{2, 23, 166, 20}, W(text::EnglishChars))),
      englishCharsValue(Plain(&countersPanel, ControlKind::StaticText, "UseCharsEn",
                              Bounds{169, 23, 54, 20}, "")),
      russianCharsCaption(Plain(&countersPanel, ControlKind::StaticText, "FreeCharsTxR",
                                Bounds{2, 44, 166, 20}, W(text::RussianChars))),
      russianCharsValue(Plain(&countersPanel, ControlKind::StaticText, "UseCharsRu",
                              Bounds{169, 44, 54, 20}, "")),
      keys01CharsCaption(Plain(&countersPanel, ControlKind::StaticText, "FreeChars01Tx",
                               Bounds{2, 65, 166, 20}, W(text::Keys01Chars))),
      keys01CharsValue(Plain(&countersPanel, ControlKind::StaticText, "UseCharsNm",
                             Bounds{169, 65, 54, 20}, "")),
      pages(Make<PageControl>(&window, "Pages", Bounds{19, 224, 216, 108})),
      constructorPage(
          Plain(&pages, ControlKind::TabSheet, "Constr", Bounds{}, W(text::ConstructorTab))),
      editorPage(Plain(&pages, ControlKind::TabSheet, "KeyTabEdit", Bounds{}, W(text::EditorTab))),
      filesPage(Plain(&pages, ControlKind::TabSheet, "Files", Bounds{}, W(text::FilesTab))),
      capsOnRowLabel(
          Plain(&constructorPage, ControlKind::Label, "Label6", Bounds{0, 8, 63, 21}, "CapsOn")),
      capsOffRowLabel(
          Plain(&constructorPage, ControlKind::Label, "Label7", Bounds{0, 28, 63, 21}, "CapsOff")),
      capsOnBeginPicker(
          Make<ComboBox>(&constructorPage, "UpBg", Bounds{45, 2, 53, 21}, PresetItemList())),
      capsOnMiddlePicker(
          Make<ComboBox>(&constructorPage, "UpMid", Bounds{100, 2, 53, 21}, PresetItemList())),
      capsOnEndPicker(
          Make<ComboBox>(&constructorPage, "UpEnd", Bounds{155, 2, 53, 21}, PresetItemList())),
      capsOffBeginPicker(
          Make<ComboBox>(&constructorPage, "LowBg", Bounds{45, 26, 53, 21}, PresetItemList())),
      capsOffMiddlePicker(
          Make<ComboBox>(&constructorPage, "LowMid", Bounds{100, 26, 53, 21}, PresetItemList())),
      capsOffEndPicker(
          Make<ComboBox>(&constructorPage, "LowEnd", Bounds{155, 26, 53, 21}, PresetItemList())),
      constructorApplyButton(Make<Button>(&constructorPage, "ConstrApply", Bounds{44, 53, 77, 25})),
      constructorClearButton(
          Make<Button>(&constructorPage, "ClearConstr", Bounds{128, 53, 77, 25})),
      keySelectorFrame(
          Plain(&editorPage, ControlKind::Panel, "Panel2", Bounds{0, 0, 49, 50}, "Panel2")),
      keySpinner(Make<UpDown>(&keySelectorFrame, "UpDown1", Bounds{32, 0, 13, 50})),
      keyNumber(
          Plain(&keySelectorFrame, ControlKind::StaticText, "KeyNm", Bounds{2, -4, 30, 60}, "0")),
      capsOnEdit(Make<Edit>(&editorPage, "EditCapsOn", Bounds{56, 0, 114, 24})),
      capsOffEdit(Make<Edit>(&editorPage, "EditCapsOff", Bounds{56, 26, 114, 24})),
      capsOnLengthEdit(Make<Edit>(&editorPage, "EditButLenU", Bounds{174, 0, 32, 24})),
      capsOffLengthEdit(Make<Edit>(&editorPage, "EditButLenL", Bounds{174, 26, 32, 24})),
      editorApplyButton(Make<Button>(&editorPage, "EditTabApply", Bounds{137, 55, 70, 24})),
      insertFrame(
          Plain(&editorPage, ControlKind::StaticText, "border", Bounds{2, 55, 129, 24}, "")),
      charPreview(
          Plain(&editorPage, ControlKind::StaticText, "CharShow", Bounds{2, 55, 26, 24}, "")),
      charCodeEdit(Make<Edit>(&editorPage, "ChEdNm", Bounds{30, 56, 33, 21})),
      charCodeSpinner(Make<UpDown>(&editorPage, "CharEdit", Bounds{64, 56, 10, 22})),
      insertCharButton(Make<Button>(&editorPage, "ApplyChar", Bounds{78, 56, 52, 22})),
      loadLayoutButton(Make<Button>(&filesPage, "RebindLoader", Bounds{10, 15, 90, 25})),
      saveLayoutButton(Make<Button>(&filesPage, "RebindSaver", Bounds{10, 47, 90, 25})),
      patchFirmwareButton(Make<Button>(&filesPage, "PatchBIN", Bounds{106, 15, 90, 25})),
      makePatchButton(Make<Button>(&filesPage, "MakePatch", Bounds{106, 47, 90, 25})),
      openFirmwareDialog{"OpenFile", false, W(text::OpenFileTitle), W(text::OpenFileFilter), 1, {}},
      openLayoutDialog{"OpenRebind", false, "", W(text::LayoutFilter), 1, {}},
      saveDialog{"SaveRebind", true, "", W(text::LayoutFilter), 1, {}},
      importJsonDialog{"OpenJson", false, W(text::ImportJsonTitle), W(text::JsonFilter), 1, {}},
      exportJsonDialog{"SaveJson", true, W(text::ExportJsonTitle), W(text::JsonFilter), 1, {}} {
  // None of these calls reach a handler, since the handlers are wired only at the end.
  window.SetCaption(WindowCaption());
  buildList.SetText(W(text::FirmwareChoice));
  readFirmwareButton.SetCaption(W(text::ReadFirmware));
  readFirmwareButton.SetHint(W(text::ReadFirmwareHint), false);
  languageChoice.SetCaption(W(text::LanguageGroup));
  // The language choice and the Caps Lock group start disabled; InitialiseOnFirstActivation
  // enables them.
  languageChoice.SetEnabled(false);
  languageSwitchOffBox.SetCaption(W(text::LanguageSwitchOff));
  languageSwitchOffBox.SetHint(W(text::LanguageSwitchOffHint), true);
  tableSwapBox.SetCaption(W(text::TableSwap));
  tableSwapBox.SetHint(W(text::TableSwapHint), true);
  capsLockGroup.SetEnabled(false);
  capsLockKeys01Box.SetCaption(W(text::CapsLockKeys01));
  capsLockEnglishBox.SetCaption(W(text::CapsLockEnglish));
  capsLockRussianBox.SetCaption(W(text::CapsLockRussian));
  for (CheckBox* box : {&capsLockKeys01Box, &capsLockEnglishBox, &capsLockRussianBox}) {
    box->SetChecked(true);  // no handler is wired yet
  }
  pages.AddPage(constructorPage);
  pages.AddPage(editorPage);
  pages.AddPage(filesPage);
  constructorApplyButton.SetCaption(W(text::Apply));
  constructorApplyButton.SetHint(W(text::ConstructorApplyHint), false);
  constructorClearButton.SetCaption(W(text::Clear));
  constructorClearButton.SetHint(W(text::ClearHint), false);
  keySpinner.SetHint(W(text::KeyNumberHint), true);
  capsOnLengthEdit.SetEnabled(false);
  capsOnLengthEdit.SetTabStop(false);
  capsOffLengthEdit.SetEnabled(false);
  capsOffLengthEdit.SetTabStop(false);
  editorApplyButton.SetCaption(W(text::Apply));
  editorApplyButton.SetHint(W(text::EditorApplyHint), false);
  charPreview.SetHint(W(text::CharShowHint), false);
  for (Control* data : {&allCharsValue, &englishCharsValue, &russianCharsValue, &keys01CharsValue,
                        &keyNumber, &charPreview}) {
    data->SetDataCaption(true);
  }
  charCodeEdit.SetText("0");
  charCodeSpinner.SetHint(W(text::KeyNumberHint), true);
  insertCharButton.SetCaption(W(text::InsertChar));
  insertCharButton.SetHint(W(text::InsertCharHint), false);
  loadLayoutButton.SetCaption("Load Rebind");
  loadLayoutButton.SetHint(W(text::LoadLayoutHint), true);
  saveLayoutButton.SetCaption("Save Rebind");
  saveLayoutButton.SetHint(W(text::SaveLayoutHint), true);
  patchFirmwareButton.SetCaption("Patch BIN");
  patchFirmwareButton.SetHint(W(text::PatchFirmwareHint), true);
  makePatchButton.SetCaption("Make Patch");
  makePatchButton.SetHint(W(text::MakePatchHint), true);
  NameForScreenReaders();
  WireHandlers();
  // The empty starting layout counts as saved, so closing before anything is loaded asks no
  // question.
  saved_ = WorkingOf(state_);
}

MainForm::~MainForm() = default;

std::array<MainForm::KeyPanel, KeyCount> MainForm::MakeKeyPanels() {
  // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / 0 under 8.
  const auto place = [](int key) {
    if (key == 0) {
      return Bounds{226, 197, 197, 44};
    }
    // Keys 1 to 9 fill a 3 by 3 grid with 205-pixel columns and 50-pixel rows: key 5 is at column
    // 1, row 1, giving x 226, y 97; key 8 is at y 147, and key 0 sits one row under it at y 197.
    return Bounds{21 + 205 * ((key - 1) % 3), 47 + 50 * ((key - 1) / 3), 197, 44};
  };
  std::array<KeyPanel, KeyCount> keys{};
  for (int key = 1; key <= KeyCount; ++key) {
    const int n = key % KeyCount;  // 1 to 9, then 0
    const std::string digit = std::to_string(n);
    // Panels are stored by digit, so keys[0] is the 0 key although it is made last.
    KeyPanel& panel = keys[static_cast<std::size_t>(n)];
    panel.frame = &Make<ClickablePanel>(&window, "Key" + digit, place(n));
    const auto text = [&](const std::string& name, Bounds bounds) {
      // Each text box is a child of the panel's frame and is placed inside it.
      Control* box = &Make<Control>(panel.frame, ControlKind::StaticText, name, bounds);
      box->SetDataCaption(true);
      return box;
    };
    panel.digitBox = text("But" + digit, {2, 2, 30, 40});
    panel.digitBox->SetCaption(digit);
    panel.capsOnBox = text("Button" + digit + "U", {33, 2, 140, 20});
    panel.capsOffBox = text("Button" + digit + "L", {33, 22, 140, 20});
    panel.capsOnLengthBox = text("Length" + digit, {174, 2, 20, 20});
    panel.capsOffLengthBox = text("Length" + digit + "L", {174, 22, 20, 20});
  }
  return keys;
}

void MainForm::WireHandlers() {
  buildList.onChange = [this] { BuildListChanged(); };
  readFirmwareButton.onClick = [this] { ReadFirmwareClicked(); };
  languageChoice.onClick = [this] { LanguageChoiceClicked(); };
  languageSwitchOffBox.onClick = [this] { LanguageSwitchOffClicked(); };
  tableSwapBox.onClick = [this] { TableSwapClicked(); };
  capsLockKeys01Box.onClick = [this] { CapsLockKeys01Clicked(); };
  capsLockEnglishBox.onClick = [this] { CapsLockEnglishClicked(); };
  capsLockRussianBox.onClick = [this] { CapsLockRussianClicked(); };
  pages.onChange = [this] { PageChanged(); };
  capsOnBeginPicker.onChange = [this] {
    PartPickerChanged(capsOnBeginPicker, state_.capsOnBeginParts);
  };
  capsOnMiddlePicker.onChange = [this] {
    PartPickerChanged(capsOnMiddlePicker, state_.capsOnMiddleParts);
  };
  capsOnEndPicker.onChange = [this] { PartPickerChanged(capsOnEndPicker, state_.capsOnEndParts); };
  capsOffBeginPicker.onChange = [this] {
    PartPickerChanged(capsOffBeginPicker, state_.capsOffBeginParts);
  };
  capsOffMiddlePicker.onChange = [this] {
    PartPickerChanged(capsOffMiddlePicker, state_.capsOffMiddleParts);
  };
  capsOffEndPicker.onChange = [this] {
    PartPickerChanged(capsOffEndPicker, state_.capsOffEndParts);
  };
  constructorApplyButton.onClick = [this] { ConstructorApplyClicked(); };
  constructorClearButton.onClick = [this] { ConstructorClearClicked(); };
  keySpinner.onClick = [this](Direction d) { KeySpinnerClicked(d); };
  keySpinner.onPick = [this](int key) { KeyPicked(key); };
  for (std::size_t n = 0; n < KeyCount; ++n) {
    // n is captured by value, so each tile reports its own key.
    keyPanels[n].frame->onClick = [this, n] { KeyTileClicked(static_cast<int>(n)); };
  }
  capsOnEdit.onChange = [this] { CapsOnEditChanged(); };
  capsOffEdit.onChange = [this] { CapsOffEditChanged(); };
  capsOnEdit.onClick = [this] { CapsOnEditClicked(); };
  capsOffEdit.onClick = [this] { CapsOffEditClicked(); };
  editorApplyButton.onClick = [this] { EditorApplyClicked(); };
  charCodeSpinner.onClick = [this](Direction d) { CharCodeSpinnerClicked(d); };
  charCodeEdit.onChange = [this] { CharCodeChanged(); };
  insertCharButton.onClick = [this] { InsertCharClicked(); };
  loadLayoutButton.onClick = [this] { LoadLayoutClicked(); };
  saveLayoutButton.onClick = [this] { SaveLayoutClicked(); };
  patchFirmwareButton.onClick = [this] { PatchFirmwareClicked(); };
  makePatchButton.onClick = [this] { MakePatchClicked(); };
}

namespace {

// The report of a command that stopped with `error`.
message::CommandStopped Stopped(const std::exception& error) {
  message::CommandStopped stopped;
  // The most specific known kind wins: RangeError, then OverflowError; any other exception is
  // reported as an input/output failure.
  stopped.failure = dynamic_cast<const RangeError*>(&error) != nullptr ? message::Failure::Range
                    : dynamic_cast<const OverflowError*>(&error) != nullptr
                        ? message::Failure::Overflow
                        : message::Failure::InputOutput;
  stopped.detail = error.what();
  // Only a CommandError carries the file, table and key that the handlers add before passing it
  // on.
  if (const auto* command = dynamic_cast<const CommandError*>(&error)) {
    stopped.file = command->File();
    stopped.englishTable = command->EnglishTable();
    stopped.key = command->Key();
  }
  return stopped;
}

}  // namespace

void MainForm::Enter(const std::function<void()>& action) {
  std::optional<Snapshot> before;
  // Only the outermost entry takes a snapshot, and none while undo or redo restores one, since
  // TakeStep records its own step.
  if (depth_ == 0 && !restoring_) {
    before = TakeSnapshot();
  }
  ++depth_;
  try {
    action();
  } catch (const std::exception& error) {
    // A nested entry passes the exception out to the outermost one, which alone reports it, so a
    // failing command gives one message.
    if (depth_ > 1) {
      --depth_;
      throw;
    }
    // The action's partial changes stay after the report; FinishAction still runs below and
    // records them if they changed the layout.
    Tell(Stopped(error));
  }
  --depth_;
  if (depth_ > 0) {
    return;
  }
  if (before) {
    // FinishAction runs at depth 1, so any Enter it triggers counts as nested and takes no
    // snapshot of its own.
    ++depth_;
    try {
      FinishAction(std::move(*before));
    } catch (const std::exception& error) {
      Tell(Stopped(error));
    }
    --depth_;
  }
  // Runs after every outermost entry, including one that failed or restored a step, so the reasons
  // match the final enabled states.
  UpdateDisabledReasons();
  if (afterEvent) {
    afterEvent();
  }
}

void MainForm::Activate() {
  // Only the first activation initialises; later ones do nothing.
  if (activated_) {
    return;
  }
  activated_ = true;
  Enter([this] { InitialiseOnFirstActivation(); });
}

void MainForm::Tell(const Message& message) {
  (void)dialogs_.Show(message);
}

bool MainForm::Ask(const Message& message) {
  // Any answer but Yes, including Cancel, counts as no.
  return dialogs_.Show(message) == Answer::Yes;
}

Answer MainForm::Choose(const Message& message) {
  return dialogs_.Show(message);
}

int MainForm::ChosenBuild() const {
  // The build comes from the block address rather than from the list selection; an address that no
  // profile has stops the command with a RangeError.
  const auto build = ProfileIndexOfBlock(state_.blockAddress);
  if (!build) {
    throw RangeError();
  }
  return *build;
}

Control* MainForm::Find(std::string_view name) const {
  // A linear search by name: the first control with that name wins, and an unknown name gives
  // nullptr.
  for (const auto& control : owned_) {
    if (control->Name() == name) {
      return control.get();
    }
  }
  return nullptr;
}

std::string MainForm::WindowCaption() const {
  return "Tessara v" + std::string(Version) + std::string(text::CaptionAfterVersion) + " - " +
         std::string(CreditText);
}

std::string MainForm::ApplicationTitle() const {
  return std::string(text::ApplicationTitle) + " - " + std::string(CreditText);
}

void MainForm::InitialiseOnFirstActivation() {
  state_.firmwareRead = false;
  state_.englishTableOffset = FirstTableOffset;
  state_.russianTableOffset = SecondTableOffset;
  // Read stays disabled until BuildListChanged enables it for a chosen build.
  readFirmwareButton.SetEnabled(false);
  state_.layoutReady = false;
  pages.SetTabIndex(ConstructorPage);
  pages.ShowOnly(ConstructorPage);
  for (CheckBox* box : {&capsLockKeys01Box, &capsLockEnglishBox, &capsLockRussianBox}) {
    box->SetChecked(true);
    box->SetEnabled(true);
  }
  state_.capsLockKeys01 = true;
  state_.capsLockEnglish = true;
  state_.capsLockRussian = true;
  languageSwitchOffBox.SetEnabled(true);
  state_.bankShown = Bank::Working;
  capsLockGroup.SetEnabled(true);
  languageChoice.SetEnabled(true);
  patchFirmwareButton.SetEnabled(false);
  state_.buildChosen = false;
  // The same area sizes that turning the language switch back on restores.
  state_.russianSpace = SecondAreaSize;
  state_.englishSpace = FirstAreaSize;
}

void MainForm::ShowPage(int index) {
  pages.SetTabIndex(index);
  pages.ShowOnly(index);
}

void MainForm::PageChanged() {
  // A read firmware enables Patch BIN on any page change, and Make Patch needs a layout and an
  // enabled Read button, that is, a chosen build; the redraw at the end may disable both again if
  // the layout does not fit.
  if (state_.firmwareRead) {
    patchFirmwareButton.SetEnabled(true);
  }
  saveLayoutButton.SetEnabled(state_.layoutReady);
  makePatchButton.SetEnabled(state_.layoutReady && readFirmwareButton.Enabled());
  pages.ShowOnly(pages.TabIndex());
  // The Constructor page shows its own bank, every other page the working one.
  state_.bankShown = pages.TabIndex() == ConstructorPage ? Bank::Constructor : Bank::Working;
  RedrawKeys(state_.bankShown);
}

void MainForm::RedrawKeys(Bank bank) {
  const KeyTable& edited = state_.EditedTable();
  const bool editedCaps = state_.EditedCaps();

  // The Caps-Off boxes of keys 2 to 9 follow the edited language's option; those of keys 0 and 1
  // follow their own.
  for (int n = 2; n <= 9; ++n) {
    keyPanels[static_cast<std::size_t>(n)].capsOffBox->SetVisible(editedCaps);
    keyPanels[static_cast<std::size_t>(n)].capsOffLengthBox->SetVisible(editedCaps);
  }
  for (std::size_t n = 0; n < 2; ++n) {
    keyPanels[n].capsOffBox->SetVisible(state_.capsLockKeys01);
    keyPanels[n].capsOffLengthBox->SetVisible(state_.capsLockKeys01);
  }
  for (std::size_t n = 0; n < 2; ++n) {
    // Keys 0 and 1 always come from the English table, whatever language is edited.
    const KeyRecord& key = state_.englishTable[bank][n];
    keyPanels[n].capsOnBox->SetCaption(key.capsOnText);
    keyPanels[n].capsOnLengthBox->SetCaption(std::to_string(key.length));
  }

  // Counted for the drawn bank, with the last argument telling CountCapacity whether the
  // Constructor page is open; the result is kept in state_ for UpdateDisabledReasons.
  state_.capacity = CountCapacity(state_, bank, pages.TabIndex() == ConstructorPage);
  const CapacityCounters& c = state_.capacity;
  keys01CharsValue.SetCaption(std::to_string(c.usedCharsKeys01));
  englishCharsValue.SetCaption(Pair(c.usedCharsEnglish, c.freeBytesEnglish));
  russianCharsValue.SetCaption(Pair(c.usedCharsRussian, c.freeBytesRussian));
  allCharsValue.SetCaption(Pair(c.usedCharsAll, c.freeBytesAll));
  // A composition with a Caps-Off string longer than its Caps-On string has no room in the
  // block, so it is never applied.
  constructorApplyButton.SetEnabled(c.CountersFit() && !KeyWithLongCapsOff());
  // A negative free count means the texts overrun that area.
  allCharsValue.SetAlert(c.freeBytesAll < 0);
  englishCharsValue.SetAlert(c.freeBytesEnglish < 0);
  russianCharsValue.SetAlert(c.freeBytesRussian < 0);
  // Only disables: a layout that fits leaves the commands as the callers set them.
  if (!c.LayoutFits()) {
    saveLayoutButton.SetEnabled(false);
    makePatchButton.SetEnabled(false);
    patchFirmwareButton.SetEnabled(false);
  }

  // Caps-Off texts for keys 2 to 9 come from the edited language only if it uses Caps Lock;
  // otherwise those boxes keep their old captions and were hidden above.
  const KeyTable* lower = nullptr;
  if (state_.editingEnglish && state_.capsLockEnglish) {
    lower = &state_.englishTable;
  } else if (!state_.editingEnglish && state_.capsLockRussian) {
    lower = &state_.russianTable;
  }
  for (std::size_t n = 2; n < KeyCount; ++n) {
    if (lower != nullptr) {
      keyPanels[n].capsOffBox->SetCaption((*lower)[bank][n].capsOffText);
    }
    // The Caps-On count shown is the stored length, while the Caps-Off counts below are counted
    // from the shown text.
    keyPanels[n].capsOnLengthBox->SetCaption(std::to_string(edited[bank][n].length));
    keyPanels[n].capsOnBox->SetCaption(edited[bank][n].capsOnText);
  }
  if (state_.capsLockEnglish || state_.capsLockRussian) {
    for (std::size_t n = 2; n < KeyCount; ++n) {
      // Counted from the captions just set, so the counts match what the tiles show.
      keyPanels[n].capsOffLengthBox->SetCaption(text::CountOf(keyPanels[n].capsOffBox->Caption()));
    }
  }
  if (state_.capsLockKeys01) {
    for (std::size_t n = 0; n < 2; ++n) {
      keyPanels[n].capsOffBox->SetCaption(state_.englishTable[bank][n].capsOffText);
      keyPanels[n].capsOffLengthBox->SetCaption(text::CountOf(keyPanels[n].capsOffBox->Caption()));
    }
  }

  // The change marks come last, once every caption is final.
  ShowChangeMarks(bank);
}

}  // namespace tessara::form
