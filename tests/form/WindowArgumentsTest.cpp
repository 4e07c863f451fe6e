/*
 * Checks how the window's command line is parsed into a window, help, version or error request,
 * with at most one file returned as its index into the argument list.
 */
#include <gtest/gtest.h>

#include "app/form/WindowArguments.hpp"

namespace tessara {
namespace {

using Request = form::WindowArguments::Request;

// One command line with the request, file index and error text the parser must return for it.
struct ArgumentCase {
  std::vector<std::string> arguments;
  Request request;
  std::optional<std::size_t> file;
  const char* error;
};

TEST(WindowArguments, TakeOneFileOrAnswerHelpAndVersion) {
  // "--" ends the options, so the name after it counts as a file even with a leading dash, at
  // index 1; a lone "-" is also a file. A help request wins over a file given before it, and then
  // no file is returned.
  const ArgumentCase cases[] = {
      {{}, Request::Window, std::nullopt, ""},
      {{"/fw/C100.bin"}, Request::Window, 0, ""},
      {{"--", "-odd name.rbn"}, Request::Window, 1, ""},
      {{"-"}, Request::Window, 0, ""},
      {{"keys.rbn", "--help"}, Request::Help, std::nullopt, ""},
      {{"--version"}, Request::Version, std::nullopt, ""},
      {{"--force"}, Request::Error, std::nullopt, "unknown option '--force'"},
      {{"a.bin", "b.rbn"}, Request::Error, std::nullopt, "one FILE at a time: 'a.bin' and 'b.rbn'"},
  };
  for (const ArgumentCase& c : cases) {
    const form::WindowArguments parsed = form::ParseWindowArguments(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.request, c.request) << shown;
    EXPECT_EQ(parsed.file, c.file) << shown;
    EXPECT_EQ(parsed.error, c.error) << shown;
  }
}

}  // namespace
}  // namespace tessara
