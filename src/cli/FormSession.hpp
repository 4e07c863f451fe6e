#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/form/MainForm.hpp"
#include "cli/BatchDialogs.hpp"
#include "cli/LayoutImport.hpp"
#include "model/LayoutState.hpp"

namespace tessara::cli {

// The window without a display, worked as a user would: each step clicks the controls the
// window offers for it, and everything the window then does (the option cascade, the checks,
// the refusals, the writing) is the window's own. A step the window refuses ends with
// CliError (exit code 1) and one English line naming the file.
class FormSession {
 public:
  FormSession();

  // Picks `build` in the firmware list.
  void ChooseBuild(int build);
  // "Считать из BIN'a" on `firmware`; needs a build.
  void ReadFirmware(const std::filesystem::path& firmware);
  // "Load Rebind" on the layout file `layout`.
  void LoadLayout(const std::filesystem::path& layout);
  // Sets the options with their boxes and applies every key's texts, as the editor does,
  // then opens the Files page. `source` names the layout in messages.
  void ApplyLayout(const ImportedLayout& layout, const std::filesystem::path& source);
  // "Save Rebind" to `out` (its extension becomes .rbn); returns the file written.
  [[nodiscard]] std::filesystem::path SaveLayout(const std::filesystem::path& out);
  // "Patch BIN" into `firmware`; `force` answers Yes to patching a block that is unlike a
  // key table.
  void PatchFirmware(const std::filesystem::path& firmware, bool force);
  // "Make Patch" to `out` (its extension becomes .bin); returns the patch file written.
  [[nodiscard]] std::filesystem::path MakePatchFile(const std::filesystem::path& out);

  [[nodiscard]] const LayoutState& State() const { return form_.State(); }
  // The capacity counters of the working bank.
  [[nodiscard]] CapacityCounters WorkingCounters() const;

 private:
  void ShowFilesPage();
  // Clicks `button` with the file dialog answering `file`; refuses with the layout's misfit
  // when the window keeps the button disabled.
  void Click(form::Button& button, const std::filesystem::path& file);
  // Clicks a write command's `button` with the save dialog answering `out`; returns
  // `written`, the window's name slot of that command, or refuses naming the `kind` of file.
  [[nodiscard]] std::filesystem::path WriteFile(form::Button& button,
                                                const std::filesystem::path& out,
                                                std::string_view extension, const std::string& kind,
                                                const std::filesystem::path& written);
  [[noreturn]] void RefuseMisfit() const;
  // The English line for a stop that no step foresees.
  [[noreturn]] void RefuseOther(const std::string& what, const Stop& stop) const;
  [[nodiscard]] int Build() const;

  BatchDialogs dialogs_;
  form::MainForm form_;
  std::optional<int> build_;
  std::filesystem::path source_;  // where the layout came from
};

}  // namespace tessara::cli
