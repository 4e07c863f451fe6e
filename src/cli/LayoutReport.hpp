#pragma once

#include <string>

#include "model/LayoutState.hpp"

// What `show` prints: the working bank of both tables, the four options and the capacity
// counters of the working bank.
namespace tessara::cli {

// One line of JSON, keys in this order:
// {"options":{"caps01","capsEn","capsRu","noLangSwitch"},
//  "tables":{"en":[10 keys],"ru":[10 keys]}, each key
//  {"key","capsOnAddr","capsOffAddr","len","capsOn","capsOff"},
//  "counters":{"usedChars01","usedCharsEn","usedCharsRu","usedCharsAll","freeBytesEn",
//  "freeBytesRu","freeBytesAll"},"fits"}
[[nodiscard]] std::string LayoutJson(const LayoutState& state, const CapacityCounters& counters);

// The same as a table for reading, texts quoted as in the JSON.
[[nodiscard]] std::string LayoutTable(const LayoutState& state, const CapacityCounters& counters);

}  // namespace tessara::cli
