#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/LayoutFile.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LayoutState.hpp"

// English wording for the command-line tool's messages.
namespace tessara::cli {

// "0x" and the upper-case hexadecimal digits of `value`, at least `width` of them.
[[nodiscard]] std::string Hex(std::uint32_t value, int width = 1);

// A file name in quotes, for messages.
[[nodiscard]] std::string Quoted(const std::filesystem::path& path);

// The build as messages name it: its list entry.
[[nodiscard]] std::string BuildName(int build);

// Where the block of `build` lies in a firmware file: "500 bytes at offset 0x3C64DC".
[[nodiscard]] std::string BlockPlace(int build);

// Why the working bank of `state` does not fit the block: the free bytes and characters
// used, or the string that would overlap a table or run past the block.
[[nodiscard]] std::string DescribeMisfit(const LayoutState& state,
                                         const CapacityCounters& counters);

// What is wrong with a damaged entry of a layout file.
[[nodiscard]] std::string DescribeDamage(const files::EntryDamage& damage);

// Why a file cannot be opened: "no such file", "it is a folder", or empty.
[[nodiscard]] std::string WhyUnopenable(const std::filesystem::path& path);

// `message`, followed by ": " and WhyUnopenable(path) when that says something.
[[nodiscard]] std::string WithWhy(const std::string& message, const std::filesystem::path& path);

}  // namespace tessara::cli
