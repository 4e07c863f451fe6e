#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/form/Messages.hpp"

// The questions the window asks the user: file names and message boxes. The toolkit shows
// real dialogs; tests script the answers. Dialog texts are Windows-1251; messages are values
// that MessageCatalogue words.
namespace tessara::form {

// One of the window's file dialogs. It lives as long as the window and starts from the name
// chosen in it last.
struct FileDialog {
  std::string name;
  bool save = false;  // a save dialog, else an open dialog
  std::string title;  // empty for the toolkit's own title
  // Pairs of description and mask, each joined and separated by '|':
  // "Файл прошивки (*.bin)|*.bin".
  std::string filter;
  int filterIndex = 1;  // the selected pair, from 1
  std::filesystem::path fileName;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The full path the user chose, or nothing when the dialog was cancelled.
  [[nodiscard]] virtual std::optional<std::filesystem::path> ChooseFile(
      const FileDialog& dialog) = 0;
  // Shows `message` in the box BoxOf gives it and waits for the answer: one of the box's
  // buttons; closing a box that has Cancel answers Cancel.
  [[nodiscard]] virtual Answer Show(const Message& message) = 0;
};

}  // namespace tessara::form
