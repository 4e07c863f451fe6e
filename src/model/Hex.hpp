#pragma once

#include <cstdint>
#include <string>

namespace tessara {

// `value` in hexadecimal digits, at least `width` of them (zeros in front), upper case unless
// `lowerCase`; no "0x".
[[nodiscard]] inline std::string HexDigits(std::uint32_t value, int width = 1,
                                           bool lowerCase = false) {
  const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 0xFU]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  }
  return text;
}

// "0x" and the upper-case digits of `value`, at least `width` of them: Hex(0x3C64DC) is
// "0x3C64DC", Hex(0x13C64DC, 8) is "0x013C64DC".
[[nodiscard]] inline std::string Hex(std::uint32_t value, int width = 1) {
  return "0x" + HexDigits(value, width);
}

}  // namespace tessara
