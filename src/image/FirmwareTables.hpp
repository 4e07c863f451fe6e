#pragma once

#include "model/LayoutState.hpp"

namespace tessara {

// Parses both tables of the firmware block in the image buffer into the firmware bank:
// the English table at englishTableOffset, then the Russian one at russianTableOffset, key 0 to 9
// each. Addresses stay absolute; texts are read up to their zero byte at address - blockAddress.
// Throws OverflowError for an entry value of 2^31 or more, a string address below
// blockAddress or a string of over 255 characters, and RangeError for a string address more
// than 510 above blockAddress. What was assigned before the failing read stays assigned.
void ParseFirmwareTables(LayoutState& state);

// Converts the firmware bank of both tables into the working bank: block offsets instead
// of phone addresses, Windows-1251 instead of phone codes.
void ConvertFirmwareBank(LayoutState& state);

}  // namespace tessara
