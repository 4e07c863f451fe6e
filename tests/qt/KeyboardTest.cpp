/*
 * Tests that every part of the window can be reached by keyboard and mouse: clicks on key tiles,
 * the key selector's arrows and digits, Enter, the Tab order, names for screen readers, tooltips
 * of long texts, the caret and the mark on changed keys. Each test starts after a build-1 firmware
 * read with the full layout, on the page of tab 0. Hover sends a tooltip help event and reads the
 * application-wide QToolTip. Focused climbs from the focus widget to the nearest ancestor with a
 * name of the form's own, so the checks speak in control names. Widgets are driven either by QTest
 * events or by the form controls' User methods.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>

#include "WindowFixture.hpp"
#include "app/qt/Look.hpp"

namespace tessara {
namespace {

// The keyboard and the mouse reach everything, after a firmware read of build 1.
class Reach : public test::WindowTest {
 protected:
  Reach() {
    ReadFirmware(test::FullLayout(), 1);
    QTabBar* bar = Widget<QTabWidget>(form().pages)->tabBar();
    // Clicks the centre of tab 0 the way a user would, so every test begins on that page.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  }
  // The tooltip shown when the mouse rests on `widget`, or nothing when none is.
  static QString Hover(QWidget* widget) {
    QHelpEvent help(QEvent::ToolTip, widget->rect().center(),
                    widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &help);
    // Empty unless the widget accepted the event and a tooltip is actually on screen.
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QString Focused() {
    QWidget* focus = QApplication::focusWidget();
    // Unnamed widgets and Qt's internal children, whose names start with "qt_", are passed over;
    // if no named ancestor exists the result is an empty string.
    while (focus != nullptr && (focus->objectName().isEmpty() ||
                                focus->objectName().startsWith(QLatin1String("qt_")))) {
      focus = focus->parentWidget();  // the line edit inside a combo box, the tab bar
    }
    return focus != nullptr ? focus->objectName() : QString();
  }
};

TEST_F(Reach, AClickOnAKeyTileSelectsTheKeyAndShowsTheEditor) {
  // Clicking key 6's caps-off tile selects key 6, switches to the editor page and fills the
  // caps-on box from the working bank.
  QTest::mouseClick(Widget(*form().keyPanels[6].capsOffBox), Qt::LeftButton);
  EXPECT_EQ(LabelText(form().keyNumber), QStringLiteral("6"));
  EXPECT_EQ(Widget<QTabWidget>(form().pages)->currentWidget(), Widget(form().editorPage));
  EXPECT_EQ(Widget<QLineEdit>(form().capsOnEdit)->text(),
            qt::FromCore(form().State().russianTable[Bank::Working][6].capsOnText));
  // A click on the frame itself, at a fixed point inside it, selects the key as well.
  QTest::mouseClick(Widget(*form().keyPanels[0].frame), Qt::LeftButton, {}, QPoint(195, 40));
  EXPECT_EQ(LabelText(form().keyNumber), QStringLiteral("0"));
  EXPECT_EQ(Widget(*form().keyPanels[0].frame)->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Reach, TheKeySelectorTakesTheFocusAndAnswersArrowsAndDigits) {
  QTest::mouseClick(Widget(*form().keyPanels[3].digitBox), Qt::LeftButton);
  QWidget* selector = Widget(form().keySelectorFrame);
  // Clicking the number label hands the focus to the selector frame; from key 3, Up gives 4, Down
  // twice gives 2, and the digit 8 jumps straight to key 8.
  QTest::mouseClick(Widget(form().keyNumber), Qt::LeftButton);
  ASSERT_TRUE(selector->hasFocus());
  QTest::keyClick(selector, Qt::Key_Up);
  EXPECT_EQ(LabelText(form().keyNumber), QStringLiteral("4"));
  QTest::keyClick(selector, Qt::Key_Down);
  QTest::keyClick(selector, Qt::Key_Down);
  EXPECT_EQ(LabelText(form().keyNumber), QStringLiteral("2"));
  QTest::keyClick(selector, Qt::Key_8);
  EXPECT_EQ(LabelText(form().keyNumber), QStringLiteral("8"));
  EXPECT_EQ(Widget<QLineEdit>(form().capsOnEdit)->text(),
            qt::FromCore(form().State().russianTable[Bank::Working][8].capsOnText));
  // The focus shows on the selector's frame.
  EXPECT_EQ(selector->palette().color(QPalette::WindowText),
            selector->palette().color(QPalette::Highlight));
}

TEST_F(Reach, EnterPressesTheFocusedButtonOrTheDefaultButtonOfThePage) {
  // In the editor's boxes Enter applies the key.
  QTest::mouseClick(Widget(*form().keyPanels[5].capsOnBox), Qt::LeftButton);
  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  auto* capsOff = Widget<QLineEdit>(form().capsOffEdit);
  capsOn->setFocus();
  QTest::keyClick(capsOn, Qt::Key_End);
  Type(capsOn, QStringLiteral("X"));
  capsOff->setFocus();
  QTest::keyClick(capsOff, Qt::Key_End);
  Type(capsOff, QStringLiteral("x"));
  QTest::keyClick(capsOff, Qt::Key_Return);
  EXPECT_EQ(LabelText(*form().keyPanels[5].capsOnBox), capsOn->text());
  // In the character code Enter inserts the character.
  auto* code = Widget<QLineEdit>(form().charCodeEdit);
  code->setFocus();
  // The whole code is selected so that "65" replaces it; keypad Enter inserts character 65, 'A',
  // after the "x" typed into caps-off, the box focused last before the code box.
  code->selectAll();
  QTest::keyClicks(code, "65");
  QTest::keyClick(code, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(capsOff->text().endsWith(QStringLiteral("xA")));
  // A focused button is pressed.
  QTabBar* bar = Widget<QTabWidget>(form().pages)->tabBar();
  // Tab 2 holds the load button; Return on the focused button opens the "OpenRebind" file dialog.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  auto* load = Widget<QPushButton>(form().loadLayoutButton);
  load->setFocus();
  QTest::keyClick(load, Qt::Key_Return);
  ASSERT_FALSE(window.Dialogs().FileDialogs().empty());
  EXPECT_EQ(window.Dialogs().FileDialogs().back().name, "OpenRebind");
}

TEST_F(Reach, TabGoesAreaByArea) {
  Widget(form().buildList)->setFocus();
  // Waits until a focus widget exists before the first Tab is sent.
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
  QStringList order;
  // Twenty stops are recorded, each before its Tab, so the first entry is the build list itself.
  for (int i = 0; i < 20; ++i) {
    order.push_back(Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(order, (QStringList{"ChoiceBIN",  "ReadBIN",         "Pages",       "UpBg",
                                "UpMid",      "UpEnd",           "LowBg",       "LowMid",
                                "LowEnd",     "ConstrApply",     "ClearConstr", "LangChoice_0",
                                "NotLang",    "LangRotate",      "CapsLock01",  "CapsLockEn",
                                "CapsLockRu", "AllAndFreeChars", "UseCharsEn",  "UseCharsRu"}));
}

TEST_F(Reach, EveryControlHasANameForScreenReaders) {
  // Every control the form owns must have a non-empty accessible name; a few names and one
  // description are then checked word for word.
  for (const auto& owned : form().Controls()) {
    EXPECT_FALSE(window.WidgetOf(*owned)->accessibleName().isEmpty()) << owned->Name();
  }
  EXPECT_EQ(Widget(*form().keyPanels[4].capsOnBox)->accessibleName(),
            QString::fromUtf8("Клавиша 4: строка Caps-On"));
  EXPECT_EQ(Widget(form().russianCharsValue)->accessibleName(),
            QString::fromUtf8("Занято/свободно русск. симв.:"));
  EXPECT_EQ(Widget(form().languageSwitchOffBox)->accessibleDescription(),
            QString::fromUtf8(
                "Отключает переключение языка. В обоих языках будет одинаковая раскладка."));
}

TEST_F(Reach, ALongKeyTextShowsWholeInItsTooltipAndTheEditorKeepsTheCaretInView) {
  // Forty wide letters overflow key 7's tile, so its tooltip shows the whole text, while key 6's
  // text fits and gets none.
  const std::string longText(40, 'W');
  form().keyPanels[7].frame->UserClick();
  form().capsOnEdit.UserType(longText);
  form().capsOffEdit.UserType(std::string(40, 'w'));
  form().editorApplyButton.UserClick();
  EXPECT_EQ(Hover(Widget(*form().keyPanels[7].capsOnBox)), QString::fromStdString(longText));
  EXPECT_TRUE(Hover(Widget(*form().keyPanels[6].capsOnBox)).isEmpty());  // it fits

  auto* capsOn = Widget<QLineEdit>(form().capsOnEdit);
  capsOn->setFocus();
  // Home then Right puts the caret at 1; typing one letter moves it to 2, not to the end.
  QTest::keyClick(capsOn, Qt::Key_Home);
  QTest::keyClick(capsOn, Qt::Key_Right);
  Type(capsOn, QStringLiteral("a"));  // typed in the middle, the caret stays there
  EXPECT_EQ(capsOn->cursorPosition(), 2);
  form().charCodeEdit.UserType("66");
  form().capsOnEdit.UserClick();
  form().insertCharButton.UserClick();  // a character appended moves the caret to the end
  // An inserted character moves the caret to the end of the text.
  EXPECT_EQ(capsOn->cursorPosition(), static_cast<int>(capsOn->text().size()));
  capsOn->grab();  // drawn as the screen shows it
  const QRect caret = capsOn->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  // The caret rectangle must lie inside the box, so the box has scrolled to keep a caret at the
  // end of a long text in view.
  EXPECT_TRUE(capsOn->contentsRect().contains(caret.center())) << caret.x();
}

TEST_F(Reach, AKeyThatAPatchWouldChangeIsMarkedWithAColourAndASign) {
  form().keyPanels[4].frame->UserClick();
  auto* digit = Widget<QLabel>(*form().keyPanels[4].digitBox);
  EXPECT_EQ(digit->findChild<QWidget*>(QStringLiteral("MarkSign")), nullptr);
  // Changing key 4 to "GHIX"/"ghix" gives its digit label a "MarkSign" child, the mark colour and
  // a tooltip, all inside its unchanged 30 by 40 rectangle.
  form().capsOnEdit.UserType("GHIX");
  form().capsOffEdit.UserType("ghix");
  form().editorApplyButton.UserClick();
  auto* sign = digit->findChild<QWidget*>(QStringLiteral("MarkSign"));
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->isVisible());
  EXPECT_TRUE(digit->rect().contains(sign->geometry()));
  EXPECT_EQ(digit->palette().color(QPalette::WindowText), qt::MarkColour());
  EXPECT_EQ(digit->toolTip(), QString::fromUtf8("Клавиша отличается от считанной прошивки"));
  EXPECT_EQ(digit->geometry(), QRect(2, 2, 30, 40));  // nothing moved
  // Ctrl+Z undoes the change; the sign widget is kept but hidden, so the pointer taken earlier
  // stays usable.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(sign->isVisible());
  EXPECT_EQ(digit->palette().color(QPalette::WindowText), qt::DigitColour());
  EXPECT_TRUE(digit->toolTip().isEmpty());
}

}  // namespace
}  // namespace tessara
