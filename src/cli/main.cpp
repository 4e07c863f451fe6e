#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = tessara::cli::Run(args, std::cout, std::cerr);
  std::cout.flush();
  return code;
}
