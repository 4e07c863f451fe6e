#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form/Messages.hpp"

// The controls of the window, without a display. Every control has a name, a place in its
// parent, an enabled and a visible state, a caption and a hint; texts are Windows-1251.
//
// Setting the value of a check box, the radio group or an edit box from code runs its
// handler at once, nested inside the code that made the change, exactly when the value
// changes; the enabled state does not matter. A user action enters through the same
// setters, but by way of the form's entry point, which catches a failing command, and only
// while the control can be reached (enabled and shown, and so are all its parents).
namespace tessara::form {

// Runs one user action as a whole command; the form implements it.
class EventEntry {
 public:
  virtual ~EventEntry() = default;
  virtual void Enter(const std::function<void()>& action) = 0;
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

enum class ControlKind {
  Panel,
  StaticText,
  Label,
  CheckBox,
  RadioGroup,
  GroupBox,
  Edit,
  ComboBox,
  Button,
  UpDown,
  PageControl,
  TabSheet,
};

// A control's background colour where it changes at run time.
enum class Colour { ButtonFace, Green };

// What a screen reader calls a control whose caption does not say it: a window text (UTF-8, one
// of the Russian source texts that the toolkit translates) with %1 standing for `argument`.
struct AccessibleText {
  std::string_view text;
  std::string argument;
};

// Everything a control shows and holds, kept to put the window back as it was (undo). The
// value fields a kind of control does not have stay at their defaults.
struct ControlValues {
  bool enabled = true;
  bool visible = true;
  bool alert = false;
  bool marked = false;
  std::string caption;
  Colour background = Colour::ButtonFace;
  DisabledReason whyDisabled;
  bool checked = false;
  int index = 0;
  std::string text;
  int position = 0;
  bool operator==(const ControlValues&) const = default;
};

class Control {
 public:
  Control(EventEntry& entry, Control* parent, ControlKind kind, std::string name, Bounds bounds);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] ControlKind Kind() const { return kind_; }
  [[nodiscard]] Control* Parent() const { return parent_; }
  [[nodiscard]] const Bounds& Place() const { return bounds_; }

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  // The caption shows the layout's own data (key texts, digits, figures), which never changes
  // with the window's language; other captions are window texts.
  [[nodiscard]] bool DataCaption() const { return dataCaption_; }
  void SetDataCaption(bool data) { dataCaption_ = data; }
  [[nodiscard]] const std::string& Hint() const { return hint_; }
  // The hint and whether it is shown on hover.
  void SetHint(std::string hint, bool shown) {
    hint_ = std::move(hint);
    hintShown_ = shown;
  }
  [[nodiscard]] bool HintShown() const { return hintShown_; }
  [[nodiscard]] Colour Background() const { return background_; }
  void SetBackground(Colour colour) { background_ = colour; }
  // A value shown as a warning (in red): a free figure below zero.
  [[nodiscard]] bool Alert() const { return alert_; }
  void SetAlert(bool alert) { alert_ = alert; }
  // A key whose texts a patch would change: shown with a colour and a sign.
  [[nodiscard]] bool Marked() const { return marked_; }
  void SetMarked(bool marked) { marked_ = marked; }
  // The name a screen reader gives the control; empty text when its caption or hint says it.
  [[nodiscard]] const AccessibleText& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string_view text, std::string argument = {}) {
    accessibleName_ = {text, std::move(argument)};
  }
  // Why a command is disabled, for its tooltip; nothing while it is enabled or has no reason.
  [[nodiscard]] const DisabledReason& WhyDisabled() const { return whyDisabled_; }
  void SetWhyDisabled(DisabledReason reason) { whyDisabled_ = std::move(reason); }

  // The control's state, and the state put back without running any handler.
  [[nodiscard]] virtual ControlValues Values() const;
  virtual void Restore(const ControlValues& values);

  // The user can reach the control: it and all its parents are enabled and shown.
  [[nodiscard]] bool Reachable() const;
  // The control and all its parents are enabled, whether or not they are shown: a command
  // that the menu also gives can be run.
  [[nodiscard]] bool Usable() const;

 protected:
  // Runs a user action through the form's entry point, if the control can be reached.
  void User(const std::function<void()>& action);
  // Runs a user action through the form's entry point, if the control is usable.
  void UserWhenUsable(const std::function<void()>& action);

 private:
  EventEntry& entry_;
  Control* parent_;
  ControlKind kind_;
  std::string name_;
  Bounds bounds_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string caption_;
  bool dataCaption_ = false;
  std::string hint_;
  bool hintShown_ = false;
  Colour background_ = Colour::ButtonFace;
  bool alert_ = false;
  bool marked_ = false;
  DisabledReason whyDisabled_;
  AccessibleText accessibleName_;
};

class CheckBox : public Control {
 public:
  CheckBox(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  [[nodiscard]] bool Checked() const { return checked_; }
  // Runs onClick when the state changes.
  void SetChecked(bool checked);
  // A click of the user: toggles the box.
  void UserClick();
  std::function<void()> onClick;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  bool checked_ = false;
};

class RadioGroup : public Control {
 public:
  RadioGroup(EventEntry& entry, Control* parent, std::string name, Bounds bounds,
             std::vector<std::string> items);
  [[nodiscard]] const std::vector<std::string>& Items() const { return items_; }
  [[nodiscard]] int ItemIndex() const { return itemIndex_; }
  // Runs onClick when the selection changes.
  void SetItemIndex(int index);
  void UserSelect(int index);
  std::function<void()> onClick;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = 0;
};

class Edit : public Control {
 public:
  Edit(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  [[nodiscard]] const std::string& Text() const { return text_; }
  // Runs onChange when the text changes.
  void SetText(std::string text);
  // The user replaces the text (typing, pasting, deleting).
  void UserType(std::string text);
  // The user clicks into the box.
  void UserClick();
  [[nodiscard]] bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  std::function<void()> onChange;
  std::function<void()> onClick;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  std::string text_;
  bool tabStop_ = true;
};

// A drop-down list with an editable field.
class ComboBox : public Control {
 public:
  ComboBox(EventEntry& entry, Control* parent, std::string name, Bounds bounds,
           std::vector<std::string> items);
  [[nodiscard]] const std::vector<std::string>& Items() const { return items_; }
  [[nodiscard]] const std::string& Text() const { return text_; }
  // The selected item, or -1 when the field holds text that was typed or nothing.
  [[nodiscard]] int ItemIndex() const { return itemIndex_; }
  // Sets the field's text without choosing an item and without running onChange.
  void SetText(std::string text);
  // Chooses item `index`, its text in the field, without running onChange.
  void SelectItem(int index);
  // The user picks item `index`; runs onChange.
  void UserPick(int index);
  // The user types into the field, which leaves no item chosen; runs onChange.
  void UserType(std::string text);
  std::function<void()> onChange;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  std::vector<std::string> items_;
  std::string text_;
  int itemIndex_ = -1;
};

class Button : public Control {
 public:
  Button(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  void UserClick();
  // The user gives the button's command another way (a menu entry, a shortcut): runs onClick
  // while the button is usable, whichever page is shown.
  void UserCommand();
  std::function<void()> onClick;
};

// A panel that answers a click anywhere on it: a key tile of the keypad.
class ClickablePanel : public Control {
 public:
  ClickablePanel(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  // A click of the user on the panel or on a control inside it; runs onClick.
  void UserClick();
  std::function<void()> onClick;
};

enum class Direction { Up, Down };

// A vertical spinner whose click reports its direction.
class UpDown : public Control {
 public:
  UpDown(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  void UserClick(Direction direction);
  // The user asks for a value directly (a digit key on the key selector); runs onPick.
  void UserPick(int value);
  [[nodiscard]] int Position() const { return position_; }
  void SetPosition(int position) { position_ = position; }
  std::function<void(Direction)> onClick;
  std::function<void(int)> onPick;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  int position_ = 0;
};

// Three pages, one selected tab, and a visible flag per page. A tab click of the user
// selects the tab, shows its page, hides the others and runs onChange; the program sets
// the tab and the pages' visibility directly and runs nothing.
class PageControl : public Control {
 public:
  PageControl(EventEntry& entry, Control* parent, std::string name, Bounds bounds);
  [[nodiscard]] int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index) { tabIndex_ = index; }
  void AddPage(Control& page) { pages_.push_back(&page); }
  [[nodiscard]] const std::vector<Control*>& Pages() const { return pages_; }
  // Shows the page of `index` and hides the others.
  void ShowOnly(int index);
  void UserSelectTab(int index);
  std::function<void()> onChange;
  [[nodiscard]] ControlValues Values() const override;
  void Restore(const ControlValues& values) override;

 private:
  int tabIndex_ = 0;
  std::vector<Control*> pages_;
};

}  // namespace tessara::form
