#include "app/qt/Application.hpp"

#include <QEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include "app/qt/Text.hpp"

namespace tessara::qt {

namespace {

class FirstPaintWatcher : public QObject {
 public:
  explicit FirstPaintWatcher(QWidget& widget) : QObject(&widget) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

// Fusion with the check marks and radio buttons of Windows' size, 13 pixels, so that the
// three Caps Lock boxes 14 pixels apart do not touch, and with tabs a little narrower, so
// that the three page tabs fit side by side in the page control's width.
class WindowStyle : public QProxyStyle {
 public:
  explicit WindowStyle(QStyle* base) : QProxyStyle(base) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_TabBarTabHSpace:
        return QProxyStyle::pixelMetric(metric, option, widget) * 2 / 3;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

void SetUpStyle(QApplication& application) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    application.setStyle(new WindowStyle(fusion));
  }
}

void ShowWindow(MainWindow& window) {
  const form::Bounds& place = window.Form().window.Place();
  const QRect designed(place.left, place.top, place.width, place.height);
  const QScreen* screen = QGuiApplication::screenAt(designed.center());
  if (screen != nullptr && screen->availableGeometry().contains(designed)) {
    window.move(designed.topLeft());
  }
  window.show();
  // A program's first window takes the focus, also on a desktop without a window manager;
  // its activation sets the window up.
  window.activateWindow();
  // Named only now: a display name set before the window exists would be appended to its
  // caption by X11 and Wayland desktops.
  QGuiApplication::setApplicationDisplayName(FromCore(window.Form().ApplicationTitle()));
}

void QuitAfterFirstPaint(QWidget& widget) {
  new FirstPaintWatcher(widget);
}

}  // namespace tessara::qt
