// The input's first 500 bytes (zeros after a shorter input) as the key table block of a
// firmware file, read as "Считать из BIN'a" reads it for each of the seven builds in both
// table geometries, then counted and built into both images.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "Properties.hpp"
#include "image/BlockCheck.hpp"
#include "image/Capacity.hpp"

namespace tessara::fuzz {
namespace {

// After ConvertFirmwareBank the working bank holds the firmware bank's addresses less blockAddress
// and its lengths.
void CheckWorkingBank(const LayoutState& state) {
  for (const KeyTable* table : {&state.englishTable, &state.russianTable}) {
    for (std::size_t k = 0; k < KeyCount; ++k) {
      const KeyRecord& bin = (*table)[Bank::Firmware][k];
      const KeyRecord& ram = (*table)[Bank::Working][k];
      Require(bin.capsOnAddress >= state.blockAddress && bin.capsOffAddress >= state.blockAddress,
              "a converted address is not below BaseAddr");
      Require(ram.capsOnAddress == bin.capsOnAddress - state.blockAddress &&
                  ram.capsOffAddress == bin.capsOffAddress - state.blockAddress &&
                  ram.length == bin.length,
              "the working bank holds the firmware bank's addresses less BaseAddr");
    }
  }
}

void ReadAndBuild(const std::array<std::uint8_t, BlockSize>& block, int profile, bool swapped) {
  LayoutState state;
  ChooseBuild(state, profile);
  if (swapped) {
    SwapTables(state);
  }
  for (std::size_t i = 0; i < BlockSize; ++i) {
    state.imageBuffer[i] = block[i];
  }

  // A block that passes the key table check is read without a refusal.
  const bool plausible = CheckBlock(state.imageBuffer, state.blockAddress).Passes();
  if (!Refusable([&] { ParseFirmwareTables(state); })) {
    Require(!plausible, "a block that passes the check parses");
    return;
  }
  CheckTextLengths(state, Bank::Firmware);
  if (!Refusable([&] { ConvertFirmwareBank(state); })) {
    Require(!plausible, "a block that passes the check converts");
    return;
  }
  CheckTextLengths(state, Bank::Working);
  CheckWorkingBank(state);
  ApplyStats(state, DeriveOptions(state, Bank::Working));

  CapacityCounters counters;
  const bool counted = Refusable([&] { counters = CountCapacity(state, Bank::Working, false); });

  LayOutForWriting(state);  // as the write commands do
  const PlacementVerdict layout = BuildChecked(state, ImageForm::LayoutFile);
  Require(!counted || counters.placementFits == layout.Fits(),
          "the write commands are enabled exactly when the builders accept");
  if (layout.Fits()) {
    (void)ReadBackLayoutImage(state);
  }
  const PlacementVerdict firmware = BuildChecked(state, ImageForm::Firmware);
  Require(firmware.Fits() == layout.Fits(), "both builders give the same verdict");
  if (firmware.Fits()) {
    ReadBackFirmwareImage(state);
  }
}

}  // namespace
}  // namespace tessara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, tessara::BlockSize> block{};
  std::copy_n(data, std::min(size, block.size()), block.begin());
  for (int profile = 0; profile < tessara::ProfileCount; ++profile) {
    for (const bool swapped : {false, true}) {
      tessara::fuzz::ReadAndBuild(block, profile, swapped);
    }
  }
  return 0;
}
