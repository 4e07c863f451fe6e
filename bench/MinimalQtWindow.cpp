// The smallest Qt Widgets program that shows a window of tessara's size and ends after its
// first paint: the floor that tessara's start-up is measured against (startup.sh).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class QuitAfterPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(645, 345);
  QuitAfterPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
