#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "files/FileOps.hpp"
#include "model/LayoutState.hpp"

namespace tessara::files {

enum class WriteOutcome {
  Ok,
  CannotCreate,  // the file cannot be created there (no such folder, no right, a folder
                 // of that name)
  WriteFailed,   // the bytes could not all be written and kept (a full disk, say)
};

// Writes `bytes` as the whole content of `target`: first into a new temporary file beside
// it, which replaces `target` only once it is complete and on the disk. On any failure the
// temporary file is removed and an existing `target` is left exactly as it was.
[[nodiscard]] WriteOutcome WriteFileAtomically(const std::filesystem::path& target,
                                               std::span<const std::uint8_t> bytes,
                                               FileOps& ops = DefaultFileOps());

// Writes positions 0 to 499 of `buffer`, the block, as the whole file, atomically as above:
// a layout file or a patch file.
[[nodiscard]] WriteOutcome WriteBlockFile(const std::filesystem::path& target,
                                          const ImageBytes& buffer,
                                          FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
