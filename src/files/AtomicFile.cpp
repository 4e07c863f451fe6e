/*
 * Carries out the header's atomic writes. ResolveTarget follows links and vets the existing file
 * once before the folder lock is taken, to know which folder to lock, and once again under the
 * lock. RepairFolder then finishes a killed writer's pair. StageFile writes complete temporary
 * files in the same folder, and renames plus SyncFolder put them in place. A pair write adds a
 * record naming both moves, so that every failure after the record exists can be completed by the
 * next writer.
 */
#include "files/AtomicFile.hpp"

#include <array>
#include <optional>
#include <tuple>
#include <vector>

#include "files/FileSteps.hpp"
#include "files/PairRecord.hpp"

namespace tessara::files {

namespace fs = std::filesystem;

namespace {

// A target once its links are followed, and the file that is there now.
struct Target {
  fs::path real;
  fs::path folder;
  // Empty when nothing exists at `real`. Otherwise StageFile receives it for the new file.
  std::optional<FileInfo> old;
};

// Always returns false, so callers can write `return Refuse(...)`.
bool Refuse(WriteResult& result, WriteOutcome outcome, std::error_code error = {}) {
  result.outcome = outcome;
  result.error = error;
  return false;
}

// Follows the links of `requested` and checks that the file there, if any, may be replaced.
// False, with the refusal in `result`, when it may not.
bool ResolveTarget(FileOps& ops, const fs::path& requested, Target& target, WriteResult& result) {
  result.file = requested;
  // Clears an earlier resolve, so the second call under the lock keeps nothing from the first.
  target = Target{};
  if (const auto error = steps::FollowLinks(ops, requested, target.real)) {
    return Refuse(result, WriteOutcome::CannotCreate, error);
  }
  target.folder = steps::FolderOf(target.real);
  FileInfo info;
  if (const auto error = ops.PathInfo(target.real, false, info)) {
    // A missing target is accepted: `old` stays empty and oldFile keeps its prior value.
    return error == std::errc::no_such_file_or_directory
               ? true
               : Refuse(result, WriteOutcome::CannotCreate, error);
  }
  target.old = info;
  // Set before the checks below, so every later refusal reports the existing file as untouched.
  result.oldFile = OldFile::Kept;
  if (info.kind != FileKind::Regular) {
    result.kind = info.kind;
    return Refuse(result, WriteOutcome::NotRegular,
                  info.kind == FileKind::Folder ? std::make_error_code(std::errc::is_a_directory)
                                                : std::error_code());
  }
  // 0222 masks the owner, group and other write bits. Mode 0444 gives 0 and is refused before
  // CheckWritable is asked.
  if ((info.mode & 0222U) == 0) {
    return Refuse(result, WriteOutcome::WriteProtected,
                  std::make_error_code(std::errc::permission_denied));
  }
  const auto writable = ops.CheckWritable(target.real);
  // Only these two errors refuse. Any other result of CheckWritable lets the write go on.
  if (writable == std::errc::permission_denied || writable == std::errc::operation_not_permitted) {
    return Refuse(result, WriteOutcome::WriteProtected, writable);
  }
  return true;
}

// Whether two existing folders are one.
bool SameFolder(FileOps& ops, const fs::path& a, const fs::path& b) {
  FileInfo first;
  FileInfo second;
  // Any PathInfo error makes the folders count as different.
  return !ops.PathInfo(a, true, first) && !ops.PathInfo(b, true, second) &&
         first.device == second.device && first.inode == second.inode;
}

// Takes the folder's lock; false, with the refusal in `result`, when it cannot be had.
WriteOutcome LockOutcome(const std::error_code& error) {
  // A lock held elsewhere (try_again) is Busy. Every other lock error is CannotCreate.
  return error == std::errc::resource_unavailable_try_again ? WriteOutcome::Busy
                                                            : WriteOutcome::CannotCreate;
}

OldFile Afterwards(const Target& target) {
  return target.old ? OldFile::Replaced : OldFile::None;
}

}  // namespace

WriteResult WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                                FileOps& ops) {
  WriteResult result;
  Target first;
  if (!ResolveTarget(ops, target, first, result)) {
    return result;
  }
  const steps::FolderLock lock(ops, first.folder);
  if (lock.Error()) {
    Refuse(result, LockOutcome(lock.Error()), lock.Error());
    return result;
  }
  // Another process may have changed the name while this one waited for the lock.
  Target locked;
  // A link may have been retargeted while this process waited for the lock.
  if (!ResolveTarget(ops, target, locked, result)) {
    return result;
  }
  if (locked.folder != first.folder) {
    Refuse(result, WriteOutcome::Busy, std::make_error_code(std::errc::device_or_resource_busy));
    return result;
  }
  // The repair's error and damaged-record flag are not checked here, unlike in the pair write.
  result.earlierPairFinished = steps::RepairFolder(ops, locked.folder, lock).pairFinished;

  // Staging in the target's own folder keeps the rename below within one directory.
  const steps::Staged staged =
      steps::StageFile(ops, locked.folder, bytes, locked.old ? &*locked.old : nullptr);
  if (staged.error) {
    Refuse(result, staged.created ? WriteOutcome::WriteFailed : WriteOutcome::CannotCreate,
           staged.error);
    return result;
  }
  // On failure the temporary file is removed and the old file keeps its name, so oldFile stays
  // Kept or None.
  if (const auto error = ops.Rename(staged.temporary, locked.real)) {
    (void)ops.Remove(staged.temporary);
    Refuse(result, WriteOutcome::WriteFailed, error);
    return result;
  }
  // Set before the sync, so a failed sync still reports that the new file took the name.
  result.oldFile = Afterwards(locked);
  if (const auto error = ops.SyncFolder(locked.folder)) {
    // The new file is in place, but its name may not survive a power cut.
    Refuse(result, WriteOutcome::WriteFailed, error);
  }
  return result;
}

WriteResult WriteBlockFile(const fs::path& target, const ImageBytes& buffer, FileOps& ops) {
  // Only the first BlockSize bytes of the buffer are written.
  return WriteFileAtomically(target, std::span(buffer.data(), BlockSize), ops);
}

WriteResult WritePatchPair(const fs::path& patchPath, const ImageBytes& buffer,
                           const fs::path& instructionsPath, std::string_view instructionBytes,
                           FileOps& ops) {
  const std::span<const std::uint8_t> patchBytes(buffer.data(), BlockSize);
  const std::span<const std::uint8_t> instructions(
      reinterpret_cast<const std::uint8_t*>(instructionBytes.data()), instructionBytes.size());
  WriteResult result;
  Target patch;
  Target notes;
  // Short-circuits: when the patch fails, the instructions are not resolved, and result.file names
  // the failing path.
  const auto resolveBoth = [&] {
    return ResolveTarget(ops, patchPath, patch, result) &&
           ResolveTarget(ops, instructionsPath, notes, result);
  };
  if (!resolveBoth()) {
    return result;
  }
  result.file = instructionsPath;
  if (!SameFolder(ops, patch.folder, notes.folder)) {
    FileInfo folder;
    // A missing patch folder reports its own error. Otherwise the two folders exist but differ,
    // and FoldersDiffer carries the instructions folder's PathInfo result.
    const auto missing = ops.PathInfo(patch.folder, true, folder);
    Refuse(result, missing ? WriteOutcome::CannotCreate : WriteOutcome::FoldersDiffer,
           missing ? missing : ops.PathInfo(notes.folder, true, folder));
    return result;
  }
  // One name in one folder means both paths are the same file.
  if (patch.real.filename() == notes.real.filename()) {
    Refuse(result, WriteOutcome::CannotCreate, std::make_error_code(std::errc::invalid_argument));
    return result;
  }
  const fs::path folder = patch.folder;
  const steps::FolderLock lock(ops, folder);
  if (lock.Error()) {
    Refuse(result, LockOutcome(lock.Error()), lock.Error());
    return result;
  }
  const fs::path lockedFolder = patch.folder;
  if (!resolveBoth()) {
    return result;
  }
  // Both paths are checked again, since either link may have moved during the wait.
  if (patch.folder != lockedFolder || !SameFolder(ops, patch.folder, notes.folder)) {
    Refuse(result, WriteOutcome::Busy, std::make_error_code(std::errc::device_or_resource_busy));
    return result;
  }
  const fs::path record = folder / steps::PairRecordName;
  const steps::FolderRepair repair = steps::RepairFolder(ops, folder, lock);
  result.earlierPairFinished = repair.pairFinished;
  // Unlike a single-file write, a pair write stops on a damaged record or a failed repair.
  if (repair.recordDamaged || repair.error) {
    result.file = record;
    Refuse(result, repair.recordDamaged ? WriteOutcome::RecordDamaged : WriteOutcome::WriteFailed,
           repair.error);
    return result;
  }
  // Stays Kept until both renames are done.
  result.oldFile = patch.old || notes.old ? OldFile::Kept : OldFile::None;

  // Both new files, complete and on the disk under temporary names.
  std::vector<fs::path> staged;
  const auto discard = [&] {
    for (const fs::path& path : staged) {
      (void)ops.Remove(path);
    }
  };
  // The patch is staged first, so staged[0] and staged[1] match moves and `names` below.
  for (const auto& [target, bytes, name] : {std::tuple{&patch, patchBytes, &patchPath},
                                            std::tuple{&notes, instructions, &instructionsPath}}) {
    const steps::Staged file =
        steps::StageFile(ops, folder, bytes, target->old ? &*target->old : nullptr);
    if (file.error) {
      discard();
      result.file = *name;
      Refuse(result, file.created ? WriteOutcome::WriteFailed : WriteOutcome::CannotCreate,
             file.error);
      return result;
    }
    staged.push_back(file.temporary);
  }

  // The record that names them: from the moment it has its name, the pair is as good as
  // written, and a killed writer's pair is completed by the next.
  const std::vector<steps::PairMove> moves = {{staged[0].filename(), patch.real.filename()},
                                              {staged[1].filename(), notes.real.filename()}};
  const std::vector<std::uint8_t> recordBytes = steps::EncodePairRecord(moves);
  // nullptr: the record has no earlier file whose attributes it takes.
  const steps::Staged recordFile = steps::StageFile(ops, folder, recordBytes, nullptr);
  result.file = record;
  if (recordFile.error) {
    discard();
    Refuse(result, WriteOutcome::WriteFailed, recordFile.error);
    return result;
  }
  staged.push_back(recordFile.temporary);
  if (const auto error = ops.Rename(recordFile.temporary, record)) {
    discard();
    Refuse(result, WriteOutcome::WriteFailed, error);
    return result;
  }
  if (const auto error = ops.SyncFolder(folder)) {
    // The record now has its name, so discard deletes it along with the staged files, and no later
    // writer completes this pair.
    staged.back() = record;
    discard();
    Refuse(result, WriteOutcome::WriteFailed, error);
    return result;
  }

  const std::array<const fs::path*, 2> names = {&patchPath, &instructionsPath};
  for (std::size_t i = 0; i < moves.size(); ++i) {
    // From here on the named record remains, so a failed rename leaves the pair for the next
    // writer to complete.
    if (const auto error = ops.Rename(folder / moves[i].temporary, folder / moves[i].target)) {
      result.file = *names[i];
      result.oldFile = OldFile::Unfinished;
      Refuse(result, WriteOutcome::WriteFailed, error);
      return result;
    }
  }
  if (const auto error = ops.SyncFolder(folder)) {
    result.oldFile = OldFile::Unfinished;
    Refuse(result, WriteOutcome::WriteFailed, error);
    return result;
  }
  // A record whose files have all taken their names is removed by the next writer if not now.
  (void)ops.Remove(record);
  // An empty file marks success with nothing to blame.
  result.file.clear();
  result.oldFile = patch.old || notes.old ? OldFile::Replaced : OldFile::None;
  return result;
}

// Takes the same lock as the writers and runs only the repair. No file is staged or renamed here.
WriteResult FinishInterruptedWrites(const fs::path& path, FileOps& ops) {
  WriteResult result;
  result.file = path;
  fs::path real;
  if (const auto error = steps::FollowLinks(ops, path, real)) {
    Refuse(result, WriteOutcome::CannotCreate, error);
    return result;
  }
  const fs::path folder = steps::FolderOf(real);
  const steps::FolderLock lock(ops, folder);
  if (lock.Error()) {
    Refuse(result, LockOutcome(lock.Error()), lock.Error());
    return result;
  }
  const steps::FolderRepair repair = steps::RepairFolder(ops, folder, lock);
  result.earlierPairFinished = repair.pairFinished;
  // A damaged record or a failed repair is reported against the record's path, not `path`.
  if (repair.recordDamaged || repair.error) {
    result.file = folder / steps::PairRecordName;
    Refuse(result, repair.recordDamaged ? WriteOutcome::RecordDamaged : WriteOutcome::WriteFailed,
           repair.error);
  }
  return result;
}

}  // namespace tessara::files
