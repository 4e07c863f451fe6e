#pragma once

#include <cstdint>
#include <limits>

#include "model/Errors.hpp"

// Checked arithmetic: every result that does not fit its type throws instead of wrapping.
namespace tessara::checked {

// a + b for unsigned 32-bit values; OverflowError when the sum exceeds 2^32 - 1.
[[nodiscard]] inline std::uint32_t Add(std::uint32_t a, std::uint32_t b) {
  if (a > std::numeric_limits<std::uint32_t>::max() - b) {
    throw OverflowError();
  }
  return a + b;
}

// a - b for unsigned 32-bit values; OverflowError when b is greater than a.
[[nodiscard]] inline std::uint32_t Sub(std::uint32_t a, std::uint32_t b) {
  if (b > a) {
    throw OverflowError();
  }
  return a - b;
}

// a + b for unsigned 16-bit values; OverflowError when the sum exceeds 65535.
[[nodiscard]] inline std::uint16_t AddU16(std::uint16_t a, std::uint32_t b) {
  const std::uint32_t sum = Add(a, b);
  if (sum > std::numeric_limits<std::uint16_t>::max()) {
    throw OverflowError();
  }
  return static_cast<std::uint16_t>(sum);
}

// a + b and a - b for signed 32-bit values; OverflowError when the result does not fit.
[[nodiscard]] inline std::int32_t AddI32(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) {
    throw OverflowError();
  }
  return result;
}

[[nodiscard]] inline std::int32_t SubI32(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_sub_overflow(a, b, &result)) {
    throw OverflowError();
  }
  return result;
}

// An unsigned 32-bit value as a signed 32-bit one; OverflowError from 2^31 on.
[[nodiscard]] inline std::int32_t ToI32(std::uint32_t value) {
  if (value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    throw OverflowError();
  }
  return static_cast<std::int32_t>(value);
}

// A 32-bit value as a 16-bit position; RangeError when it does not fit.
[[nodiscard]] inline std::uint16_t ToPosition(std::uint32_t value) {
  if (value > std::numeric_limits<std::uint16_t>::max()) {
    throw RangeError();
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace tessara::checked
