#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/LayoutState.hpp"

// Reading and writing values of the image buffer. Every position is checked: a byte beyond
// position 510 is a RangeError.
namespace tessara {

// The unsigned 32-bit little-endian value at `position`; OverflowError when it is 2^31 or
// more.
[[nodiscard]] std::uint32_t ReadImageLong(const ImageBytes& buffer, std::uint16_t position);

// The zero-terminated string from `position` on; OverflowError on a 256th character.
[[nodiscard]] std::string ReadImageString(const ImageBytes& buffer, std::uint16_t position);

// The `length` bytes from `position` on, with no stop at a zero byte.
[[nodiscard]] std::string ReadImageBytes(const ImageBytes& buffer, std::uint32_t position,
                                         std::uint32_t length);

// Writes `value` into `position` to `position` + 3, least significant byte first.
void PutImageLong(ImageBytes& buffer, std::uint32_t position, std::uint32_t value);

// Writes the characters of `text` (at most 255) from `position` on and one zero byte right
// after them.
void PutImageChars(ImageBytes& buffer, std::uint32_t position, std::string_view text);

}  // namespace tessara
