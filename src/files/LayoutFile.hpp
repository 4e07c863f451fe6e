#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/FileOps.hpp"
#include "model/LayoutState.hpp"

namespace tessara::files {

enum class EntryProblem {
  None,
  FieldTooLarge,  // an address or length of 2^31 or more
  TextTooLong,    // a length over 255
  StringOutside,  // the string's bytes do not lie within positions 0 to 510
  ZeroInText,     // a zero byte among the `Len` bytes of a string: its text would hold 0x00
};

// What is wrong with the first damaged entry of a layout file.
struct EntryDamage {
  bool english = true;  // the entry of the English table (at englishTableOffset), else the Russian
  int key = 0;
  EntryProblem problem = EntryProblem::None;
};

enum class LayoutReadOutcome {
  Ok,
  CannotOpen,  // no such file, or it cannot be opened for reading
  NotRegular,  // a folder, a FIFO, a device or a socket: refused without waiting
  ReadFailed,  // the system reported an error while reading
  TooShort,    // fewer than 500 bytes
  Damaged,     // an entry out of range; `Damage` says which
};

struct LayoutRead {
  LayoutReadOutcome outcome = LayoutReadOutcome::CannotOpen;
  std::error_code error;  // the system's reason for CannotOpen and ReadFailed
  ImageBytes image;       // the file's first 500 bytes, the rest zero; valid when Ok
  EntryDamage damage;
};

// Reads the first 500 bytes of a layout file and checks every entry of both tables (the
// English one at `tableOffEn`, the Russian one at `tableOffRu`) before anything is taken:
// each field below 2^31, each length at most 255, and each string of the entry, `Len`
// bytes from its address, inside positions 0 to 510 (an empty string at 1 to 65535) and
// free of zero bytes. Links are followed.
[[nodiscard]] LayoutRead ReadLayoutFile(const std::filesystem::path& path, std::uint16_t tableOffEn,
                                        std::uint16_t tableOffRu, FileOps& ops = DefaultFileOps());

// The first damaged entry of a layout image, English before Russian for each key in turn.
[[nodiscard]] EntryDamage CheckLayoutImage(const ImageBytes& image, std::uint16_t tableOffEn,
                                           std::uint16_t tableOffRu);

// Parses both tables of the layout image in the image buffer into the working bank: for
// each key the English entry at englishTableOffset, then the Russian one at russianTableOffset;
// each text is exactly `Len` bytes from its address, unconverted, and the Caps-Off text stays empty
// where the two addresses are equal. Throws as the buffer readers do on an entry that
// CheckLayoutImage refuses.
void ParseLayoutImage(LayoutState& state);

}  // namespace tessara::files
