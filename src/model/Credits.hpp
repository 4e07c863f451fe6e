#pragma once

#include <string_view>

namespace tessara {

// Who made the program, for the window caption tail, the credit lines and the patch
// instructions.
inline constexpr std::string_view CreditText = "Tessara contributors, 2026";

}  // namespace tessara
