#pragma once

#include <string>
#include <string_view>

// JSON text as tessara-cli writes it. A Windows-1251 text becomes a JSON string of its
// characters in UTF-8: each byte is the character Windows-1251 gives it, and 0x98, which the
// code page leaves undefined, is U+0098. '"' and '\' are written as \" and \\, and every
// control character (U+0000 to U+001F, U+007F, U+0080 to U+009F) as \u00XX with lower-case
// hexadecimal digits, so byte 0x98 reads "\u0098" and byte 0x01 "\u0001". Reading such a
// string back gives every byte again.
namespace tessara::cli {

// A Windows-1251 text as a quoted JSON string.
[[nodiscard]] std::string JsonString(std::string_view win1251);

// An ASCII text as a quoted JSON string; other bytes pass unchanged.
[[nodiscard]] std::string JsonAscii(std::string_view text);

[[nodiscard]] inline std::string JsonBool(bool value) {
  return value ? "true" : "false";
}

}  // namespace tessara::cli
