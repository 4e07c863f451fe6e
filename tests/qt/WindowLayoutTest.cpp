/*
 * Checks that the Qt window reproduces the form's design. A fixed-size client area sits under the
 * menu bar, and each control's widget sits at the control's bounds under its parent's widget,
 * showing its caption and state. Every caption and tab fits its room in Russian and in English,
 * and Tab moves through the constructor page in row order. The language boxes stack above the
 * layout frame, and tooltips show a control's hint or its reason for being disabled. All tests run
 * on the shared window fixture, with CaptionRooms measuring the room each widget gives its text.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

#include "app/form/MessageCatalogue.hpp"

#include "WindowFixture.hpp"

namespace tessara {
namespace {

using qt::FromCore;

// Adds to the window fixture a measure of how much width and height each captioned widget leaves
// for its text.
class WindowLayout : public test::WindowTest {
 protected:
  // The room a widget gives its caption, and the caption, for every widget that shows one.
  struct Room {
    QString text;
    int width;
    int height;
  };
  // Width is what remains after the widget's own parts. That is a label's contents rect, a check
  // box less its indicator and spacing, a push button less two frame widths, a group box title
  // less 16 pixels, and a radio button less its indicator and spacing. Empty captions are skipped.
  std::vector<std::pair<std::string, Room>> CaptionRooms() {
    std::vector<std::pair<std::string, Room>> rooms;
    const auto add = [&rooms](const form::Control& c, const QString& text, int width, int height) {
      if (!text.isEmpty()) {
        rooms.push_back({c.Name(), {text, width, height}});
      }
    };
    // Widgets of other kinds match no branch and add nothing.
    for (const auto& owned : form().Controls()) {
      const form::Control& c = *owned;
      QWidget* w = window.WidgetOf(c);
      const QStyle* style = w->style();
      if (auto* label = qobject_cast<QLabel*>(w)) {
        add(c, label->text(), label->contentsRect().width(), label->contentsRect().height());
      } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
        add(c, check->text(), check->width() - indicator, check->height());
      } else if (auto* push = qobject_cast<QPushButton*>(w)) {
        const int margin = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
        add(c, push->text(), push->width() - margin, push->height());
      } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        add(c, group->title(), group->width() - 16, group->height());
        for (auto* radio : group->findChildren<QRadioButton*>()) {
          const int indicator =
              style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
              style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
          // Each radio button is recorded under its group's name, so the fit check looks up the
          // group's font for it.
          add(c, radio->text(), radio->width() - indicator, radio->height());
        }
      }
    }
    return rooms;
  }
};

TEST_F(WindowLayout, TheClientAreaKeepsItsDesignedSizeAndTheMenuBarSitsAboveIt) {
  QWidget* client = window.centralWidget();
  EXPECT_EQ(window.WidgetOf(form().window), client);
  // The client area is the form's designed 645 by 345.
  EXPECT_EQ(client->size(), QSize(645, 345));
  const int menu = window.menuBar()->height();
  EXPECT_GT(menu, 0);
  EXPECT_EQ(window.menuBar()->geometry(), QRect(0, 0, 645, menu));
  EXPECT_EQ(client->geometry(), QRect(0, menu, 645, 345));
  // The window grows by the menu bar's height only, and stays fixed.
  EXPECT_EQ(window.size(), QSize(645, 345 + menu));
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.size());
  EXPECT_EQ(window.maximumSize(), window.size());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(window.windowTitle(), FromCore(form().WindowCaption()));
  EXPECT_EQ(window.windowTitle(),
            QString::fromUtf8("Tessara v1.02 for C100/C110 - Tessara contributors, 2026"));
}

// Every control of the form has its widget, at the control's place, showing its caption.
TEST_F(WindowLayout, EveryWidgetSitsAtItsControlsPlaceAndShowsItsCaption) {
  // Every control must pass through exactly one branch that counts it, so the total at the end
  // equals the number of controls.
  std::size_t checked = 0;
  auto* tabs = Widget<QTabWidget>(form().pages);
  for (const auto& owned : form().Controls()) {
    const form::Control& c = *owned;
    SCOPED_TRACE(c.Name());
    QWidget* w = window.WidgetOf(c);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName().toStdString(), c.Name());
    const QString caption = FromCore(c.Caption());
    const form::Bounds& b = c.Place();
    // The form's window control is the central widget, and its caption is shown as the window
    // title rather than as text.
    if (&c == &form().window) {
      EXPECT_EQ(w, window.centralWidget());
      EXPECT_EQ(w->window()->windowTitle(), caption);
      ++checked;
      continue;
    }
    // Tab sheets are placed by the tab widget, so only their tab caption is compared, not their
    // geometry.
    if (c.Kind() == form::ControlKind::TabSheet) {
      const int index = tabs->indexOf(w);
      EXPECT_GE(index, 0);
      EXPECT_EQ(tabs->tabText(index), caption);
      ++checked;
      continue;
    }
    EXPECT_EQ(w->geometry(), QRect(b.left, b.top, b.width, b.height));
    // The widget tree mirrors the control tree: each widget's parent is the widget of the
    // control's parent.
    EXPECT_EQ(w->parentWidget(), window.WidgetOf(*c.Parent()));
    switch (c.Kind()) {
      case form::ControlKind::StaticText:
      case form::ControlKind::Label:
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), caption);
        break;
      case form::ControlKind::CheckBox:
        EXPECT_EQ(qobject_cast<QCheckBox*>(w)->text(), caption);
        EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(),
                  static_cast<const form::CheckBox&>(c).Checked());
        break;
      case form::ControlKind::GroupBox:
        EXPECT_EQ(qobject_cast<QGroupBox*>(w)->title(), caption);
        break;
      case form::ControlKind::RadioGroup: {
        const auto& group = static_cast<const form::RadioGroup&>(c);
        EXPECT_EQ(qobject_cast<QGroupBox*>(w)->title(), caption);
        // Radio buttons pair with the group's items by position, and only the one at ItemIndex is
        // checked.
        const auto radios = w->findChildren<QRadioButton*>();
        ASSERT_EQ(radios.size(), static_cast<qsizetype>(group.Items().size()));
        for (qsizetype i = 0; i < radios.size(); ++i) {
          EXPECT_EQ(radios[i]->text(), FromCore(group.Items()[static_cast<std::size_t>(i)]));
          EXPECT_EQ(radios[i]->isChecked(), i == group.ItemIndex());
        }
        break;
      }
      case form::ControlKind::Button:
        EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), caption);
        break;
      case form::ControlKind::Edit:
        EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text(),
                  FromCore(static_cast<const form::Edit&>(c).Text()));
        break;
      case form::ControlKind::ComboBox: {
        const auto& combo = static_cast<const form::ComboBox&>(c);
        auto* box = qobject_cast<QComboBox*>(w);
        // Each combo box is editable and shows the control's text and every item, in order.
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->currentText(), FromCore(combo.Text()));
        ASSERT_EQ(box->count(), static_cast<int>(combo.Items().size()));
        for (int i = 0; i < box->count(); ++i) {
          EXPECT_EQ(box->itemText(i), FromCore(combo.Items()[static_cast<std::size_t>(i)]));
        }
        break;
      }
      case form::ControlKind::PageControl:
        EXPECT_EQ(qobject_cast<QTabWidget*>(w)->count(), 3);
        break;
      // These kinds have only their place and parent checked above.
      case form::ControlKind::Panel:
      case form::ControlKind::UpDown:
      case form::ControlKind::TabSheet:
        break;
    }
    ++checked;
  }
  EXPECT_EQ(checked, form().Controls().size());
  const QStringList tabTexts{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)};
  // Without a language switch, the tabs carry the Russian captions.
  EXPECT_EQ(tabTexts, (QStringList{QString::fromUtf8("Конструктор"), QString::fromUtf8("Редактор"),
                                   QString::fromUtf8("Файлы")}));
}

// In both languages and at every scale (the suite runs again at QT_SCALE_FACTOR=2), every
// caption fits its box whole.
class CaptionFit : public WindowLayout, public testing::WithParamInterface<const char*> {};

TEST_P(CaptionFit, EveryCaptionFitsItsBox) {
  // Runs once with Russian captions and once with English ones.
  SpeakLanguage(GetParam());
  const auto rooms = CaptionRooms();
  EXPECT_GT(rooms.size(), 30U);
  for (const auto& [name, room] : rooms) {
    // The font is looked up by object name, which equals the control's name as the test above
    // requires.
    const QFontMetrics metrics(window.findChild<QWidget*>(QString::fromStdString(name))->font());
    EXPECT_LE(metrics.horizontalAdvance(room.text), room.width)
        << name << " \"" << room.text.toStdString() << "\"";
    // Ascent plus descent is the height one line of text needs.
    EXPECT_LE(metrics.ascent() + metrics.descent(), room.height) << name;
  }
  // The three tabs fit side by side, without scroll buttons.
  auto* tabs = Widget<QTabWidget>(form().pages);
  // The tab bar's preferred width must not exceed the tab widget's, so Qt has no need to add
  // scroll buttons.
  EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
  // So do the pages' contents, below the tabs.
  for (const form::Control* page :
       {&form().constructorPage, &form().editorPage, &form().filesPage}) {
    QWidget* sheet = window.WidgetOf(*page);
    for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // geometry().right() is x plus width minus 1, hence the comparison with width minus 1.
      EXPECT_LE(child->geometry().right(), sheet->width() - 1) << child->objectName().toStdString();
      EXPECT_LE(child->geometry().bottom(), sheet->height() - 1)
          << child->objectName().toStdString();
    }
  }
  // The window as a whole is drawn at the screen's pixel ratio, nothing cut off.
  const QImage image = window.grab().toImage();
  // At scale 2, a window 645 pixels wide grabs as an image 1290 pixels wide.
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, testing::Values("ru", "en"));

TEST_F(WindowLayout, TheConstructorsTabOrderRunsAlongTheRowsThenTheButtons) {
  Widget(form().capsOnBeginPicker)->setFocus();
  // The test waits until some widget holds focus before reading it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
  std::vector<std::string> order;
  for (int i = 0; i < 8; ++i) {
    QWidget* focus = QApplication::focusWidget();
    while (focus != nullptr && focus->objectName().isEmpty()) {
      focus = focus->parentWidget();  // the line edit inside a combo box
    }
    order.push_back(focus != nullptr ? focus->objectName().toStdString() : "");
    // Tab goes to the focused widget itself, which may be the inner edit rather than the named
    // parent recorded above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // The six pickers come row by row, then the apply and clear buttons.
  EXPECT_EQ(order, (std::vector<std::string>{"UpBg", "UpMid", "UpEnd", "LowBg", "LowMid", "LowEnd",
                                             "ConstrApply", "ClearConstr"}));
}

TEST_F(WindowLayout, TheLanguageBoxesLieOnTopOfTheLayoutFrame) {
  for (const form::Control* box : {&form().languageSwitchOffBox, &form().tableSwapBox}) {
    QWidget* widget = window.WidgetOf(*box);
    QWidget* client = window.centralWidget();
    // The box's centre is mapped into client coordinates, where childAt finds the topmost widget
    // at that point.
    const QPoint centre = widget->mapTo(client, widget->rect().center());
    QWidget* top = client->childAt(centre);
    // If the frame lay above the box, childAt would return the frame or one of its children
    // instead.
    EXPECT_TRUE(top == widget || widget->isAncestorOf(top)) << box->Name();
    // The centre must also fall inside the language choice's geometry, so the box overlaps the
    // frame rather than sitting beside it.
    EXPECT_TRUE(window.WidgetOf(form().languageChoice)->geometry().contains(centre)) << box->Name();
  }
}

TEST_F(WindowLayout, TheControlsWithShownHintsHaveTooltipsAndDisabledCommandsSayWhy) {
  std::vector<std::string> withTips;
  for (const auto& owned : form().Controls()) {
    const QString tip = window.WidgetOf(*owned)->toolTip();
    if (!tip.isEmpty()) {
      withTips.push_back(owned->Name());
      // When ReasonText gives an empty string, the tooltip must be the control's hint; otherwise
      // it must be the reason.
      const std::string why = form::ReasonText(owned->WhyDisabled());
      EXPECT_EQ(tip, why.empty() ? FromCore(owned->Hint()) : QString::fromStdString(why))
          << owned->Name();
    }
  }
  // Exactly these nine controls have tooltips, listed in the order of Controls().
  EXPECT_EQ(withTips,
            (std::vector<std::string>{"ReadBIN", "NotLang", "LangRotate", "UpDown1", "CharEdit",
                                      "RebindLoader", "RebindSaver", "PatchBIN", "MakePatch"}));
  // In the starting state, both firmware buttons give the same reason: no firmware type has been
  // chosen yet.
  EXPECT_EQ(Widget(form().readFirmwareButton)->toolTip(),
            QString::fromUtf8("Сначала выберите тип прошивки"));
  EXPECT_EQ(Widget(form().patchFirmwareButton)->toolTip(),
            QString::fromUtf8("Сначала выберите тип прошивки"));
  EXPECT_EQ(Widget(form().languageSwitchOffBox)->toolTip(),
            QString::fromUtf8(
                "Отключает переключение языка. В обоих языках будет одинаковая раскладка."));
}

}  // namespace
}  // namespace tessara
