#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tessara {

// The 64 pairs (Windows-1251 code, phone code) of the Cyrillic letters А to я, in the
// order of the Windows-1251 code from 0xC0 to 0xFF. Every other character is the same in
// both code sets.
using CharPair = std::pair<std::uint8_t, std::uint8_t>;
extern const std::array<CharPair, 64> PhoneCharMap;

// One phone code to Windows-1251. Codes 0x20 to 0x7A and 0x7E come back unchanged without
// a look-up (so 0x41 is always the Latin A); other codes are looked up, and unchanged when
// no pair has them.
[[nodiscard]] std::uint8_t PhoneToWin(std::uint8_t code);

// One Windows-1251 code to the phone's; unchanged when no pair has it.
[[nodiscard]] std::uint8_t WinToPhone(std::uint8_t code);

// The same for strings, character by character; RangeError for more than 255 characters.
[[nodiscard]] std::string PhoneToWinStr(std::string_view text);
[[nodiscard]] std::string WinToPhoneStr(std::string_view text);

}  // namespace tessara
