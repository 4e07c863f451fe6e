/*
 * Converts between Windows-1251 bytes, Unicode characters and UTF-8 text. ToUnicode and
 * FromUnicode map one character each, by arithmetic for ASCII and for the 0xC0 to 0xFF letter
 * block and by the kHigh table for 0x80 to 0xBF. ToUtf8 and the two FromUtf8 functions run whole
 * strings through them with the local encoder and decoder. The decoder rejects bad input one byte
 * at a time, so FromUtf8 writes one replacement for each rejected byte.
 */
#include "model/Win1251.hpp"

#include <array>

namespace tessara::win1251 {

namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F and 0x00 to 0x7F are ASCII.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

// Writes one code point as one to four UTF-8 bytes, chosen by its size; for example U+0410 gives
// 0x410 >> 6 = 0x10 and 0x410 & 0x3F = 0x10, so the bytes are 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at `pos`, moving `pos` past it; nothing for an invalid
// sequence (then `pos` moves by one byte).
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
  // Reads bytes as unsigned so that the mask tests below see 0x80 to 0xFF rather than negative
  // chars.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(pos);
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
    minimum = 0x10000;
  } else {
    ++pos;
    return std::nullopt;
  }
  // The lead byte needs `extra` continuation bytes after it, so a sequence cut off by the end of
  // the text fails here.
  if (pos + extra >= s.size()) {
    ++pos;
    return std::nullopt;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return std::nullopt;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // Refuses overlong forms, values past U+10FFFF and surrogate halves; for example 0xC0 0x80
  // decodes to 0, which is below the two-byte minimum of 0x80.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return std::nullopt;
  }
  pos += extra + 1;
  return c;
}

}  // namespace

char32_t ToUnicode(std::uint8_t byte) {
  if (byte < 0x80) {
    return byte;
  }
  if (byte >= 0xC0) {
    return static_cast<char32_t>(0x0410 + (byte - 0xC0));
  }
  // Only bytes 0x80 to 0xBF reach this line, so the index runs from 0 to 63.
  return kHigh[static_cast<std::size_t>(byte - 0x80)];
}

std::optional<std::uint8_t> FromUnicode(char32_t character) {
  if (character < 0x80) {
    return static_cast<std::uint8_t>(character);
  }
  if (character >= 0x0410 && character <= 0x044F) {
    return static_cast<std::uint8_t>(0xC0 + (character - 0x0410));
  }
  // Searches the 64 table entries in order; because 0x98 is stored as U+0098, that character maps
  // back to 0x98.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == character) {
      return static_cast<std::uint8_t>(0x80 + i);
    }
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) {
    AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(c)));
  }
  return out;
}

// The decoder moves one byte forward on each failure, so each rejected byte costs one replacement.
// For example, the cut pair 0xE2 0x82 fails at 0xE2 for lack of a third byte, then fails at 0x82
// as a lone continuation byte, giving two replacements.
std::string FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    const auto byte = c ? FromUnicode(*c) : std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : replacement);
  }
  return out;
}

std::optional<std::string> FromUtf8Exact(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    const auto byte = c ? FromUnicode(*c) : std::nullopt;
    if (!byte) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace tessara::win1251
