#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessara {

// The unsigned value of the `count` bytes (at most 8) from `position` on, least significant
// byte first. `bytes` is anything indexable by position that gives bytes (an array, a span, the
// image buffer, whose own index check then applies).
template <typename Bytes>
[[nodiscard]] constexpr std::uint64_t LittleEndian(const Bytes& bytes, std::size_t position,
                                                   std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[position + i])) << (8 * i);
  }
  return value;
}

// The unsigned 32-bit value of the four bytes from `position` on, least significant first:
// the numbers of a key table entry.
template <typename Bytes>
[[nodiscard]] constexpr std::uint32_t LittleEndian32(const Bytes& bytes, std::size_t position) {
  return static_cast<std::uint32_t>(LittleEndian(bytes, position, 4));
}

// Appends the `count` low bytes of `value`, least significant first.
inline void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value,
                               std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace tessara
