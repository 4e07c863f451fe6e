/*
 * Steps the file commands build on: whole reads and writes over FileOps' partial ones, a lock on a
 * folder's writes, link resolution, and new contents staged under a random temporary name before
 * they take a file's place. StageFile tries an unnamed file linked to a temporary name first and
 * falls back to creating a named one. RepairFolder finishes the renames of an interrupted pair
 * from its record and, only while the folder lock is held, removes stale temporary files.
 */
#include "files/FileSteps.hpp"

#include <array>
#include <thread>

#include "files/PairRecord.hpp"

namespace tessara::files::steps {

namespace fs = std::filesystem;

std::error_code WriteWhole(FileOps& ops, Handle handle, std::uint64_t offset,
                           std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    std::size_t done = 0;
    if (const auto error = ops.Write(handle, offset, bytes, done)) {
      return error;
    }
    // A write that moves no bytes and reports no error would loop for ever, so it counts as an I/O
    // error.
    if (done == 0) {
      return std::make_error_code(std::errc::io_error);
    }
    bytes = bytes.subspan(done);
    offset += done;
  }
  return {};
}

std::error_code ReadWhole(FileOps& ops, Handle handle, std::uint64_t offset,
                          std::span<std::uint8_t> bytes, std::size_t& got) {
  got = 0;
  while (got < bytes.size()) {
    std::size_t done = 0;
    if (const auto error = ops.Read(handle, offset + got, bytes.subspan(got), done)) {
      return error;
    }
    if (done == 0) {
      break;
    }
    got += done;
  }
  return {};
}

std::error_code WaitForLock(FileOps& ops, Handle handle, LockKind kind) {
  const auto until = std::chrono::steady_clock::now() + LockWait;
  for (;;) {
    const auto error = ops.TryLock(handle, kind);
    // Only a busy lock is retried, every 20 ms until LockWait has passed; success or any other
    // error returns at once.
    if (error != std::errc::resource_unavailable_try_again ||
        std::chrono::steady_clock::now() >= until) {
      return error;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::error_code FollowLinks(FileOps& ops, const fs::path& path, fs::path& real) {
  constexpr int MaxLinks = 40;
  real = path;
  for (int links = 0;; ++links) {
    FileInfo info;
    if (const auto error = ops.PathInfo(real, false, info)) {
      // A missing name ends the walk without error, leaving `real` at the name that is missing.
      return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
    }
    if (info.kind != FileKind::Link) {
      return {};
    }
    if (links == MaxLinks) {
      return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    }
    fs::path target;
    if (const auto error = ops.ReadLink(real, target)) {
      return error;
    }
    // A relative target is read against the folder holding the link: link a/b pointing to c gives
    // a/c.
    real = target.is_absolute() ? target : FolderOf(real) / target;
  }
}

fs::path FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  // A bare file name has an empty parent; "." keeps joins such as FolderOf(p) / name in the
  // current folder.
  return folder.empty() ? fs::path(".") : folder;
}

FolderLock::FolderLock(FileOps& ops, const fs::path& folder) : handle_(ops) {
  error_ = ops.OpenFolderLock(folder, handle_.Receive());
  if (error_) {
    return;
  }
  error_ = WaitForLock(ops, handle_.get(), LockKind::Exclusive);
  // These errors mean the file system cannot lock. They are cleared so writing goes on unlocked,
  // but held_ stays false, so stale temporary files are not swept.
  const bool unsupported =
      error_ == std::errc::no_lock_available || error_ == std::errc::bad_file_descriptor ||
      error_ == std::errc::operation_not_supported || error_ == std::errc::function_not_supported ||
      error_ == std::errc::invalid_argument;
  if (unsupported) {
    error_.clear();
  }
  held_ = !error_ && !unsupported;
}

namespace {

constexpr std::string_view TemporaryPrefix = ".tessara-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryLetters = 12;
constexpr int NameAttempts = 100;

std::string TemporaryName(FileOps& ops) {
  return TemporaryNameFor(ops.RandomNumber());
}

// Writes, gives the ownership and syncs an open new file.
std::error_code Fill(FileOps& ops, Handle handle, std::span<const std::uint8_t> bytes,
                     const FileInfo* like) {
  if (const auto error = WriteWhole(ops, handle, 0, bytes)) {
    return error;
  }
  if (like != nullptr) {
    if (const auto error = ops.CopyOwnership(handle, *like)) {
      return error;
    }
  }
  return ops.Sync(handle);
}

// The unnamed way; operation_not_supported sends the caller the named way.
Staged StageUnnamed(FileOps& ops, const fs::path& folder, std::span<const std::uint8_t> bytes,
                    const FileInfo* like) {
  Staged staged;
  OwnedHandle file(ops);
  staged.error = ops.CreateUnnamed(folder, file.Receive());
  if (staged.error) {
    return staged;
  }
  staged.created = true;
  if ((staged.error = Fill(ops, file.get(), bytes, like))) {
    return staged;
  }
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const fs::path name = folder / TemporaryName(ops);
    staged.error = ops.LinkUnnamed(file.get(), name);
    if (!staged.error) {
      staged.temporary = name;
      // A failed close counts as failure: the new name is removed and no temporary is reported.
      if ((staged.error = file.Close())) {
        (void)ops.Remove(name);
        staged.temporary.clear();
      }
      return staged;
    }
    // A taken name draws a new random name; any other error stops trying.
    if (staged.error != std::errc::file_exists) {
      break;
    }
  }
  // When all 100 names were taken, file_exists is returned as it is and StageFile does not fall
  // back.
  if (staged.error != std::errc::file_exists) {
    // No way to name the file here (no /proc, say): the named way works without one.
    staged.error = std::make_error_code(std::errc::operation_not_supported);
  }
  return staged;
}

Staged StageNamed(FileOps& ops, const fs::path& folder, std::span<const std::uint8_t> bytes,
                  const FileInfo* like) {
  Staged staged;
  OwnedHandle file(ops);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    staged.temporary = folder / TemporaryName(ops);
    staged.error = ops.Open(staged.temporary, OpenMode::CreateNew, file.Receive());
    if (staged.error != std::errc::file_exists) {
      break;
    }
  }
  if (staged.error) {
    staged.temporary.clear();
    return staged;
  }
  staged.created = true;
  staged.error = Fill(ops, file.get(), bytes, like);
  // The close error counts only when filling succeeded, so the first failure is the one reported;
  // any failure removes the half-made file.
  const auto closed = file.Close();
  if (!staged.error) {
    staged.error = closed;
  }
  if (staged.error) {
    (void)ops.Remove(staged.temporary);
    staged.temporary.clear();
  }
  return staged;
}

}  // namespace

bool IsTemporaryName(const fs::path& fileName) {
  const std::u8string text = fileName.u8string();
  const std::string_view name(reinterpret_cast<const char*>(text.data()), text.size());
  return name.size() == TemporaryPrefix.size() + TemporaryLetters + TemporarySuffix.size() &&
         name.starts_with(TemporaryPrefix) && name.ends_with(TemporarySuffix);
}

std::string TemporaryNameFor(std::uint64_t random) {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz234567";
  std::string name(TemporaryPrefix);
  for (std::size_t i = 0; i < TemporaryLetters; ++i) {
    // Twelve base-32 digits, lowest first, so 60 of the 64 random bits are used: 0 gives
    // .tessara-aaaaaaaaaaaa.tmp, and 33 gives .tessara-bbaaaaaaaaaa.tmp.
    name.push_back(letters[random % letters.size()]);
    random /= letters.size();
  }
  name.append(TemporarySuffix);
  return name;
}

Staged StageFile(FileOps& ops, const fs::path& folder, std::span<const std::uint8_t> bytes,
                 const FileInfo* like) {
  Staged staged = StageUnnamed(ops, folder, bytes, like);
  if (staged.error == std::errc::operation_not_supported) {
    staged = StageNamed(ops, folder, bytes, like);
  }
  return staged;
}

std::error_code PlaceNewFile(FileOps& ops, const fs::path& folder, const fs::path& path,
                             std::span<const std::uint8_t> bytes) {
  {
    OwnedHandle file(ops);
    // The filled, synced unnamed file is linked straight to `path`. When it cannot be made, or
    // linking fails with anything but file_exists, the handle closes at the brace and the staged
    // rename is used.
    if (!ops.CreateUnnamed(folder, file.Receive())) {
      if (const auto error = Fill(ops, file.get(), bytes, nullptr)) {
        return error;
      }
      const auto linked = ops.LinkUnnamed(file.get(), path);
      if (!linked || linked == std::errc::file_exists) {
        return linked;
      }
    }
  }
  const Staged staged = StageFile(ops, folder, bytes, nullptr);
  if (staged.error) {
    return staged.error;
  }
  // Rename replaces a file at `path`; on failure the staged copy is removed so no temporary is
  // left behind.
  if (const auto error = ops.Rename(staged.temporary, path)) {
    (void)ops.Remove(staged.temporary);
    return error;
  }
  return {};
}

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  // FNV-1a over 64 bits: each byte is XORed in, then the hash is multiplied, wrapping modulo 2 to
  // the 64; empty input returns the starting value.
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

FolderRepair RepairFolder(FileOps& ops, const fs::path& folder, const FolderLock& lock) {
  FolderRepair repair;
  const fs::path recordPath = folder / PairRecordName;
  FileInfo info;
  if (!ops.PathInfo(recordPath, false, info)) {
    const PairRecordRead read = ReadPairRecord(ops, recordPath);
    if (read.error) {
      repair.error = read.error;
      return repair;
    }
    // A damaged record is left in place with nothing renamed and nothing swept.
    if (!read.valid) {
      repair.recordDamaged = true;
      return repair;
    }
    for (const PairMove& move : read.moves) {
      FileInfo staged;
      // A move whose temporary is gone has already been made and is skipped, so a repair cut short
      // can be run again.
      if (!ops.PathInfo(folder / move.temporary, false, staged)) {
        if ((repair.error = ops.Rename(folder / move.temporary, folder / move.target))) {
          return repair;
        }
      }
    }
    // The folder is synced before the record is removed, so the renames are on disk before the
    // record that would redo them disappears.
    if ((repair.error = ops.SyncFolder(folder)) || (repair.error = ops.Remove(recordPath))) {
      return repair;
    }
    repair.pairFinished = true;
  }
  // Sweeping needs the held lock; without it, temporaries staged by another writer could be
  // removed.
  if (!lock.Held()) {
    return repair;
  }
  std::error_code listError;
  std::vector<fs::path> stale;
  // A folder that cannot be listed gives no entries, and its error is not reported. Only regular
  // files are gathered, and they are removed after the walk.
  for (const auto& entry : fs::directory_iterator(folder, listError)) {
    FileInfo found;
    if (IsTemporaryName(entry.path().filename()) && !ops.PathInfo(entry.path(), false, found) &&
        found.kind == FileKind::Regular) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& path : stale) {
    (void)ops.Remove(path);
  }
  return repair;
}

}  // namespace tessara::files::steps
