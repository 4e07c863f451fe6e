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

// After BIN2Ram the working bank holds the firmware bank's addresses less BaseAddr and its
// lengths.
void CheckWorkingBank(const LayoutState& state) {
  for (const KeyTable* table : {&state.TableEn, &state.TableRu}) {
    for (std::size_t k = 0; k < KeyCount; ++k) {
      const KeyRecord& bin = (*table)[BankBin][k];
      const KeyRecord& ram = (*table)[BankRam][k];
      Require(bin.CapsOnAddr >= state.BaseAddr && bin.CapsOffAddr >= state.BaseAddr,
              "a converted address is not below BaseAddr");
      Require(ram.CapsOnAddr == bin.CapsOnAddr - state.BaseAddr &&
                  ram.CapsOffAddr == bin.CapsOffAddr - state.BaseAddr && ram.Len == bin.Len,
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
    state.ImageBuffer[i] = block[i];
  }

  // A block that passes the key table check is read without a refusal.
  const bool plausible = CheckBlock(state.ImageBuffer, state.BaseAddr).Passes();
  if (!Refusable([&] { ParseFirmwareTables(state); })) {
    Require(!plausible, "a block that passes the check parses");
    return;
  }
  CheckTextLengths(state, BankBin);
  if (!Refusable([&] { BIN2Ram(state); })) {
    Require(!plausible, "a block that passes the check converts");
    return;
  }
  CheckTextLengths(state, BankRam);
  CheckWorkingBank(state);
  ApplyStats(state, DeriveOptions(state, BankRam));

  CapacityCounters counters;
  const bool counted = Refusable([&] { counters = CheckUsedSym(state, BankRam, false); });

  const PlacementVerdict layout = BuildChecked(state, ImageForm::LayoutFile);
  Require(!counted || counters.PlacementFits == layout.Fits(),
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
