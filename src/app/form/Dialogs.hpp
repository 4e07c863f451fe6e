#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The questions the window asks the user: file names and message boxes. The toolkit shows
// real dialogs; tests script the answers. Texts are Windows-1251.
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
  // A warning with an OK button.
  virtual void Warning(const std::string& text) = 0;
  // A confirmation with Yes and No buttons; true for Yes.
  [[nodiscard]] virtual bool Confirm(const std::string& text) = 0;
  // An information box with an OK button.
  virtual void Information(const std::string& text) = 0;
  // The report of a command that stopped with an error ("Range check error").
  virtual void ErrorReport(const std::string& text) = 0;
};

}  // namespace tessara::form
