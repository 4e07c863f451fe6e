/*
 * Loads the key tables from the image buffer and derives the editable copy from them.
 * ParseFirmwareTables fills the Firmware bank of both tables from the entries at the state's table
 * offsets. ConvertFirmwareBank reads that bank, so it must run after ParseFirmwareTables, and
 * fills the Working bank. Any CommandError raised for a key is tagged with its language and index
 * before it is rethrown.
 */
#include "image/FirmwareTables.hpp"

#include "image/ImageAccess.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

namespace tessara {

namespace {

void ParseTable(LayoutState& state, KeyTable& table, std::uint16_t tableOffset, bool english) {
  BankKeys& bank = table[Bank::Firmware];
  for (int k = 0; k < KeyCount; ++k) {
    try {
      KeyRecord& key = bank[static_cast<std::size_t>(k)];
      const auto entry =
          checked::ToPosition(tableOffset + EntrySize * static_cast<std::uint32_t>(k));
      key.capsOnAddress = ReadImageLong(state.imageBuffer, entry);
      key.capsOffAddress = ReadImageLong(state.imageBuffer, checked::ToPosition(entry + 4U));
      key.length = ReadImageLong(state.imageBuffer, checked::ToPosition(entry + 8U));
      const auto at = [&](std::uint32_t address) {
        // A phone address becomes a buffer position by subtracting the block's address.
        return checked::ToPosition(checked::Sub(address, state.blockAddress));
      };
      key.capsOnText = ReadImageString(state.imageBuffer, at(key.capsOnAddress));
      // A shared Caps-Off string is not read, so its text stays empty.
      key.capsOffText = key.capsOffAddress != key.capsOnAddress
                            ? ReadImageString(state.imageBuffer, at(key.capsOffAddress))
                            : std::string();
    } catch (CommandError& error) {
      error.SetKey(english, k);
      throw;
    }
  }
}

void ToWorkingBank(const LayoutState& state, KeyTable& table, bool english) {
  for (int k = 0; k < KeyCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const KeyRecord& bin = table[Bank::Firmware][index];
    KeyRecord& ram = table[Bank::Working][index];
    try {
      // Working addresses are block offsets: block 0x00010000 and address 0x00010078 give 120.
      ram.capsOnAddress = checked::Sub(bin.capsOnAddress, state.blockAddress);
      ram.capsOffAddress = checked::Sub(bin.capsOffAddress, state.blockAddress);
      // Both texts pass through PhoneToWinStr, including an empty shared Caps-Off text.
      ram.capsOnText = PhoneToWinStr(bin.capsOnText);
      ram.capsOffText = PhoneToWinStr(bin.capsOffText);
      ram.length = bin.length;
    } catch (CommandError& error) {
      error.SetKey(english, k);
      throw;
    }
  }
}

}  // namespace

void ParseFirmwareTables(LayoutState& state) {
  ParseTable(state, state.englishTable, state.englishTableOffset, true);
  ParseTable(state, state.russianTable, state.russianTableOffset, false);
}

void ConvertFirmwareBank(LayoutState& state) {
  ToWorkingBank(state, state.englishTable, true);
  ToWorkingBank(state, state.russianTable, false);
}

}  // namespace tessara
