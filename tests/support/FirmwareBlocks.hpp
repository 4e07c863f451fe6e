#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

#include "image/ImageBuilders.hpp"
#include "model/LayoutState.hpp"
#include "support/Layouts.hpp"

namespace tessara::test {

using FirmwareBlock = std::array<std::uint8_t, BlockSize>;

// The firmware form of `state`'s working bank for the block at phone address `blockAddr`,
// as "Patch BIN" writes it.
inline FirmwareBlock BuildFirmwareBlock(std::uint32_t blockAddr, LayoutState state = FullLayout()) {
  state.BaseAddr = blockAddr;
  if (!MakePatchTable(state).Fits()) {
    throw std::logic_error("the layout does not fit the block");
  }
  FirmwareBlock block{};
  std::copy_n(state.ImageBuffer.data(), BlockSize, block.begin());
  return block;
}

}  // namespace tessara::test
