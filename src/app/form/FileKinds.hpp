#pragma once

#include <filesystem>

// The kinds of file the window opens, told by the name's extension in any letter case.
namespace tessara::form {

enum class FileKind {
  Firmware,    // .bin: a raw flash image, read with the chosen build
  Layout,      // .rbn: a layout file
  JsonLayout,  // .json: a layout as JSON
  Other,
};

[[nodiscard]] FileKind KindOfFile(const std::filesystem::path& file);

}  // namespace tessara::form
