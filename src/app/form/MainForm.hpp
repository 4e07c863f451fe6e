#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/Controls.hpp"
#include "app/form/Dialogs.hpp"
#include "image/Placement.hpp"
#include "model/LayoutState.hpp"

namespace tessara::form {

// The one window of the editor without a display: every control with its name, place,
// caption and hint, every event handler, and the layout state they work on. A toolkit view
// mirrors the controls and passes user actions in through them.
class MainForm : public EventEntry {
 public:
  // The pages of Pages, by tab index.
  static constexpr int ConstrPage = 0;
  static constexpr int EditorPage = 1;
  static constexpr int FilesPage = 2;

  explicit MainForm(Dialogs& dialogs);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;
  ~MainForm() override;

  // Runs one user action as a whole command. A command that stops with a range, overflow
  // or input/output error shows the error report; what it changed before stays changed and
  // the window goes on. AfterEvent runs when the outermost command has ended.
  void Enter(const std::function<void()>& action) override;
  std::function<void()> AfterEvent;

  // The window's activation: the first one runs FormActivate, later ones nothing.
  void Activate();

  [[nodiscard]] LayoutState& State() { return state_; }
  [[nodiscard]] const LayoutState& State() const { return state_; }

  // Every control, parents before their children, in tab order within a parent.
  [[nodiscard]] const std::vector<std::unique_ptr<Control>>& Controls() const { return owned_; }
  // The control of that name, or nullptr.
  [[nodiscard]] Control* Find(std::string_view name) const;

  // The window's caption and the application's title.
  [[nodiscard]] std::string WindowCaption() const;
  [[nodiscard]] std::string ApplicationTitle() const;

  // Handlers and the routines they share, by the names the window's design gives them.
  void FormActivate();
  void PagesChange();
  void Refresh(char bank);
  void ChoiceBINChange();
  void ReadBINClick();
  void Stats(char bank);
  void LangChoiceClick();
  void NotLangClick();
  void LangRotateClick();
  void CapsLock01Click();
  void CapsLockEnClick();
  void CapsLockRuClick();
  void ComboChange(ComboBox& combo, PartArray& parts);
  void Constr2Ram();
  void ConstrApplyClick();
  void ClearConstrClick();
  void UpDown1Click(Direction direction);
  void EditCapsOnChange();
  void EditCapsOffChange();
  void EditCapsOnClick();
  void EditCapsOffClick();
  void EditTabApplyClick();
  void CharEditClick(Direction direction);
  void ChEdNmChange();
  void ApplyCharClick();
  void RebindSaverClick();
  void RebindLoaderClick();
  void PatchBINClick();
  void MakePatchClick();

 private:
  template <typename T, typename... Args>
  T& Make(Args&&... args);
  // A control without a value of its own (panel, static text, label, group box, page).
  Control& Plain(Control* parent, ControlKind kind, std::string name, Bounds bounds,
                 std::string caption);

  Dialogs& dialogs_;
  LayoutState state_;
  std::vector<std::unique_ptr<Control>> owned_;
  int depth_ = 0;
  bool activated_ = false;

 public:
  // The controls, in the order the window creates them.
  Control& Form1;
  Control& StaticText1;
  Control& StaticText2;
  Control& Label1;

  // One panel per key: the digit, the Caps-On and Caps-Off strings and their lengths.
  struct KeyPanel {
    Control* Key;
    Control* But;
    Control* ButtonU;
    Control* ButtonL;
    Control* Length;
    Control* LengthL;
  };
  std::array<KeyPanel, KeyCount> Keys;

  ComboBox& ChoiceBIN;
  Button& ReadBIN;

  RadioGroup& LangChoice;
  CheckBox& NotLang;
  CheckBox& LangRotate;
  Control& CapsLockUse;
  CheckBox& CapsLock01;
  CheckBox& CapsLockEn;
  CheckBox& CapsLockRu;

  Control& CharNumbs;
  Control& AllCharsTx;
  Control& AllAndFreeChars;
  Control& FreeCharsTxL;
  Control& UseCharsEn;
  Control& FreeCharsTxR;
  Control& UseCharsRu;
  Control& FreeChars01Tx;
  Control& UseCharsNm;

  PageControl& Pages;
  Control& Constr;
  Control& KeyTabEdit;
  Control& Files;

  Control& Label6;
  Control& Label7;
  ComboBox& UpBg;
  ComboBox& UpMid;
  ComboBox& UpEnd;
  ComboBox& LowBg;
  ComboBox& LowMid;
  ComboBox& LowEnd;
  Button& ConstrApply;
  Button& ClearConstr;

  Control& Panel2;
  UpDown& UpDown1;
  Control& KeyNm;
  Edit& EditCapsOn;
  Edit& EditCapsOff;
  Edit& EditButLenU;
  Edit& EditButLenL;
  Button& EditTabApply;
  Control& border;
  Control& CharShow;
  Edit& ChEdNm;
  UpDown& CharEdit;
  Button& ApplyChar;

  Button& RebindLoader;
  Button& RebindSaver;
  Button& PatchBIN;
  Button& MakePatch;

  // The file dialogs; each starts from the name chosen in it last.
  FileDialog OpenFile;
  FileDialog OpenRebind;
  FileDialog SaveRebind;

 private:
  [[nodiscard]] std::array<KeyPanel, KeyCount> MakeKeyPanels();
  void WireHandlers();
  [[nodiscard]] std::filesystem::path Execute(FileDialog& dialog);
  [[nodiscard]] std::filesystem::path OpenFileDlg();
  [[nodiscard]] std::filesystem::path OpenRebindF();
  [[nodiscard]] std::filesystem::path SaveRebindF();
  // Whether the working bank may be written; warns when it may not.
  [[nodiscard]] bool WritableLayout();
  // Builds the image a write command writes and gives the save dialog its filter; false
  // when the layout may not be written.
  [[nodiscard]] bool PrepareWrite(PlacementVerdict (*build)(LayoutState&), std::string_view filter);
  // Asks for a name, with `extension` forced, until the image is written there; the name
  // is kept in `slot`. Empty when the user cancels.
  [[nodiscard]] std::filesystem::path SaveBlockAs(std::filesystem::path& slot,
                                                  std::string_view extension);
  // Empties the six combo boxes and the part arrays.
  void ClearComposition();
  // Warns when the block just read is unlike the chosen build's, naming the builds whose
  // block in the file passes.
  void WarnOfUnlikeBlock();
  // Asks before patching a file whose block at the chosen build's offset is unlike a key
  // table; true to write.
  [[nodiscard]] bool PatchTargetAccepted(const std::filesystem::path& path);
  [[nodiscard]] int SelectedKey() const;
  [[nodiscard]] bool SeparateCapsOff(int key) const;
  [[nodiscard]] bool ConstructorHasLongCapsOff() const;
  void ShowPage(int index);
};

}  // namespace tessara::form
