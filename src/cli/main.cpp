#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliError.hpp"
#include "cli/Commands.hpp"

#ifdef _WIN32
#include "cli/WindowsConsole.hpp"
#endif

namespace {

// Writes the results of a command whole to standard output; false when it cannot.
bool WriteResults(const std::string& text) {
#ifdef _WIN32
  return tessara::cli::WriteText(1, text);
#else
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
#endif
}

// Runs the command of `args`, the UTF-8 arguments after the program name, and prints its
// results; returns the exit code.
int RunAndPrint(const std::vector<std::string>& args) {
  // The results are written in one go at the end, so that a failure to write them (a full
  // disk, a closed pipe) is seen and reported, as the standard tools do.
  std::ostringstream out;
  int code = tessara::cli::Run(args, out, std::cerr);
  const std::string text = out.str();
  errno = 0;
  if (!WriteResults(text)) {
    const int error = errno;
    std::cerr << "tessara-cli: cannot write to standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    code = tessara::cli::ExitRefused;
  }
  return code;
}

}  // namespace

#ifdef _WIN32
// Windows passes the arguments as UTF-16 (wmain, linked with -municode): every file name
// arrives whole, whatever the ANSI code page holds.
int wmain(int argc, wchar_t** argv) {
  const tessara::cli::WindowsConsole console;
  return RunAndPrint(tessara::cli::Utf8Arguments(argc, argv));
}
#else
int main(int argc, char** argv) {
  return RunAndPrint(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
