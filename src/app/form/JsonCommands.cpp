#include <string>
#include <system_error>

#include "app/form/JsonLayoutFile.hpp"
#include "app/form/MainForm.hpp"
#include "files/AtomicFile.hpp"
#include "image/Capacity.hpp"

// The layout as JSON in the window: import and export, with the refusals and the file
// handling of tessara-cli's import and of the window's other write commands.
namespace tessara::form {

void MainForm::UserImportJson() {
  Enter([this] { ImportJsonClicked(); });
}

void MainForm::UserExportJson() {
  Enter([this] { ExportJsonClicked(); });
}

void MainForm::ImportJsonClicked() {
  for (;;) {
    const std::filesystem::path file = Execute(importJsonDialog);
    if (file.empty() || ImportJsonFile(file)) {
      return;
    }
  }
}

bool MainForm::ImportJsonFile(const std::filesystem::path& file) {
  const JsonLayoutFileRead read = ReadJsonLayoutFile(file);
  if (!read.layout) {
    Tell(read.refusal);
    return false;
  }
  ImportLayout(*read.layout, file);
  ShowTakenLayout();
  Opened(file);
  return true;
}

void MainForm::ExportJsonClicked() {
  const std::string json =
      files::LayoutJson(state_, CountCapacity(state_, Bank::Working, false)) + "\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
  const std::filesystem::path saved =
      SaveFileAs(exportJsonDialog, exportJsonDialog.fileName, ".json", FileRole::JsonLayout,
                 [&](const std::filesystem::path& file) {
                   return files::WriteFileAtomically(file, {bytes, json.size()});
                 });
  if (!saved.empty()) {
    MarkSaved();  // the JSON file holds it
    Tell(message::JsonLayoutSaved{saved});
  }
}

}  // namespace tessara::form
