#pragma once

#include <string_view>

namespace tessara::cli {

// The text of --help.
extern const std::string_view HelpText;

}  // namespace tessara::cli
