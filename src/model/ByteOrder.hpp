#pragma once

#include <cstddef>
#include <cstdint>

namespace tessara {

// The unsigned 32-bit value of the four bytes from `position` on, least significant byte
// first. `bytes` is anything indexable by position that gives bytes (an array, a span, the
// image buffer, whose own index check then applies).
template <typename Bytes>
[[nodiscard]] constexpr std::uint32_t LittleEndian32(const Bytes& bytes, std::size_t position) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[position + i])) << (8 * i);
  }
  return value;
}

}  // namespace tessara
