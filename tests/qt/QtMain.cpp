#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "app/qt/Application.hpp"
#include "app/qt/Text.hpp"
#include "support/TempDir.hpp"

// The window's tests need one QApplication for the whole run; without a display they run on
// the offscreen platform. What the window keeps in the user's settings goes to a temporary
// folder of the run, never to the real home.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  const tessara::test::TempDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     tessara::qt::FromPath(settings.path()));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     tessara::qt::FromPath(settings.path()));
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("tessara-tests"));
  QApplication::setApplicationName(QStringLiteral("qt_tests"));
  tessara::qt::SetUpStyle(application);
  return RUN_ALL_TESTS();
}
