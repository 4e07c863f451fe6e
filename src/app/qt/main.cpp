#include <QApplication>

#include <cstdio>
#include <string>

#include "app/qt/Application.hpp"
#include "app/qt/MainWindow.hpp"

int main(int argc, char** argv) {
  if (!tessara::qt::HasDisplay()) {
    const std::string line(tessara::qt::NoDisplayMessage);
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tessara"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tessara"));
  tessara::qt::SetUpStyle(application);
  tessara::qt::MainWindow window;
  if (!qEnvironmentVariableIsEmpty(tessara::qt::QuitAfterFirstPaintVariable)) {
    tessara::qt::QuitAfterFirstPaint(window);
  }
  tessara::qt::ShowWindow(window);
  return QApplication::exec();
}
