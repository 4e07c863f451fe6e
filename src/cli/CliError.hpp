#pragma once

#include <iostream>
#include <stdexcept>
#include <string>

namespace tessara::cli {

// The exit codes of tessara-cli.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;        // an input was refused: unreadable, short, damaged,
                                             // does not fit, or the target block fails its check
inline constexpr int ExitUsage = 2;          // the command line itself is wrong
inline constexpr int ExitSeveralBuilds = 3;  // detect: more than one build matches

// Ends a command with an exit code and one English line for stderr.
class CliError : public std::runtime_error {
 public:
  CliError(int exitCode, const std::string& message)
      : std::runtime_error(message), exitCode_(exitCode) {}
  [[nodiscard]] int ExitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// An input refused: exit code 1.
[[noreturn]] inline void Refuse(const std::string& message) {
  throw CliError(ExitRefused, message);
}

// A wrong command line: exit code 2.
[[noreturn]] inline void UsageError(const std::string& message) {
  throw CliError(ExitUsage, message);
}

// Something the user should know while the command goes on: one line on stderr.
inline void Warn(const std::string& message) {
  std::cerr << "tessara-cli: warning: " << message << '\n';
}

}  // namespace tessara::cli
