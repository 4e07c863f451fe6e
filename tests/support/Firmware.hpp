#pragma once

#include <cstdint>
#include <string>

#include "image/ImageBuilders.hpp"
#include "model/FirmwareProfile.hpp"
#include "support/TempDir.hpp"

namespace tessara::test {

// The size of a synthetic firmware file: a few MiB, past the block of every build.
inline constexpr std::size_t FirmwareSize = 5 * 1024 * 1024;

// The firmware image of `layout` for build `profile`, as 500 bytes.
inline std::string FirmwareBlock(LayoutState layout, int profile) {
  layout.BaseAddr = ProfileAt(profile).BlockAddr;
  if (!MakePatchTable(layout).Fits()) {
    throw std::logic_error("test layout does not fit");
  }
  return {reinterpret_cast<const char*>(layout.ImageBuffer.data()), BlockSize};
}

// A firmware file of noise with `block` at the block offset of build `profile`.
inline std::string FirmwareWith(const std::string& block, int profile, std::uint32_t seed = 7) {
  std::string firmware = Noise(FirmwareSize, seed);
  firmware.replace(FileOffsetOf(ProfileAt(profile).BlockAddr), block.size(), block);
  return firmware;
}

}  // namespace tessara::test
