#include "app/form/MainForm.hpp"

#include "app/form/Texts.hpp"
#include "image/Capacity.hpp"
#include "model/Credits.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LetterPresets.hpp"

namespace tessara::form {

using text::W;

namespace {

// Items of the firmware list and of the constructor's combo boxes.
std::vector<std::string> ProfileItems() {
  std::vector<std::string> items;
  for (const FirmwareProfile& p : FirmwareProfiles) {
    items.emplace_back(p.ListEntry);
  }
  return items;
}

std::vector<std::string> PresetItemList() {
  return {PresetItems.begin(), PresetItems.end()};
}

std::string Pair(std::int32_t used, std::int32_t free) {
  return std::to_string(used) + "/" + std::to_string(free);
}

}  // namespace

template <typename T, typename... Args>
T& MainForm::Make(Args&&... args) {
  auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *control;
  owned_.push_back(std::move(control));
  return ref;
}

Control& MainForm::Plain(Control* parent, ControlKind kind, std::string name, Bounds bounds,
                         std::string caption) {
  Control& control = Make<Control>(parent, kind, std::move(name), bounds);
  control.SetCaption(std::move(caption));
  return control;
}

MainForm::MainForm(Dialogs& dialogs)
    : dialogs_(dialogs),
      Form1(Make<Control>(nullptr, ControlKind::Panel, "Form1", Bounds{458, 259, 645, 345})),
      StaticText1(Plain(&Form1, ControlKind::StaticText, "StaticText1", Bounds{64, 8, 553, 17},
                        W(text::CreditLine))),
      StaticText2(Plain(&Form1, ControlKind::StaticText, "StaticText2", Bounds{105, 23, 452, 17},
                        W(CreditText))),
      // The credit at the bottom right is wider than the 100 pixels of the original box; the
      // box keeps its right end near the window's edge and grows to the left.
      Label1(Plain(&Form1, ControlKind::Label, "Label1", Bounds{476, 318, 164, 17}, W(CreditText))),
      Keys(MakeKeyPanels()),
      ChoiceBIN(Make<ComboBox>(&Form1, "ChoiceBIN", Bounds{21, 197, 97, 21}, ProfileItems())),
      ReadBIN(Make<Button>(&Form1, "ReadBIN", Bounds{122, 196, 96, 22})),
      LangChoice(Make<RadioGroup>(&Form1, "LangChoice", Bounds{431, 193, 197, 49},
                                  std::vector{W(text::Russian), W(text::English)})),
      NotLang(Make<CheckBox>(&Form1, "NotLang", Bounds{536, 206, 89, 17})),
      LangRotate(Make<CheckBox>(&Form1, "LangRotate", Bounds{536, 223, 89, 17})),
      CapsLockUse(Plain(&Form1, ControlKind::GroupBox, "CapsLockUse", Bounds{471, 248, 158, 60},
                        W(text::CapsLockUse))),
      CapsLock01(Make<CheckBox>(&CapsLockUse, "CapsLock01", Bounds{8, 13, 137, 17})),
      CapsLockEn(Make<CheckBox>(&CapsLockUse, "CapsLockEn", Bounds{8, 27, 137, 17})),
      CapsLockRu(Make<CheckBox>(&CapsLockUse, "CapsLockRu", Bounds{8, 41, 129, 17})),
      CharNumbs(Plain(&Form1, ControlKind::Panel, "CharNumbs", Bounds{240, 246, 225, 87}, "")),
      AllCharsTx(Plain(&CharNumbs, ControlKind::StaticText, "AllCharsTx", Bounds{2, 2, 166, 20},
                       W(text::AllChars))),
      AllAndFreeChars(Plain(&CharNumbs, ControlKind::StaticText, "AllAndFreeChars",
                            Bounds{169, 2, 54, 20}, "")),
      FreeCharsTxL(Plain(&CharNumbs, ControlKind::StaticText, "FreeCharsTxL",
                         Bounds{2, 23, 166, 20}, W(text::FreeCharsEn))),
      UseCharsEn(
          Plain(&CharNumbs, ControlKind::StaticText, "UseCharsEn", Bounds{169, 23, 54, 20}, "")),
      FreeCharsTxR(Plain(&CharNumbs, ControlKind::StaticText, "FreeCharsTxR",
                         Bounds{2, 44, 166, 20}, W(text::FreeCharsRu))),
      UseCharsRu(
          Plain(&CharNumbs, ControlKind::StaticText, "UseCharsRu", Bounds{169, 44, 54, 20}, "")),
      FreeChars01Tx(Plain(&CharNumbs, ControlKind::StaticText, "FreeChars01Tx",
                          Bounds{2, 65, 166, 20}, W(text::FreeChars01))),
      UseCharsNm(
          Plain(&CharNumbs, ControlKind::StaticText, "UseCharsNm", Bounds{169, 65, 54, 20}, "")),
      Pages(Make<PageControl>(&Form1, "Pages", Bounds{19, 224, 216, 108})),
      Constr(Plain(&Pages, ControlKind::TabSheet, "Constr", Bounds{}, W(text::ConstrTab))),
      KeyTabEdit(Plain(&Pages, ControlKind::TabSheet, "KeyTabEdit", Bounds{}, W(text::EditorTab))),
      Files(Plain(&Pages, ControlKind::TabSheet, "Files", Bounds{}, W(text::FilesTab))),
      Label6(Plain(&Constr, ControlKind::Label, "Label6", Bounds{0, 8, 63, 21}, "CapsOn")),
      Label7(Plain(&Constr, ControlKind::Label, "Label7", Bounds{0, 28, 63, 21}, "CapsOff")),
      UpBg(Make<ComboBox>(&Constr, "UpBg", Bounds{45, 2, 53, 21}, PresetItemList())),
      UpMid(Make<ComboBox>(&Constr, "UpMid", Bounds{100, 2, 53, 21}, PresetItemList())),
      UpEnd(Make<ComboBox>(&Constr, "UpEnd", Bounds{155, 2, 53, 21}, PresetItemList())),
      LowBg(Make<ComboBox>(&Constr, "LowBg", Bounds{45, 26, 53, 21}, PresetItemList())),
      LowMid(Make<ComboBox>(&Constr, "LowMid", Bounds{100, 26, 53, 21}, PresetItemList())),
      LowEnd(Make<ComboBox>(&Constr, "LowEnd", Bounds{155, 26, 53, 21}, PresetItemList())),
      ConstrApply(Make<Button>(&Constr, "ConstrApply", Bounds{44, 53, 77, 25})),
      ClearConstr(Make<Button>(&Constr, "ClearConstr", Bounds{128, 53, 77, 25})),
      Panel2(Plain(&KeyTabEdit, ControlKind::Panel, "Panel2", Bounds{0, 0, 49, 50}, "Panel2")),
      UpDown1(Make<UpDown>(&Panel2, "UpDown1", Bounds{32, 0, 13, 50})),
      KeyNm(Plain(&Panel2, ControlKind::StaticText, "KeyNm", Bounds{2, -4, 30, 60}, "0")),
      EditCapsOn(Make<Edit>(&KeyTabEdit, "EditCapsOn", Bounds{56, 0, 114, 24})),
      EditCapsOff(Make<Edit>(&KeyTabEdit, "EditCapsOff", Bounds{56, 26, 114, 24})),
      EditButLenU(Make<Edit>(&KeyTabEdit, "EditButLenU", Bounds{174, 0, 32, 24})),
      EditButLenL(Make<Edit>(&KeyTabEdit, "EditButLenL", Bounds{174, 26, 32, 24})),
      EditTabApply(Make<Button>(&KeyTabEdit, "EditTabApply", Bounds{137, 55, 70, 24})),
      border(Plain(&KeyTabEdit, ControlKind::StaticText, "border", Bounds{2, 55, 129, 24}, "")),
      CharShow(Plain(&KeyTabEdit, ControlKind::StaticText, "CharShow", Bounds{2, 55, 26, 24}, "")),
      ChEdNm(Make<Edit>(&KeyTabEdit, "ChEdNm", Bounds{30, 56, 33, 21})),
      CharEdit(Make<UpDown>(&KeyTabEdit, "CharEdit", Bounds{64, 56, 10, 22})),
      ApplyChar(Make<Button>(&KeyTabEdit, "ApplyChar", Bounds{78, 56, 52, 22})),
      RebindLoader(Make<Button>(&Files, "RebindLoader", Bounds{10, 15, 90, 25})),
      RebindSaver(Make<Button>(&Files, "RebindSaver", Bounds{10, 47, 90, 25})),
      PatchBIN(Make<Button>(&Files, "PatchBIN", Bounds{106, 15, 90, 25})),
      MakePatch(Make<Button>(&Files, "MakePatch", Bounds{106, 47, 90, 25})),
      OpenFile{"OpenFile", false, W(text::OpenFileTitle), W(text::OpenFileFilter), 1, {}},
      OpenRebind{"OpenRebind", false, "", W(text::RebindFilter), 1, {}},
      SaveRebind{"SaveRebind", true, "", W(text::RebindFilter), 1, {}} {
  Form1.SetCaption(WindowCaption());
  ChoiceBIN.SetText(W(text::FirmwareChoice));
  ReadBIN.SetCaption(W(text::ReadBin));
  ReadBIN.SetHint(W(text::ReadBinHint), false);
  LangChoice.SetCaption(W(text::LangChoice));
  LangChoice.SetEnabled(false);
  NotLang.SetCaption(W(text::NotLang));
  NotLang.SetHint(W(text::NotLangHint), true);
  LangRotate.SetCaption(W(text::LangRotate));
  LangRotate.SetHint(W(text::LangRotateHint), true);
  CapsLockUse.SetEnabled(false);
  CapsLock01.SetCaption(W(text::CapsLock01));
  CapsLockEn.SetCaption(W(text::CapsLockEn));
  CapsLockRu.SetCaption(W(text::CapsLockRu));
  for (CheckBox* box : {&CapsLock01, &CapsLockEn, &CapsLockRu}) {
    box->SetChecked(true);  // no handler is wired yet
  }
  Pages.AddPage(Constr);
  Pages.AddPage(KeyTabEdit);
  Pages.AddPage(Files);
  ConstrApply.SetCaption(W(text::Apply));
  ConstrApply.SetHint(W(text::ConstrApplyHint), false);
  ClearConstr.SetCaption(W(text::ClearConstr));
  ClearConstr.SetHint(W(text::ClearConstrHint), false);
  UpDown1.SetHint(W(text::KeyNumberHint), true);
  EditButLenU.SetEnabled(false);
  EditButLenU.SetTabStop(false);
  EditButLenL.SetEnabled(false);
  EditButLenL.SetTabStop(false);
  EditTabApply.SetCaption(W(text::Apply));
  EditTabApply.SetHint(W(text::EditTabApplyHint), false);
  CharShow.SetHint(W(text::CharShowHint), false);
  ChEdNm.SetText("0");
  CharEdit.SetHint(W(text::KeyNumberHint), true);
  ApplyChar.SetCaption(W(text::ApplyChar));
  ApplyChar.SetHint(W(text::ApplyCharHint), false);
  RebindLoader.SetCaption("Load Rebind");
  RebindLoader.SetHint(W(text::RebindLoaderHint), true);
  RebindSaver.SetCaption("Save Rebind");
  RebindSaver.SetHint(W(text::RebindSaverHint), true);
  PatchBIN.SetCaption("Patch BIN");
  PatchBIN.SetHint(W(text::PatchBinHint), true);
  MakePatch.SetCaption("Make Patch");
  MakePatch.SetHint(W(text::MakePatchHint), true);
  WireHandlers();
}

MainForm::~MainForm() = default;

std::array<MainForm::KeyPanel, KeyCount> MainForm::MakeKeyPanels() {
  // The keypad: 1 2 3 / 4 5 6 / 7 8 9 / 0 under 8.
  const auto place = [](int key) {
    if (key == 0) {
      return Bounds{226, 197, 197, 44};
    }
    return Bounds{21 + 205 * ((key - 1) % 3), 47 + 50 * ((key - 1) / 3), 197, 44};
  };
  std::array<KeyPanel, KeyCount> keys{};
  for (int key = 1; key <= KeyCount; ++key) {
    const int n = key % KeyCount;  // 1 to 9, then 0
    const std::string digit = std::to_string(n);
    KeyPanel& panel = keys[static_cast<std::size_t>(n)];
    panel.Key = &Make<Control>(&Form1, ControlKind::Panel, "Key" + digit, place(n));
    const auto text = [&](const std::string& name, Bounds bounds) {
      return &Make<Control>(panel.Key, ControlKind::StaticText, name, bounds);
    };
    panel.But = text("But" + digit, {2, 2, 30, 40});
    panel.But->SetCaption(digit);
    panel.ButtonU = text("Button" + digit + "U", {33, 2, 140, 20});
    panel.ButtonL = text("Button" + digit + "L", {33, 22, 140, 20});
    panel.Length = text("Length" + digit, {174, 2, 20, 20});
    panel.LengthL = text("Length" + digit + "L", {174, 22, 20, 20});
  }
  return keys;
}

void MainForm::WireHandlers() {
  ChoiceBIN.OnChange = [this] { ChoiceBINChange(); };
  ReadBIN.OnClick = [this] { ReadBINClick(); };
  LangChoice.OnClick = [this] { LangChoiceClick(); };
  NotLang.OnClick = [this] { NotLangClick(); };
  LangRotate.OnClick = [this] { LangRotateClick(); };
  CapsLock01.OnClick = [this] { CapsLock01Click(); };
  CapsLockEn.OnClick = [this] { CapsLockEnClick(); };
  CapsLockRu.OnClick = [this] { CapsLockRuClick(); };
  Pages.OnChange = [this] { PagesChange(); };
  UpBg.OnChange = [this] { ComboChange(UpBg, state_.UpBgParts); };
  UpMid.OnChange = [this] { ComboChange(UpMid, state_.UpMidParts); };
  UpEnd.OnChange = [this] { ComboChange(UpEnd, state_.UpEndParts); };
  LowBg.OnChange = [this] { ComboChange(LowBg, state_.LowBgParts); };
  LowMid.OnChange = [this] { ComboChange(LowMid, state_.LowMidParts); };
  LowEnd.OnChange = [this] { ComboChange(LowEnd, state_.LowEndParts); };
  ConstrApply.OnClick = [this] { ConstrApplyClick(); };
  ClearConstr.OnClick = [this] { ClearConstrClick(); };
  UpDown1.OnClick = [this](Direction d) { UpDown1Click(d); };
  EditCapsOn.OnChange = [this] { EditCapsOnChange(); };
  EditCapsOff.OnChange = [this] { EditCapsOffChange(); };
  EditCapsOn.OnClick = [this] { EditCapsOnClick(); };
  EditCapsOff.OnClick = [this] { EditCapsOffClick(); };
  EditTabApply.OnClick = [this] { EditTabApplyClick(); };
  CharEdit.OnClick = [this](Direction d) { CharEditClick(d); };
  ChEdNm.OnChange = [this] { ChEdNmChange(); };
  ApplyChar.OnClick = [this] { ApplyCharClick(); };
  RebindLoader.OnClick = [this] { RebindLoaderClick(); };
  RebindSaver.OnClick = [this] { RebindSaverClick(); };
  PatchBIN.OnClick = [this] { PatchBINClick(); };
  MakePatch.OnClick = [this] { MakePatchClick(); };
}

void MainForm::Enter(const std::function<void()>& action) {
  ++depth_;
  try {
    action();
  } catch (const std::exception& error) {
    if (depth_ > 1) {
      --depth_;
      throw;
    }
    dialogs_.ErrorReport(error.what());
  }
  --depth_;
  if (depth_ == 0 && AfterEvent) {
    AfterEvent();
  }
}

void MainForm::Activate() {
  if (activated_) {
    return;
  }
  activated_ = true;
  Enter([this] { FormActivate(); });
}

Control* MainForm::Find(std::string_view name) const {
  for (const auto& control : owned_) {
    if (control->Name() == name) {
      return control.get();
    }
  }
  return nullptr;
}

std::string MainForm::WindowCaption() const {
  return std::string(text::WindowCaption) + " - " + std::string(CreditText);
}

std::string MainForm::ApplicationTitle() const {
  return std::string(text::ApplicationTitle) + " - " + std::string(CreditText);
}

void MainForm::FormActivate() {
  state_.BinRead = false;
  state_.TableOffEn = FirstTableOffset;
  state_.TableOffRu = SecondTableOffset;
  ReadBIN.SetEnabled(false);
  state_.LayoutReady = false;
  Pages.SetTabIndex(ConstrPage);
  Pages.ShowOnly(ConstrPage);
  for (CheckBox* box : {&CapsLock01, &CapsLockEn, &CapsLockRu}) {
    box->SetChecked(true);
    box->SetEnabled(true);
  }
  state_.Caps01 = true;
  state_.CapsEn = true;
  state_.CapsRu = true;
  NotLang.SetEnabled(true);
  state_.CurBank = BankRam;
  CapsLockUse.SetEnabled(true);
  LangChoice.SetEnabled(true);
  PatchBIN.SetEnabled(false);
  state_.FirmwareChosen = false;
  state_.SpaceRu = SecondAreaSize;
  state_.SpaceEn = FirstAreaSize;
}

void MainForm::ShowPage(int index) {
  Pages.SetTabIndex(index);
  Pages.ShowOnly(index);
}

void MainForm::PagesChange() {
  if (state_.BinRead) {
    PatchBIN.SetEnabled(true);
  }
  RebindSaver.SetEnabled(state_.LayoutReady);
  MakePatch.SetEnabled(state_.LayoutReady && ReadBIN.Enabled());
  Pages.ShowOnly(Pages.TabIndex());
  state_.CurBank = Pages.TabIndex() == ConstrPage ? BankConstr : BankRam;
  Refresh(state_.CurBank);
}

void MainForm::Refresh(char bank) {
  CheckBank(bank);
  const KeyTable& edited = state_.EditedTable();
  const bool editedCaps = state_.EditedCaps();

  for (int n = 2; n <= 9; ++n) {
    Keys[static_cast<std::size_t>(n)].ButtonL->SetVisible(editedCaps);
    Keys[static_cast<std::size_t>(n)].LengthL->SetVisible(editedCaps);
  }
  for (std::size_t n = 0; n < 2; ++n) {
    Keys[n].ButtonL->SetVisible(state_.Caps01);
    Keys[n].LengthL->SetVisible(state_.Caps01);
  }
  for (std::size_t n = 0; n < 2; ++n) {
    const KeyRecord& key = state_.TableEn[bank][n];
    Keys[n].ButtonU->SetCaption(key.CapsOnText);
    Keys[n].Length->SetCaption(std::to_string(key.Len));
  }

  state_.Counters = CheckUsedSym(state_, bank, Pages.TabIndex() == ConstrPage);
  const CapacityCounters& c = state_.Counters;
  UseCharsNm.SetCaption(std::to_string(c.UsedChars01));
  UseCharsEn.SetCaption(Pair(c.UsedCharsEn, c.FreeBytesEn));
  UseCharsRu.SetCaption(Pair(c.UsedCharsRu, c.FreeBytesRu));
  AllAndFreeChars.SetCaption(Pair(c.UsedCharsAll, c.FreeBytesAll));
  // A composition with a Caps-Off string longer than its Caps-On string has no room in the
  // block, so it is never applied.
  ConstrApply.SetEnabled(c.CountersFit() && !ConstructorHasLongCapsOff());
  if (!c.LayoutFits()) {
    RebindSaver.SetEnabled(false);
    MakePatch.SetEnabled(false);
    PatchBIN.SetEnabled(false);
  }

  const KeyTable* lower = nullptr;
  if (state_.LangEng && state_.CapsEn) {
    lower = &state_.TableEn;
  } else if (!state_.LangEng && state_.CapsRu) {
    lower = &state_.TableRu;
  }
  for (std::size_t n = 2; n < KeyCount; ++n) {
    if (lower != nullptr) {
      Keys[n].ButtonL->SetCaption((*lower)[bank][n].CapsOffText);
    }
    Keys[n].Length->SetCaption(std::to_string(edited[bank][n].Len));
    Keys[n].ButtonU->SetCaption(edited[bank][n].CapsOnText);
  }
  if (state_.CapsEn || state_.CapsRu) {
    for (std::size_t n = 2; n < KeyCount; ++n) {
      Keys[n].LengthL->SetCaption(text::CountOf(Keys[n].ButtonL->Caption()));
    }
  }
  if (state_.Caps01) {
    for (std::size_t n = 0; n < 2; ++n) {
      Keys[n].ButtonL->SetCaption(state_.TableEn[bank][n].CapsOffText);
      Keys[n].LengthL->SetCaption(text::CountOf(Keys[n].ButtonL->Caption()));
    }
  }
}

}  // namespace tessara::form
