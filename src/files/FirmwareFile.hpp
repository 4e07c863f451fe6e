#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "files/FileOps.hpp"
#include "model/LayoutState.hpp"

// Reading the key table block out of a firmware file and patching it in place.
//
// A patch never tears the block. Before it writes, it puts a rollback record of 1024 bytes
// beside the firmware (".tessara-rollback-" and a checksum of the firmware's name): the
// block's offset, the old and the new 500 bytes and a checksum, made whole under another
// name, synced, then named, the folder synced. Then the block is written and synced and the
// record removed. A process killed in between leaves the record; the next read or patch of
// that file finds it before anything else and puts the old block back where the block is
// torn (its bytes a mix of old and new), keeps it where it is whole (all old, or all new:
// the patch had finished), removes the record, and says which. A record that fails its
// checksum, or that does not fit the bytes in the file, is never applied: the read or patch
// is refused until the user removes it.
//
// Locks: a patch holds an exclusive advisory lock on the firmware file (flock on POSIX,
// LockFileEx on Windows) for its whole course, a read a shared one; either waits up to two
// seconds for another process's lock and then reports Busy. The system releases a lock
// when its process dies.
namespace tessara::files {

// What was found of a patch that a killed process left unfinished.
enum class Repair {
  None,             // no record: no patch had been interrupted
  OldBlockKept,     // interrupted before the block was touched; the old block is there
  OldBlockPutBack,  // the block was torn; the old 500 bytes were written back
  NewBlockKept,     // the interrupted patch had written the whole new block; it stays
};

enum class BlockReadOutcome {
  Ok,
  CannotOpen,     // no such file, or it cannot be opened for reading
  NotRegular,     // a folder, a FIFO, a device or a socket: refused without waiting
  Busy,           // another process kept its lock for two seconds
  TooShort,       // the file ends before the end of the block
  ReadFailed,     // the system reported an error while reading
  RecordDamaged,  // a rollback record beside the file fails its checksum: not applied
  RecordForeign,  // a rollback record whose bytes the file's block does not fit: not applied
  RepairFailed,   // a rollback record was found but the old block could not be put back
};

struct BlockRead {
  BlockReadOutcome outcome = BlockReadOutcome::Ok;
  std::error_code error;  // the system's reason for a failure
  Repair repair = Repair::None;
  // The rollback record found beside the file (links followed): the one repaired, or the
  // one refused, for the message that asks the user to look at it.
  std::filesystem::path record;

  [[nodiscard]] bool Ok() const { return outcome == BlockReadOutcome::Ok; }
};

// Reads the 500 bytes of the block at `fileOffset` of a firmware file into positions 0 to
// 499 of `buffer`, links followed, after repairing a patch that was interrupted. The buffer
// changes only when the whole block was read.
[[nodiscard]] BlockRead ReadFirmwareBlock(const std::filesystem::path& path,
                                          std::uint32_t fileOffset, ImageBytes& buffer,
                                          FileOps& ops = DefaultFileOps());

enum class PatchOutcome {
  Ok,
  CannotOpen,      // no such file, or it cannot be opened for writing
  NotRegular,      // a folder, a FIFO, a device or a socket
  WriteProtected,  // the process may not write it, or it has no write permission bit at all
                   // (0444, say), which counts even for root
  Busy,            // another process kept its lock for two seconds
  TooShort,        // the file ends before the end of the block: nothing written
  ReadFailed,      // the old block could not be read: nothing written
  CannotProtect,   // no rollback record can be made beside the file (a read-only folder):
                   // nothing written
  WriteFailed,     // the block could not be written whole; the old block is back in place
  LeftForRepair,   // the block could not be written whole nor the old one put back; the
                   // rollback record stays and the next read or patch puts it back
  RecordDamaged,   // as for BlockReadOutcome: nothing written
  RecordForeign,
  RepairFailed,
};

struct PatchResult {
  PatchOutcome outcome = PatchOutcome::Ok;
  std::error_code error;  // the system's reason for a failure
  Repair repair = Repair::None;
  std::filesystem::path record;  // as for BlockRead; also the one left for LeftForRepair

  [[nodiscard]] bool Ok() const { return outcome == PatchOutcome::Ok; }
};

// Overwrites the 500 bytes at `fileOffset` of an existing firmware file with positions 0 to
// 499 of `buffer`, in place: the file keeps its length, its other bytes, its mode and owner.
// The cost does not grow with the file: 1 KiB of record and the block are written.
[[nodiscard]] PatchResult PatchFirmwareInPlace(const std::filesystem::path& path,
                                               std::uint32_t fileOffset, const ImageBytes& buffer,
                                               FileOps& ops = DefaultFileOps());

// The rollback record that a patch of `firmware` would leave beside it (links not followed).
[[nodiscard]] std::filesystem::path RollbackRecordPath(const std::filesystem::path& firmware);

}  // namespace tessara::files
