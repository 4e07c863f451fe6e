#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "image/ImageBuilders.hpp"
#include "model/FirmwareProfile.hpp"
#include "support/Layouts.hpp"
#include "support/TempDir.hpp"

namespace tessara::test {

// The size of a synthetic firmware file: a few MiB, past the block of every build.
inline constexpr std::size_t FirmwareSize = 5 * 1024 * 1024;

using FirmwareBlockBytes = std::array<std::uint8_t, BlockSize>;

// The firmware form of `layout`'s working bank for the block at phone address `blockAddress`,
// as "Patch BIN" writes it.
inline FirmwareBlockBytes BuildFirmwareBlock(std::uint32_t blockAddress,
                                             LayoutState layout = FullLayout()) {
  layout.blockAddress = blockAddress;
  if (!BuildFirmwareImage(layout).Fits()) {
    throw std::logic_error("the layout does not fit the block");
  }
  FirmwareBlockBytes block{};
  std::copy_n(layout.imageBuffer.data(), BlockSize, block.begin());
  return block;
}

// The same for build `profile`, as 500 bytes of a string.
inline std::string FirmwareBlock(const LayoutState& layout, int profile) {
  const FirmwareBlockBytes block = BuildFirmwareBlock(ProfileAt(profile).blockAddress, layout);
  return {reinterpret_cast<const char*>(block.data()), BlockSize};
}

// `firmware` with `block` at the block offset of build `profile`.
inline std::string PlaceBlock(std::string firmware, const std::string& block, int profile) {
  firmware.replace(FileOffsetOf(ProfileAt(profile).blockAddress), block.size(), block);
  return firmware;
}

// A firmware file of noise with `block` at the block offset of build `profile`.
inline std::string FirmwareWith(const std::string& block, int profile, std::uint32_t seed = 7) {
  return PlaceBlock(Noise(FirmwareSize, seed), block, profile);
}

}  // namespace tessara::test
