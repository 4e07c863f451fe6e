#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "files/FileOps.hpp"
#include "model/LayoutState.hpp"

// Whole-file writes that never leave a half-written file. Every write goes to a new file in
// the target's folder, which takes the target's name by a rename only once it is complete
// and on the disk; then the folder is synced so that the new name survives a power cut.
// Writes into one folder take turns under a lock on that folder (the folder itself on
// POSIX, a hidden ".tessara.lock" file in it on Windows), which the system releases when the
// writer dies; the next writer into the folder removes the temporary files that a killed
// writer left and completes a pair that one left half replaced. Where the file system takes
// no lock on a folder (some network file systems), writes go on unlocked, still atomic,
// and leave other temporary files alone.
//
// Links: a symbolic link given as the target is written through: the file it points to is
// replaced beside itself and the link stays; a dangling link creates its target; a loop of
// links is refused (too_many_symbolic_link_levels).
namespace tessara::files {

enum class WriteOutcome {
  Ok,
  CannotCreate,    // no new file can be made there: no such folder, no right, a read-only file
                   // system, a name too long, a loop of links; `error` says which
  NotRegular,      // the target exists and is no regular file (a folder, a FIFO, a device, a
                   // socket); `kind` says which
  WriteProtected,  // the target exists and the process may not write it, or it has no write
                   // permission bit at all (0444, say), which counts even for root
  Busy,            // another process kept the folder's lock for two seconds
  WriteFailed,     // the new bytes could not all be written and put on the disk (a full disk)
  FoldersDiffer,   // a pair whose two files (links followed) lie in different folders
  RecordDamaged,   // the folder holds the record of an interrupted pair write that fails its
                   // checksum: nothing was written, nothing was applied
  NameUnfit,       // the instructions could not name the patch file exactly (a character
                   // outside Windows-1251 or a control character): nothing was written
};

// What became of the file that was there before, or of the pair.
enum class OldFile {
  None,        // there was none (on failure: still none)
  Kept,        // it is there byte for byte as it was
  Replaced,    // the new file took its place
  Unfinished,  // a pair left half replaced after a failure past its point of no return;
               // the next write into the folder completes it
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::Ok;
  std::error_code error;           // the system's reason for a failure
  std::filesystem::path file;      // the file the failure concerns (of a pair: which one)
  FileKind kind = FileKind::None;  // NotRegular: what the target is
  OldFile oldFile = OldFile::None;
  bool earlierPairFinished = false;  // a pair that a killed writer left was completed first

  [[nodiscard]] bool Ok() const { return outcome == WriteOutcome::Ok; }
};

// Writes `bytes` as the whole content of `target`. On any failure an existing target is
// left exactly as it was (oldFile Kept) and no temporary file stays. A replaced file keeps
// its mode, and its owner and group where the process may set them.
[[nodiscard]] WriteResult WriteFileAtomically(const std::filesystem::path& target,
                                              std::span<const std::uint8_t> bytes,
                                              FileOps& ops = DefaultFileOps());

// Writes positions 0 to 499 of `buffer`, the block, as the whole file, atomically as above:
// a layout file or a patch file.
[[nodiscard]] WriteResult WriteBlockFile(const std::filesystem::path& target,
                                         const ImageBytes& buffer, FileOps& ops = DefaultFileOps());

// Writes a patch file (positions 0 to 499 of `buffer`) and its instructions as one unit:
// both new files are made complete and put on the disk, then a record naming them is
// written, then both take their names. Any failure before the record leaves the old pair (or
// no pair) exactly as it was; a process killed after it leaves a pair that the next write
// into the folder completes. Two writers of one pair take turns under the folder's lock.
// Both files must lie in one folder once links are followed (FoldersDiffer otherwise).
[[nodiscard]] WriteResult WritePatchPair(const std::filesystem::path& patchPath,
                                         const ImageBytes& buffer,
                                         const std::filesystem::path& instructionsPath,
                                         std::string_view instructionBytes,
                                         FileOps& ops = DefaultFileOps());

// Under the lock of the folder of `path`: completes a pair write that a killed process left
// in that folder and removes the temporary files such a process left. earlierPairFinished
// says whether there was a pair to complete; RecordDamaged when its record is damaged.
[[nodiscard]] WriteResult FinishInterruptedWrites(const std::filesystem::path& path,
                                                  FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
