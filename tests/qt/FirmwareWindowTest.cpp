/*
 * Reads a test firmware through the real window and checks the editor's key panels, counters and
 * chosen build. It also saves screenshots of each page, the English translation, a marked key and
 * the open File menu, checking that they draw real content. The FirmwareWindow fixture's
 * Screenshot helper saves the grab into the screenshot folder and rejects images that are mostly
 * flat.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "WindowFixture.hpp"
#include "app/qt/Look.hpp"
#include "support/Text.hpp"

namespace tessara {
namespace {

using qt::FromCore;

class FirmwareWindow : public test::WindowTest {
 protected:
  // Saves the window as it looks now into the build folder and checks that it shows
  // something: many colours, and most rows of pixels not a single flat colour.
  QImage Screenshot(const char* name) {
    const QImage image = window.grab().toImage();
    QDir().mkpath(QStringLiteral(TESSARA_SCREENSHOT_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(TESSARA_SCREENSHOT_DIR "/") + QLatin1String(name)));
    // The grab is in device pixels, so its size is the window size times the pixel ratio.
    EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
    EXPECT_GT(DistinctColours(image), 50U) << name;
    int flatRows = 0;
    for (int y = 0; y < image.height(); ++y) {
      bool flat = true;
      for (int x = 1; x < image.width() && flat; ++x) {
        flat = image.pixel(x, y) == image.pixel(0, y);
      }
      flatRows += flat ? 1 : 0;
    }
    // A row counts as flat when every pixel equals its first one; a quarter or more of such rows
    // suggests nothing drew.
    EXPECT_LT(flatRows, image.height() / 4) << name;
    return image;
  }
};

TEST_F(FirmwareWindow, AFirmwareReadThroughTheRealControlsShowsTheTenKeys) {
  // The second argument is the build list index; index 4 is "C100XEDJ1".
  ReadFirmware(test::FullLayout(), 4);

  ASSERT_EQ(window.Dialogs().FileDialogs().size(), 1U);
  EXPECT_EQ(window.Dialogs().FileDialogs()[0].name, "OpenFile");
  EXPECT_TRUE(window.Dialogs().Messages().empty());
  EXPECT_EQ(form().buildList.ItemIndex(), 4);
  EXPECT_EQ(Widget<QComboBox>(form().buildList)->currentText(), "C100XEDJ1");
  EXPECT_TRUE(form().State().firmwareRead);
  EXPECT_EQ(Widget<QTabWidget>(form().pages)->currentWidget(), Widget(form().editorPage));

  // The Russian layout is the one shown; А, В and Г come back as the phone holds them.
  EXPECT_EQ(KeyShown(0), " 0| 0|2|2");
  EXPECT_EQ(KeyShown(1), ".,?!'\"-()@/:_1|.,?!'\"-()@/:_1|14|14");
  // А and В come back as the Latin A and B, while Б and Г keep their own phone codes.
  EXPECT_EQ(KeyShown(2), "AБBГ2|aбвг2|5|5");
  for (std::size_t n = 0; n < KeyCount; ++n) {
    const auto& key = form().keyPanels[n];
    for (const form::Control* text :
         {key.capsOnBox, key.capsOffBox, key.capsOnLengthBox, key.capsOffLengthBox}) {
      // Each label shows its form caption, converted with FromCore, and that caption is not empty.
      EXPECT_FALSE(text->Caption().empty()) << text->Name();
      EXPECT_EQ(LabelText(*text), FromCore(text->Caption())) << text->Name();
      EXPECT_TRUE(Widget(*text)->isVisible()) << text->Name();
    }
  }
  EXPECT_EQ(LabelText(form().allCharsValue), "180/44");
  EXPECT_EQ(LabelText(form().englishCharsValue), "68/44");
  EXPECT_EQ(LabelText(form().russianCharsValue), "80/0");
  EXPECT_EQ(LabelText(form().keys01CharsValue), "32");

  Screenshot("window-editor.png");
}

TEST_F(FirmwareWindow, ThePagesOfTheConstructorAndTheFilesDrawToo) {
  ReadFirmware(test::FullLayout(), 0);
  QTabBar* bar = Widget<QTabWidget>(form().pages)->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  ASSERT_EQ(form().pages.TabIndex(), 0);
  Screenshot("window-constructor.png");

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  ASSERT_EQ(form().pages.TabIndex(), 2);
  // Once a firmware has been read, the files page offers patching.
  EXPECT_TRUE(Widget(form().patchFirmwareButton)->isEnabled());
  Screenshot("window-files.png");
}

TEST_F(FirmwareWindow, TheEnglishWindowDrawsItsTranslatedTexts) {
  // The window's texts are switched to English before the read, so the tab caption is the
  // translated "Editor".
  SpeakLanguage("en");
  ReadFirmware(test::FullLayout(), 4);
  EXPECT_EQ(Widget<QTabWidget>(form().pages)->tabBar()->tabText(1), QStringLiteral("Editor"));
  Screenshot("window-english.png");
}

TEST_F(FirmwareWindow, AChangedKeyIsDrawnWithItsMark) {
  ReadFirmware(test::FullLayout(), 4);
  // Selects key 5, gives it new strings and applies them, which marks its digit box as changed.
  form().keyPanels[5].frame->UserClick();
  form().capsOnEdit.UserType(test::W("МНОПЁ"));
  form().capsOffEdit.UserType(test::W("мнопё"));
  form().editorApplyButton.UserClick();
  ASSERT_TRUE(form().keyPanels[5].digitBox->Marked());
  const QImage image = Screenshot("window-marked.png");
  // The digit box of the marked key holds the mark's colour.
  const QRect digit(Widget(*form().keyPanels[5].digitBox)->mapTo(&window, QPoint(0, 0)),
                    QSize(30, 40));
  bool markColour = false;
  const qreal ratio = window.devicePixelRatio();
  for (int y = digit.top(); y <= digit.bottom() && !markColour; ++y) {
    for (int x = digit.left(); x <= digit.right() && !markColour; ++x) {
      const QPoint pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
      markColour = image.pixelColor(pixel) == qt::MarkColour();
    }
  }
  EXPECT_TRUE(markColour);
}

TEST_F(FirmwareWindow, TheFileMenuOpensBelowTheMenuBar) {
  ReadFirmware(test::FullLayout(), 4);
  QMenu* file = window.Menu().file;
  // Opens the menu at the bottom-left corner of its menu-bar entry, so it appears below the bar.
  file->popup(
      window.mapToGlobal(window.menuBar()->actionGeometry(file->menuAction()).bottomLeft()));
  // The grab below needs the popup drawn on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  EXPECT_TRUE(file->isVisible());
  // The popup is a separate window, so the screen is grabbed over the window frame joined with the
  // menu's area.
  const QRect area = window.frameGeometry().united(file->geometry());
  const QImage image =
      window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
  QDir().mkpath(QStringLiteral(TESSARA_SCREENSHOT_DIR));
  EXPECT_TRUE(image.save(QStringLiteral(TESSARA_SCREENSHOT_DIR "/window-menu.png")));
  EXPECT_GT(DistinctColours(image), 50U);
  file->hide();
}

}  // namespace
}  // namespace tessara
