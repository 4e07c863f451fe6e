#include "image/FirmwareTables.hpp"

#include "image/ImageAccess.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

namespace tessara {

namespace {

void ParseTable(LayoutState& state, KeyTable& table, std::uint16_t tableOffset) {
  Bank& bank = table[BankBin];
  for (int k = 0; k < KeyCount; ++k) {
    KeyRecord& key = bank[static_cast<std::size_t>(k)];
    const auto entry = checked::ToPosition(tableOffset + EntrySize * static_cast<std::uint32_t>(k));
    key.CapsOnAddr = ReadImageLong(state.ImageBuffer, entry);
    key.CapsOffAddr = ReadImageLong(state.ImageBuffer, checked::ToPosition(entry + 4U));
    key.Len = ReadImageLong(state.ImageBuffer, checked::ToPosition(entry + 8U));
    const auto at = [&](std::uint32_t address) {
      return checked::ToPosition(checked::Sub(address, state.BaseAddr));
    };
    key.CapsOnText = ReadImageString(state.ImageBuffer, at(key.CapsOnAddr));
    key.CapsOffText = key.CapsOffAddr != key.CapsOnAddr
                          ? ReadImageString(state.ImageBuffer, at(key.CapsOffAddr))
                          : std::string();
  }
}

void ToWorkingBank(const LayoutState& state, KeyTable& table) {
  for (int k = 0; k < KeyCount; ++k) {
    const auto index = static_cast<std::size_t>(k);
    const KeyRecord& bin = table[BankBin][index];
    KeyRecord& ram = table[BankRam][index];
    ram.CapsOnAddr = checked::Sub(bin.CapsOnAddr, state.BaseAddr);
    ram.CapsOffAddr = checked::Sub(bin.CapsOffAddr, state.BaseAddr);
    ram.CapsOnText = PhoneToWinStr(bin.CapsOnText);
    ram.CapsOffText = PhoneToWinStr(bin.CapsOffText);
    ram.Len = bin.Len;
  }
}

}  // namespace

void ParseFirmwareTables(LayoutState& state) {
  ParseTable(state, state.TableEn, state.TableOffEn);
  ParseTable(state, state.TableRu, state.TableOffRu);
}

void BIN2Ram(LayoutState& state) {
  ToWorkingBank(state, state.TableEn);
  ToWorkingBank(state, state.TableRu);
}

}  // namespace tessara
