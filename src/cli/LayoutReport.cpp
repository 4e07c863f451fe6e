/*
 * Builds the plain-text form of a layout for reading. LayoutTable prints the four options as
 * yes/no, then one table each for the English and Russian keys, then the capacity counters.
 * BankTable writes one row per key from the Working bank only, with the numbers in fixed-width
 * columns and the texts quoted by files::JsonString. Both functions only read their arguments.
 */
#include "cli/LayoutReport.hpp"

#include <cstdio>

#include "files/LayoutJson.hpp"

namespace tessara::cli {

namespace {

using files::JsonString;

std::string YesNo(bool value) {
  return value ? "yes" : "no";
}

std::string BankTable(const char* title, const KeyTable& table) {
  std::string out = std::string(title) + "\n  key  Caps-On at  Caps-Off at  length  texts\n";
  for (int k = 0; k < KeyCount; ++k) {
    const KeyRecord& r = table[Bank::Working][static_cast<std::size_t>(k)];
    char numbers[64];
    // The widths 3, 10, 11 and 6 line the numbers up under the header written above. The row's
    // fixed part stays well inside the 64-byte buffer.
    std::snprintf(numbers, sizeof numbers, "  %3d  %10u  %11u  %6u  ", k, r.capsOnAddress,
                  r.capsOffAddress, r.length);
    out += numbers + JsonString(r.capsOnText);
    // A key whose Caps-Off address equals its Caps-On address and whose Caps-Off text is empty
    // shows one text. For example, 12 and 12 with "" prints only the Caps-On text, while 12 and 40
    // prints both, separated by " / ".
    if (r.capsOffAddress != r.capsOnAddress || !r.capsOffText.empty()) {
      out += " / " + JsonString(r.capsOffText);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

std::string LayoutTable(const LayoutState& state, const CapacityCounters& c) {
  std::string out = "Options\n";
  out += "  Caps Lock on keys 0 and 1: " + YesNo(state.capsLockKeys01) + "\n";
  out += "  Caps Lock in English:      " + YesNo(state.capsLockEnglish) + "\n";
  out += "  Caps Lock in Russian:      " + YesNo(state.capsLockRussian) + "\n";
  out += "  Language switch off:       " + YesNo(state.languageSwitchOff) + "\n\n";
  out += BankTable("English table", state.englishTable) + "\n";
  out += BankTable("Russian table", state.russianTable) + "\n";
  out += "Counters\n";
  out += "  characters used: keys 0/1 " + std::to_string(c.usedCharsKeys01) + ", English " +
         std::to_string(c.usedCharsEnglish) + ", Russian " + std::to_string(c.usedCharsRussian) +
         ", all " + std::to_string(c.usedCharsAll) + "\n";
  out += "  bytes free: English " + std::to_string(c.freeBytesEnglish) + ", Russian " +
         std::to_string(c.freeBytesRussian) + ", all " + std::to_string(c.freeBytesAll) + "\n";
  // LayoutFits decides this line, so it can say "no" even when the counters above look positive.
  out += "  fits the block: " + YesNo(c.LayoutFits()) + "\n";
  return out;
}

}  // namespace tessara::cli
