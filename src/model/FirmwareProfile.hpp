#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessara {

// A supported firmware build: the entry of the firmware list, the name and offset text
// that the patch instructions carry (letter case exactly as stored), and the phone address
// of its 500-byte key table block.
struct FirmwareProfile {
  std::string_view listEntry;
  std::string_view name;
  std::string_view offsetText;
  std::uint32_t blockAddress;
};

inline constexpr int ProfileCount = 7;

// Indexed by the position of the entry in the firmware list.
inline constexpr std::array<FirmwareProfile, ProfileCount> FirmwareProfiles = {{
    {"C100XEWG1", "C100XEWG1", "13C64DC", 0x013C64DC},
    {"C100XEDA2", "C100XEDA2", "13EDC6C", 0x013EDC6C},
    {"C100XEDB2", "C100XEDB2", "13EFB90", 0x013EFB90},
    {"C100XEDD1", "C100XEDD1", "13EFEE0", 0x013EFEE0},
    {"C100XEDJ1", "C100XEDj1", "13EFF6C", 0x013EFF6C},
    {"C100XEDK1", "C100XEDK1", "13eff84", 0x013EFF84},
    {"C110XEDG4", "C110XEDG4", "142bf80", 0x0142BF80},
}};

// The profile of list index `index`; RangeError outside 0 to 6.
[[nodiscard]] const FirmwareProfile& ProfileAt(int index);

// The index of the profile whose block lies at `blockAddress`, if any.
[[nodiscard]] std::optional<int> ProfileIndexOfBlock(std::uint32_t blockAddress);

// The file offset of phone address `address` in a firmware file, which begins at phone
// address 0x1000000; OverflowError below that.
[[nodiscard]] std::uint32_t FileOffsetOf(std::uint32_t address);

}  // namespace tessara
