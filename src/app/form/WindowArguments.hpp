#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The command line of the window program: tessara [--help | --version | FILE].
namespace tessara::form {

struct WindowArguments {
  enum class Request { Window, Help, Version, Error };
  Request request = Request::Window;
  // For Window: the index of FILE among the arguments, when one is given.
  std::optional<std::size_t> file;
  // For Error: what is wrong, in English.
  std::string error;
};

// The request of `arguments` (without the program's name). "--" ends the options, so that
// a FILE may begin with "-"; at most one FILE is taken.
[[nodiscard]] WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments);

}  // namespace tessara::form
