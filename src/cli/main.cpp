#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliError.hpp"
#include "cli/Commands.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The results are written in one go at the end, so that a failure to write them (a full
  // disk, a closed pipe) is seen and reported, as the standard tools do.
  std::ostringstream out;
  int code = tessara::cli::Run(args, out, std::cerr);
  const std::string text = out.str();
  errno = 0;
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (!written) {
    const int error = errno;
    std::cerr << "tessara-cli: cannot write to standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    code = tessara::cli::ExitRefused;
  }
  return code;
}
