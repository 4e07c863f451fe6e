#pragma once

#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// The Windows side of tessara-cli's entry: arguments and text in UTF-8, as on Linux.
namespace tessara::cli {

// Writes the UTF-8 text `utf8` whole to standard output (`fd` 1) or standard error (2): to a
// console as UTF-16 characters, so that every character shows whatever the console's code
// page; to a file or a pipe as the bytes themselves, "\n" staying "\n". False when it could
// not be written; errno then says why when the C library knows.
[[nodiscard]] bool WriteText(int fd, std::string_view utf8);

// std::cerr's buffer while WindowsConsole lives: what it is given goes out through WriteText
// at each flush, a character split between two writes held back until it is whole.
class StandardErrorBuffer : public std::streambuf {
 public:
  StandardErrorBuffer() = default;
  StandardErrorBuffer(const StandardErrorBuffer&) = delete;
  StandardErrorBuffer& operator=(const StandardErrorBuffer&) = delete;
  ~StandardErrorBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::string pending_;
};

// While it lives, standard output and error take UTF-8 text whose lines end in "\n" alone,
// so that what the program prints, to a console, a pipe or a file, is what it prints on
// Linux: both streams are in binary mode, std::cerr writes through WriteText, and the
// console's output code page is UTF-8 for any other text that reaches it. The code page and
// std::cerr's buffer come back when it goes.
class WindowsConsole {
 public:
  WindowsConsole();
  ~WindowsConsole();
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  unsigned previousCodePage_ = 0;  // 0: the code page was not changed
  StandardErrorBuffer errorBuffer_;
  std::streambuf* previousErrorBuffer_ = nullptr;
};

// The `argc` UTF-16 arguments of wmain after the program name, as UTF-8.
[[nodiscard]] std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

}  // namespace tessara::cli
