// Any bytes as a layout file (.rbn), loaded as "Load Rebind" loads it in both table
// geometries; an accepted file is parsed, counted, saved and loaded again, and built into
// the firmware image of every build.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Properties.hpp"
#include "image/Capacity.hpp"

namespace tessara::fuzz {
namespace {

// The file each input is written to: one name per process, removed when the process ends.
class LayoutFile {
 public:
  LayoutFile()
      : path_(std::filesystem::temp_directory_path() /
              ("tessara-fuzz-layout-" + std::to_string(::getpid()) + ".rbn")) {}
  LayoutFile(const LayoutFile&) = delete;
  LayoutFile& operator=(const LayoutFile&) = delete;
  ~LayoutFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }

  void Write(const std::uint8_t* data, std::size_t size) const {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    const bool written = file != nullptr && std::fwrite(data, 1, size, file) == size;
    if (file == nullptr || std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "cannot write %s\n", path_.c_str());
      std::abort();
    }
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const LayoutFile layoutFile;

// Each text of the working bank is exactly Len bytes; a key whose addresses are equal has
// no Caps-Off text.
void CheckLoadedTexts(const LayoutState& state) {
  for (const KeyTable* table : {&state.englishTable, &state.russianTable}) {
    for (const KeyRecord& key : (*table)[Bank::Working]) {
      Require(key.capsOnText.size() == key.length, "a loaded Caps-On text has Len bytes");
      Require(key.capsOffText.size() == (key.capsOffAddress != key.capsOnAddress ? key.length : 0),
              "a loaded Caps-Off text has Len bytes, none where the addresses are equal");
    }
  }
}

// Saves `state` with BuildLayoutFileImage, which must accept, and loads the file back into a copy.
LayoutState SaveAndLoad(const LayoutState& state) {
  LayoutState saved = state;
  Require(BuildChecked(saved, ImageForm::LayoutFile).Fits(),
          "a layout loaded from a file that MakeTable built is accepted again");
  LayoutState loaded = ReadBackLayoutImage(saved);
  // Loading again finds the options the boxes show, so no handler runs. While the switch is
  // off the Russian table repeats the English one, Caps Lock use included. (The options are
  // the state's own: with the switch off the Russian addresses are not laid out and may
  // still say otherwise.)
  const LayoutOptions got = DeriveOptions(loaded, Bank::Working);
  Require(got.capsLockKeys01 == saved.capsLockKeys01 &&
              got.capsLockEnglish == saved.capsLockEnglish &&
              got.languageSwitchOff == saved.languageSwitchOff &&
              got.capsLockRussian ==
                  (saved.languageSwitchOff ? saved.capsLockEnglish : saved.capsLockRussian),
          "a saved layout loads with the options the window shows");
  LayoutState next = state;
  next.englishTable[Bank::Working] = loaded.englishTable[Bank::Working];
  next.russianTable[Bank::Working] = loaded.russianTable[Bank::Working];
  next.imageBuffer = saved.imageBuffer;
  return next;
}

bool SameWorkingBank(const LayoutState& a, const LayoutState& b) {
  return a.englishTable[Bank::Working] == b.englishTable[Bank::Working] &&
         a.russianTable[Bank::Working] == b.russianTable[Bank::Working];
}

void LoadAndBuild(const std::uint8_t* data, std::size_t size, bool swapped) {
  LayoutState state;
  if (swapped) {
    SwapTables(state);
  }
  const LayoutState before = state;
  const files::LayoutRead read =
      files::ReadLayoutFile(layoutFile.path(), state.englishTableOffset, state.russianTableOffset);
  Require(SameState(state, before), "reading a layout file changes no state");
  if (read.outcome != files::LayoutReadOutcome::Ok) {
    Require(size < BlockSize ? read.outcome == files::LayoutReadOutcome::TooShort
                             : read.outcome == files::LayoutReadOutcome::Damaged,
            "a layout file is refused as too short or as damaged");
    return;
  }
  Require(size >= BlockSize, "a file shorter than the block is refused");
  for (std::size_t i = 0; i < ImageBufferSize; ++i) {
    Require(read.image[i] == (i < BlockSize ? data[i] : 0),
            "the image read is the file's first 500 bytes and zeros");
  }

  state.imageBuffer = read.image;
  MustComplete([&] { files::ParseLayoutImage(state); }, "ParseLayoutImage of an accepted file");
  CheckTextLengths(state, Bank::Working);
  CheckLoadedTexts(state);
  ApplyStats(state, DeriveOptions(state, Bank::Working));
  CapacityCounters counters;
  MustComplete([&] { counters = CountCapacity(state, Bank::Working, false); },
               "CheckUsedSym of an accepted file");

  LayOutForWriting(state);  // as the write commands do
  const PlacementVerdict verdict = BuildChecked(state, ImageForm::LayoutFile);
  Require(counters.placementFits == verdict.Fits(),
          "the write commands are enabled exactly when the builders accept");
  if (verdict.Fits()) {
    const LayoutState first = SaveAndLoad(state);
    const LayoutState second = SaveAndLoad(first);
    if (WrittenTextsHaveLen(state)) {
      Require(SameWorkingBank(second, first), "a second save and load changes nothing");
    }
    const LayoutState third = SaveAndLoad(second);
    Require(SameWorkingBank(third, second), "a saved and loaded layout saves and loads as it is");
  }

  for (int profile = 0; profile < ProfileCount; ++profile) {
    ChooseBuild(state, profile);
    const PlacementVerdict firmware = BuildChecked(state, ImageForm::Firmware);
    Require(firmware.Fits() == verdict.Fits(), "both builders give the same verdict");
    if (firmware.Fits()) {
      ReadBackFirmwareImage(state);
    }
  }
}

}  // namespace
}  // namespace tessara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tessara::fuzz::layoutFile.Write(data, size);
  for (const bool swapped : {false, true}) {
    tessara::fuzz::LoadAndBuild(data, size, swapped);
  }
  return 0;
}
