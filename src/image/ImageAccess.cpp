/*
 * Reads and writes the image buffer's 32-bit little-endian entry values and its byte strings. Read
 * values must stay below 2^31 and read strings within MaxTextLength characters, or OverflowError
 * is thrown. Writes advance their position by checked addition, so a wrap throws OverflowError
 * instead of reaching a low index, and each written string gets a zero byte after it.
 */
#include "image/ImageAccess.hpp"

#include "model/ByteOrder.hpp"
#include "model/Checked.hpp"
#include "model/Errors.hpp"
#include "model/TextLimits.hpp"

namespace tessara {

std::uint32_t ReadImageLong(const ImageBytes& buffer, std::uint16_t position) {
  const std::uint32_t value = LittleEndian32(buffer, position);
  if (value >= 0x80000000U) {
    throw OverflowError();
  }
  return value;
}

std::string ReadImageString(const ImageBytes& buffer, std::uint16_t position) {
  std::string text;
  for (std::size_t at = position; buffer[at] != 0; ++at) {
    // The check comes before the push, so a string of exactly MaxTextLength characters followed by
    // its zero byte is accepted and one more character throws.
    if (text.size() == MaxTextLength) {
      throw OverflowError();
    }
    text.push_back(static_cast<char>(buffer[at]));
  }
  return text;
}

std::string ReadImageBytes(const ImageBytes& buffer, std::uint32_t position, std::uint32_t length) {
  std::string text;
  for (std::uint32_t i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(buffer[checked::Add(position, i)]));
  }
  return text;
}

void PutImageLong(ImageBytes& buffer, std::uint32_t position, std::uint32_t value) {
  for (std::uint32_t i = 0; i < 4; ++i) {
    buffer[checked::Add(position, i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

void PutImageChars(ImageBytes& buffer, std::uint32_t position, std::string_view text) {
  // Runs before the first byte is written.
  CheckTextLength(text);
  std::uint32_t at = position;
  for (const char c : text) {
    buffer[at] = static_cast<std::uint8_t>(c);
    at = checked::Add(at, 1);
  }
  buffer[at] = 0;
}

}  // namespace tessara
