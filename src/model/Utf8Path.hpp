#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File names and UTF-8 text, alike on every system. On Windows std::filesystem::path takes a
// std::string in the ANSI code page while path::string() gives UTF-8, so a name that goes
// through std::string and back loses every character outside that code page; these two
// functions convert through char8_t and keep every character.
namespace tessara {

// The path whose name is the UTF-8 text `utf8`.
[[nodiscard]] inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The name of `path` as UTF-8 text.
[[nodiscard]] inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace tessara
