#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// File names as the commands treat them. A name is split at the last path separator: a
// slash, a backslash, or the colon of a leading drive letter ("C:").
namespace tessara::files {

// The extension of a name: from the last full stop of its file name on, or empty.
[[nodiscard]] std::string_view ExtensionOf(std::string_view name);

// The name with its extension replaced by `extension`, or with `extension` appended when
// it has none.
[[nodiscard]] std::string ReplaceExtension(std::string_view name, std::string_view extension);

// ReplaceExtension, then `extension` appended once more if the result still has none. A name
// whose extension is `extension` in another letter case is kept as it is.
[[nodiscard]] std::string ForceExtension(std::string_view name, std::string_view extension);

// Whether the name can only mean a folder: its file name is empty (it ends in a separator),
// "." or "..".
[[nodiscard]] bool NamesAFolder(std::string_view name);

// The name without drive and directory.
[[nodiscard]] std::string FileNameOf(std::string_view name);

// A path as Windows-1251 text, for messages and the patch instructions; a character the
// code page cannot hold becomes '?'.
[[nodiscard]] std::string PathText(const std::filesystem::path& path);

}  // namespace tessara::files
