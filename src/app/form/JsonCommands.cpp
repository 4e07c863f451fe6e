#include <string>
#include <system_error>

#include "app/form/JsonLayoutFile.hpp"
#include "app/form/MainForm.hpp"
#include "files/AtomicFile.hpp"
#include "files/Extension.hpp"
#include "files/FileStatus.hpp"
#include "image/Capacity.hpp"
#include "model/Utf8Path.hpp"

// The layout as JSON in the window: import and export, with the refusals and the file
// handling of tessara-cli's import and of the window's other write commands.
namespace tessara::form {

namespace {

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The size the question about replacing `file` names: none for a JSON layout, which the
// export replaces by another, else the size of the file that would be lost.
std::optional<std::uintmax_t> SizeToWarnOf(const std::filesystem::path& file) {
  if (ReadJsonLayoutFile(file).layout) {
    return std::nullopt;
  }
  return files::RegularFileSize(file);
}

}  // namespace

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
  for (;;) {
    std::filesystem::path file = Execute(exportJsonDialog);
    if (file.empty()) {
      return;
    }
    file = PathFromUtf8(files::ForceExtension(Utf8FromPath(file), ".json"));
    exportJsonDialog.fileName = file;
    if (Exists(file)) {
      const Answer answer =
          Choose(message::FileExists{file, FileRole::JsonLayout, SizeToWarnOf(file)});
      if (answer == Answer::Cancel) {
        return;
      }
      if (answer == Answer::Yes) {
        continue;  // another name
      }
    }
    if (WriteJsonFile(file)) {
      MarkSaved();  // the JSON file holds it
      Tell(message::JsonLayoutSaved{file});
      return;
    }
  }
}

bool MainForm::WriteJsonFile(const std::filesystem::path& file) {
  const std::string json =
      files::LayoutJson(state_, CountCapacity(state_, Bank::Working, false)) + "\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
  switch (files::WriteFileAtomically(file, {bytes, json.size()})) {
    case files::WriteOutcome::Ok:
      return true;
    case files::WriteOutcome::CannotCreate:
      Tell(message::CannotCreate{file, FileRole::JsonLayout,
                                 files::WhyUnopenable(file.parent_path())});
      return false;
    case files::WriteOutcome::WriteFailed:
      Tell(message::CannotSave{file, FileRole::JsonLayout, {}});
      return false;
  }
  return false;
}

}  // namespace tessara::form
