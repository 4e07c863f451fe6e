/*
 * Drives the real Qt widgets with mouse clicks and key presses, then checks that each action
 * reaches the form and its LayoutState and that the widgets show what the form decided. The
 * Binding fixture adds helpers for clicking a tab, pressing an up-down button and sampling a
 * control's background. The tests cover check boxes, tabs, the key spinner, typing, combo boxes,
 * error reports, undo and redo, closing and over-full counters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "WindowFixture.hpp"
#include "app/qt/Look.hpp"
#include "app/qt/Widgets.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using qt::FromCore;
using test::W;

class Binding : public test::WindowTest {
 protected:
  // Clicks the centre of the tab's rectangle, so the tab changes through the tab bar as a user's
  // click would.
  void ClickTab(int index) {
    QTabBar* bar = Widget<QTabWidget>(form().pages)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  void Spin(const form::UpDown& upDown, form::Direction direction) {
    auto* spinner = static_cast<qt::UpDownWidget*>(window.WidgetOf(upDown));
    QTest::mouseClick(spinner->Button(direction), Qt::LeftButton);
  }
  // Samples one pixel at (4, 4) of the rendered control, inside its face rather than its border.
  QColor BackgroundOf(const form::Control& control) {
    return Widget(control)->grab().toImage().pixelColor(4, 4);
  }
};

TEST_F(Binding, ACheckBoxClickReachesTheFormAndTheLowerRowOfKeys0And1Follows) {
  auto* box = Widget<QCheckBox>(form().capsLockKeys01Box);
  const auto& key0 = form().keyPanels[0];
  const auto& key1 = form().keyPanels[1];
  ASSERT_TRUE(box->isChecked());

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(form().capsLockKeys01Box.Checked());
  EXPECT_FALSE(form().State().capsLockKeys01);
  EXPECT_FALSE(box->isChecked());
  // The Caps-Off boxes of keys 0 and 1 hide while the Caps-On box stays visible.
  for (const form::Control* lower :
       {key0.capsOffBox, key0.capsOffLengthBox, key1.capsOffBox, key1.capsOffLengthBox}) {
    EXPECT_FALSE(Widget(*lower)->isVisible()) << lower->Name();
  }
  EXPECT_TRUE(Widget(*key0.capsOnBox)->isVisible());

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(form().capsLockKeys01Box.Checked());
  EXPECT_TRUE(box->isChecked());
  for (const form::Control* lower :
       {key0.capsOffBox, key0.capsOffLengthBox, key1.capsOffBox, key1.capsOffLengthBox}) {
    EXPECT_TRUE(Widget(*lower)->isVisible()) << lower->Name();
  }
}

TEST_F(Binding, ATabClickShowsTheEditorAndTheCountersOfTheEmptyLayout) {
  auto* tabs = Widget<QTabWidget>(form().pages);
  // The window opens on the constructor page with the character counters still blank.
  ASSERT_EQ(tabs->currentWidget(), Widget(form().constructorPage));
  ASSERT_TRUE(LabelText(form().allCharsValue).isEmpty());

  ClickTab(1);
  EXPECT_EQ(form().pages.TabIndex(), 1);
  EXPECT_EQ(form().State().bankShown, Bank::Working);
  EXPECT_EQ(tabs->currentWidget(), Widget(form().editorPage));
  EXPECT_TRUE(Widget(form().capsOnEdit)->isVisible());
  EXPECT_FALSE(Widget(form().capsOnBeginPicker)->isVisible());
  // Nothing read yet: every key empty; the free counts leave room for the strings' zero bytes.
  EXPECT_EQ(KeyShown(5), "||0|0");
  // The free counts 144 and 80 are 20 and 16 below the default spaces of 164 and 96.
  EXPECT_EQ(LabelText(form().allCharsValue), "0/224");
  EXPECT_EQ(LabelText(form().englishCharsValue), "0/144");
  EXPECT_EQ(LabelText(form().russianCharsValue), "0/80");
  EXPECT_EQ(LabelText(form().keys01CharsValue), "0");
}

TEST_F(Binding, TheKeySpinnerSelectsAKeyAndMarksItsDigitGreen) {
  ClickTab(1);
  // Key 0's digit colour before any spin is the reference for an unselected digit.
  const QColor face = BackgroundOf(*form().keyPanels[1].digitBox);
  Spin(form().keySpinner, form::Direction::Up);
  EXPECT_EQ(LabelText(form().keyNumber), "1");
  EXPECT_EQ(BackgroundOf(*form().keyPanels[1].digitBox), QColor(0, 128, 0));
  EXPECT_EQ(BackgroundOf(*form().keyPanels[0].digitBox), face);

  Spin(form().keySpinner, form::Direction::Down);
  // Up moves from key 0 to 1, and two Downs go 1, 0 and then wrap round to 9.
  Spin(form().keySpinner, form::Direction::Down);
  EXPECT_EQ(LabelText(form().keyNumber), "9");
  EXPECT_EQ(BackgroundOf(*form().keyPanels[9].digitBox), QColor(0, 128, 0));
  EXPECT_EQ(BackgroundOf(*form().keyPanels[1].digitBox), face);
  // The Caps-Off box of key 9 shows the empty Caps-Off string; the Caps-On box is the target
  // once clicked.
  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  QTest::mouseClick(capsOn, Qt::LeftButton);
  // After the click, characters picked later go into the Caps-On string.
  EXPECT_TRUE(form().State().insertIntoCapsOn);
}

TEST_F(Binding, TypingReachesTheFormAndTheBoxesShowWhatItMadeOfIt) {
  ClickTab(1);
  Spin(form().keySpinner, form::Direction::Up);
  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  Type(capsOn, QString::fromUtf8("Жук"));
  EXPECT_EQ(form().capsOnEdit.Text(), W("Жук"));
  // The length box follows the typed text: three characters give "3".
  EXPECT_EQ(Widget<QLineEdit>(form().capsOnLengthEdit)->text(), "3");

  // A character that Windows-1251 cannot hold never reaches the form.
  Type(capsOn, QString::fromUtf8("✓"));
  // The widget rejects the check mark, so both the widget and the form keep "Жук".
  EXPECT_EQ(capsOn->text(), QString::fromUtf8("Жук"));
  EXPECT_EQ(form().capsOnEdit.Text(), W("Жук"));

  // The code box keeps the last digit of a fourth one: the form decides, the box shows it.
  auto* code = Widget<QLineEdit>(form().charCodeEdit);
  code->selectAll();
  // After "1234" the form holds only "4", and the widget shows the form's value.
  QTest::keyClicks(code, "1234");
  EXPECT_EQ(form().charCodeEdit.Text(), "4");
  EXPECT_EQ(code->text(), "4");
}

TEST_F(Binding, TheConstructorsComboBoxesTakePicksAndTypedText) {
  auto* upBg = Widget<QComboBox>(form().capsOnBeginPicker);
  upBg->setFocus();
  // Key Down on a combo box with nothing chosen selects item 0.
  QTest::keyClick(upBg, Qt::Key_Down);  // the first item, "rus"
  ASSERT_EQ(form().capsOnBeginPicker.ItemIndex(), 0);
  // Picking "rus" fills key 2's Caps-On string with the first entry of that preset, four letters
  // long.
  EXPECT_EQ(KeyShown(2), QString::fromUtf8("абвг||4|0").toStdString());

  upBg->lineEdit()->selectAll();
  QTest::keyClicks(upBg->lineEdit(), "x");
  EXPECT_EQ(form().capsOnBeginPicker.Text(), "x");
  // Typed text leaves the combo box with no item chosen, shown as index -1.
  EXPECT_EQ(form().capsOnBeginPicker.ItemIndex(), -1);
  EXPECT_EQ(upBg->currentText(), "x");
  // Typing chooses nothing, so the composition keeps its part.
  EXPECT_EQ(KeyShown(2), QString::fromUtf8("абвг||4|0").toStdString());
}

TEST_F(Binding, AFailingCommandShowsTheErrorReportAndTheWindowGoesOn) {
  ClickTab(1);
  Spin(form().keySpinner, form::Direction::Up);
  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  // Raises the widget's own limit, so the 256th character reaches the form and fails there.
  capsOn->setMaxLength(1000);
  QTest::keyClicks(capsOn, QString(256, QLatin1Char('a')));
  ASSERT_FALSE(window.Dialogs().Messages().empty());
  EXPECT_EQ(window.Dialogs().Messages().back().kind, form::BoxKind::ErrorReport);
  EXPECT_EQ(window.Dialogs().Messages().back().text,
            QString::fromUtf8("Команда прервана: значение вне допустимого диапазона (Range check "
                              "error).\nанглийская таблица, клавиша 1."));
  // The command stopped at 255 characters, and the window still answers the spinner afterwards.
  EXPECT_EQ(Widget<QLineEdit>(form().capsOnLengthEdit)->text(), "255");

  Spin(form().keySpinner, form::Direction::Up);
  EXPECT_EQ(LabelText(form().keyNumber), "2");
}

TEST_F(Binding, TheUndoAndRedoKeysStepThroughTheChangesOfTheLayout) {
  auto* box = Widget<QCheckBox>(form().capsLockEnglishBox);
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_FALSE(box->isChecked());
  window.setFocus();
  // Ctrl+Z undoes the check box click, Ctrl+Y redoes it, and Ctrl+Shift+Z also redoes.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(form().State().capsLockEnglish);
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(box->isChecked());
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(box->isChecked());
}

TEST_F(Binding, ClosingWithUnsavedChangesAsksFirst) {
  // A read with no edits leaves nothing unsaved, so no question is asked yet.
  ReadFirmware(test::FullLayout(), 0);
  EXPECT_TRUE(window.Dialogs().Messages().empty());
  QTest::mouseClick(Widget<QCheckBox>(form().capsLockEnglishBox), Qt::LeftButton);

  // Cancel keeps the window open; Discard lets it close without saving.
  window.Dialogs().SetNextAnswer(form::Answer::Cancel);
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  ASSERT_FALSE(window.Dialogs().Messages().empty());
  EXPECT_EQ(window.Dialogs().Messages().back().kind, form::BoxKind::UnsavedChanges);

  window.Dialogs().SetNextAnswer(form::Answer::Discard);
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(Binding, AnOverFullCounterIsRedAndADisabledCommandSaysWhyInItsTooltip) {
  ReadFirmware(test::FullLayout(), 0);
  // Two Ups select key 2.
  Spin(form().keySpinner, form::Direction::Up);
  Spin(form().keySpinner, form::Direction::Up);
  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  auto* capsOff = Widget<QLineEdit>(form().capsOffEdit);
  capsOn->setFocus();
  Type(capsOn, QStringLiteral("XXXXXXXXXXXX"));
  capsOff->setFocus();
  Type(capsOff, QStringLiteral("xxxxxxxxxxxx"));
  // Twelve more characters in each string of key 2 push the Russian part past its space after
  // apply.
  QTest::mouseClick(Widget(form().editorApplyButton), Qt::LeftButton);
  auto* russian = Widget<QLabel>(form().russianCharsValue);
  // An over-full counter shows a negative free count in the alert colour, while the English
  // counter keeps its normal colour.
  EXPECT_TRUE(russian->text().contains(QLatin1Char('-'))) << russian->text().toStdString();
  EXPECT_EQ(russian->palette().color(QPalette::WindowText), qt::AlertColour());
  EXPECT_NE(Widget<QLabel>(form().englishCharsValue)->palette().color(QPalette::WindowText),
            qt::AlertColour());
  ClickTab(2);
  // The files page's save button is disabled, and its tooltip names the Russian part as the one
  // that is too big.
  EXPECT_FALSE(Widget(form().saveLayoutButton)->isEnabled());
  EXPECT_TRUE(Widget(form().saveLayoutButton)
                  ->toolTip()
                  .startsWith(QString::fromUtf8("Раскладка не помещается в блок клавиш: русская "
                                                "часть больше на ")))
      << Widget(form().saveLayoutButton)->toolTip().toStdString();
}

}  // namespace
}  // namespace tessara
