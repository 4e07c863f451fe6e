#pragma once

#include <filesystem>
#include <optional>

#include "app/form/Messages.hpp"
#include "files/LayoutJson.hpp"

// Reading a JSON layout file with the refusals of `tessara-cli import`.
namespace tessara::form {

struct JsonLayoutFileRead {
  std::optional<files::ImportedLayout> layout;  // set when the file holds a layout
  message::JsonLayoutRefused refusal;           // why it does not, otherwise
};

// The layout in `file`: a regular file (anything else is refused without opening it) of at
// most files::MaxJsonLayoutSize bytes whose text files::ParseLayoutJson takes.
[[nodiscard]] JsonLayoutFileRead ReadJsonLayoutFile(const std::filesystem::path& file);

}  // namespace tessara::form
