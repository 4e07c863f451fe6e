/*
 * Reads one 500-byte block of a firmware file and patches it in place so that a killed process
 * cannot leave it torn. Every command resolves links, then opens and locks the real file through
 * OpenFirmware. RepairInterruptedPatch then settles any rollback record left beside the file
 * before the block is read or written. A patch fills a Record with the offset and the old and new
 * blocks, places it whole through PutRecord, writes and syncs the block, then removes the record.
 * Internal Problem values become the public outcome at the end, with the record's path attached
 * whenever it was used or refused.
 */
#include "files/FirmwareFile.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSteps.hpp"
#include "model/ByteOrder.hpp"

namespace tessara::files {

namespace fs = std::filesystem;

namespace {

using Block = std::array<std::uint8_t, BlockSize>;

constexpr std::string_view RecordMagic = "TSRBK001";
// Eight magic bytes, an 8-byte offset, both blocks and an 8-byte checksum: 8 + 8 + 2 × 500 + 8 =
// 1024 bytes, the exact size ReadRecord insists on.
constexpr std::size_t RecordSize = RecordMagic.size() + 8 + 2 * BlockSize + 8;  // 1024

// What a rollback record holds.
struct Record {
  std::uint64_t offset = 0;
  Block old{};
  Block next{};
};

// Lays out magic, little-endian offset, old block, new block, then the checksum of the 1016 bytes
// before it; ReadRecord reads the same positions, so the two must change together.
std::vector<std::uint8_t> Encode(const Record& record) {
  std::vector<std::uint8_t> bytes(RecordMagic.begin(), RecordMagic.end());
  AppendLittleEndian(bytes, record.offset, 8);
  bytes.insert(bytes.end(), record.old.begin(), record.old.end());
  bytes.insert(bytes.end(), record.next.begin(), record.next.end());
  AppendLittleEndian(bytes, steps::Checksum(bytes), 8);
  return bytes;
}

// Reads the record at `path`; false in `valid` when it is not one whole record with its
// checksum.
std::error_code ReadRecord(FileOps& ops, const fs::path& path, Record& record, bool& valid) {
  // Cleared first so that every early return, error or not, leaves the record unusable.
  valid = false;
  OwnedHandle file(ops);
  if (const auto error = ops.Open(path, OpenMode::Read, file.Receive())) {
    return error;
  }
  FileInfo info;
  if (const auto error = ops.Info(file.get(), info)) {
    return error;
  }
  // A record of another size or kind is no error but invalid, so the caller refuses it as damaged.
  if (info.kind != FileKind::Regular || info.size != RecordSize) {
    return {};
  }
  std::array<std::uint8_t, RecordSize> bytes{};
  std::size_t got = 0;
  if (const auto error = steps::ReadWhole(ops, file.get(), 0, bytes, got)) {
    return error;
  }
  const std::span<const std::uint8_t> all(bytes);
  constexpr std::size_t Body = RecordSize - 8;
  // A short read means the file shrank after Info; magic and the checksum over the first 1016
  // bytes must both match.
  if (got != RecordSize || !std::equal(RecordMagic.begin(), RecordMagic.end(), bytes.begin()) ||
      LittleEndian(all, Body, 8) != steps::Checksum(all.first(Body))) {
    return {};
  }
  // The offset follows the 8 magic bytes; old starts at byte 16 and next at 16 + 500 = 516.
  record.offset = LittleEndian(all, RecordMagic.size(), 8);
  const auto oldStart = bytes.begin() + static_cast<std::ptrdiff_t>(RecordMagic.size() + 8);
  std::copy_n(oldStart, BlockSize, record.old.begin());
  std::copy_n(oldStart + BlockSize, BlockSize, record.next.begin());
  valid = true;
  return {};
}

// Every way an open, repair, read or patch can stop; each command turns it into its own outcome
// through ReadOutcomeOf or PatchOutcomeOf.
enum class Problem {
  None,
  CannotOpen,
  NotRegular,
  WriteProtected,
  Busy,
  TooShort,
  ReadFailed,
  RecordDamaged,
  RecordForeign,
  RepairFailed
};

struct Step {
  Problem problem = Problem::None;
  std::error_code error;
};

Step Fail(Problem problem, std::error_code error = {}) {
  return {problem, error};
}

// The firmware file, opened and locked.
struct Firmware {
  fs::path real;
  fs::path record;
  OwnedHandle handle;
  FileInfo info;
};

// Opens the file that `path` names, links followed, refusing anything but a regular file
// before it could wait on one, and takes its lock.
Step OpenFirmware(FileOps& ops, const fs::path& path, bool update, Firmware& firmware) {
  // The record is named after the resolved file, so a patch through a link and one through the
  // real path find the same record.
  if (const auto error = steps::FollowLinks(ops, path, firmware.real)) {
    return Fail(Problem::CannotOpen, error);
  }
  firmware.record = RollbackRecordPath(firmware.real);
  FileInfo info;
  // The kind is checked on the path before Open so that a FIFO or device is refused without being
  // opened; only a folder carries an error code (is_a_directory).
  if (const auto error = ops.PathInfo(firmware.real, true, info)) {
    return Fail(Problem::CannotOpen, error);
  }
  if (info.kind != FileKind::Regular) {
    return Fail(Problem::NotRegular, info.kind == FileKind::Folder
                                         ? std::make_error_code(std::errc::is_a_directory)
                                         : std::error_code());
  }
  if (update) {
    // No write bit in the mode counts as write-protected even where CheckWritable would allow the
    // write; other CheckWritable errors are left for Open to report.
    if ((info.mode & 0222U) == 0) {
      return Fail(Problem::WriteProtected, std::make_error_code(std::errc::permission_denied));
    }
    const auto writable = ops.CheckWritable(firmware.real);
    if (writable == std::errc::permission_denied ||
        writable == std::errc::operation_not_permitted) {
      return Fail(Problem::WriteProtected, writable);
    }
  }
  // A refused open maps to WriteProtected in either mode; a read later reports that as CannotOpen.
  if (const auto error = ops.Open(firmware.real, update ? OpenMode::Update : OpenMode::Read,
                                  firmware.handle.Receive())) {
    return Fail(
        error == std::errc::permission_denied ? Problem::WriteProtected : Problem::CannotOpen,
        error);
  }
  if (const auto error = ops.Info(firmware.handle.get(), firmware.info)) {
    return Fail(Problem::CannotOpen, error);
  }
  // Checked again on the handle, since the path could name something else by the time Open ran.
  if (firmware.info.kind != FileKind::Regular) {
    return Fail(Problem::NotRegular);
  }
  // A patch takes the exclusive lock, a read the shared one; only a lock still refused after
  // LockWait becomes Busy.
  if (const auto error = steps::WaitForLock(ops, firmware.handle.get(),
                                            update ? LockKind::Exclusive : LockKind::Shared)) {
    return Fail(
        error == std::errc::resource_unavailable_try_again ? Problem::Busy : Problem::CannotOpen,
        error);
  }
  return {};
}

// Any PathInfo failure, not only a missing file, counts as no record.
bool RecordExists(FileOps& ops, const fs::path& record) {
  FileInfo info;
  return !ops.PathInfo(record, false, info);
}

// Reads the block at `offset` of the open firmware.
Step ReadBlock(FileOps& ops, const Firmware& firmware, std::uint64_t offset, Block& block) {
  // Checked against the size from Info so that a block past the end is TooShort without reading: a
  // 1000-byte file at offset 600 needs 1100 bytes.
  if (firmware.info.size < offset + BlockSize) {
    return Fail(Problem::TooShort);
  }
  std::size_t got = 0;
  if (const auto error = steps::ReadWhole(ops, firmware.handle.get(), offset, block, got)) {
    return Fail(Problem::ReadFailed, error);
  }
  // A short read, the file having shrunk after Info, is TooShort as well.
  return got == BlockSize ? Step{} : Fail(Problem::TooShort);
}

// Writes `block` at `offset` and syncs it.
std::error_code WriteBlock(FileOps& ops, const Firmware& firmware, std::uint64_t offset,
                           const Block& block) {
  if (const auto error = steps::WriteWhole(ops, firmware.handle.get(), offset, block)) {
    return error;
  }
  // Synced so that the block is on the disk before the caller removes the record.
  return ops.Sync(firmware.handle.get());
}

// Under the exclusive lock: applies the rollback record beside the firmware, if there is one.
Step RepairInterruptedPatch(FileOps& ops, const Firmware& firmware, Repair& repair) {
  // Reset first so that a failure before any repair reports None.
  repair = Repair::None;
  if (!RecordExists(ops, firmware.record)) {
    return {};
  }
  Record record;
  bool valid = false;
  if (const auto error = ReadRecord(ops, firmware.record, record, valid)) {
    return Fail(Problem::RepairFailed, error);
  }
  if (!valid) {
    return Fail(Problem::RecordDamaged);
  }
  Block now{};
  if (const Step read = ReadBlock(ops, firmware, record.offset, now);
      read.problem != Problem::None) {
    // A record whose block lies past the file's end cannot belong to this file, so it is foreign
    // rather than a failed repair.
    return read.problem == Problem::TooShort ? Fail(Problem::RecordForeign)
                                             : Fail(Problem::RepairFailed, read.error);
  }
  // A torn block holds, byte by byte, either the old or the new value.
  bool allOld = true;
  bool allNew = true;
  // A byte that matches neither block makes the record foreign and nothing is written; a byte
  // where old and new agree counts for both.
  for (std::size_t i = 0; i < BlockSize; ++i) {
    const bool old = now[i] == record.old[i];
    const bool next = now[i] == record.next[i];
    if (!old && !next) {
      return Fail(Problem::RecordForeign);
    }
    allOld = allOld && old;
    allNew = allNew && next;
  }
  // All old means the block was never touched and all new means the write had finished; only a mix
  // needs the old block written back.
  if (allOld) {
    repair = Repair::OldBlockKept;
  } else if (allNew) {
    repair = Repair::NewBlockKept;
  } else {
    if (const auto error = WriteBlock(ops, firmware, record.offset, record.old)) {
      return Fail(Problem::RepairFailed, error);
    }
    repair = Repair::OldBlockPutBack;
  }
  // The block is whole now, whatever happens to the record: no folder sync is needed, since a
  // record that comes back finds a whole block and is only removed again.
  if (const auto error = ops.Remove(firmware.record)) {
    return Fail(Problem::RepairFailed, error);
  }
  return {};
}

// Puts the record beside the firmware, whole and synced before it has its name, then syncs
// the folder.
std::error_code PutRecord(FileOps& ops, const Firmware& firmware, const Record& record) {
  // The folder lock covers this library's temporary files in the record's folder; an error here
  // makes the patch CannotProtect before the block is touched.
  const fs::path folder = steps::FolderOf(firmware.record);
  const steps::FolderLock lock(ops, folder);
  if (lock.Error()) {
    return lock.Error();
  }
  // Temporary files that a killed writer left in the folder go first.
  (void)steps::RepairFolder(ops, folder, lock);
  // The record gets its name only once it is whole and synced, so a record found later is either
  // absent or complete.
  if (const auto error = steps::PlaceNewFile(ops, folder, firmware.record, Encode(record))) {
    return error;
  }
  // The folder sync makes the record's name durable before the block is written; when it fails the
  // record is removed and the patch stops unwritten.
  if (const auto error = ops.SyncFolder(folder)) {
    (void)ops.Remove(firmware.record);
    return error;
  }
  return {};
}

// A read opens read-only, so WriteProtected comes only from a refused open there and is reported
// as CannotOpen.
BlockReadOutcome ReadOutcomeOf(Problem problem) {
  switch (problem) {
    case Problem::None:
      return BlockReadOutcome::Ok;
    case Problem::CannotOpen:
    case Problem::WriteProtected:
      return BlockReadOutcome::CannotOpen;
    case Problem::NotRegular:
      return BlockReadOutcome::NotRegular;
    case Problem::Busy:
      return BlockReadOutcome::Busy;
    case Problem::TooShort:
      return BlockReadOutcome::TooShort;
    case Problem::ReadFailed:
      return BlockReadOutcome::ReadFailed;
    case Problem::RecordDamaged:
      return BlockReadOutcome::RecordDamaged;
    case Problem::RecordForeign:
      return BlockReadOutcome::RecordForeign;
    case Problem::RepairFailed:
      return BlockReadOutcome::RepairFailed;
  }
  // Reached only for a value outside the enum.
  return BlockReadOutcome::ReadFailed;
}

// Whether the outcome of a read or patch that ended with `step` names the rollback record: it
// repaired the file with it, or it found one it could not use.
bool ConcernsRecord(const Step& step, Repair repair) {
  // A completed repair or any of the three record problems puts the record's path into the result.
  return repair != Repair::None || step.problem == Problem::RecordDamaged ||
         step.problem == Problem::RecordForeign || step.problem == Problem::RepairFailed;
}

PatchOutcome PatchOutcomeOf(Problem problem) {
  switch (problem) {
    case Problem::None:
      return PatchOutcome::Ok;
    case Problem::CannotOpen:
      return PatchOutcome::CannotOpen;
    case Problem::NotRegular:
      return PatchOutcome::NotRegular;
    case Problem::WriteProtected:
      return PatchOutcome::WriteProtected;
    case Problem::Busy:
      return PatchOutcome::Busy;
    case Problem::TooShort:
      return PatchOutcome::TooShort;
    case Problem::ReadFailed:
      return PatchOutcome::ReadFailed;
    case Problem::RecordDamaged:
      return PatchOutcome::RecordDamaged;
    case Problem::RecordForeign:
      return PatchOutcome::RecordForeign;
    case Problem::RepairFailed:
      return PatchOutcome::RepairFailed;
  }
  return PatchOutcome::ReadFailed;
}

}  // namespace

// Names the record after a checksum of the file name alone, as 16 lowercase hex digits, so the
// same name in the same folder always maps to the same record.
fs::path RollbackRecordPath(const fs::path& firmware) {
  static constexpr char Digits[] = "0123456789abcdef";
  const std::u8string name = firmware.filename().u8string();
  const std::uint64_t hash =
      steps::Checksum(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  std::string fileName = ".tessara-rollback-";
  // shift runs 60, 56, … 0: sixteen nibbles, most significant first.
  for (int shift = 60; shift >= 0; shift -= 4) {
    fileName.push_back(Digits[(hash >> shift) & 0xFU]);
  }
  return steps::FolderOf(firmware) / fileName;
}

BlockRead ReadFirmwareBlock(const fs::path& path, std::uint32_t fileOffset, ImageBytes& buffer,
                            FileOps& ops) {
  // The handle starts empty and bound to ops; the paths stay empty if the open fails early.
  Firmware firmware{{}, {}, OwnedHandle(ops), {}};
  BlockRead result;
  const auto finish = [&](const Step& step) {
    result.outcome = ReadOutcomeOf(step.problem);
    result.error = step.error;
    if (ConcernsRecord(step, result.repair)) {
      result.record = firmware.record;
    }
    return result;
  };
  // A record found before or after the shared lock sends the read the repairing way.
  Step step = OpenFirmware(ops, path, false, firmware);
  // On a record, assigning a fresh handle closes the read handle and its shared lock, and the file
  // is reopened for update under the exclusive lock that a repair needs.
  if (step.problem == Problem::None && RecordExists(ops, firmware.record)) {
    firmware.handle = OwnedHandle(ops);
    step = OpenFirmware(ops, path, true, firmware);
    // A file that cannot be opened for writing cannot have its record applied, so the read reports
    // RepairFailed; Busy and NotRegular stay as they are.
    if (step.problem == Problem::WriteProtected || step.problem == Problem::CannotOpen) {
      step.problem = Problem::RepairFailed;
    }
    if (step.problem == Problem::None) {
      step = RepairInterruptedPatch(ops, firmware, result.repair);
    }
  }
  if (step.problem != Problem::None) {
    return finish(step);
  }
  Block block{};
  // Read under whichever lock is now held, the exclusive one after a repair.
  step = ReadBlock(ops, firmware, fileOffset, block);
  if (step.problem == Problem::None) {
    // Copied only on success, so the buffer keeps its bytes on any failure.
    for (std::size_t i = 0; i < BlockSize; ++i) {
      buffer[i] = block[i];
    }
  }
  return finish(step);
}

PatchResult PatchFirmwareInPlace(const fs::path& path, std::uint32_t fileOffset,
                                 const ImageBytes& buffer, FileOps& ops) {
  Firmware firmware{{}, {}, OwnedHandle(ops), {}};
  PatchResult result;
  const auto finish = [&](const Step& step) {
    result.outcome = PatchOutcomeOf(step.problem);
    result.error = step.error;
    if (ConcernsRecord(step, result.repair)) {
      result.record = firmware.record;
    }
    return result;
  };
  // The exclusive lock stays held to the end, since the handle lives in firmware for the whole
  // function.
  if (Step step = OpenFirmware(ops, path, true, firmware); step.problem != Problem::None) {
    return finish(step);
  }
  // An interrupted patch is settled before the new one, so only one record exists at a time and
  // its old block is what the file really holds.
  if (Step step = RepairInterruptedPatch(ops, firmware, result.repair);
      step.problem != Problem::None) {
    return finish(step);
  }
  Record record;
  record.offset = fileOffset;
  for (std::size_t i = 0; i < BlockSize; ++i) {
    record.next[i] = buffer[i];
  }
  if (Step step = ReadBlock(ops, firmware, fileOffset, record.old); step.problem != Problem::None) {
    return finish(step);
  }
  // Nothing to write: no record is made and the result is Ok, keeping any repair already reported.
  if (record.old == record.next) {
    return result;  // the block is already what it should become
  }
  // Failing to place the record stops before the block is written, so the file is untouched.
  if (const auto error = PutRecord(ops, firmware, record)) {
    result.outcome = PatchOutcome::CannotProtect;
    result.error = error;
    return result;
  }
  // On a failed write the old block is written back; only when that fails too does the record stay
  // for the next read or patch, otherwise it is removed and WriteFailed returned.
  if (const auto error = WriteBlock(ops, firmware, fileOffset, record.next)) {
    result.error = error;
    if (WriteBlock(ops, firmware, fileOffset, record.old)) {
      result.outcome = PatchOutcome::LeftForRepair;
      result.record = firmware.record;
      return result;
    }
    (void)ops.Remove(firmware.record);
    result.outcome = PatchOutcome::WriteFailed;
    return result;
  }
  // A record left by a failed removal finds the whole new block next time and goes.
  (void)ops.Remove(firmware.record);
  return result;
}

}  // namespace tessara::files
