#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <optional>
#include <set>
#include <string>

#include "QtPrinters.hpp"
#include "app/qt/MainWindow.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Translations.hpp"
#include "support/Firmware.hpp"
#include "support/Layouts.hpp"
#include "support/TempDir.hpp"

namespace tessara::test {

// The real window, shown on the offscreen platform and activated, with scripted dialogs
// that never wait for a human.
class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    window.Dialogs().SetUnattended(true);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  form::MainForm& form() { return window.Form(); }

  // Switches the interface to `language` ("en", or "ru" for the window's own) as the system's
  // language would choose it, and lets the window follow.
  void SpeakLanguage(const char* language) {
    translations.reset();
    translations.emplace(QStringList{QString::fromLatin1(language)});
    QCoreApplication::processEvents();
  }

  template <typename W = QWidget>
  W* Widget(const form::Control& control) {
    auto* widget = qobject_cast<W*>(window.WidgetOf(control));
    EXPECT_NE(widget, nullptr) << control.Name();
    return widget;
  }
  template <typename W = QWidget>
  W* Widget(const char* name) {
    auto* widget = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Types `text` into `widget` one key at a time, as a keyboard with those characters would.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }

  QString LabelText(const form::Control& control) { return Widget<QLabel>(control)->text(); }

  // Picks build `profile` in the firmware list with the keyboard, as a user can.
  void PickBuild(int profile) {
    auto* box = Widget<QComboBox>(form().buildList);
    box->setFocus();
    for (int i = 0; i < 20 && box->currentIndex() != profile; ++i) {
      QTest::keyClick(box, box->currentIndex() < profile ? Qt::Key_Down : Qt::Key_Up);
    }
  }

  // Writes a firmware file with `layout` as the block of build `profile` and reads it with
  // the real read button, the file dialog answering the file's name.
  void ReadFirmware(const LayoutState& layout, int profile) {
    const auto path = dir / "firmware.bin";
    WriteAll(path, FirmwareWith(FirmwareBlock(layout, profile), profile));
    PickBuild(profile);
    window.Dialogs().SetNextFileName(path);
    QTest::mouseClick(Widget(form().readFirmwareButton), Qt::LeftButton);
  }

  // The key display of key n as the widgets show it: Caps-On, Caps-Off, the two lengths.
  std::string KeyShown(int n) {
    const auto& k = form().keyPanels[static_cast<std::size_t>(n)];
    return (LabelText(*k.capsOnBox) + "|" + LabelText(*k.capsOffBox) + "|" +
            LabelText(*k.capsOnLengthBox) + "|" + LabelText(*k.capsOffLengthBox))
        .toStdString();
  }

  static std::size_t DistinctColours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        colours.insert(image.pixel(x, y));
      }
    }
    return colours.size();
  }

  TempDir dir;
  std::optional<qt::Translations> translations;  // removed after the window is gone
  qt::MainWindow window;
};

}  // namespace tessara::test
