#include "image/ImageBuilders.hpp"

#include <optional>

#include "image/Allocation.hpp"
#include "image/BlockCheck.hpp"
#include "image/ImageAccess.hpp"
#include "model/ByteOrder.hpp"
#include "model/Checked.hpp"
#include "model/PhoneCharMap.hpp"

namespace tessara {

std::uint32_t ToBlockOffset(const LayoutState& state, std::uint32_t address) {
  return address > BlockSize ? checked::Sub(address, state.blockAddress) : address;
}

namespace {

enum class ImageForm { LayoutFile, Firmware };

struct EntryAt {
  std::uint16_t table;
  int key;
  std::uint32_t offset;  // of its Caps-Off string
};

// The first entry of a block that passed CheckBlock whose Caps-Off string (where its address
// differs) has a zero byte among its Len bytes: a layout file would give back other bytes.
std::optional<EntryAt> CapsOffShort(const ImageBytes& image, std::uint32_t base) {
  for (const std::uint16_t table : {FirstTableOffset, SecondTableOffset}) {
    for (int k = 0; k < KeyCount; ++k) {
      const auto entry = static_cast<std::uint32_t>(table + EntrySize * k);
      const std::uint32_t on = LittleEndian32(image, entry);
      const std::uint32_t off = LittleEndian32(image, entry + 4);
      const std::uint32_t length = LittleEndian32(image, entry + 8);
      if (off == on) {
        continue;
      }
      // CheckBlock put the string inside the block with a zero byte before its end.
      for (std::uint32_t at = off - base; at < off - base + length; ++at) {
        if (image[at] == 0) {
          return EntryAt{table, k, off - base};
        }
      }
    }
  }
  return std::nullopt;
}

// Builds the image of `form` into `image`, which changes only when the build is accepted.
PlacementVerdict BuildInto(const LayoutState& state, ImageForm form, ImageBytes& image) {
  const PlacementVerdict verdict = CheckPlacement(state);
  if (!verdict.Fits()) {
    return verdict;
  }
  const bool firmware = form == ImageForm::Firmware;
  const auto address = [&](std::uint32_t offset) {
    return firmware ? checked::Add(state.blockAddress, offset) : ToBlockOffset(state, offset);
  };
  const auto text = [&](const std::string& win) { return firmware ? WinToPhoneStr(win) : win; };

  ImageBytes built = state.imageBuffer;
  for (std::size_t i = 0; i <= BlockSize; ++i) {
    built[i] = 0;
  }
  for (const WrittenEntry& entry : WrittenEntries(state)) {
    const KeyRecord& key = *entry.record;
    PutImageLong(built, entry.position, address(key.capsOnAddress));
    PutImageLong(built, entry.position + 4U, address(key.capsOffAddress));
    PutImageLong(built, entry.position + 8U, key.length);
    if (entry.withStrings) {
      PutImageChars(built, key.capsOnAddress, text(key.capsOnText));
      if (key.capsOffAddress != key.capsOnAddress) {
        PutImageChars(built, key.capsOffAddress, text(key.capsOffText));
      }
    }
  }
  // Only a block that passes the key table check is ever handed on: a layout-file image
  // holds offsets, which CheckBlock takes as addresses of a block at 0.
  const BlockVerdict block = CheckBlock(built, firmware ? state.blockAddress : 0);
  if (!block.Passes()) {
    PlacementVerdict refused;
    refused.problem = PlacementProblem::BlockUnlike;
    refused.english = block.table == state.englishTableOffset;
    refused.key = block.key;
    refused.capsOff = block.field == EntryField::CapsOffAddress;
    refused.address = block.value;
    refused.block = block;
    return refused;
  }
  if (const auto entry = CapsOffShort(built, firmware ? state.blockAddress : 0)) {
    return {PlacementProblem::CapsOffUnlikeLen,
            entry->table == state.englishTableOffset,
            entry->key,
            true,
            entry->offset,
            {}};
  }
  image = built;
  return verdict;
}

}  // namespace

PlacementVerdict BuildLayoutFileImage(LayoutState& state) {
  return BuildInto(state, ImageForm::LayoutFile, state.imageBuffer);
}

PlacementVerdict BuildFirmwareImage(LayoutState& state) {
  return BuildInto(state, ImageForm::Firmware, state.imageBuffer);
}

PlacementVerdict CheckImageBuild(const LayoutState& state) {
  ImageBytes scratch = state.imageBuffer;
  return BuildInto(state, ImageForm::LayoutFile, scratch);
}

namespace {

// The verdict on `state` laid out anew, and whether its own one fits.
struct Verdicts {
  PlacementVerdict asItStands;
  std::optional<PlacementVerdict> laidOut;
};

Verdicts Judge(const LayoutState& state) {
  Verdicts verdicts{CheckImageBuild(state), std::nullopt};
  if (!verdicts.asItStands.Fits()) {
    LayoutState copy = state;
    LayOutStrings(copy, Bank::Working);
    verdicts.laidOut = CheckImageBuild(copy);
  }
  return verdicts;
}

}  // namespace

bool NeedsLayingOut(const LayoutState& state) {
  const Verdicts verdicts = Judge(state);
  return verdicts.laidOut && verdicts.laidOut->Fits();
}

bool LayOutForWriting(LayoutState& state) {
  if (!NeedsLayingOut(state)) {
    return false;
  }
  LayOutStrings(state, Bank::Working);
  return true;
}

PlacementVerdict CheckWrittenImage(const LayoutState& state) {
  const Verdicts verdicts = Judge(state);
  return verdicts.laidOut && verdicts.laidOut->Fits() ? *verdicts.laidOut : verdicts.asItStands;
}

}  // namespace tessara
