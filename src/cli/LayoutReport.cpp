#include "cli/LayoutReport.hpp"

#include <cstdio>

#include "cli/JsonText.hpp"

namespace tessara::cli {

namespace {

std::string KeyJson(int key, const KeyRecord& record) {
  return "{\"key\":" + std::to_string(key) +
         ",\"capsOnAddr\":" + std::to_string(record.CapsOnAddr) +
         ",\"capsOffAddr\":" + std::to_string(record.CapsOffAddr) +
         ",\"len\":" + std::to_string(record.Len) + ",\"capsOn\":" + JsonString(record.CapsOnText) +
         ",\"capsOff\":" + JsonString(record.CapsOffText) + "}";
}

std::string BankJson(const KeyTable& table) {
  std::string out = "[";
  for (int k = 0; k < KeyCount; ++k) {
    out += (k == 0 ? "" : ",") + KeyJson(k, table[BankRam][static_cast<std::size_t>(k)]);
  }
  return out + "]";
}

std::string YesNo(bool value) {
  return value ? "yes" : "no";
}

std::string BankTable(const char* title, const KeyTable& table) {
  std::string out = std::string(title) + "\n  key  Caps-On at  Caps-Off at  length  texts\n";
  for (int k = 0; k < KeyCount; ++k) {
    const KeyRecord& r = table[BankRam][static_cast<std::size_t>(k)];
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "  %3d  %10u  %11u  %6u  ", k, r.CapsOnAddr,
                  r.CapsOffAddr, r.Len);
    out += numbers + JsonString(r.CapsOnText);
    if (r.CapsOffAddr != r.CapsOnAddr || !r.CapsOffText.empty()) {
      out += " / " + JsonString(r.CapsOffText);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

std::string LayoutJson(const LayoutState& state, const CapacityCounters& c) {
  return "{\"options\":{\"caps01\":" + JsonBool(state.Caps01) +
         ",\"capsEn\":" + JsonBool(state.CapsEn) + ",\"capsRu\":" + JsonBool(state.CapsRu) +
         ",\"noLangSwitch\":" + JsonBool(state.NoLangSwitch) +
         "},\"tables\":{\"en\":" + BankJson(state.TableEn) + ",\"ru\":" + BankJson(state.TableRu) +
         "},\"counters\":{\"usedChars01\":" + std::to_string(c.UsedChars01) +
         ",\"usedCharsEn\":" + std::to_string(c.UsedCharsEn) +
         ",\"usedCharsRu\":" + std::to_string(c.UsedCharsRu) +
         ",\"usedCharsAll\":" + std::to_string(c.UsedCharsAll) +
         ",\"freeBytesEn\":" + std::to_string(c.FreeBytesEn) +
         ",\"freeBytesRu\":" + std::to_string(c.FreeBytesRu) +
         ",\"freeBytesAll\":" + std::to_string(c.FreeBytesAll) +
         "},\"fits\":" + JsonBool(c.LayoutFits()) + "}";
}

std::string LayoutTable(const LayoutState& state, const CapacityCounters& c) {
  std::string out = "Options\n";
  out += "  Caps Lock on keys 0 and 1: " + YesNo(state.Caps01) + "\n";
  out += "  Caps Lock in English:      " + YesNo(state.CapsEn) + "\n";
  out += "  Caps Lock in Russian:      " + YesNo(state.CapsRu) + "\n";
  out += "  Language switch off:       " + YesNo(state.NoLangSwitch) + "\n\n";
  out += BankTable("English table", state.TableEn) + "\n";
  out += BankTable("Russian table", state.TableRu) + "\n";
  out += "Counters\n";
  out += "  characters used: keys 0/1 " + std::to_string(c.UsedChars01) + ", English " +
         std::to_string(c.UsedCharsEn) + ", Russian " + std::to_string(c.UsedCharsRu) + ", all " +
         std::to_string(c.UsedCharsAll) + "\n";
  out += "  bytes free: English " + std::to_string(c.FreeBytesEn) + ", Russian " +
         std::to_string(c.FreeBytesRu) + ", all " + std::to_string(c.FreeBytesAll) + "\n";
  out += "  fits the block: " + YesNo(c.LayoutFits()) + "\n";
  return out;
}

}  // namespace tessara::cli
