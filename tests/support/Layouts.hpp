#pragma once

#include <cstdint>
#include <string>

#include "image/Allocation.hpp"
#include "image/ImageAccess.hpp"
#include "model/ByteOrder.hpp"
#include "model/LayoutState.hpp"
#include "support/Text.hpp"

namespace tessara::test {

// Sets a key's two texts in the working bank; `off` empty means no Caps-Off string.
inline void SetKey(KeyTable& table, int key, const std::string& on, const std::string& off = "") {
  KeyRecord& record = table[Bank::Working][static_cast<std::size_t>(key)];
  record.capsOnText = on;
  record.capsOffText = off;
  record.length = static_cast<std::uint32_t>(on.size());
}

// A full two-language layout with Caps Lock everywhere, allocated: keys 0 and 1 with
// punctuation (the Russian table holding the same texts, as a firmware read leaves them),
// the English letters with digits (120 bytes of the English area), the Russian letters
// with digits (exactly the 96 bytes of the Russian area).
inline LayoutState FullLayout() {
  LayoutState state;
  SetKey(state.englishTable, 0, " 0", " 0");
  SetKey(state.englishTable, 1, ".,?!'\"-()@/:_1", ".,?!'\"-()@/:_1");
  const char* upperEn[] = {"ABC2", "DEF3", "GHI4", "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9"};
  const char* lowerEn[] = {"abc2", "def3", "ghi4", "jkl5", "mno6", "pqrs7", "tuv8", "wxyz9"};
  const char* upperRu[] = {"АБВГ2", "ДЕЖЗ3", "ИЙКЛ4", "МНОП5", "РСТУ6", "ФХЦЧ7", "ШЩЪЫ8", "ЬЭЮЯ9"};
  const char* lowerRu[] = {"абвг2", "дежз3", "ийкл4", "мноп5", "рсту6", "фхцч7", "шщъы8", "ьэюя9"};
  for (int k = 2; k <= 9; ++k) {
    SetKey(state.englishTable, k, upperEn[k - 2], lowerEn[k - 2]);
    SetKey(state.russianTable, k, W(upperRu[k - 2]), W(lowerRu[k - 2]));
  }
  for (std::size_t k = 0; k < 2; ++k) {
    state.russianTable[Bank::Working][k] = state.englishTable[Bank::Working][k];
  }
  LayOutStrings(state, Bank::Working);
  return state;
}

// FullLayout with the given options: Caps-Off texts only where Caps Lock is used, and with
// the language switch off the English layout in both tables; allocated.
inline LayoutState LayoutWith(bool caps01, bool capsEn, bool capsRu, bool switchOff) {
  LayoutState state = FullLayout();
  state.capsLockKeys01 = caps01;
  state.capsLockEnglish = capsEn;
  state.capsLockRussian = capsRu;
  state.languageSwitchOff = switchOff;
  for (std::size_t k = 0; k < KeyCount; ++k) {
    KeyRecord& en = state.englishTable[Bank::Working][k];
    KeyRecord& ru = state.russianTable[Bank::Working][k];
    if (!(k < 2 ? caps01 : capsEn)) {
      en.capsOffText.clear();
    }
    if (!(k < 2 ? caps01 : capsRu)) {
      ru.capsOffText.clear();
    }
    if (switchOff) {
      ru = en;
    }
  }
  LayOutStrings(state, Bank::Working);
  return state;
}

// Writes one 12-byte table entry at `position`.
inline void PutEntry(ImageBytes& image, std::uint32_t position, std::uint32_t on, std::uint32_t off,
                     std::uint32_t len) {
  PutImageLong(image, position, on);
  PutImageLong(image, position + 4, off);
  PutImageLong(image, position + 8, len);
}

// The unsigned 32-bit little-endian value at `position`, without the reader's checks.
inline std::uint32_t LongAt(const ImageBytes& image, std::uint32_t position) {
  return LittleEndian32(image, position);
}

// `length` bytes of the image from `position` on.
inline std::string BytesAt(const ImageBytes& image, std::uint32_t position, std::uint32_t length) {
  std::string s;
  for (std::uint32_t i = 0; i < length; ++i) {
    s.push_back(static_cast<char>(image[position + i]));
  }
  return s;
}

}  // namespace tessara::test
