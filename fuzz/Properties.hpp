#pragma once

// What every fuzz target checks, whatever its input: the refusals the core may give, the
// layout state the window would reach, and the images the two builders leave. A property
// that fails aborts, so libFuzzer keeps the input that broke it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "files/LayoutFile.hpp"
#include "image/BlockCheck.hpp"
#include "image/FirmwareTables.hpp"
#include "image/ImageBuilders.hpp"
#include "image/OptionDerivation.hpp"
#include "model/ByteOrder.hpp"
#include "model/Errors.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LayoutState.hpp"
#include "model/PhoneCharMap.hpp"
#include "model/TextLimits.hpp"

namespace tessara::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

inline void Require(bool holds, const char* what) {
  if (!holds) {
    Fail(what);
  }
}

// Runs `step`: true when it completed, false when it stopped with one of the refusals the
// core defines (RangeError, OverflowError). Any other exception escapes to libFuzzer.
template <typename Step>
[[nodiscard]] bool Refusable(Step&& step) {
  try {
    step();
    return true;
  } catch (const RangeError&) {
    return false;
  } catch (const OverflowError&) {
    return false;
  }
}

// Runs `step`, which has no reason to refuse: any exception at all is a failure.
template <typename Step>
void MustComplete(Step&& step, const char* what) {
  try {
    step();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "property failed: %s threw \"%s\"\n", what, e.what());
    std::abort();
  }
}

// The block geometry after picking firmware build `profile` in the list.
inline void ChooseBuild(LayoutState& state, int profile) {
  const std::uint32_t block = ProfileAt(profile).blockAddress;
  state.blockAddress = block;
  state.englishTableAddress = block;
  state.russianTableAddress = block + SecondTableOffset;
  state.buildChosen = true;
}

// The two tables exchanged in the block, as "Рус <-> Eng" exchanges them.
inline void SwapTables(LayoutState& state) {
  std::swap(state.englishTableAddress, state.russianTableAddress);
  std::swap(state.englishTableOffset, state.russianTableOffset);
}

// What reading a block does to a freshly started window once the options are derived: the
// Caps Lock boxes start checked, so a cleared option empties the Caps-Off texts it covers
// (the addresses stay as read); the language-switch box starts unchecked, so a switch found
// off gives the English layout the whole string room.
inline void ApplyStats(LayoutState& state, const LayoutOptions& options) {
  const auto clearCapsOff = [&](KeyTable& table, std::size_t first, std::size_t last) {
    for (std::size_t k = first; k <= last; ++k) {
      table[Bank::Working][k].capsOffText.clear();
    }
  };
  state.capsLockKeys01 = options.capsLockKeys01;
  state.capsLockEnglish = options.capsLockEnglish;
  state.capsLockRussian = options.capsLockRussian;
  state.languageSwitchOff = options.languageSwitchOff;
  if (!state.capsLockEnglish) {
    clearCapsOff(state.englishTable, 2, 9);
  }
  if (!state.capsLockRussian) {
    clearCapsOff(state.russianTable, 2, 9);
  }
  if (!state.capsLockKeys01) {
    clearCapsOff(state.englishTable, 0, 1);
  }
  if (state.languageSwitchOff) {
    state.editingEnglish = true;
    state.editingEnglishBeforeSwitchOff = state.editingEnglish;
    state.englishSpace = StringSpace;
    state.russianSpace = 0;
    state.englishTableAddress = state.blockAddress;
    state.russianTableAddress = state.blockAddress;
  }
}

// No text of `bank` in either table is over 255 characters.
inline void CheckTextLengths(const LayoutState& state, Bank bank) {
  for (const KeyTable* table : {&state.englishTable, &state.russianTable}) {
    for (const KeyRecord& key : (*table)[bank]) {
      Require(key.capsOnText.size() <= MaxTextLength && key.capsOffText.size() <= MaxTextLength,
              "no text over 255 characters");
    }
  }
}

// Every value of the layout state, for "nothing changed".
[[nodiscard]] inline bool SameState(const LayoutState& a, const LayoutState& b) {
  return a.englishTable == b.englishTable && a.russianTable == b.russianTable &&
         a.firmwareRead == b.firmwareRead && a.layoutReady == b.layoutReady &&
         a.buildChosen == b.buildChosen && a.capsLockEnglish == b.capsLockEnglish &&
         a.capsLockRussian == b.capsLockRussian && a.capsLockKeys01 == b.capsLockKeys01 &&
         a.editingEnglish == b.editingEnglish &&
         a.editingEnglishBeforeSwitchOff == b.editingEnglishBeforeSwitchOff &&
         a.languageSwitchOff == b.languageSwitchOff && a.insertIntoCapsOn == b.insertIntoCapsOn &&
         a.bankShown == b.bankShown && a.blockAddress == b.blockAddress &&
         a.englishTableAddress == b.englishTableAddress &&
         a.russianTableAddress == b.russianTableAddress &&
         a.englishTableOffset == b.englishTableOffset &&
         a.russianTableOffset == b.russianTableOffset && a.englishSpace == b.englishSpace &&
         a.russianSpace == b.russianSpace && a.imageBuffer == b.imageBuffer &&
         a.firmwareFileName == b.firmwareFileName && a.layoutFileName == b.layoutFileName &&
         a.patchFileName == b.patchFileName && a.capsOnBeginParts == b.capsOnBeginParts &&
         a.capsOnMiddleParts == b.capsOnMiddleParts && a.capsOnEndParts == b.capsOnEndParts &&
         a.capsOffBeginParts == b.capsOffBeginParts &&
         a.capsOffMiddleParts == b.capsOffMiddleParts && a.capsOffEndParts == b.capsOffEndParts &&
         a.capacity == b.capacity;
}

enum class ImageForm { LayoutFile, Firmware };

// The record whose entry the table at `tableOffset` gets: the English one at englishTableOffset,
// and at russianTableOffset the Russian one, or the English one again while the switch is off.
[[nodiscard]] inline const KeyRecord& EntryRecord(const LayoutState& state,
                                                  std::uint16_t tableOffset, std::size_t key) {
  const bool english = tableOffset == state.englishTableOffset || state.languageSwitchOff;
  return (english ? state.englishTable : state.russianTable)[Bank::Working][key];
}

// A string that a build writes: its offset and its bytes in the image's text form.
struct PlacedString {
  std::uint32_t offset;
  std::string bytes;
};

// The strings of the working bank in the order a build writes them: the Russian keys 0 to 9
// (none while the switch is off), then the English ones; a Caps-Off string only where the
// key's two addresses differ.
[[nodiscard]] inline std::vector<PlacedString> PlacedStrings(const LayoutState& state,
                                                             ImageForm form) {
  std::vector<PlacedString> strings;
  const auto add = [&](const KeyTable& table) {
    for (const KeyRecord& key : table[Bank::Working]) {
      const auto bytes = [&](const std::string& text) {
        return form == ImageForm::Firmware ? WinToPhoneStr(text) : text;
      };
      strings.push_back({key.capsOnAddress, bytes(key.capsOnText)});
      if (key.capsOffAddress != key.capsOnAddress) {
        strings.push_back({key.capsOffAddress, bytes(key.capsOffText)});
      }
    }
  };
  if (!state.languageSwitchOff) {
    add(state.russianTable);
  }
  add(state.englishTable);
  return strings;
}

[[nodiscard]] inline bool OnTable(const LayoutState& state, std::uint64_t position) {
  for (const std::uint64_t table : {state.englishTableOffset, state.russianTableOffset}) {
    if (position >= table && position < table + TableSize) {
      return true;
    }
  }
  return false;
}

// The string at block offset `offset` with `length` characters lies whole inside the block,
// its room up to the zero byte clear of both tables, and reading it up to its zero byte, as
// the phone does, stays inside the block and off the tables too.
inline void CheckStringHeldWhole(const LayoutState& state, const ImageBytes& image,
                                 std::uint64_t offset, std::uint64_t length) {
  Require(offset + length < BlockSize, "an entry's string and its zero byte lie inside the block");
  for (std::uint64_t at = offset; at <= offset + length; ++at) {
    Require(!OnTable(state, at), "an entry's string stays clear of both tables");
  }
  for (std::uint64_t at = offset; image[at] != 0; ++at) {
    Require(at + 1 < BlockSize && !OnTable(state, at + 1),
            "an entry's string ends with a zero byte inside the block, clear of the tables");
  }
}

// The image that a builder has just made from the working bank: the entries of both tables
// carry the records' addresses in the image's form and their lengths, every entry points at
// a string held whole in bytes 0 to 499, byte 500 is zero, a string that no other string
// overlaps is there as its text and a zero byte, and every byte that no table or string
// covers is zero.
inline void CheckBuiltImage(const LayoutState& state, ImageForm form) {
  const ImageBytes& image = state.imageBuffer;
  const std::uint32_t base = form == ImageForm::Firmware ? state.blockAddress : 0;
  Require(image[BlockSize] == 0, "byte 500 is zero after a build");

  for (const std::uint16_t table : {state.englishTableOffset, state.russianTableOffset}) {
    for (std::size_t k = 0; k < KeyCount; ++k) {
      const KeyRecord& key = EntryRecord(state, table, k);
      const auto entry = static_cast<std::uint32_t>(table + EntrySize * k);
      const std::uint32_t on = LittleEndian32(image, entry);
      const std::uint32_t off = LittleEndian32(image, entry + 4);
      const std::uint32_t len = LittleEndian32(image, entry + 8);
      Require(on >= base && on - base == key.capsOnAddress, "the entry holds the Caps-On address");
      Require(off >= base && off - base == key.capsOffAddress,
              "the entry holds the Caps-Off address");
      Require(len == key.length, "the entry holds Len");
      CheckStringHeldWhole(state, image, on - base, len);
      if (off != on) {
        CheckStringHeldWhole(state, image, off - base, len);
      }
    }
  }

  const std::vector<PlacedString> strings = PlacedStrings(state, form);
  std::vector<int> cover(BlockSize, 0);  // how many strings cover each byte
  for (const PlacedString& s : strings) {
    Require(s.offset + s.bytes.size() < BlockSize, "every written string lies inside the block");
    for (std::size_t at = s.offset; at <= s.offset + s.bytes.size(); ++at) {
      ++cover[at];
    }
  }
  for (const PlacedString& s : strings) {
    bool alone = true;
    for (std::size_t at = s.offset; at <= s.offset + s.bytes.size(); ++at) {
      alone = alone && cover[at] == 1;
    }
    if (!alone) {
      continue;
    }
    for (std::size_t i = 0; i < s.bytes.size(); ++i) {
      Require(image[s.offset + i] == static_cast<std::uint8_t>(s.bytes[i]),
              "a string no other string overlaps holds its text");
    }
    Require(image[s.offset + s.bytes.size()] == 0, "a string is followed by its zero byte");
  }
  for (std::size_t at = 0; at < BlockSize; ++at) {
    if (cover[at] == 0 && !OnTable(state, at)) {
      Require(image[at] == 0, "a byte no table or string covers is zero");
    }
  }
}

// Every block a builder accepts passes the key table check: the firmware image for the
// block's address, the layout-file image, which holds offsets, for a block at 0.
inline void RequireBlockPasses(const LayoutState& state, ImageForm form) {
  const std::uint32_t address = form == ImageForm::Firmware ? state.blockAddress : 0;
  Require(CheckBlock(state.imageBuffer, address).Passes(),
          "every block a builder accepts passes CheckBlock");
}

// Runs one builder on `state`. When it accepts, only the image buffer changes and the image
// passes CheckBuiltImage and CheckBlock; when it refuses, nothing at all changes. Returns its
// verdict.
inline PlacementVerdict BuildChecked(LayoutState& state, ImageForm form) {
  const LayoutState before = state;
  PlacementVerdict verdict;
  MustComplete(
      [&] {
        verdict =
            form == ImageForm::Firmware ? BuildFirmwareImage(state) : BuildLayoutFileImage(state);
      },
      form == ImageForm::Firmware ? "MakePatchTable" : "MakeTable");
  if (!verdict.Fits()) {
    Require(SameState(state, before), "a builder that refuses changes nothing");
    return verdict;
  }
  LayoutState imageOnly = state;
  imageOnly.imageBuffer = before.imageBuffer;
  Require(SameState(imageOnly, before), "a builder changes nothing but the image buffer");
  CheckBuiltImage(state, form);
  RequireBlockPasses(state, form);
  return verdict;
}

// Every string a build writes from the working bank has exactly its key's Len characters:
// then the ranges a build covers are those a layout file read back from it covers.
[[nodiscard]] inline bool WrittenTextsHaveLen(const LayoutState& state) {
  for (const KeyTable* table : {&state.englishTable, &state.russianTable}) {
    if (table == &state.russianTable && state.languageSwitchOff) {
      continue;
    }
    for (const KeyRecord& key : (*table)[Bank::Working]) {
      if (key.capsOnText.size() != key.length ||
          (key.capsOffAddress != key.capsOnAddress && key.capsOffText.size() != key.length)) {
        return false;
      }
    }
  }
  return true;
}

// The working bank's entries (addresses and lengths) in `loaded` are those `built` was
// written from: the Russian table repeats the English one while the switch is off.
inline void CheckSameEntries(const LayoutState& built, const LayoutState& loaded) {
  for (std::size_t k = 0; k < KeyCount; ++k) {
    for (const bool english : {true, false}) {
      const KeyRecord& want =
          (english || built.languageSwitchOff ? built.englishTable
                                              : built.russianTable)[Bank::Working][k];
      const KeyRecord& got =
          (english ? loaded.englishTable : loaded.russianTable)[Bank::Working][k];
      Require(got.capsOnAddress == want.capsOnAddress &&
                  got.capsOffAddress == want.capsOffAddress && got.length == want.length,
              "an image read back gives the entries it was built from");
    }
  }
}

// A layout-file image that BuildLayoutFileImage built from `built`, read back as "Load Rebind"
// reads a file in the same geometry: accepted, parsed without error, with the same entries. Returns
// the state it was read into.
inline LayoutState ReadBackLayoutImage(const LayoutState& built) {
  Require(
      files::CheckLayoutImage(built.imageBuffer, built.englishTableOffset, built.russianTableOffset)
              .problem == files::EntryProblem::None,
      "a layout file that MakeTable built is accepted by the loader");
  LayoutState loaded;
  loaded.englishTableOffset = built.englishTableOffset;
  loaded.russianTableOffset = built.russianTableOffset;
  loaded.imageBuffer = built.imageBuffer;
  MustComplete([&] { files::ParseLayoutImage(loaded); }, "reading back a built layout image");
  CheckSameEntries(built, loaded);
  return loaded;
}

// A firmware image that BuildFirmwareImage built from `built`, read back as "Считать из BIN'a"
// reads a block of the same build and geometry: parsed and converted without error, with
// the same entries.
inline void ReadBackFirmwareImage(const LayoutState& built) {
  LayoutState read;
  read.blockAddress = built.blockAddress;
  read.englishTableOffset = built.englishTableOffset;
  read.russianTableOffset = built.russianTableOffset;
  read.imageBuffer = built.imageBuffer;
  MustComplete(
      [&] {
        ParseFirmwareTables(read);
        ConvertFirmwareBank(read);
      },
      "reading back a built firmware image");
  CheckTextLengths(read, Bank::Firmware);
  CheckSameEntries(built, read);
}

}  // namespace tessara::fuzz
