#pragma once

#include <QApplication>
#include <QWidget>

#include <string_view>

#include "app/qt/MainWindow.hpp"

// Start-up of the window program, apart from main() so that tests start it the same way.
namespace tessara::qt {

// Whether a window can be shown at all. On Linux and the BSDs that needs an X11 or Wayland
// session, or a platform plugin named in QT_QPA_PLATFORM; elsewhere there is always one.
[[nodiscard]] bool HasDisplay();

// The one line printed, before any window work, when HasDisplay() is false.
inline constexpr std::string_view NoDisplayMessage =
    "tessara: needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set; "
    "QT_QPA_PLATFORM=offscreen runs it without one)";

// The widget style the pixel-placed window is laid out for, the same on every desktop.
void SetUpStyle(QApplication& application);

// Shows the window at its designed place when that lies on the screen, else where the
// desktop puts it, asks for it to be activated, then names the application after the
// form's title.
void ShowWindow(MainWindow& window);

// Ends the event loop right after `widget` has been painted for the first time; used to
// measure the start-up time.
void QuitAfterFirstPaint(QWidget& widget);

// The environment variable that asks for QuitAfterFirstPaint.
inline constexpr const char* QuitAfterFirstPaintVariable = "TESSARA_QUIT_AFTER_FIRST_PAINT";

}  // namespace tessara::qt
