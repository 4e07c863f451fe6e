#pragma once

// The steps that the writers and readers of this library share. Not for callers outside it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/FileOps.hpp"

namespace tessara::files::steps {

// How long a command waits for a lock that another process holds before it reports Busy.
inline constexpr std::chrono::milliseconds LockWait{2000};

// Writes all of `bytes` at `offset`; a write that takes nothing without a reason is an I/O
// error.
[[nodiscard]] std::error_code WriteWhole(FileOps& ops, Handle handle, std::uint64_t offset,
                                         std::span<const std::uint8_t> bytes);

// Reads from `offset` until `bytes` is full or the file ends; `got` says how many were read.
[[nodiscard]] std::error_code ReadWhole(FileOps& ops, Handle handle, std::uint64_t offset,
                                        std::span<std::uint8_t> bytes, std::size_t& got);

// Takes the lock, trying again every few milliseconds for up to LockWait:
// resource_unavailable_try_again when another process still holds it then.
[[nodiscard]] std::error_code WaitForLock(FileOps& ops, Handle handle, LockKind kind);

// The file that `path` names once every link on the way is followed: the path itself when
// it is no link, a link's target (taken relative to the link's folder) otherwise, whether
// or not that target exists. too_many_symbolic_link_levels after 40 links.
[[nodiscard]] std::error_code FollowLinks(FileOps& ops, const std::filesystem::path& path,
                                          std::filesystem::path& real);

// The folder that holds `path`: "." for a bare name.
[[nodiscard]] std::filesystem::path FolderOf(const std::filesystem::path& path);

// Holds the lock on the writes into one folder from construction to destruction once it is
// Held(). A file system that knows no such lock (some network file systems refuse a lock on
// a folder) is no error: the writes go on unlocked, atomic still, and remove no temporary
// file, since another writer's could not be told from a killed one's.
class FolderLock {
 public:
  FolderLock(FileOps& ops, const std::filesystem::path& folder);
  [[nodiscard]] const std::error_code& Error() const { return error_; }
  [[nodiscard]] bool Held() const { return held_; }

 private:
  OwnedHandle handle_;
  std::error_code error_;
  bool held_ = false;
};

// The name pattern of this library's temporary files: ".tessara-" + 12 characters + ".tmp",
// 25 bytes whatever the target's name.
[[nodiscard]] bool IsTemporaryName(const std::filesystem::path& fileName);

// The temporary name made of a random number.
[[nodiscard]] std::string TemporaryNameFor(std::uint64_t random);

// Makes a complete file of `bytes` in `folder` under a new temporary name: unnamed until it
// is whole and on the disk where the system allows, then linked under a short random name,
// else created under such a name at once; another name is tried on every clash. The file
// gets the mode, owner and group of `like` when `like` is a file. On failure nothing is left
// and `created` says whether the file could be made at all.
struct Staged {
  std::error_code error;
  bool created = false;
  std::filesystem::path temporary;
};
[[nodiscard]] Staged StageFile(FileOps& ops, const std::filesystem::path& folder,
                               std::span<const std::uint8_t> bytes, const FileInfo* like);

// Makes a new file of `bytes` under the free name `path` (in `folder`), whole and on the
// disk before it has that name: where the system allows, the unnamed file is linked under
// `path` at once and no temporary name ever exists; else StageFile, then a rename.
[[nodiscard]] std::error_code PlaceNewFile(FileOps& ops, const std::filesystem::path& folder,
                                           const std::filesystem::path& path,
                                           std::span<const std::uint8_t> bytes);

// A 64-bit FNV-1a checksum.
[[nodiscard]] std::uint64_t Checksum(std::span<const std::uint8_t> bytes);

// The name of the record of an unfinished pair write in a folder.
inline constexpr std::string_view PairRecordName = ".tessara-pair.intent";

// What a folder's unfinished work came to.
struct FolderRepair {
  std::error_code error;
  bool recordDamaged = false;  // a pair record that fails its checksum: left alone, not applied
  bool pairFinished = false;   // an interrupted pair write was completed
};

// Completes a pair write that a killed process left in `folder` with its record, then,
// where `lock` is held, removes the temporary files of this library that nobody is writing
// any more: regular files of the pattern, since every writer holds the lock while it has
// one. A link or anything else of that name is not ours and stays. A damaged pair record is
// left, and so are the temporary files while it is there.
[[nodiscard]] FolderRepair RepairFolder(FileOps& ops, const std::filesystem::path& folder,
                                        const FolderLock& lock);

}  // namespace tessara::files::steps
