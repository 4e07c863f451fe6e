#pragma once

// The record of a pair write: written whole, under its final name, once both new files are
// complete and on the disk; it names each file's temporary name and its target in the same
// folder, so that the next writer into the folder completes the pair. Not for callers
// outside this library.

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/FileOps.hpp"

namespace tessara::files::steps {

// One rename of a pair: both names are plain file names in the pair's folder.
struct PairMove {
  std::filesystem::path temporary;
  std::filesystem::path target;
};

// The bytes of a record of `moves`, with their checksum.
[[nodiscard]] std::vector<std::uint8_t> EncodePairRecord(const std::vector<PairMove>& moves);

struct PairRecordRead {
  std::error_code error;  // the record could not be read
  bool valid = false;     // read, and it holds what a record holds and its checksum matches
  std::vector<PairMove> moves;
};

// Reads the record at `path`: at most 64 KiB, every name a plain file name, the temporary
// names of this library's pattern.
[[nodiscard]] PairRecordRead ReadPairRecord(FileOps& ops, const std::filesystem::path& path);

}  // namespace tessara::files::steps
