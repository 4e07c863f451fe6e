#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/form/MainForm.hpp"
#include "cli/BatchDialogs.hpp"
#include "files/LayoutJson.hpp"
#include "model/LayoutState.hpp"

namespace tessara::cli {

// The window without a display, worked as a user would: each step clicks the controls the
// window offers for it, and everything the window then does (the option cascade, the checks,
// the refusals, the writing) is the window's own. A step the window refuses ends with
// CliError (exit code 1) and the English line of the message that stopped it.
class FormSession {
 public:
  // `force` replaces an existing file that is not a layout or patch file, and patches a block
  // that is unlike a key table.
  explicit FormSession(bool force = false);

  // Picks `build` in the firmware list.
  void ChooseBuild(int build);
  // The window's read button on `firmware`; needs a build.
  void ReadFirmware(const std::filesystem::path& firmware);
  // "Load Rebind" on the layout file `layout`.
  void LoadLayout(const std::filesystem::path& layout);
  // The window takes a JSON layout, then opens the Files page.
  void ImportLayout(const files::ImportedLayout& layout, const std::filesystem::path& source);
  // "Save Rebind" to `out` (its extension becomes .rbn); the message that reports it.
  [[nodiscard]] form::message::LayoutSaved SaveLayout(const std::filesystem::path& out);
  // "Patch BIN" into `firmware`.
  [[nodiscard]] form::message::FirmwarePatched PatchFirmware(const std::filesystem::path& firmware);
  // "Make Patch" to `out` (its extension becomes .bin).
  [[nodiscard]] form::message::PatchSaved MakePatchFile(const std::filesystem::path& out);

  [[nodiscard]] const LayoutState& State() const { return form_.State(); }
  // The capacity counters of the working bank.
  [[nodiscard]] CapacityCounters WorkingCounters() const;

 private:
  void ShowFilesPage();
  // Clicks `button` with the file dialog answering `file`; refuses with the layout's misfit
  // when the window keeps the button disabled.
  void Click(form::Button& button, const std::filesystem::path& file);
  // Ends a step: refuses with the message that stopped it; a note is printed as a warning.
  void Finish();
  // The information message that closed a write command, or a refusal naming `file`.
  template <typename Done>
  [[nodiscard]] Done Written(const std::filesystem::path& file);

  BatchDialogs dialogs_;
  form::MainForm form_;
  std::optional<int> build_;
};

}  // namespace tessara::cli
