/*
 * Tests the form's control classes alone, outside any window. Every control gets an EventEntry,
 * here RecordingEntry, which counts the user commands it runs and turns their exceptions into
 * recorded messages. The tests check that handlers run only when a value really changes, whether
 * the program or the user changes it. A handler runs nested in the code that made the change, and
 * user actions reach only enabled, visible controls whose parents are reachable. They also check
 * when combo boxes, page controls and spinners fire.
 */
#include "app/form/Controls.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Errors.hpp"

namespace tessara::form {
namespace {

// An entry point that records the commands it runs and reports their errors.
class RecordingEntry : public EventEntry {
 public:
  // Every user action is counted here as one command; an exception from its handler is caught and
  // its message stored, so the test goes on after a failing handler.
  void Enter(const std::function<void()>& action) override {
    ++commands;
    try {
      action();
    } catch (const std::exception& e) {
      errors.emplace_back(e.what());
    }
  }
  int commands = 0;
  std::vector<std::string> errors;
};

class Controls : public testing::Test {
 protected:
  RecordingEntry entry;
  // The root control has a null parent and stands for the window that the other controls are
  // placed in.
  Control window{entry, nullptr, ControlKind::Panel, "Form1", {}};
  std::vector<std::string> calls;
};

TEST_F(Controls, CheckBoxRunsItsHandlerExactlyWhenTheStateChangesEvenWhileDisabled) {
  CheckBox box(entry, &window, "Box", {});
  box.onClick = [&] { calls.push_back(box.Checked() ? "on" : "off"); };
  // The box starts unchecked, so setting false is no change and calls nothing, and the second true
  // is a duplicate that calls nothing either.
  box.SetChecked(false);
  box.SetChecked(true);
  box.SetChecked(true);
  box.SetEnabled(false);
  // A disabled box still runs its handler when the program changes its state.
  box.SetChecked(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(entry.commands, 0);  // the program's changes are not commands of their own
}

TEST_F(Controls, HandlersRunNestedInsideTheCodeThatChangedTheValue) {
  CheckBox first(entry, &window, "First", {});
  CheckBox second(entry, &window, "Second", {});
  second.onClick = [&] { calls.push_back("second"); };
  first.onClick = [&] {
    calls.push_back("first begins");
    second.SetChecked(true);
    calls.push_back("first ends");
  };
  // One user click is one command, and second's handler runs inside first's before first ends.
  first.UserClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"first begins", "second", "first ends"}));
  EXPECT_EQ(entry.commands, 1);
}

TEST_F(Controls, TheUserReachesOnlyEnabledAndShownControlsWithReachableParents) {
  Control group(entry, &window, ControlKind::GroupBox, "Group", {});
  CheckBox box(entry, &group, "Box", {});
  box.onClick = [&] { calls.push_back("click"); };
  // A disabled parent blocks the click, and so does a hidden grandparent; only the third click,
  // with all reachable, gets through.
  group.SetEnabled(false);
  box.UserClick();
  group.SetEnabled(true);
  window.SetVisible(false);
  box.UserClick();
  window.SetVisible(true);
  box.UserClick();
  EXPECT_EQ(calls, std::vector<std::string>{"click"});
  EXPECT_TRUE(box.Checked());
}

TEST_F(Controls, RadioGroupAndEditRunOnChangeOnly) {
  RadioGroup group(entry, &window, "Group", {}, {"a", "b"});
  Edit edit(entry, &window, "Edit", {});
  group.onClick = [&] { calls.push_back("group " + std::to_string(group.ItemIndex())); };
  edit.onChange = [&] { calls.push_back("edit " + edit.Text()); };
  edit.onClick = [&] { calls.push_back("click into edit"); };
  // The group starts on item 0, so picking 0 is no change; SetItemIndex(1) repeats the current
  // item and fires nothing.
  group.UserSelect(0);
  group.UserSelect(1);
  group.SetItemIndex(1);
  edit.SetText("");
  edit.UserType("x");
  // Setting the text the box already holds fires no change, while a click into the edit runs
  // onClick.
  edit.SetText("x");
  edit.UserClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"group 1", "edit x", "click into edit"}));
  // The group has two items, so index 2 is out of range and throws.
  EXPECT_THROW(group.SetItemIndex(2), RangeError);
}

TEST_F(Controls, ComboBoxFiresOnPickAndOnTypingAndTypingChoosesNothing) {
  ComboBox combo(entry, &window, "Combo", {}, {"rus", "eng"});
  combo.onChange = [&] { calls.push_back(combo.Text() + "@" + std::to_string(combo.ItemIndex())); };
  combo.UserPick(1);
  combo.UserPick(1);
  // Typing text equal to an item still leaves no item chosen, so the index drops to -1.
  combo.UserType("eng");
  combo.SetText("");  // from code: no event
  EXPECT_EQ(calls, (std::vector<std::string>{"eng@1", "eng@1", "eng@-1"}));
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(Controls, PageControlRunsOnChangeForTheUserOnly) {
  PageControl pages(entry, &window, "Pages", {});
  Control p0(entry, &pages, ControlKind::TabSheet, "P0", {});
  Control p1(entry, &pages, ControlKind::TabSheet, "P1", {});
  pages.AddPage(p0);
  pages.AddPage(p1);
  pages.onChange = [&] { calls.push_back("change " + std::to_string(pages.TabIndex())); };
  // SetTabIndex from code neither fires onChange nor hides or shows pages.
  pages.SetTabIndex(1);  // the program: no event, visibility untouched
  EXPECT_TRUE(p0.Visible());
  pages.UserSelectTab(0);
  // The second pick repeats the tab already selected, so only the first one fires.
  pages.UserSelectTab(0);  // the tab already selected
  EXPECT_EQ(calls, std::vector<std::string>{"change 0"});
  EXPECT_TRUE(p0.Visible());
  EXPECT_FALSE(p1.Visible());
}

TEST_F(Controls, SpinnerReportsItsDirectionAndAFailingHandlerReachesTheEntryPoint) {
  UpDown spinner(entry, &window, "Spin", {});
  spinner.onClick = [&](Direction d) {
    calls.push_back(d == Direction::Up ? "up" : "down");
    throw RangeError();
  };
  // Each click throws from the handler; the entry catches both and records RangeError's message
  // twice.
  spinner.UserClick(Direction::Down);
  spinner.UserClick(Direction::Up);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(entry.errors, (std::vector<std::string>{"Range check error", "Range check error"}));
}

}  // namespace
}  // namespace tessara::form
