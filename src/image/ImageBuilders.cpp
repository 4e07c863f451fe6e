#include "image/ImageBuilders.hpp"

#include "image/ImageAccess.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

namespace tessara {

std::uint32_t ToBlockOffset(const LayoutState& state, std::uint32_t address) {
  return address > BlockSize ? checked::Sub(address, state.blockAddress) : address;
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
    return firmware ? checked::Add(state.blockAddress, offset) : ToBlockOffset(state, offset);
  };
  const auto text = [&](const std::string& win) { return firmware ? WinToPhoneStr(win) : win; };

  ImageBytes image = state.imageBuffer;
  for (std::size_t i = 0; i <= BlockSize; ++i) {
    image[i] = 0;
  }
  for (const WrittenEntry& entry : WrittenEntries(state)) {
    const KeyRecord& key = *entry.record;
    PutImageLong(image, entry.position, address(key.capsOnAddress));
    PutImageLong(image, entry.position + 4U, address(key.capsOffAddress));
    PutImageLong(image, entry.position + 8U, key.length);
    if (entry.withStrings) {
      PutImageChars(image, key.capsOnAddress, text(key.capsOnText));
      if (key.capsOffAddress != key.capsOnAddress) {
        PutImageChars(image, key.capsOffAddress, text(key.capsOffText));
      }
    }
  }
  state.imageBuffer = image;
  return verdict;
}

}  // namespace

PlacementVerdict BuildLayoutFileImage(LayoutState& state) {
  return Build(state, ImageForm::LayoutFile);
}

PlacementVerdict BuildFirmwareImage(LayoutState& state) {
  return Build(state, ImageForm::Firmware);
}

}  // namespace tessara
