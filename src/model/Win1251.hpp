#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Windows-1251, the code page of every text the core holds. The core converts only where a
// text must be built from a UTF-8 literal or a file path; widget text is converted at the
// toolkit's edge.
namespace tessara::win1251 {

// The Unicode character of a Windows-1251 byte. The one byte that Windows-1251 leaves
// undefined, 0x98, maps to U+0098 so that every byte has a character and comes back.
[[nodiscard]] char32_t ToUnicode(std::uint8_t byte);

// The Windows-1251 byte of a Unicode character, or nothing when the code page has none.
[[nodiscard]] std::optional<std::uint8_t> FromUnicode(char32_t character);

// A Windows-1251 text as UTF-8.
[[nodiscard]] std::string ToUtf8(std::string_view text);

// A UTF-8 text as Windows-1251; a character the code page cannot hold, or a byte that is
// not valid UTF-8, becomes `replacement`.
[[nodiscard]] std::string FromUtf8(std::string_view utf8, char replacement = '?');

// A UTF-8 text as Windows-1251, or nothing when any character cannot be held.
[[nodiscard]] std::optional<std::string> FromUtf8Exact(std::string_view utf8);

}  // namespace tessara::win1251
