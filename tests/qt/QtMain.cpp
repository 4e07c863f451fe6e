#include <gtest/gtest.h>

#include <QApplication>

#include "app/qt/Application.hpp"

// The window's tests need one QApplication for the whole run; without a display they run on
// the offscreen platform.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  tessara::qt::SetUpStyle(application);
  return RUN_ALL_TESTS();
}
