/*
 * Starts the desktop editor. It answers --help and --version on stdout before any display is
 * needed, and exits with 1 when there is no display. It then creates QApplication, parses the
 * remaining arguments into at most one file to open, and sets up application identity, icon,
 * translations and style. Finally it shows the main window, queues the file if one was given, and
 * runs the event loop. The Translations object is built before the window and outlives it, so the
 * window's texts are looked up while the translators are installed.
 */
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QSize>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/form/WindowArguments.hpp"
#include "app/qt/Application.hpp"
#include "app/qt/MainWindow.hpp"
#include "app/qt/Text.hpp"
#include "app/qt/Translations.hpp"
#include "model/Version.hpp"

namespace {

// The --help text, printed unchanged.
constexpr std::string_view HelpText =
    R"(Usage: tessara [FILE | --help | --version]

Opens the Tessara window, which edits the multi-tap keypad layout stored in the firmware of
Samsung SGH-C100 and SGH-C110 phones. It needs a desktop session (X11 or Wayland);
QT_QPA_PLATFORM=offscreen runs it without one.

  FILE       opens FILE as if it were dropped on the window: a firmware file (.bin) is
             read with the firmware type chosen in the window, a layout file (.rbn) is
             loaded, a JSON layout (.json) is imported
  --help     print this text and exit
  --version  print the version and exit

The window speaks the desktop's language where it has a translation (English), and Russian
otherwise.

tessara-cli does the same from a terminal: tessara-cli --help.
)";

// The icon of the installed icon theme, else the one built into the program.
QIcon ApplicationIcon() {
  // The built-in icon carries one picture for each listed size, each taken from a resource file
  // named by its size.
  QIcon builtIn;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    builtIn.addFile(QStringLiteral(":/icons/tessara-%1.png").arg(size), QSize(size, size));
  }
  // The theme icon wins when the installed theme has one; otherwise the built-in icon is used.
  return QIcon::fromTheme(QStringLiteral("tessara"), builtIn);
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before anything else, also without a display.
  for (int i = 1; i < argc; ++i) {
    // Every argument is scanned, and whichever of --version or --help comes first ends the program
    // with 0, even among other arguments.
    const std::string_view arg(argv[i]);
    if (arg == "--version") {
      const std::string version(tessara::Version);
      std::printf("tessara %s\n", version.c_str());
      return 0;
    }
    if (arg == "--help") {
      const std::string help(HelpText);
      std::fputs(help.c_str(), stdout);
      return 0;
    }
  }
  // This check runs before QApplication is constructed, so the missing display is reported with
  // the program's own message and exit code 1.
  if (!tessara::qt::HasDisplay()) {
    const std::string line(tessara::qt::NoDisplayMessage);
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }
  QApplication application(argc, argv);
  // Qt has taken its own options (-platform, -style and the like); the rest are Tessara's.
  const QStringList arguments = QApplication::arguments().mid(1);
  std::vector<std::string> utf8;
  for (const QString& argument : arguments) {
    utf8.push_back(argument.toStdString());
  }
  // An argument error exits with 2 and prints the short usage line.
  const tessara::form::WindowArguments parsed = tessara::form::ParseWindowArguments(utf8);
  if (parsed.request == tessara::form::WindowArguments::Request::Error) {
    std::fprintf(stderr, "tessara: %s\nUsage: tessara [FILE | --help | --version]\n",
                 parsed.error.c_str());
    return 2;
  }
  QApplication::setOrganizationName(QStringLiteral("tessara"));
  QApplication::setApplicationName(QStringLiteral("tessara"));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessara_editor.Tessara"));
  QApplication::setWindowIcon(ApplicationIcon());
  // The translators must be installed before the window is created, so that the window's texts are
  // looked up in the chosen language.
  const tessara::qt::Translations translations(QLocale::system().uiLanguages());
  tessara::qt::SetUpStyle(application);
  tessara::qt::MainWindow window;
  // When the variable is set to any non-empty value, the window quits after its first paint.
  if (!qEnvironmentVariableIsEmpty(tessara::qt::QuitAfterFirstPaintVariable)) {
    tessara::qt::QuitAfterFirstPaint(window);
  }
  tessara::qt::ShowWindow(window);
  if (parsed.file) {
    // parsed.file is an index into arguments. The QString form is turned into a path, so the name
    // keeps the platform's file name encoding.
    window.OpenLater(tessara::qt::ToPath(arguments[static_cast<qsizetype>(*parsed.file)]));
  }
  return QApplication::exec();
}
