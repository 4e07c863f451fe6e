#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

// What a file's status tells without opening it.
namespace tessara::files {

// Why a file cannot be opened, as far as its status tells: no such file, a folder, or the
// error that asking for the status gave; empty when the status finds nothing wrong.
[[nodiscard]] std::error_code WhyUnopenable(const std::filesystem::path& path);

// The size of a regular file; nothing for anything else or a file that is not there.
[[nodiscard]] std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace tessara::files
