/*
 * Implements a control tree in which user input passes through EventEntry::Enter only when the
 * control's whole parent chain allows it. User requires every ancestor to be enabled and visible,
 * while UserWhenUsable only checks enabled. Values and Restore snapshot a control's flags, and
 * each subclass adds its own field; Restore writes the fields back directly and never fires a
 * handler. The programmatic setters of CheckBox, RadioGroup and Edit fire their handler only on an
 * actual change. ComboBox::SetText and SelectItem fire nothing, whereas the user paths fire
 * onChange every time.
 */
#include "app/form/Controls.hpp"

#include <utility>

#include "model/Errors.hpp"

namespace tessara::form {

Control::Control(EventEntry& entry, Control* parent, ControlKind kind, std::string name,
                 Bounds bounds)
    : entry_(entry), parent_(parent), kind_(kind), name_(std::move(name)), bounds_(bounds) {}

// Checks this control and then each ancestor; one disabled or hidden link makes the control
// unreachable.
bool Control::Reachable() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->enabled_ || !c->visible_) {
      return false;
    }
  }
  return true;
}

// Ignores visibility, so a control on a hidden page still counts as usable while the chain is
// enabled.
bool Control::Usable() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->enabled_) {
      return false;
    }
  }
  return true;
}

// When the control is unreachable, the action is dropped without notice.
void Control::User(const std::function<void()>& action) {
  if (Reachable()) {
    entry_.Enter(action);
  }
}

void Control::UserWhenUsable(const std::function<void()>& action) {
  if (Usable()) {
    entry_.Enter(action);
  }
}

ControlValues Control::Values() const {
  ControlValues values;
  values.enabled = enabled_;
  values.visible = visible_;
  values.alert = alert_;
  values.marked = marked_;
  values.caption = caption_;
  values.background = background_;
  values.whyDisabled = whyDisabled_;
  return values;
}

// Writes the fields straight back, without any handler or visibility change running.
void Control::Restore(const ControlValues& values) {
  enabled_ = values.enabled;
  visible_ = values.visible;
  alert_ = values.alert;
  marked_ = values.marked;
  caption_ = values.caption;
  background_ = values.background;
  whyDisabled_ = values.whyDisabled;
}

ControlValues CheckBox::Values() const {
  ControlValues values = Control::Values();
  values.checked = checked_;
  return values;
}

void CheckBox::Restore(const ControlValues& values) {
  Control::Restore(values);
  checked_ = values.checked;
}

ControlValues RadioGroup::Values() const {
  ControlValues values = Control::Values();
  values.index = itemIndex_;
  return values;
}

void RadioGroup::Restore(const ControlValues& values) {
  Control::Restore(values);
  itemIndex_ = values.index;
}

ControlValues Edit::Values() const {
  ControlValues values = Control::Values();
  values.text = text_;
  return values;
}

void Edit::Restore(const ControlValues& values) {
  Control::Restore(values);
  text_ = values.text;
}

ControlValues ComboBox::Values() const {
  ControlValues values = Control::Values();
  values.text = text_;
  values.index = itemIndex_;
  return values;
}

void ComboBox::Restore(const ControlValues& values) {
  Control::Restore(values);
  text_ = values.text;
  itemIndex_ = values.index;
}

ControlValues UpDown::Values() const {
  ControlValues values = Control::Values();
  values.position = position_;
  return values;
}

void UpDown::Restore(const ControlValues& values) {
  Control::Restore(values);
  position_ = values.position;
}

ControlValues PageControl::Values() const {
  ControlValues values = Control::Values();
  values.index = tabIndex_;
  return values;
}

// Sets tabIndex_ without calling ShowOnly or onChange, so page visibility follows only the pages'
// own restored values.
void PageControl::Restore(const ControlValues& values) {
  Control::Restore(values);
  tabIndex_ = values.index;
}

CheckBox::CheckBox(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::CheckBox, std::move(name), bounds) {}

// The handler runs after the field changes, so it reads the new value. Setting the same value runs
// nothing.
void CheckBox::SetChecked(bool checked) {
  if (checked_ == checked) {
    return;
  }
  checked_ = checked;
  if (onClick) {
    onClick();
  }
}

// Goes through User, so a hidden or disabled box ignores the click.
void CheckBox::UserClick() {
  User([this] { SetChecked(!checked_); });
}

RadioGroup::RadioGroup(EventEntry& entry, Control* parent, std::string name, Bounds bounds,
                       std::vector<std::string> items)
    : Control(entry, parent, ControlKind::RadioGroup, std::move(name), bounds),
      items_(std::move(items)) {}

void RadioGroup::SetItemIndex(int index) {
  // -1 is allowed and means nothing is selected. The range check comes before the equality test,
  // so an out-of-range index throws even when nothing would change.
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    throw RangeError();
  }
  if (itemIndex_ == index) {
    return;
  }
  itemIndex_ = index;
  if (onClick) {
    onClick();
  }
}

void RadioGroup::UserSelect(int index) {
  User([this, index] { SetItemIndex(index); });
}

Edit::Edit(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::Edit, std::move(name), bounds) {}

// Replacing the text with an equal text fires no onChange.
void Edit::SetText(std::string text) {
  if (text_ == text) {
    return;
  }
  text_ = std::move(text);
  if (onChange) {
    onChange();
  }
}

void Edit::UserType(std::string text) {
  User([this, &text] { SetText(std::move(text)); });
}

void Edit::UserClick() {
  User([this] {
    if (onClick) {
      onClick();
    }
  });
}

ComboBox::ComboBox(EventEntry& entry, Control* parent, std::string name, Bounds bounds,
                   std::vector<std::string> items)
    : Control(entry, parent, ControlKind::ComboBox, std::move(name), bounds),
      items_(std::move(items)) {}

// Typed text is not matched against the items, so the index always becomes -1. No handler runs.
void ComboBox::SetText(std::string text) {
  text_ = std::move(text);
  itemIndex_ = -1;
}

// Programmatic selection fires no onChange, unlike UserPick.
void ComboBox::SelectItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    throw RangeError();
  }
  itemIndex_ = index;
  text_ = items_[static_cast<std::size_t>(index)];
}

// onChange fires even when the index already picked is picked again.
void ComboBox::UserPick(int index) {
  User([this, index] {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
      throw RangeError();
    }
    itemIndex_ = index;
    text_ = items_[static_cast<std::size_t>(index)];
    if (onChange) {
      onChange();
    }
  });
}

// Unlike Edit::SetText, this fires onChange even when the text is unchanged.
void ComboBox::UserType(std::string text) {
  User([this, &text] {
    text_ = std::move(text);
    itemIndex_ = -1;
    if (onChange) {
      onChange();
    }
  });
}

Button::Button(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::Button, std::move(name), bounds) {}

void Button::UserClick() {
  User([this] {
    if (onClick) {
      onClick();
    }
  });
}

// Only enabled state is checked, so this path works on a button whose page is hidden, while
// UserClick would be ignored there.
void Button::UserCommand() {
  UserWhenUsable([this] {
    if (onClick) {
      onClick();
    }
  });
}

ClickablePanel::ClickablePanel(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::Panel, std::move(name), bounds) {}

void ClickablePanel::UserClick() {
  User([this] {
    if (onClick) {
      onClick();
    }
  });
}

UpDown::UpDown(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::UpDown, std::move(name), bounds) {}

// The direction is handed to the handler; position_ is not changed here.
void UpDown::UserClick(Direction direction) {
  User([this, direction] {
    if (onClick) {
      onClick(direction);
    }
  });
}

void UpDown::UserPick(int value) {
  User([this, value] {
    if (onPick) {
      onPick(value);
    }
  });
}

PageControl::PageControl(EventEntry& entry, Control* parent, std::string name, Bounds bounds)
    : Control(entry, parent, ControlKind::PageControl, std::move(name), bounds) {}

// An index outside the pages hides every page.
void PageControl::ShowOnly(int index) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->SetVisible(static_cast<int>(i) == index);
  }
}

void PageControl::UserSelectTab(int index) {
  User([this, index] {
    if (index < 0 || index >= static_cast<int>(pages_.size())) {
      throw RangeError();
    }
    // Selecting the tab already shown changes nothing and fires no onChange.
    if (index == tabIndex_) {
      return;
    }
    tabIndex_ = index;
    ShowOnly(index);
    if (onChange) {
      onChange();
    }
  });
}

}  // namespace tessara::form
