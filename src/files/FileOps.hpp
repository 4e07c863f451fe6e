#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

namespace tessara::files {

// An open file or folder of the system: a descriptor on POSIX, a HANDLE on Windows.
using Handle = std::intptr_t;
inline constexpr Handle NoHandle = -1;

// What a name in the file system stands for.
enum class FileKind { None, Regular, Folder, Fifo, Device, Socket, Link, Other };

// What the system says of one file. On Windows the mode is 0444 for a read-only file and
// 0666 otherwise, owner and group are zero, device and inode are the volume serial number
// and the file index.
struct FileInfo {
  FileKind kind = FileKind::None;
  std::uint64_t size = 0;
  std::uint32_t mode = 0;  // the permission bits
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

enum class OpenMode {
  Read,       // an existing file, for reading; never waits for a FIFO or a device
  Update,     // an existing file, for reading and writing in place; never waits either
  CreateNew,  // a new file, for writing; fails with file_exists when the name is taken in
              // any way, a dangling link included
};

enum class LockKind { Shared, Exclusive };

// Every call that this library makes to the system goes through one of these operations.
// Each returns the system's reason on failure. The default operations are those of the
// system (PlatformPosix.cpp, PlatformWindows.cpp); tests replace single operations to
// simulate a full disk, a short write, a failing rename or a process killed at a chosen step.
class FileOps {
 public:
  virtual ~FileOps() = default;

  // Opens `path` without following a link at its end for CreateNew; for Read and Update, a
  // link is followed. Any kind of file opens: callers check Info before using it.
  virtual std::error_code Open(const std::filesystem::path& path, OpenMode mode, Handle& handle);
  // A new file without a name in `folder`, for writing: O_TMPFILE. operation_not_supported
  // where the system or the file system has none.
  virtual std::error_code CreateUnnamed(const std::filesystem::path& folder, Handle& handle);
  // Gives a file made by CreateUnnamed the name `path`, which must be free.
  virtual std::error_code LinkUnnamed(Handle handle, const std::filesystem::path& path);
  // Reads up to `bytes.size()` bytes at `offset`; `done` is 0 at the end of the file.
  virtual std::error_code Read(Handle handle, std::uint64_t offset, std::span<std::uint8_t> bytes,
                               std::size_t& done);
  // Writes up to `bytes.size()` bytes at `offset`; `done` says how many were.
  virtual std::error_code Write(Handle handle, std::uint64_t offset,
                                std::span<const std::uint8_t> bytes, std::size_t& done);
  // Asks the system to put the file's data on the disk.
  virtual std::error_code Sync(Handle handle);
  // Closes the handle; it is gone either way.
  virtual std::error_code Close(Handle handle);
  virtual std::error_code Info(Handle handle, FileInfo& info);
  // Takes an advisory lock without waiting: resource_unavailable_try_again while another
  // process holds one that conflicts. The system releases it when the handle is closed or
  // its process dies.
  virtual std::error_code TryLock(Handle handle, LockKind kind);
  // Gives the file the mode of `like`, and its owner and group where the process may.
  virtual std::error_code CopyOwnership(Handle handle, const FileInfo& like);
  // Renames `from` to `to`, replacing a file `to`.
  virtual std::error_code Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to);
  virtual std::error_code Remove(const std::filesystem::path& path);
  // Puts the folder's names on the disk, so that a rename or a new name survives a power cut.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder);
  // Opens the handle that locks the writes into `folder`: the folder itself on POSIX, a
  // lock file in it on Windows.
  virtual std::error_code OpenFolderLock(const std::filesystem::path& folder, Handle& handle);
  // What `path` is; a link at its end is described itself unless `followLink`.
  virtual std::error_code PathInfo(const std::filesystem::path& path, bool followLink,
                                   FileInfo& info);
  virtual std::error_code ReadLink(const std::filesystem::path& path,
                                   std::filesystem::path& target);
  // Whether the process may write `path`: permission_denied when it may not.
  virtual std::error_code CheckWritable(const std::filesystem::path& path);
  // A random number, for the names of temporary files.
  virtual std::uint64_t RandomNumber();
};

// The operations of the system.
[[nodiscard]] FileOps& DefaultFileOps();

// A handle closed on every path out of a scope.
class OwnedHandle {
 public:
  explicit OwnedHandle(FileOps& ops, Handle handle = NoHandle) : ops_(&ops), handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept
      : ops_(other.ops_), handle_(std::exchange(other.handle_, NoHandle)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      (void)Close();
      ops_ = other.ops_;
      handle_ = std::exchange(other.handle_, NoHandle);
    }
    return *this;
  }
  ~OwnedHandle() { (void)Close(); }

  [[nodiscard]] Handle get() const { return handle_; }
  [[nodiscard]] Handle& Receive() { return handle_; }
  [[nodiscard]] bool IsOpen() const { return handle_ != NoHandle; }
  // Closes now; the system's reason when closing failed.
  [[nodiscard]] std::error_code Close() {
    if (handle_ == NoHandle) {
      return {};
    }
    return ops_->Close(std::exchange(handle_, NoHandle));
  }

 private:
  FileOps* ops_;
  Handle handle_;
};

}  // namespace tessara::files
