/*
 * Turns the program's arguments into one request. The first --help or --version returns at once,
 * and an unknown option or a second FILE ends in an error. Otherwise the index of the only FILE is
 * kept.
 */
#include "app/form/WindowArguments.hpp"

#include <utility>

namespace tessara::form {

WindowArguments ParseWindowArguments(const std::vector<std::string>& arguments) {
  WindowArguments parsed;
  // Gives back a copy of the result with the error set and the file index cleared, so no FILE is
  // reported with an error.
  const auto error = [&parsed](std::string what) {
    parsed.request = WindowArguments::Request::Error;
    parsed.file.reset();
    parsed.error = std::move(what);
    return parsed;
  };
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "--version")) {
      return {
          argument == "--help" ? WindowArguments::Request::Help : WindowArguments::Request::Version,
          std::nullopt,
          {}};
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // A lone "-" has size 1, so it is taken as a FILE rather than an option.
      return error("unknown option '" + argument + "'");
    } else if (parsed.file) {
      return error("one FILE at a time: '" + arguments[*parsed.file] + "' and '" + argument + "'");
    } else {
      parsed.file = i;
    }
  }
  return parsed;
}

}  // namespace tessara::form
