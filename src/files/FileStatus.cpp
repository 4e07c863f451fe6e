/*
 * Asks the file system about a path without opening it, and turns its status into a reason or a
 * regular file's size.
 */
#include "files/FileStatus.hpp"

namespace tessara::files {

std::error_code WhyUnopenable(const std::filesystem::path& path) {
  std::error_code error;
  // Not found and folder become fixed errors; any other status passes on whatever error the look
  // gave.
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (status.type() == std::filesystem::file_type::directory) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  return error;
}

std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? std::nullopt : std::optional<std::uintmax_t>(size);
}

}  // namespace tessara::files
