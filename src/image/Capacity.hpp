#pragma once

#include "model/LayoutState.hpp"

namespace tessara {

// Counts the characters one bank's layout uses and the bytes it leaves free in each string
// area, from the keys' Len and the Caps Lock and language-switch options. While the
// constructor page is selected and `bank` is the constructor bank, only the edited
// language's keys 2 to 9 count. For the working bank the fit also requires that the strings,
// placed where its addresses say, stay clear of both tables and inside the block.
// Throws OverflowError when a sum does not fit its counter.
[[nodiscard]] CapacityCounters CountCapacity(const LayoutState& state, Bank bank,
                                             bool constructorPageSelected);

}  // namespace tessara
