/*
 * Sorts a path into a file kind by its extension, compared without regard to case: .bin, .rbn,
 * .json, or else Other.
 */
#include "app/form/FileKinds.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace tessara::form {

FileKind KindOfFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The characters are passed to tolower as unsigned char, so bytes above 127 never reach it as
  // negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".bin") {
    return FileKind::Firmware;
  }
  if (extension == ".rbn") {
    return FileKind::Layout;
  }
  if (extension == ".json") {
    return FileKind::JsonLayout;
  }
  return FileKind::Other;
}

}  // namespace tessara::form
