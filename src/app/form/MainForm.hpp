#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/Controls.hpp"
#include "app/form/Dialogs.hpp"
#include "app/form/Messages.hpp"
#include "files/AtomicFile.hpp"
#include "files/FirmwareFile.hpp"
#include "files/LayoutJson.hpp"
#include "image/Placement.hpp"
#include "model/LayoutState.hpp"

namespace tessara::form {

// The one window of the editor without a display: every control with its name, place,
// caption and hint, every event handler, and the layout state they work on. A toolkit view
// mirrors the controls and passes user actions in through them.
class MainForm : public EventEntry {
 public:
  // The three pages of the page control, by tab index.
  static constexpr int ConstructorPage = 0;
  static constexpr int EditorPage = 1;
  static constexpr int FilesPage = 2;

  explicit MainForm(Dialogs& dialogs);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;
  ~MainForm() override;

  // Runs one user action as a whole command. A command that stops with a range, overflow
  // or input/output error shows the error report; what it changed before stays changed and
  // the window goes on. afterEvent runs when the outermost command has ended.
  void Enter(const std::function<void()>& action) override;
  std::function<void()> afterEvent;

  // The window's activation: the first one runs InitialiseOnFirstActivation, later ones nothing.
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

  // The event handlers and the routines they share.
  void InitialiseOnFirstActivation();
  void PageChanged();
  void RedrawKeys(Bank bank);
  void BuildListChanged();
  void ReadFirmwareClicked();
  void ApplyDerivedOptions(Bank bank);
  void LanguageChoiceClicked();
  void LanguageSwitchOffClicked();
  void TableSwapClicked();
  void CapsLockKeys01Clicked();
  void CapsLockEnglishClicked();
  void CapsLockRussianClicked();
  void PartPickerChanged(ComboBox& combo, PartArray& parts);
  void ComposeConstructorBank();
  void ConstructorApplyClicked();
  void ConstructorClearClicked();
  void KeySpinnerClicked(Direction direction);
  void CapsOnEditChanged();
  void CapsOffEditChanged();
  void CapsOnEditClicked();
  void CapsOffEditClicked();
  void EditorApplyClicked();
  void CharCodeSpinnerClicked(Direction direction);
  void CharCodeChanged();
  void InsertCharClicked();
  void SaveLayoutClicked();
  void LoadLayoutClicked();
  void PatchFirmwareClicked();
  void MakePatchClicked();

  // Undo and redo of the changes to the working layout and its options, one step for each
  // user action that changed them (and for each character insert); a step puts the layout,
  // the options and every control back as they were.
  [[nodiscard]] bool CanUndo() const { return !undo_.empty(); }
  [[nodiscard]] bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();

  // Whether the working layout holds changes that no file holds: none since it was read,
  // loaded, imported, saved or written into a firmware or patch file.
  [[nodiscard]] bool HasUnsavedChanges() const;
  // Asked before the window closes: true when it may close. With unsaved changes the user
  // saves them (Save Rebind), discards them or stays.
  [[nodiscard]] bool MayClose();

  // A layout from outside (a JSON layout) takes the working layout's place: the four option
  // boxes are set as a user sets them, every text of both tables is taken and the strings are
  // laid out anew, as an apply in the editor lays them out. `source` names it in messages.
  void ImportLayout(const files::ImportedLayout& layout, const std::filesystem::path& source);

  // Where the working layout came from: the firmware file read, the layout file loaded or the
  // layout imported last; empty before any.
  [[nodiscard]] const std::filesystem::path& WorkingSource() const { return workingSource_; }

  // A file handed over to the window (dropped on it, named on the command line, chosen from
  // the recent files), as a user action: a firmware file is read with the chosen build, a
  // layout file loaded, a JSON layout imported, each as its command does once the file is
  // chosen. A firmware file while no build is chosen, or a file of another kind, is refused
  // with a message.
  void UserOpenFile(const std::filesystem::path& file);
  // Import and export of the layout as JSON, the form that `tessara-cli show --json` prints
  // and `import` takes; each a user action that asks for the file in a dialog.
  void UserImportJson();
  void UserExportJson();
  // Whether there is a layout to export: one was read, loaded, imported or applied.
  [[nodiscard]] bool CanExportJson() const { return state_.layoutReady; }
  // Runs when a file was read, loaded or imported whole, with that file.
  std::function<void(const std::filesystem::path&)> onFileOpened;

  // The key a click on its tile or a digit typed on the key selector picks. A tile click
  // selects the key in the editor, as the key spinner reaching it does, then shows the
  // editor page as a click on its tab does; a digit only selects the key.
  void KeyTileClicked(int key);
  void KeyPicked(int key);

  // The keyboard. The button that Enter presses while `focused` has the focus: a button
  // itself, the insert button from the character code, the read button from the build list,
  // else the apply button of the page `focused` lies on; nullptr for none.
  [[nodiscard]] Button* EnterButton(const Control& focused) const;
  // The controls that Tab steps through, area by area: the build list and the read button,
  // the page control and the controls of its pages, the layout options, the counters.
  [[nodiscard]] std::vector<Control*> FocusOrder() const;

 private:
  template <typename T, typename... Args>
  T& Make(Args&&... args);
  // A control without a value of its own (panel, static text, label, group box, page).
  Control& Plain(Control* parent, ControlKind kind, std::string name, Bounds bounds,
                 std::string caption);

  // Shows a message that only informs; asks a question, true for Yes.
  void Tell(const Message& message);
  [[nodiscard]] bool Ask(const Message& message);
  // The answer, for a box of more than two buttons.
  [[nodiscard]] Answer Choose(const Message& message);
  // The index of the build whose block address the layout state holds.
  [[nodiscard]] int ChosenBuild() const;

  // What the window holds at one moment, to go back to it.
  struct Snapshot {
    LayoutState state;
    std::vector<ControlValues> controls;
    std::filesystem::path workingSource;
    std::filesystem::path lastFirmware;
    std::uint16_t firmwareEnglishOffset = FirstTableOffset;
    std::uint32_t firmwareBlockAddress = 0;
  };
  [[nodiscard]] Snapshot TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& snapshot);
  // Undo or redo: the last step of `from` is restored, the state it replaces goes to `to`.
  void TakeStep(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
  // The working layout and the options, the part of the state that undo steps and the
  // question about unsaved changes look at.
  struct WorkingLayout {
    BankKeys english;
    BankKeys russian;
    bool capsLockKeys01 = false;
    bool capsLockEnglish = false;
    bool capsLockRussian = false;
    bool languageSwitchOff = false;
    bool editingEnglish = false;
    std::uint16_t englishTableOffset = 0;
    std::uint16_t russianTableOffset = 0;
    bool operator==(const WorkingLayout&) const = default;
  };
  [[nodiscard]] static WorkingLayout WorkingOf(const LayoutState& state);
  // Ends the outermost user action: the editor follows a changed layout, and a change becomes
  // an undo step.
  void FinishAction(Snapshot before);
  // The layout as a file now holds it: no unsaved changes.
  void MarkSaved();
  // Why each disabled command is disabled.
  void UpdateDisabledReasons();

  Dialogs& dialogs_;
  LayoutState state_;
  std::vector<Snapshot> undo_;
  std::vector<Snapshot> redo_;
  bool restoring_ = false;
  bool stepMarked_ = false;  // the action is an undo step whatever it changed
  WorkingLayout saved_;
  std::filesystem::path workingSource_;
  std::filesystem::path lastFirmware_;  // the firmware file read last
  // Where the English table of the firmware bank lay in the block when it was read.
  std::uint16_t firmwareEnglishOffset_ = FirstTableOffset;
  // The address of the block that read took, which the chosen build decided.
  std::uint32_t firmwareBlockAddress_ = 0;
  // After a patch of `file` with the image in the buffer: where that is the block the firmware
  // read last came from, the firmware bank (here and in every undo and redo step that
  // compares with it) becomes what the file now holds, so the marks show what a patch would
  // still change.
  void FirmwarePatched(const std::filesystem::path& file);
  // Gives an undo or redo step of the same firmware file and block the firmware bank as it
  // now stands: what a file holds is no step to undo.
  void CarryFirmwareBank(Snapshot& step) const;
  // Marks the keys a patch would change while the keys show `shown`, the working layout.
  void ShowChangeMarks(Bank shown);
  std::vector<std::unique_ptr<Control>> owned_;
  int depth_ = 0;
  bool activated_ = false;

 public:
  // The controls, in the order the window creates them.
  Control& window;
  Control& titleLine;
  Control& creditLine;
  Control& creditLabel;

  // One panel per key: the digit, the Caps-On and Caps-Off strings and their lengths.
  struct KeyPanel {
    ClickablePanel* frame;      // a click on the tile picks the key
    Control* digitBox;          // the key's digit; green while the editor has the key
    Control* capsOnBox;         // the Caps-On string
    Control* capsOffBox;        // the Caps-Off string
    Control* capsOnLengthBox;   // the key's stored length
    Control* capsOffLengthBox;  // the characters the Caps-Off box shows
  };
  std::array<KeyPanel, KeyCount> keyPanels;

  ComboBox& buildList;
  Button& readFirmwareButton;

  RadioGroup& languageChoice;
  CheckBox& languageSwitchOffBox;
  CheckBox& tableSwapBox;
  Control& capsLockGroup;
  CheckBox& capsLockKeys01Box;
  CheckBox& capsLockEnglishBox;
  CheckBox& capsLockRussianBox;

  Control& countersPanel;
  Control& allCharsCaption;
  Control& allCharsValue;
  Control& englishCharsCaption;
  Control& englishCharsValue;
  Control& russianCharsCaption;
  Control& russianCharsValue;
  Control& keys01CharsCaption;
  Control& keys01CharsValue;

  PageControl& pages;
  Control& constructorPage;
  Control& editorPage;
  Control& filesPage;

  Control& capsOnRowLabel;
  Control& capsOffRowLabel;
  ComboBox& capsOnBeginPicker;
  ComboBox& capsOnMiddlePicker;
  ComboBox& capsOnEndPicker;
  ComboBox& capsOffBeginPicker;
  ComboBox& capsOffMiddlePicker;
  ComboBox& capsOffEndPicker;
  Button& constructorApplyButton;
  Button& constructorClearButton;

  Control& keySelectorFrame;
  UpDown& keySpinner;
  Control& keyNumber;
  Edit& capsOnEdit;
  Edit& capsOffEdit;
  Edit& capsOnLengthEdit;
  Edit& capsOffLengthEdit;
  Button& editorApplyButton;
  Control& insertFrame;
  Control& charPreview;
  Edit& charCodeEdit;
  UpDown& charCodeSpinner;
  Button& insertCharButton;

  Button& loadLayoutButton;
  Button& saveLayoutButton;
  Button& patchFirmwareButton;
  Button& makePatchButton;

  // The file dialogs; each starts from the name chosen in it last.
  FileDialog openFirmwareDialog;
  FileDialog openLayoutDialog;
  FileDialog saveDialog;
  FileDialog importJsonDialog;
  FileDialog exportJsonDialog;

 private:
  [[nodiscard]] std::array<KeyPanel, KeyCount> MakeKeyPanels();
  void WireHandlers();
  [[nodiscard]] std::filesystem::path Execute(FileDialog& dialog);
  [[nodiscard]] std::filesystem::path AskFirmwareFileName();
  [[nodiscard]] std::filesystem::path AskLayoutFileName();
  [[nodiscard]] std::filesystem::path AskSaveFileName();
  // Whether the working bank may be written; warns when it may not.
  [[nodiscard]] bool WritableLayout();
  // Builds the image a write command writes and gives the save dialog its filter; false
  // when the layout may not be written.
  [[nodiscard]] bool PrepareWrite(PlacementVerdict (*build)(LayoutState&), std::string_view filter);
  // Asks with `dialog` for a name, with `extension` forced, until `write` has written the file
  // of `role` there; the name is kept in `slot`. Empty when the user cancels. A name that is
  // the firmware read last is refused, and so is a patch file that its instructions cannot name.
  [[nodiscard]] std::filesystem::path SaveFileAs(
      FileDialog& dialog, std::filesystem::path& slot, std::string_view extension, FileRole role,
      const std::function<files::WriteResult(const std::filesystem::path&)>& write);
  // Tells that a read or patch put an interrupted patch right, if it did.
  void TellRepair(const std::filesystem::path& file, files::Repair repair,
                  const std::filesystem::path& record);
  // Empties the six combo boxes and the part arrays.
  void ClearComposition();
  // Reads the block of the chosen build out of `file`, as the read command does once the file
  // is chosen.
  void ReadFirmwareFile(const std::filesystem::path& file);
  // What to do with a block just read out of `file` that is unlike the chosen build's: the
  // user is asked, offered the build whose block the file holds.
  enum class BlockDecision { ReadOn, ReadAgain, Stop };
  [[nodiscard]] BlockDecision CheckReadBlock(const std::filesystem::path& file);
  // A write command refuses a layout that does not fit: the message that says why.
  [[nodiscard]] message::LayoutDoesNotFit Misfit() const;
  // Asks before patching a file whose block at the chosen build's offset is unlike a key
  // table; true to write.
  [[nodiscard]] bool PatchTargetAccepted(const std::filesystem::path& path);
  [[nodiscard]] int SelectedKey() const;
  // RangeError, naming the selected key, for a text of more than 255 characters.
  void CheckEditorText(const std::string& text) const;
  // What a change of either editor box does: its length box, and the apply rule.
  void EditorTextChanged(const Edit& box, Edit& lengthBox);
  // What the two language Caps Lock boxes share: the Caps-Off texts of keys 2 to 9 of the
  // language's working table, and on the constructor page the lower row of part pickers.
  void CapsLockOfLanguageClicked(bool english);
  [[nodiscard]] bool SeparateCapsOff(int key) const;
  // The first key whose composed Caps-Off text is longer than its Caps-On text, where the
  // edited language uses Caps Lock.
  [[nodiscard]] std::optional<int> KeyWithLongCapsOff() const;
  // Shows the selected key of the working layout in the editor's boxes.
  void LoadEditorKey();
  // The editor takes key `key`: its digit turns green and the editor's boxes show it.
  void SelectKey(int key);
  void ShowPage(int index);
  // Names controls for screen readers where their captions do not.
  void NameForScreenReaders();

  // Files handed over and JSON layouts.
  // Loads the layout file `file`; false, with a message, when it is not a layout file.
  [[nodiscard]] bool LoadLayoutFile(const std::filesystem::path& file);
  // Imports the JSON layout in `file`; false, with a message, when it is refused.
  [[nodiscard]] bool ImportJsonFile(const std::filesystem::path& file);
  void ImportJsonClicked();
  void ExportJsonClicked();
  // A layout taken in while the constructor page is shown is shown on the editor page.
  void ShowTakenLayout();
  // Reports `file` as read, loaded or imported.
  void Opened(const std::filesystem::path& file);

  // The keys whose texts a patch would change, for their marks.
  [[nodiscard]] std::array<bool, KeyCount> KeysAPatchChanges() const;
};

}  // namespace tessara::form
