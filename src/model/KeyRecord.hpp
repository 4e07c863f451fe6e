#pragma once

#include <cstdint>
#include <string>

#include "model/CheckedArray.hpp"

namespace tessara {

// One key of one layout. Addresses are absolute phone addresses in the firmware bank and
// offsets within the 500-byte block in every other bank; texts are phone codes in the
// firmware bank and Windows-1251 elsewhere.
struct KeyRecord {
  std::uint32_t CapsOnAddr = 0;
  std::uint32_t CapsOffAddr = 0;  // equal to CapsOnAddr when the key has no Caps-Off string
  std::uint32_t Len = 0;          // characters on the key: the length of the Caps-On string
  std::string CapsOnText;
  std::string CapsOffText;  // empty when the key has no separate Caps-Off string

  bool operator==(const KeyRecord&) const = default;
};

inline constexpr int KeyCount = 10;

// The bank letters of a key table.
inline constexpr char BankRam = 'a';     // the working layout
inline constexpr char BankBin = 'b';     // as last read from a firmware file
inline constexpr char BankConstr = 'c';  // the constructor's composition
inline constexpr char BankSwap = 'd';    // scratch copy for the table swap

// Keys 0 to 9 of one bank.
using Bank = CheckedArray<KeyRecord, KeyCount>;

// Throws RangeError unless bank is a letter from 'a' to 'd'.
inline void CheckBank(char bank) {
  if (bank < BankRam || bank > BankSwap) {
    throw RangeError();
  }
}

// One layout (English or Russian): four banks of ten keys, indexed by bank letter.
class KeyTable {
 public:
  // The bank of letter 'a' to 'd'; RangeError for any other letter.
  [[nodiscard]] Bank& operator[](char bank) { return banks_[Index(bank)]; }
  [[nodiscard]] const Bank& operator[](char bank) const { return banks_[Index(bank)]; }

  bool operator==(const KeyTable&) const = default;

 private:
  [[nodiscard]] static std::size_t Index(char bank) {
    CheckBank(bank);
    return static_cast<std::size_t>(bank - BankRam);
  }

  CheckedArray<Bank, 4> banks_;
};

}  // namespace tessara
