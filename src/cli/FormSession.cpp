#include "cli/FormSession.hpp"

#include <stdexcept>

#include "app/form/Texts.hpp"
#include "cli/CliError.hpp"
#include "cli/Describe.hpp"
#include "files/BuildDetection.hpp"
#include "files/Extension.hpp"
#include "files/FirmwareFile.hpp"
#include "image/Allocation.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"
#include "model/Win1251.hpp"

namespace tessara::cli {

using form::text::W;

namespace {

constexpr int FilesPage = 2;

bool Is(const Stop& stop, std::string_view message) {
  return stop.what == Stop::Kind::Warning && stop.text == W(message);
}

bool StartsWith(const Stop& stop, std::string_view message) {
  return stop.text.rfind(W(message), 0) == 0;
}

// Sets a box as the user does, with a click when it differs.
void SetBox(form::CheckBox& box, bool checked) {
  if (box.Checked() != checked) {
    box.UserClick();
  }
}

}  // namespace

FormSession::FormSession() : form_(dialogs_) {
  form_.Activate();
}

int FormSession::Build() const {
  if (!build_) {
    throw std::logic_error("no build chosen");
  }
  return *build_;
}

CapacityCounters FormSession::WorkingCounters() const {
  return CountCapacity(form_.State(), Bank::Working, false);
}

void FormSession::ChooseBuild(int build) {
  dialogs_.Reset();
  form_.buildList.UserPick(build);
  build_ = build;
}

void FormSession::ShowFilesPage() {
  form_.pages.UserSelectTab(FilesPage);
}

void FormSession::RefuseMisfit() const {
  Refuse("the layout from " + Quoted(source_) +
         " does not fit the key table block: " + DescribeMisfit(form_.State(), WorkingCounters()));
}

void FormSession::RefuseOther(const std::string& what, const Stop& stop) const {
  if (Is(stop, form::text::LayoutDoesNotFit)) {
    RefuseMisfit();
  }
  Refuse(what + ": " + win1251::ToUtf8(stop.text));
}

void FormSession::Click(form::Button& button, const std::filesystem::path& file) {
  if (!button.Reachable()) {
    if (!WorkingCounters().LayoutFits()) {
      RefuseMisfit();
    }
    throw std::logic_error("the window keeps " + button.Name() + " disabled");
  }
  dialogs_.Reset();
  dialogs_.AnswerNextFile(file);
  button.UserClick();
}

void FormSession::ReadFirmware(const std::filesystem::path& firmware) {
  const int build = Build();
  dialogs_.Reset();
  dialogs_.AnswerNextFile(firmware);
  form_.readFirmwareButton.UserClick();
  source_ = firmware;
  const std::string file = "firmware file " + Quoted(firmware);
  // The window reads on after warning of a block unlike the chosen build's; so does this.
  const auto unlike = [&] {
    const BlockVerdict verdict =
        CheckBlock(form_.State().imageBuffer, ProfileAt(build).blockAddress);
    std::string matches;
    for (const int index : files::DetectBuilds(firmware).matches) {
      matches += (matches.empty() ? "" : ", ") + BuildName(index);
    }
    return file + " holds no key table block of " + BuildName(build) + " (" + BlockPlace(build) +
           "): " + DescribeBlockCheck(verdict) + "; " +
           (matches.empty() ? "no known build's block passes the check"
                            : "the block of " + matches + " passes the check");
  };
  const auto& stop = dialogs_.Stopped();
  if (!stop) {
    if (!form_.State().firmwareRead) {
      Refuse(WithWhy("cannot read firmware file " + Quoted(firmware), firmware));
    }
    if (dialogs_.Note()) {
      Warn(unlike());
    }
    return;
  }
  if (Is(*stop, form::text::FirmwareTooShortToRead)) {
    Refuse(file + " ends before the key table block of " + BuildName(build) + " (" +
           BlockPlace(build) + ")");
  }
  if (dialogs_.Note()) {
    Refuse(unlike());
  }
  if (stop->what == Stop::Kind::ErrorReport) {
    Refuse("cannot parse the key table block of " + BuildName(build) + " in " + file + ": " +
           stop->text);
  }
  RefuseOther("reading " + file + " stopped", *stop);
}

void FormSession::LoadLayout(const std::filesystem::path& layout) {
  ShowFilesPage();
  dialogs_.Reset();
  dialogs_.AnswerNextFile(layout);
  form_.loadLayoutButton.UserClick();
  source_ = layout;
  const auto& stop = dialogs_.Stopped();
  if (!stop) {
    return;
  }
  const std::string file = "layout file " + Quoted(layout);
  if (Is(*stop, form::text::CannotOpenLayout)) {
    Refuse(WithWhy("cannot open " + file, layout));
  }
  if (Is(*stop, form::text::LayoutTooShort)) {
    Refuse(file + " is shorter than 500 bytes");
  }
  if (StartsWith(*stop, form::text::LayoutDamaged)) {
    const LayoutState& state = form_.State();
    Refuse(file + " is damaged: " +
           DescribeDamage(
               files::ReadLayoutFile(layout, state.englishTableOffset, state.russianTableOffset)
                   .damage));
  }
  if (stop->what == Stop::Kind::ErrorReport) {
    Refuse("cannot load " + file + ": " + stop->text);
  }
  RefuseOther("loading " + file + " stopped", *stop);
}

void FormSession::ApplyLayout(const ImportedLayout& layout, const std::filesystem::path& source) {
  dialogs_.Reset();
  source_ = source;
  const LayoutOptions& o = layout.options;
  SetBox(form_.capsLockKeys01Box, o.capsLockKeys01);
  SetBox(form_.capsLockEnglishBox, o.capsLockEnglish);
  SetBox(form_.capsLockRussianBox, o.capsLockRussian);
  SetBox(form_.languageSwitchOffBox, o.languageSwitchOff);

  LayoutState& state = form_.State();
  for (std::size_t k = 0; k < KeyCount; ++k) {
    for (auto [table, keys] :
         {std::pair{&state.englishTable, &layout.en}, std::pair{&state.russianTable, &layout.ru}}) {
      KeyRecord& key = (*table)[Bank::Working][k];
      key.capsOnText = (*keys)[k].capsOn;
      key.capsOffText = (*keys)[k].capsOff;
    }
  }
  LayOutStrings(state, Bank::Working);
  if (state.languageSwitchOff) {
    // The block then holds the English entries in both tables, and loading it gives the
    // Russian working bank the English keys.
    state.russianTable[Bank::Working] = state.englishTable[Bank::Working];
  }
  ShowFilesPage();
  if (const auto& stop = dialogs_.Stopped()) {
    RefuseOther("taking the layout of " + Quoted(source) + " stopped", *stop);
  }
}

std::filesystem::path FormSession::SaveLayout(const std::filesystem::path& out) {
  return WriteFile(form_.saveLayoutButton, out, ".rbn", "layout file",
                   form_.State().layoutFileName);
}

std::filesystem::path FormSession::WriteFile(form::Button& button, const std::filesystem::path& out,
                                             std::string_view extension, const std::string& kind,
                                             const std::filesystem::path& written) {
  ShowFilesPage();
  Click(button, out);
  const auto& stop = dialogs_.Stopped();
  if (!stop && dialogs_.Informed()) {
    return written;
  }
  // The name the window tried: a dialog cancelled after a refusal leaves none in the state.
  const std::string file = kind + " " + Quoted(files::ForceExtension(out.string(), extension));
  if (!stop) {
    Refuse("nothing was written to " + Quoted(out));
  }
  if (Is(*stop, form::text::CannotCreate)) {
    Refuse("cannot create " + file);
  }
  if (Is(*stop, form::text::CannotSave)) {
    Refuse("cannot write " + file + "; it was left as it was");
  }
  if (stop->what == Stop::Kind::ErrorReport) {
    Refuse("cannot write the instructions beside " + file + ": " + stop->text);
  }
  RefuseOther("writing " + file + " stopped", *stop);
}

void FormSession::PatchFirmware(const std::filesystem::path& firmware, bool force) {
  const int build = Build();
  ShowFilesPage();
  dialogs_.SetPatchUnlikeBlock(force);
  Click(form_.patchFirmwareButton, firmware);
  const auto& stop = dialogs_.Stopped();
  if (!stop && dialogs_.Informed()) {
    return;
  }
  const std::string file = "firmware file " + Quoted(firmware);
  const std::string block =
      "the key table block of " + BuildName(build) + " (" + BlockPlace(build) + ")";
  if (!stop) {
    Refuse(file + " was not patched");
  }
  if (stop->what == Stop::Kind::AskedAgain) {
    Refuse(WithWhy("cannot patch " + file, firmware));
  }
  if (stop->what == Stop::Kind::TargetRefused) {
    ImageBytes target;
    const auto read =
        files::ReadFirmwareBlock(firmware, FileOffsetOf(ProfileAt(build).blockAddress), target);
    const std::string reason =
        read.Ok() ? DescribeBlockCheck(CheckBlock(target, ProfileAt(build).blockAddress))
                  : "its block cannot be read";
    Refuse(file + " holds no key table block of " + BuildName(build) + " (" + BlockPlace(build) +
           "): " + reason + "; nothing was written (--force patches it all the same)");
  }
  if (Is(*stop, form::text::FirmwareMissing)) {
    Refuse(WithWhy("cannot open " + file + " for writing", firmware));
  }
  if (Is(*stop, form::text::CannotOpenForWriting)) {
    Refuse("cannot reach " + block + " in " + file + "; nothing was written");
  }
  if (Is(*stop, form::text::FirmwareTooShortToPatch)) {
    Refuse(file + " ends before " + block + "; nothing was written");
  }
  if (Is(*stop, form::text::FirmwareWriteFailed)) {
    Refuse("writing " + file + " failed; the old block was put back");
  }
  RefuseOther("patching " + file + " stopped", *stop);
}

std::filesystem::path FormSession::MakePatchFile(const std::filesystem::path& out) {
  return WriteFile(form_.makePatchButton, out, ".bin", "patch file", form_.State().patchFileName);
}

}  // namespace tessara::cli
