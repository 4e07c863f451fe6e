#pragma once

#include <string>

#include "model/LayoutState.hpp"

// What `show` prints without --json (files::LayoutJson is the --json form): the working bank
// of both tables, the four options and the capacity counters of the working bank.
namespace tessara::cli {

// The layout as a table for reading, texts quoted as in the JSON.
[[nodiscard]] std::string LayoutTable(const LayoutState& state, const CapacityCounters& counters);

}  // namespace tessara::cli
