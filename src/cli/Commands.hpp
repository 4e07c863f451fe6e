#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessara::cli {

// Runs tessara-cli with the arguments after the program name: results go to `out`, an
// error as one line to `err`. Returns the exit code.
[[nodiscard]] int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessara::cli
