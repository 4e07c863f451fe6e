#pragma once

#include <cstdint>

#include "image/Placement.hpp"
#include "model/LayoutState.hpp"

namespace tessara {

// `address` - blockAddress for an address above 500, `address` itself otherwise: a phone address
// that reaches the layout-file image becomes an offset within the block.
[[nodiscard]] std::uint32_t ToBlockOffset(const LayoutState& state, std::uint32_t address);

// Builds the layout-file image of the working bank in bytes 0 to 499 of the image buffer
// (byte 500 zero): block offsets and the Windows-1251 texts as they stand. Every string goes
// where the working bank's addresses say. Refuses, leaving the buffer as it was, when a
// string would not lie whole inside the block clear of both tables, when the block built
// fails CheckBlock for a block at address 0 (BlockUnlike), or when a Caps-Off string of it
// has a zero byte among its Len bytes (CapsOffUnlikeLen); the verdict says which. Every
// layout file written from an accepted image reads back as it was.
[[nodiscard]] PlacementVerdict BuildLayoutFileImage(LayoutState& state);

// The same for the firmware image: blockAddress + offset in every entry, phone codes in every
// string; the block must pass CheckBlock for blockAddress.
[[nodiscard]] PlacementVerdict BuildFirmwareImage(LayoutState& state);

// The verdict BuildLayoutFileImage would give, without changing anything. Both builders give
// the same one: their blocks differ only in the addresses' base and the letters' codes.
[[nodiscard]] PlacementVerdict CheckImageBuild(const LayoutState& state);

// Whether the working bank must have its strings laid out anew before it can be written: its
// addresses no longer fit its texts (an option box emptied or brought back Caps-Off texts
// since the last apply), and laid out anew its image can be built. A layout whose image can
// be built as it stands keeps its addresses (a firmware read and written back unchanged).
[[nodiscard]] bool NeedsLayingOut(const LayoutState& state);

// The verdict on the layout as the write commands write it: as it stands, or laid out anew
// where NeedsLayingOut says so.
[[nodiscard]] PlacementVerdict CheckWrittenImage(const LayoutState& state);

// Lays the working bank's strings out anew where NeedsLayingOut says so, as every write command
// does before it builds an image; tells whether it did.
bool LayOutForWriting(LayoutState& state);

}  // namespace tessara
