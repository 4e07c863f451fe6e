/*
 * Looks firmware profiles up by list index or by block address, and turns phone addresses into
 * firmware file offsets.
 */
#include "model/FirmwareProfile.hpp"

#include "model/Checked.hpp"
#include "model/Errors.hpp"
#include "model/LayoutState.hpp"

namespace tessara {

const FirmwareProfile& ProfileAt(int index) {
  if (index < 0 || index >= ProfileCount) {
    throw RangeError();
  }
  return FirmwareProfiles[static_cast<std::size_t>(index)];
}

std::optional<int> ProfileIndexOfBlock(std::uint32_t blockAddress) {
  // The first profile whose address matches wins. An unlisted address gives no index.
  for (int i = 0; i < ProfileCount; ++i) {
    if (FirmwareProfiles[static_cast<std::size_t>(i)].blockAddress == blockAddress) {
      return i;
    }
  }
  return std::nullopt;
}

std::uint32_t FileOffsetOf(std::uint32_t address) {
  return checked::Sub(address, FlashBase);
}

}  // namespace tessara
