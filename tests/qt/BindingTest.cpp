#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "WindowFixture.hpp"
#include "app/qt/Widgets.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using qt::FromCore;
using test::W;

class Binding : public test::WindowTest {
 protected:
  void ClickTab(int index) {
    QTabBar* bar = Widget<QTabWidget>(form().Pages)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  void Spin(const form::UpDown& upDown, form::Direction direction) {
    auto* spinner = static_cast<qt::UpDownWidget*>(window.WidgetOf(upDown));
    QTest::mouseClick(spinner->Button(direction), Qt::LeftButton);
  }
  QColor BackgroundOf(const form::Control& control) {
    return Widget(control)->grab().toImage().pixelColor(4, 4);
  }
};

TEST_F(Binding, ACheckBoxClickReachesTheFormAndTheLowerRowOfKeys0And1Follows) {
  auto* box = Widget<QCheckBox>(form().CapsLock01);
  const auto& key0 = form().Keys[0];
  const auto& key1 = form().Keys[1];
  ASSERT_TRUE(box->isChecked());

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_FALSE(form().CapsLock01.Checked());
  EXPECT_FALSE(form().State().Caps01);
  EXPECT_FALSE(box->isChecked());
  for (const form::Control* lower : {key0.ButtonL, key0.LengthL, key1.ButtonL, key1.LengthL}) {
    EXPECT_FALSE(Widget(*lower)->isVisible()) << lower->Name();
  }
  EXPECT_TRUE(Widget(*key0.ButtonU)->isVisible());

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(form().CapsLock01.Checked());
  EXPECT_TRUE(box->isChecked());
  for (const form::Control* lower : {key0.ButtonL, key0.LengthL, key1.ButtonL, key1.LengthL}) {
    EXPECT_TRUE(Widget(*lower)->isVisible()) << lower->Name();
  }
}

TEST_F(Binding, ATabClickShowsTheEditorAndTheCountersOfTheEmptyLayout) {
  auto* tabs = Widget<QTabWidget>(form().Pages);
  ASSERT_EQ(tabs->currentWidget(), Widget(form().Constr));
  ASSERT_TRUE(LabelText(form().AllAndFreeChars).isEmpty());

  ClickTab(1);
  EXPECT_EQ(form().Pages.TabIndex(), 1);
  EXPECT_EQ(form().State().CurBank, 'a');
  EXPECT_EQ(tabs->currentWidget(), Widget(form().KeyTabEdit));
  EXPECT_TRUE(Widget(form().EditCapsOn)->isVisible());
  EXPECT_FALSE(Widget(form().UpBg)->isVisible());
  // Nothing read yet: every key empty; the free counts leave room for the strings' zero bytes.
  EXPECT_EQ(KeyShown(5), "||0|0");
  EXPECT_EQ(LabelText(form().AllAndFreeChars), "0/224");
  EXPECT_EQ(LabelText(form().UseCharsEn), "0/144");
  EXPECT_EQ(LabelText(form().UseCharsRu), "0/80");
  EXPECT_EQ(LabelText(form().UseCharsNm), "0");
}

TEST_F(Binding, TheKeySpinnerSelectsAKeyAndMarksItsDigitGreen) {
  ClickTab(1);
  const QColor face = BackgroundOf(*form().Keys[1].But);
  Spin(form().UpDown1, form::Direction::Up);
  EXPECT_EQ(LabelText(form().KeyNm), "1");
  EXPECT_EQ(BackgroundOf(*form().Keys[1].But), QColor(0, 128, 0));
  EXPECT_EQ(BackgroundOf(*form().Keys[0].But), face);

  Spin(form().UpDown1, form::Direction::Down);
  Spin(form().UpDown1, form::Direction::Down);
  EXPECT_EQ(LabelText(form().KeyNm), "9");
  EXPECT_EQ(BackgroundOf(*form().Keys[9].But), QColor(0, 128, 0));
  EXPECT_EQ(BackgroundOf(*form().Keys[1].But), face);
  // The Caps-Off box of key 9 shows the empty Caps-Off string; the Caps-On box is the target
  // once clicked.
  auto* capsOn = Widget<QLineEdit>(form().EditCapsOn);
  QTest::mouseClick(capsOn, Qt::LeftButton);
  EXPECT_TRUE(form().State().InsertIntoCapsOn);
}

TEST_F(Binding, TypingReachesTheFormAndTheBoxesShowWhatItMadeOfIt) {
  ClickTab(1);
  Spin(form().UpDown1, form::Direction::Up);
  auto* capsOn = Widget<QLineEdit>(form().EditCapsOn);
  Type(capsOn, QString::fromUtf8("Жук"));
  EXPECT_EQ(form().EditCapsOn.Text(), W("Жук"));
  EXPECT_EQ(Widget<QLineEdit>(form().EditButLenU)->text(), "3");

  // A character that Windows-1251 cannot hold never reaches the form.
  Type(capsOn, QString::fromUtf8("✓"));
  EXPECT_EQ(capsOn->text(), QString::fromUtf8("Жук"));
  EXPECT_EQ(form().EditCapsOn.Text(), W("Жук"));

  // The code box keeps the last digit of a fourth one: the form decides, the box shows it.
  auto* code = Widget<QLineEdit>(form().ChEdNm);
  code->selectAll();
  QTest::keyClicks(code, "1234");
  EXPECT_EQ(form().ChEdNm.Text(), "4");
  EXPECT_EQ(code->text(), "4");
}

TEST_F(Binding, TheConstructorsComboBoxesTakePicksAndTypedText) {
  auto* upBg = Widget<QComboBox>(form().UpBg);
  upBg->setFocus();
  QTest::keyClick(upBg, Qt::Key_Down);  // the first item, "rus"
  ASSERT_EQ(form().UpBg.ItemIndex(), 0);
  EXPECT_EQ(KeyShown(2), QString::fromUtf8("абвг||4|0").toStdString());

  upBg->lineEdit()->selectAll();
  QTest::keyClicks(upBg->lineEdit(), "x");
  EXPECT_EQ(form().UpBg.Text(), "x");
  EXPECT_EQ(form().UpBg.ItemIndex(), -1);
  EXPECT_EQ(upBg->currentText(), "x");
  // Typing chooses nothing, so the composition keeps its part.
  EXPECT_EQ(KeyShown(2), QString::fromUtf8("абвг||4|0").toStdString());
}

TEST_F(Binding, AFailingCommandShowsTheErrorReportAndTheWindowGoesOn) {
  ClickTab(1);
  Spin(form().UpDown1, form::Direction::Up);
  auto* capsOn = Widget<QLineEdit>(form().EditCapsOn);
  capsOn->setMaxLength(1000);
  QTest::keyClicks(capsOn, QString(256, QLatin1Char('a')));
  ASSERT_FALSE(window.Dialogs().Messages().empty());
  EXPECT_EQ(window.Dialogs().Messages().back().Kind, qt::QtDialogs::Box::Critical);
  EXPECT_EQ(window.Dialogs().Messages().back().Text, "Range check error");
  EXPECT_EQ(Widget<QLineEdit>(form().EditButLenU)->text(), "255");

  Spin(form().UpDown1, form::Direction::Up);
  EXPECT_EQ(LabelText(form().KeyNm), "2");
}

}  // namespace
}  // namespace tessara
