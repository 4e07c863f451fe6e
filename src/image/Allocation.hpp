#pragma once

#include <cstdint>

#include "model/LayoutState.hpp"

namespace tessara {

// Where a string of `length` characters that would begin at `start` is placed: after the
// Russian table when its zero byte would land inside that table, else at `start`.
[[nodiscard]] std::uint32_t SkipRussianTable(const LayoutState& state, std::uint32_t start,
                                             std::uint32_t length);

// Lays the strings of both tables of `bank` out in the block, one after the other, and sets
// every key's Len from its Caps-On text and layoutReady. Keys 0 and 1 and the English keys
// 2 to 9 start at offset 120; the Russian keys 2 to 9 start at 404, after the second table,
// whichever table lies there; the Russian keys 0 and 1 share the English keys' strings.
// Never refuses: whether the result fits is the capacity accounting's judgement.
void LayOutStrings(LayoutState& state, Bank bank);

}  // namespace tessara
