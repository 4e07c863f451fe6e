#pragma once

#include <cstdint>
#include <filesystem>

#include "files/FileOps.hpp"
#include "model/LayoutState.hpp"

namespace tessara::files {

enum class BlockReadOutcome {
  Ok,
  CannotOpen,  // no such file, or it cannot be opened for reading
  CannotSeek,  // the block's offset cannot be reached
  TooShort,    // the file ends before the end of the block
};

// Reads the 500 bytes of the block at `fileOffset` of a firmware file into positions 0 to
// 499 of `buffer`. The buffer changes only when the whole block was read.
[[nodiscard]] BlockReadOutcome ReadFirmwareBlock(const std::filesystem::path& path,
                                                 std::uint32_t fileOffset, ImageBytes& buffer,
                                                 FileOps& ops = DefaultFileOps());

enum class PatchOutcome {
  Ok,
  CannotOpen,   // no such file, or it cannot be opened for writing
  CannotSeek,   // the block's offset cannot be reached
  TooShort,     // the file ends before the end of the block: nothing written
  WriteFailed,  // the block could not be written whole; the old bytes were put back where
                // the system allowed
};

// Overwrites the 500 bytes at `fileOffset` of an existing firmware file with positions 0 to
// 499 of `buffer`, in place: the file keeps its length and every other byte.
[[nodiscard]] PatchOutcome PatchFirmwareInPlace(const std::filesystem::path& path,
                                                std::uint32_t fileOffset, const ImageBytes& buffer,
                                                FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
