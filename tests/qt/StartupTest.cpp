/*
 * Tests how the program starts: whether a display is found from DISPLAY, WAYLAND_DISPLAY and
 * QT_QPA_PLATFORM, that the program ends with a one-line message when there is none, that on the
 * offscreen platform it shows its window and can quit after the first paint, and that the first
 * activation sets the window up. EnvironmentVariable sets or clears one variable and puts back its
 * earlier value or absence when destroyed; each Session case is run under three of them. The
 * child-process tests start the built program with an environment from which WithoutDisplay has
 * removed all three variables.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "WindowFixture.hpp"
#include "app/qt/Application.hpp"

namespace tessara {
namespace {

// Sets or clears an environment variable for the life of the object.
class EnvironmentVariable {
 public:
  // Whether the variable was set and its old value are recorded before it is changed; a null value
  // clears the variable instead of setting it.
  EnvironmentVariable(const char* name, const char* value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value != nullptr) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  ~EnvironmentVariable() {
    // had_ tells an unset variable from one set to an empty value, which qgetenv returns alike.
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; every caller passes a string
  // literal.
  const char* name_;
  bool had_;
  QByteArray old_;
};

struct Session {
  const char* display;
  const char* wayland;
  const char* platform;
  bool hasDisplay;
};

TEST(Startup, ADisplayIsThereWithX11WaylandOrAChosenPlatform) {
  // No variable means no display, any one of the three set to a name means a display, and all
  // three set to empty strings count as none.
  const Session cases[] = {
      {nullptr, nullptr, nullptr, false},
      {":0", nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, "offscreen", true},
      {"", "", "", false},
  };
  for (const Session& s : cases) {
    // The guards live inside the loop body, so each case's changes are undone, in reverse order,
    // before the next case starts.
    const EnvironmentVariable display("DISPLAY", s.display);
    const EnvironmentVariable wayland("WAYLAND_DISPLAY", s.wayland);
    const EnvironmentVariable platform("QT_QPA_PLATFORM", s.platform);
    EXPECT_EQ(qt::HasDisplay(), s.hasDisplay)
        << (s.display ? s.display : "-") << " " << (s.wayland ? s.wayland : "-") << " "
        << (s.platform ? s.platform : "-");
  }
}

QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

TEST(Startup, TheProgramWithoutADisplaySaysSoAndEnds) {
  QProcess program;
  program.setProcessEnvironment(WithoutDisplay());
  program.start(QStringLiteral(TESSARA_PROGRAM), {});
  // Waits up to twenty seconds; a normal exit with a non-zero code and a single line of error text
  // is expected.
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  const QString error = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(error.startsWith(QStringLiteral("tessara: needs a desktop session")))
      << error.toStdString();
  EXPECT_EQ(error.count(QLatin1Char('\n')), 1);
}

TEST(Startup, TheProgramShowsItsWindowAndCanEndAfterTheFirstPaint) {
  QProcess program;
  QProcessEnvironment environment = WithoutDisplay();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The quit-after-first-paint variable set to 1 lets the program end by itself with code 0 once
  // its window has been drawn.
  environment.insert(QString::fromLatin1(qt::QuitAfterFirstPaintVariable), QStringLiteral("1"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TESSARA_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

TEST(Startup, TheShownWindowIsActivatedAndNamesTheApplication) {
  qt::MainWindow window;
  qt::ShowWindow(window);
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // After activation the read button waits for a build to be chosen.
  EXPECT_FALSE(window.Form().readFirmwareButton.Enabled());  // set up by the activation
  EXPECT_EQ(QGuiApplication::applicationDisplayName(),
            QString::fromUtf8("Tessara for C100/C110 - Tessara contributors, 2026"));
  EXPECT_EQ(window.windowTitle(), qt::FromCore(window.Form().WindowCaption()));
}

class Activation : public test::WindowTest {};

// The fixture's window has been activated, so its controls are the reverse of the never-shown
// window's.
TEST_F(Activation, TheFirstActivationSetsTheWindowUpAndLaterOnesChangeNothing) {
  // A window that was never activated shows the controls as the form creates them.
  qt::MainWindow unshown;
  EXPECT_TRUE(unshown.WidgetOf(unshown.Form().readFirmwareButton)->isEnabled());
  EXPECT_FALSE(unshown.WidgetOf(unshown.Form().languageChoice)->isEnabled());

  // Activated, the read command waits for a build and the options are open.
  EXPECT_FALSE(Widget(form().readFirmwareButton)->isEnabled());
  EXPECT_TRUE(Widget(form().languageChoice)->isEnabled());
  PickBuild(2);
  ASSERT_TRUE(Widget(form().readFirmwareButton)->isEnabled());

  // Activating another window and then this one again must keep build 2 chosen and the read button
  // enabled.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(Widget(form().readFirmwareButton)->isEnabled());
  EXPECT_EQ(form().buildList.ItemIndex(), 2);
}

}  // namespace
}  // namespace tessara
