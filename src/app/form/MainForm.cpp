#include "app/form/MainForm.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "app/form/Texts.hpp"
#include "files/AtomicFile.hpp"
#include "files/BuildDetection.hpp"
#include "files/Extension.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "files/LayoutFile.hpp"
#include "image/Allocation.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"
#include "image/FirmwareTables.hpp"
#include "image/ImageBuilders.hpp"
#include "image/OptionDerivation.hpp"
#include "model/Checked.hpp"
#include "model/Credits.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LetterPresets.hpp"
#include "model/PhoneCharMap.hpp"
#include "model/TextLimits.hpp"

namespace tessara::form {

using text::W;

namespace {

constexpr int ConstrPage = 0;
constexpr int EditorPage = 1;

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

// The decimal number of a text, or nothing when it is none: an optional sign and digits.
std::optional<long> NumberOf(const std::string& s) {
  long value = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (first != last && *first == '+') {
    ++first;
  }
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

std::string Count(const std::string& s) {
  return std::to_string(s.size());
}

std::string Pair(std::int32_t used, std::int32_t free) {
  return std::to_string(used) + "/" + std::to_string(free);
}

// Where and why a block failed its check, in the window's words.
std::string Reason(const BlockVerdict& verdict) {
  std::string_view problem;
  switch (verdict.Problem) {
    case BlockProblem::None:
      break;
    case BlockProblem::FieldTooLarge:
      problem = text::FieldTooLarge;
      break;
    case BlockProblem::AddressOutsideBlock:
      problem = text::AddressOutsideBlock;
      break;
    case BlockProblem::AddressOnTable:
      problem = text::AddressOnTable;
      break;
    case BlockProblem::LengthTooLarge:
      problem = text::LengthTooLarge;
      break;
    case BlockProblem::Unterminated:
      problem = text::Unterminated;
      break;
    case BlockProblem::LengthMismatch:
      problem = text::LengthMismatch;
      break;
  }
  return W(verdict.Table == FirstTableOffset ? text::FirstTable : text::SecondTable) + ", " +
         W(text::KeyWord) + std::to_string(verdict.Key) + ": " + W(problem);
}

}  // namespace

template <typename T, typename... Args>
T& MainForm::Make(Args&&... args) {
  auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *control;
  owned_.push_back(std::move(control));
  return ref;
}

// A plain control (panel, static text, label, group box, page) with a caption.
#define TESSARA_PLAIN(parent, kind, name, bounds, caption)  \
  [&]() -> Control& {                                       \
    Control& c = Make<Control>(parent, kind, name, bounds); \
    c.SetCaption(caption);                                  \
    return c;                                               \
  }()

MainForm::MainForm(Dialogs& dialogs)
    : dialogs_(dialogs),
      Form1(Make<Control>(nullptr, ControlKind::Panel, "Form1", Bounds{458, 259, 645, 345})),
      StaticText1(TESSARA_PLAIN(&Form1, ControlKind::StaticText, "StaticText1",
                                (Bounds{64, 8, 553, 17}), W(text::CreditLine))),
      StaticText2(TESSARA_PLAIN(&Form1, ControlKind::StaticText, "StaticText2",
                                (Bounds{105, 23, 452, 17}), W(CreditText))),
      Label1(TESSARA_PLAIN(&Form1, ControlKind::Label, "Label1", (Bounds{504, 318, 100, 17}),
                           W(CreditText))),
      Keys(MakeKeyPanels()),
      ChoiceBIN(Make<ComboBox>(&Form1, "ChoiceBIN", Bounds{21, 197, 97, 21}, ProfileItems())),
      ReadBIN(Make<Button>(&Form1, "ReadBIN", Bounds{122, 196, 96, 22})),
      LangChoice(Make<RadioGroup>(&Form1, "LangChoice", Bounds{431, 193, 197, 49},
                                  std::vector{W(text::Russian), W(text::English)})),
      NotLang(Make<CheckBox>(&Form1, "NotLang", Bounds{536, 206, 89, 17})),
      LangRotate(Make<CheckBox>(&Form1, "LangRotate", Bounds{536, 223, 89, 17})),
      CapsLockUse(TESSARA_PLAIN(&Form1, ControlKind::GroupBox, "CapsLockUse",
                                (Bounds{471, 248, 158, 60}), W(text::CapsLockUse))),
      CapsLock01(Make<CheckBox>(&CapsLockUse, "CapsLock01", Bounds{8, 13, 137, 17})),
      CapsLockEn(Make<CheckBox>(&CapsLockUse, "CapsLockEn", Bounds{8, 27, 137, 17})),
      CapsLockRu(Make<CheckBox>(&CapsLockUse, "CapsLockRu", Bounds{8, 41, 129, 17})),
      CharNumbs(
          TESSARA_PLAIN(&Form1, ControlKind::Panel, "CharNumbs", (Bounds{240, 246, 225, 87}), "")),
      AllCharsTx(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "AllCharsTx",
                               (Bounds{2, 2, 166, 20}), W(text::AllChars))),
      AllAndFreeChars(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "AllAndFreeChars",
                                    (Bounds{169, 2, 54, 20}), "")),
      FreeCharsTxL(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "FreeCharsTxL",
                                 (Bounds{2, 23, 166, 20}), W(text::FreeCharsEn))),
      UseCharsEn(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "UseCharsEn",
                               (Bounds{169, 23, 54, 20}), "")),
      FreeCharsTxR(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "FreeCharsTxR",
                                 (Bounds{2, 44, 166, 20}), W(text::FreeCharsRu))),
      UseCharsRu(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "UseCharsRu",
                               (Bounds{169, 44, 54, 20}), "")),
      FreeChars01Tx(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "FreeChars01Tx",
                                  (Bounds{2, 65, 166, 20}), W(text::FreeChars01))),
      UseCharsNm(TESSARA_PLAIN(&CharNumbs, ControlKind::StaticText, "UseCharsNm",
                               (Bounds{169, 65, 54, 20}), "")),
      Pages(Make<PageControl>(&Form1, "Pages", Bounds{19, 224, 216, 108})),
      Constr(
          TESSARA_PLAIN(&Pages, ControlKind::TabSheet, "Constr", (Bounds{}), W(text::ConstrTab))),
      KeyTabEdit(TESSARA_PLAIN(&Pages, ControlKind::TabSheet, "KeyTabEdit", (Bounds{}),
                               W(text::EditorTab))),
      Files(TESSARA_PLAIN(&Pages, ControlKind::TabSheet, "Files", (Bounds{}), W(text::FilesTab))),
      Label6(
          TESSARA_PLAIN(&Constr, ControlKind::Label, "Label6", (Bounds{0, 8, 63, 21}), "CapsOn")),
      Label7(
          TESSARA_PLAIN(&Constr, ControlKind::Label, "Label7", (Bounds{0, 28, 63, 21}), "CapsOff")),
      UpBg(Make<ComboBox>(&Constr, "UpBg", Bounds{45, 2, 53, 21}, PresetItemList())),
      UpMid(Make<ComboBox>(&Constr, "UpMid", Bounds{100, 2, 53, 21}, PresetItemList())),
      UpEnd(Make<ComboBox>(&Constr, "UpEnd", Bounds{155, 2, 53, 21}, PresetItemList())),
      LowBg(Make<ComboBox>(&Constr, "LowBg", Bounds{45, 26, 53, 21}, PresetItemList())),
      LowMid(Make<ComboBox>(&Constr, "LowMid", Bounds{100, 26, 53, 21}, PresetItemList())),
      LowEnd(Make<ComboBox>(&Constr, "LowEnd", Bounds{155, 26, 53, 21}, PresetItemList())),
      ConstrApply(Make<Button>(&Constr, "ConstrApply", Bounds{44, 53, 77, 25})),
      ClearConstr(Make<Button>(&Constr, "ClearConstr", Bounds{128, 53, 77, 25})),
      Panel2(TESSARA_PLAIN(&KeyTabEdit, ControlKind::Panel, "Panel2", (Bounds{0, 0, 49, 50}),
                           "Panel2")),
      UpDown1(Make<UpDown>(&Panel2, "UpDown1", Bounds{32, 0, 13, 50})),
      KeyNm(TESSARA_PLAIN(&Panel2, ControlKind::StaticText, "KeyNm", (Bounds{2, -4, 30, 60}), "0")),
      EditCapsOn(Make<Edit>(&KeyTabEdit, "EditCapsOn", Bounds{56, 0, 114, 24})),
      EditCapsOff(Make<Edit>(&KeyTabEdit, "EditCapsOff", Bounds{56, 26, 114, 24})),
      EditButLenU(Make<Edit>(&KeyTabEdit, "EditButLenU", Bounds{174, 0, 32, 24})),
      EditButLenL(Make<Edit>(&KeyTabEdit, "EditButLenL", Bounds{174, 26, 32, 24})),
      EditTabApply(Make<Button>(&KeyTabEdit, "EditTabApply", Bounds{137, 55, 70, 24})),
      border(TESSARA_PLAIN(&KeyTabEdit, ControlKind::StaticText, "border", (Bounds{2, 55, 129, 24}),
                           "")),
      CharShow(TESSARA_PLAIN(&KeyTabEdit, ControlKind::StaticText, "CharShow",
                             (Bounds{2, 55, 26, 24}), "")),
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

#undef TESSARA_PLAIN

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

// ---- Start-up, pages and the key display ----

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
      Keys[n].LengthL->SetCaption(Count(Keys[n].ButtonL->Caption()));
    }
  }
  if (state_.Caps01) {
    for (std::size_t n = 0; n < 2; ++n) {
      Keys[n].ButtonL->SetCaption(state_.TableEn[bank][n].CapsOffText);
      Keys[n].LengthL->SetCaption(Count(Keys[n].ButtonL->Caption()));
    }
  }
}

// ---- Firmware choice and reading ----

void MainForm::ChoiceBINChange() {
  const int index = ChoiceBIN.ItemIndex();
  if (index < 0) {
    return;
  }
  state_.BaseAddr = ProfileAt(index).BlockAddr;
  state_.TableAddrEn = state_.BaseAddr;
  state_.TableAddrRu = checked::Add(state_.TableAddrEn, SecondTableOffset);
  ReadBIN.SetEnabled(true);
  state_.FirmwareChosen = true;
  PatchBIN.SetEnabled(state_.LayoutReady);
  MakePatch.SetEnabled(state_.LayoutReady);
}

void MainForm::ReadBINClick() {
  state_.BinFileName.clear();
  state_.BinFileName = OpenFileDlg();
  if (state_.BinFileName.empty()) {
    return;
  }
  const std::uint32_t offset = FileOffsetOf(std::min(state_.TableAddrEn, state_.TableAddrRu));
  switch (files::ReadFirmwareBlock(state_.BinFileName, offset, state_.ImageBuffer)) {
    case files::BlockReadOutcome::Ok:
      break;
    case files::BlockReadOutcome::CannotOpen:
    case files::BlockReadOutcome::CannotSeek:
      return;
    case files::BlockReadOutcome::TooShort:
      dialogs_.Warning(W(text::FirmwareTooShortToRead));
      return;
  }
  WarnOfUnlikeBlock();
  ParseFirmwareTables(state_);
  state_.BinRead = true;
  ShowPage(EditorPage);
  BIN2Ram(state_);
  state_.LayoutReady = true;
  Stats(BankRam);
  Refresh(BankRam);
}

void MainForm::WarnOfUnlikeBlock() {
  const BlockVerdict verdict = CheckBlock(state_.ImageBuffer, state_.BaseAddr);
  if (verdict.Passes()) {
    return;
  }
  const files::BuildDetection detection = files::DetectBuilds(state_.BinFileName);
  std::string matches;
  for (const int index : detection.Matches) {
    matches += (matches.empty() ? "" : ", ") + std::string(ProfileAt(index).ListEntry);
  }
  dialogs_.Warning(W(text::BlockUnlikeRead) + Reason(verdict) +
                   (matches.empty() ? W(text::BlockMatchesNone) : W(text::BlockMatches) + matches) +
                   "...");
}

void MainForm::Stats(char bank) {
  const LayoutOptions options = DeriveOptions(state_, bank);
  state_.Caps01 = options.Caps01;
  state_.CapsEn = options.CapsEn;
  state_.CapsRu = options.CapsRu;
  state_.NoLangSwitch = options.NoLangSwitch;
  CapsLockEn.SetChecked(state_.CapsEn);
  CapsLockRu.SetChecked(state_.CapsRu);
  CapsLock01.SetChecked(state_.Caps01);
  if (state_.NoLangSwitch) {
    state_.LangEng = true;
    LangChoice.SetEnabled(false);
    NotLang.SetChecked(true);
  } else {
    NotLang.SetChecked(false);
  }
}

// ---- Layout options ----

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

// ---- Constructor ----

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
  for (ComboBox* combo : {&UpBg, &UpMid, &UpEnd, &LowBg, &LowMid, &LowEnd}) {
    combo->SetText("");
  }
  for (PartArray* parts : {&state_.UpBgParts, &state_.UpMidParts, &state_.UpEndParts,
                           &state_.LowBgParts, &state_.LowMidParts, &state_.LowEndParts}) {
    for (std::size_t k = 2; k < KeyCount; ++k) {
      (*parts)[k].clear();
    }
  }
  Constr2Ram();
  ShowPage(EditorPage);
  Refresh(BankRam);
}

void MainForm::ClearConstrClick() {
  for (PartArray* parts : {&state_.UpBgParts, &state_.UpMidParts, &state_.UpEndParts,
                           &state_.LowBgParts, &state_.LowMidParts, &state_.LowEndParts}) {
    for (std::size_t k = 2; k < KeyCount; ++k) {
      (*parts)[k].clear();
    }
  }
  for (ComboBox* combo : {&UpBg, &UpMid, &UpEnd, &LowBg, &LowMid, &LowEnd}) {
    combo->SetText("");
  }
  state_.LayoutReady = false;
  Constr2Ram();
}

// ---- Key editor ----

int MainForm::SelectedKey() const {
  const auto key = NumberOf(KeyNm.Caption());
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
    EditButLenL.SetText(Count(EditCapsOff.Text()));
    EditCapsOff.SetEnabled(true);
  }
  EditButLenU.SetText(Count(EditCapsOn.Text()));
}

void MainForm::EditCapsOnChange() {
  CheckTextLength(EditCapsOn.Text());
  EditButLenU.SetText(Count(EditCapsOn.Text()));
  const int k = SelectedKey();
  EditTabApply.SetEnabled(true);
  if (SeparateCapsOff(k)) {
    EditTabApply.SetEnabled(EditButLenU.Text() == EditButLenL.Text());
  }
}

void MainForm::EditCapsOffChange() {
  state_.InsertIntoCapsOn = false;
  CheckTextLength(EditCapsOff.Text());
  EditButLenL.SetText(Count(EditCapsOff.Text()));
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
  const auto len = NumberOf(EditButLenU.Text());
  key.Len = len && *len >= 0 ? static_cast<std::uint32_t>(*len)
                             : static_cast<std::uint32_t>(EditCapsOn.Text().size());
  key.CapsOnText = EditCapsOn.Text();
  key.CapsOffText = EditCapsOff.Enabled() ? EditCapsOff.Text() : std::string();
  CalcAddrs(state_, BankRam);
  Refresh(BankRam);
}

void MainForm::CharEditClick(Direction direction) {
  long n = NumberOf(ChEdNm.Text()).value_or(0);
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
  const long v = NumberOf(ChEdNm.Text()).value_or(0);
  const long c = v % 256;  // with the sign of v
  const auto code = PhoneToWin(static_cast<std::uint8_t>(c & 0xFF));
  CharShow.SetCaption(code == 0 ? std::string() : std::string(1, static_cast<char>(code)));
  CharEdit.SetPosition(static_cast<int>(c));
}

void MainForm::ApplyCharClick() {
  Edit& target = state_.InsertIntoCapsOn ? EditCapsOn : EditCapsOff;
  target.SetText(target.Text() + CharShow.Caption());
}

// ---- File commands ----

std::filesystem::path MainForm::Execute(FileDialog& dialog) {
  const auto chosen = dialogs_.ChooseFile(dialog);
  if (!chosen) {
    return {};
  }
  dialog.FileName = *chosen;
  return *chosen;
}

std::filesystem::path MainForm::OpenFileDlg() {
  return Execute(OpenFile);
}

std::filesystem::path MainForm::OpenRebindF() {
  return Execute(OpenRebind);
}

std::filesystem::path MainForm::SaveRebindF() {
  return Execute(SaveRebind);
}

bool MainForm::WritableLayout() {
  if (!CheckUsedSym(state_, BankRam, false).LayoutFits()) {
    dialogs_.Warning(W(text::LayoutDoesNotFit));
    return false;
  }
  return true;
}

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::filesystem::path WithExtension(const std::filesystem::path& path, std::string_view ext) {
  return std::filesystem::path(files::ForceExtension(path.string(), ext));
}

std::string NameOnly(const std::filesystem::path& path) {
  return files::FileNameOf(files::PathText(path));
}

}  // namespace

void MainForm::RebindSaverClick() {
  if (!WritableLayout() || !MakeTable(state_).Fits()) {
    return;
  }
  SaveRebind.Filter = W(text::SaveRebindFilter);
  SaveRebind.FilterIndex = 1;
  for (;;) {
    state_.RebindFileName = SaveRebindF();
    if (state_.RebindFileName.empty()) {
      return;
    }
    state_.RebindFileName = WithExtension(state_.RebindFileName, ".rbn");
    if (Exists(state_.RebindFileName) && dialogs_.Confirm(W(text::FileExists))) {
      continue;
    }
    switch (files::WriteBlockFile(state_.RebindFileName, state_.ImageBuffer)) {
      case files::WriteOutcome::Ok:
        dialogs_.Information(W(text::RebindSaved) + NameOnly(state_.RebindFileName) + "'");
        return;
      case files::WriteOutcome::CannotCreate:
        dialogs_.Warning(W(text::CannotCreate));
        break;
      case files::WriteOutcome::WriteFailed:
        dialogs_.Warning(W(text::CannotSave));
        break;
    }
  }
}

void MainForm::RebindLoaderClick() {
  files::LayoutRead read;
  for (;;) {
    const std::filesystem::path name = OpenRebindF();
    if (name.empty()) {
      return;
    }
    read = files::ReadLayoutFile(name, state_.TableOffEn, state_.TableOffRu);
    if (read.Outcome == files::LayoutReadOutcome::Ok) {
      break;
    }
    if (read.Outcome == files::LayoutReadOutcome::CannotOpen) {
      dialogs_.Warning(W(text::CannotOpenRebind));
    } else if (read.Outcome == files::LayoutReadOutcome::TooShort) {
      dialogs_.Warning(W(text::LayoutTooShort));
    } else {
      dialogs_.Warning(W(text::LayoutDamaged) + W(text::KeyWord) + std::to_string(read.Damage.Key) +
                       ", " + W(read.Damage.English ? text::EnglishTable : text::RussianTable) +
                       W(text::LayoutKept));
    }
  }
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state_.ImageBuffer[i] = read.Image[i];
  }
  state_.LayoutReady = true;
  PagesChange();
  files::ParseLayoutImage(state_);
  Stats(BankRam);
  PatchBIN.SetEnabled(state_.FirmwareChosen && state_.LayoutReady);
  MakePatch.SetEnabled(state_.FirmwareChosen && state_.LayoutReady);
  Refresh(BankRam);
}

void MainForm::PatchBINClick() {
  if (!WritableLayout() || !MakePatchTable(state_).Fits()) {
    return;
  }
  SaveRebind.Filter = W(text::PatchBinFilter);
  SaveRebind.FilterIndex = 1;
  for (;;) {
    dialogs_.Warning(W(text::PatchWarning1) + "\r" + W(text::PatchWarning2) + "\r" +
                     W(text::PatchWarning3));
    state_.BinFileName = SaveRebindF();
    if (state_.BinFileName.empty()) {
      return;
    }
    if (!Exists(state_.BinFileName)) {
      continue;
    }
    state_.BinFileName = WithExtension(state_.BinFileName, ".bin");
    if (!PatchTargetAccepted(state_.BinFileName)) {
      return;
    }
    switch (files::PatchFirmwareInPlace(state_.BinFileName, FileOffsetOf(state_.BaseAddr),
                                        state_.ImageBuffer)) {
      case files::PatchOutcome::Ok:
        dialogs_.Information(W(text::FirmwarePatched));
        return;
      case files::PatchOutcome::CannotOpen:
        dialogs_.Warning(W(text::FirmwareMissing));
        break;
      case files::PatchOutcome::CannotSeek:
        dialogs_.Warning(W(text::CannotOpenForWriting));
        return;
      case files::PatchOutcome::TooShort:
        dialogs_.Warning(W(text::FirmwareTooShortToPatch));
        return;
      case files::PatchOutcome::WriteFailed:
        dialogs_.Warning(W(text::FirmwareWriteFailed));
        return;
    }
  }
}

bool MainForm::PatchTargetAccepted(const std::filesystem::path& path) {
  ImageBytes block;
  if (files::ReadFirmwareBlock(path, FileOffsetOf(state_.BaseAddr), block) !=
      files::BlockReadOutcome::Ok) {
    return true;  // the patch itself reports a file it cannot open or that is too short
  }
  const BlockVerdict verdict = CheckBlock(block, state_.BaseAddr);
  return verdict.Passes() ||
         dialogs_.Confirm(W(text::BlockUnlikePatch) + Reason(verdict) + W(text::BlockPatchAnyway));
}

void MainForm::MakePatchClick() {
  if (!WritableLayout() || !MakePatchTable(state_).Fits()) {
    return;
  }
  SaveRebind.Filter = W(text::MakePatchFilter);
  SaveRebind.FilterIndex = 1;
  for (;;) {
    state_.PatchFileName = SaveRebindF();
    if (state_.PatchFileName.empty()) {
      return;
    }
    state_.PatchFileName = WithExtension(state_.PatchFileName, ".bin");
    if (Exists(state_.PatchFileName) && dialogs_.Confirm(W(text::FileExists))) {
      continue;
    }
    const files::WriteOutcome outcome =
        files::WriteBlockFile(state_.PatchFileName, state_.ImageBuffer);
    if (outcome == files::WriteOutcome::Ok) {
      break;
    }
    dialogs_.Warning(
        W(outcome == files::WriteOutcome::CannotCreate ? text::CannotCreate : text::CannotSave));
  }
  // The instructions name the build whose block address the image carries.
  const auto profile = ProfileIndexOfBlock(state_.BaseAddr);
  if (!profile) {
    throw RangeError();
  }
  const FirmwareProfile& build = ProfileAt(*profile);
  const std::filesystem::path instructions =
      WithExtension(state_.PatchFileName, files::InstructionExtension);
  if (files::WriteInstructionFile(instructions, build, files::PathText(state_.PatchFileName)) !=
      files::WriteOutcome::Ok) {
    throw IoError("I/O error: " + files::PathText(instructions));
  }
  dialogs_.Information(W(text::PatchFor) + std::string(build.Name) + W(text::SavedInFile) +
                       NameOnly(state_.PatchFileName) + "'");
}

}  // namespace tessara::form
