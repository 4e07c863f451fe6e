#include "image/ImageBuilders.hpp"

#include "image/ImageAccess.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

namespace tessara {

std::uint32_t ImageRelAddr(const LayoutState& state, std::uint32_t address) {
  return address > BlockSize ? checked::Sub(address, state.BaseAddr) : address;
}

namespace {

enum class ImageForm { LayoutFile, Firmware };

PlacementVerdict Build(LayoutState& state, ImageForm form) {
  const PlacementVerdict verdict = CheckPlacement(state);
  if (!verdict.Fits()) {
    return verdict;
  }
  const bool firmware = form == ImageForm::Firmware;
  const auto address = [&](std::uint32_t offset) {
    return firmware ? checked::Add(state.BaseAddr, offset) : ImageRelAddr(state, offset);
  };
  const auto text = [&](const std::string& win) { return firmware ? WinToPhoneStr(win) : win; };

  ImageBytes image = state.ImageBuffer;
  for (std::size_t i = 0; i <= BlockSize; ++i) {
    image[i] = 0;
  }
  for (const WrittenEntry& entry : WrittenEntries(state)) {
    const KeyRecord& key = *entry.Record;
    PutImageLong(image, entry.Position, address(key.CapsOnAddr));
    PutImageLong(image, entry.Position + 4U, address(key.CapsOffAddr));
    PutImageLong(image, entry.Position + 8U, key.Len);
    if (entry.WithStrings) {
      PutImageChars(image, key.CapsOnAddr, text(key.CapsOnText));
      if (key.CapsOffAddr != key.CapsOnAddr) {
        PutImageChars(image, key.CapsOffAddr, text(key.CapsOffText));
      }
    }
  }
  state.ImageBuffer = image;
  return verdict;
}

}  // namespace

PlacementVerdict MakeTable(LayoutState& state) {
  return Build(state, ImageForm::LayoutFile);
}

PlacementVerdict MakePatchTable(LayoutState& state) {
  return Build(state, ImageForm::Firmware);
}

}  // namespace tessara
