/*
 * Formats strings for the tool's JSON output, escaping quotes, backslashes and control characters
 * and turning Windows-1251 bytes into UTF-8.
 */
#include "cli/JsonText.hpp"

#include <cstdint>

#include "model/Win1251.hpp"

namespace tessara::cli {

namespace {

bool IsControl(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

void AppendEscape(std::string& out, char32_t c) {
  constexpr char digits[] = "0123456789abcdef";
  out += "\\u00";
  out.push_back(digits[(c >> 4) & 0xFU]);
  out.push_back(digits[c & 0xFU]);
}

}  // namespace

std::string JsonString(std::string_view win1251) {
  std::string out = "\"";
  for (const char byte : win1251) {
    const char32_t c = win1251::ToUnicode(static_cast<std::uint8_t>(byte));
    if (c == U'"' || c == U'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (IsControl(c)) {
      AppendEscape(out, c);
    } else {
      // Each byte is converted on its own, because Windows-1251 maps one byte to one character.
      out += win1251::ToUtf8(std::string_view(&byte, 1));
    }
  }
  out.push_back('"');
  return out;
}

std::string JsonAscii(std::string_view text) {
  std::string out = "\"";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(byte);
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscape(out, c);
    } else {
      out.push_back(byte);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace tessara::cli
