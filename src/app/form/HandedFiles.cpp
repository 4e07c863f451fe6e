#include "app/form/FileKinds.hpp"
#include "app/form/MainForm.hpp"

// Files handed over to the window rather than chosen in its dialogs: dropped on it, named on
// the command line, picked from the recent files.
namespace tessara::form {

void MainForm::UserOpenFile(const std::filesystem::path& file) {
  Enter([this, &file] {
    switch (KindOfFile(file)) {
      case FileKind::Firmware:
        // The read needs a build exactly as the read button does.
        if (!state_.buildChosen) {
          Tell(message::NoBuildToRead{file});
          return;
        }
        openFirmwareDialog.fileName = file;
        ReadFirmwareFile(file);
        return;
      case FileKind::Layout:
        openLayoutDialog.fileName = file;
        (void)LoadLayoutFile(file);
        return;
      case FileKind::JsonLayout:
        importJsonDialog.fileName = file;
        (void)ImportJsonFile(file);
        return;
      case FileKind::Other:
        Tell(message::UnknownFileKind{file});
        return;
    }
  });
}

void MainForm::ShowTakenLayout() {
  if (pages.TabIndex() == ConstructorPage) {
    ShowPage(EditorPage);
    PageChanged();
  }
}

void MainForm::Opened(const std::filesystem::path& file) {
  if (onFileOpened) {
    onFileOpened(file);
  }
}

}  // namespace tessara::form
