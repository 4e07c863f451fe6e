#pragma once

#include <string>
#include <vector>

// The Windows side of tessara-cli's entry: arguments and console text in UTF-8, as on Linux.
namespace tessara::cli {

// While it lives, standard output and error take UTF-8 text whose lines end in "\n" alone:
// the console shows UTF-8, and neither stream turns "\n" into "\r\n", so that what the
// program prints, to a console, a pipe or a file, is byte for byte what it prints on Linux.
// The console's code page comes back when it goes.
class WindowsConsole {
 public:
  WindowsConsole();
  ~WindowsConsole();
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  unsigned previousCodePage_ = 0;  // 0: the code page was not changed
};

// The `argc` UTF-16 arguments of wmain after the program name, as UTF-8.
[[nodiscard]] std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

}  // namespace tessara::cli
