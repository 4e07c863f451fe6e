#pragma once

#include <cstdint>
#include <string>

#include "model/CheckedArray.hpp"

namespace tessara {

// One key of one layout. Addresses are absolute phone addresses in the firmware bank and
// offsets within the 500-byte block in every other bank; texts are phone codes in the
// firmware bank and Windows-1251 elsewhere.
struct KeyRecord {
  std::uint32_t capsOnAddress = 0;
  std::uint32_t capsOffAddress = 0;  // equal to capsOnAddress when the key has no Caps-Off string
  std::uint32_t length = 0;          // characters on the key: the length of the Caps-On string
  std::string capsOnText;
  std::string capsOffText;  // empty when the key has no separate Caps-Off string

  bool operator==(const KeyRecord&) const = default;
};

inline constexpr int KeyCount = 10;

// The four banks of a key table: the same ten keys in four versions.
enum class Bank {
  Working,      // the working layout: block offsets, Windows-1251 texts
  Firmware,     // as last read from a firmware file: phone addresses and phone codes
  Constructor,  // the constructor's composition
  Swap,         // scratch copy for the table swap
};
inline constexpr std::size_t BankCount = 4;

// Keys 0 to 9 of one bank.
using BankKeys = CheckedArray<KeyRecord, KeyCount>;

// One layout (English or Russian): four banks of ten keys.
class KeyTable {
 public:
  // The keys of `bank`; RangeError for a value that names no bank.
  [[nodiscard]] BankKeys& operator[](Bank bank) { return banks_[Index(bank)]; }
  [[nodiscard]] const BankKeys& operator[](Bank bank) const { return banks_[Index(bank)]; }

  bool operator==(const KeyTable&) const = default;

 private:
  [[nodiscard]] static std::size_t Index(Bank bank) { return static_cast<std::size_t>(bank); }

  CheckedArray<BankKeys, BankCount> banks_;
};

}  // namespace tessara
