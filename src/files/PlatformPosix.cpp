// The file operations of a POSIX system (Linux and the like).
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "files/FileOps.hpp"

namespace tessara::files {

namespace {

// Must be called right after the failing call, before anything else can change errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

int Descriptor(Handle handle) {
  return static_cast<int>(handle);
}

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) {
    return FileKind::Regular;
  }
  if (S_ISDIR(mode)) {
    return FileKind::Folder;
  }
  if (S_ISFIFO(mode)) {
    return FileKind::Fifo;
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return FileKind::Device;
  }
  if (S_ISSOCK(mode)) {
    return FileKind::Socket;
  }
  // A link kind can only come from lstat, that is PathInfo without following links; stat and fstat
  // report what the link leads to.
  if (S_ISLNK(mode)) {
    return FileKind::Link;
  }
  return FileKind::Other;
}

FileInfo InfoOf(const struct stat& status) {
  FileInfo info;
  info.kind = KindOf(status.st_mode);
  info.size = static_cast<std::uint64_t>(status.st_size);
  // Keeps the permission bits with set-user-ID, set-group-ID and sticky, without the file type
  // bits, in the form fchmod takes back in CopyOwnership.
  info.mode = static_cast<std::uint32_t>(status.st_mode & 07777);
  info.owner = status.st_uid;
  info.group = status.st_gid;
  info.device = static_cast<std::uint64_t>(status.st_dev);
  info.inode = static_cast<std::uint64_t>(status.st_ino);
  return info;
}

// Runs a system call again while a signal interrupts it.
template <typename Call>
auto Retrying(Call call) {
  for (;;) {
    const auto result = call();
    // Generic over the call's return type, so it serves both int and ssize_t results.
    if (result >= 0 || errno != EINTR) {
      return result;
    }
  }
}

}  // namespace

std::error_code FileOps::Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) {
  // O_CLOEXEC keeps the descriptor out of programs this process starts; O_NOCTTY stops a terminal
  // device from becoming the controlling terminal.
  int flags = O_CLOEXEC | O_NOCTTY;
  switch (mode) {
    case OpenMode::Read:
      // O_NONBLOCK lets opening a FIFO for reading return at once instead of waiting for a writer.
      flags |= O_RDONLY | O_NONBLOCK;
      break;
    case OpenMode::Update:
      flags |= O_RDWR | O_NONBLOCK;
      break;
    case OpenMode::CreateNew:
      // O_EXCL fails with EEXIST when the name already exists, so an existing file is never
      // reopened or overwritten through this mode.
      flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
      break;
  }
  // The 0666 mode only matters with O_CREAT and is reduced by the process umask.
  const int fd = Retrying([&] { return ::open(path.c_str(), flags, 0666); });
  if (fd < 0) {
    return LastError();
  }
  handle = fd;
  return {};
}

std::error_code FileOps::CreateUnnamed(const std::filesystem::path& folder, Handle& handle) {
#ifdef O_TMPFILE
  // O_TMPFILE makes a file with no name in the folder; LinkUnnamed gives it one once it is
  // complete.
  const int fd =
      Retrying([&] { return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
  if (fd >= 0) {
    handle = fd;
    return {};
  }
  // Kernels and file systems without it answer in several ways.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // These different answers all become one code, so a caller can test for
    // operation_not_supported alone.
    return std::make_error_code(std::errc::operation_not_supported);
  }
  return LastError();
#else
  (void)folder;
  (void)handle;
  return std::make_error_code(std::errc::operation_not_supported);
#endif
}

std::error_code FileOps::LinkUnnamed(Handle handle, const std::filesystem::path& path) {
  // Linking the /proc entry with AT_SYMLINK_FOLLOW links the open file itself; linkat fails with
  // EEXIST rather than replacing an existing name.
  const std::string procName = "/proc/self/fd/" + std::to_string(Descriptor(handle));
  if (::linkat(AT_FDCWD, procName.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return {};
  }
  // ENOENT is taken to mean that /proc is not there; any other failure is returned at once.
  if (errno != ENOENT) {
    return LastError();
  }
#ifdef AT_EMPTY_PATH
  // No /proc: the same through the descriptor itself, which needs a privilege.
  if (::linkat(Descriptor(handle), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
    return {};
  }
#endif
  return LastError();
}

std::error_code FileOps::Read(Handle handle, std::uint64_t offset, std::span<std::uint8_t> bytes,
                              std::size_t& done) {
  const auto result = Retrying([&] {
    // pread leaves the descriptor's file position untouched; a count smaller than requested is
    // returned as success, and 0 at end of file.
    return ::pread(Descriptor(handle), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  });
  if (result < 0) {
    done = 0;
    return LastError();
  }
  done = static_cast<std::size_t>(result);
  return {};
}

std::error_code FileOps::Write(Handle handle, std::uint64_t offset,
                               std::span<const std::uint8_t> bytes, std::size_t& done) {
  const auto result = Retrying([&] {
    return ::pwrite(Descriptor(handle), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  });
  if (result < 0) {
    done = 0;
    return LastError();
  }
  done = static_cast<std::size_t>(result);
  return {};
}

std::error_code FileOps::Sync(Handle handle) {
  return Retrying([&] { return ::fsync(Descriptor(handle)); }) == 0 ? std::error_code()
                                                                    : LastError();
}

std::error_code FileOps::Close(Handle handle) {
  // Linux closes the descriptor even when close reports EINTR: never close it twice.
  if (::close(Descriptor(handle)) != 0 && errno != EINTR) {
    return LastError();
  }
  return {};
}

std::error_code FileOps::Info(Handle handle, FileInfo& info) {
  struct stat status {};
  if (::fstat(Descriptor(handle), &status) != 0) {
    return LastError();
  }
  info = InfoOf(status);
  return {};
}

std::error_code FileOps::TryLock(Handle handle, LockKind kind) {
  // LOCK_NB makes the call fail at once when another holder conflicts, never wait.
  const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  if (Retrying([&] { return ::flock(Descriptor(handle), operation); }) == 0) {
    return {};
  }
  if (errno == EWOULDBLOCK) {
    // A held lock is reported with a portable code separate from real errors.
    return std::make_error_code(std::errc::resource_unavailable_try_again);
  }
  return LastError();
}

std::error_code FileOps::CopyOwnership(Handle handle, const FileInfo& like) {
  // Owner first: changing it may clear the set-user-ID bits that the mode then restores.
  if (::fchown(Descriptor(handle), like.owner, like.group) != 0 && errno != EPERM) {
    return LastError();
  }
  if (::fchmod(Descriptor(handle), static_cast<mode_t>(like.mode)) != 0) {
    return LastError();
  }
  return {};
}

std::error_code FileOps::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  // On POSIX, rename replaces an existing target in one step when both names are on the same file
  // system.
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code FileOps::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code FileOps::SyncFolder(const std::filesystem::path& folder) {
  // O_DIRECTORY makes the open fail when the path is not a folder.
  const int fd =
      Retrying([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) {
    return LastError();
  }
  std::error_code error;
  if (Retrying([&] { return ::fsync(fd); }) != 0 && errno != EINVAL && errno != EROFS) {
    // The error is taken before close so that close cannot change errno first.
    error = LastError();  // a file system that cannot sync a folder keeps its names at once
  }
  ::close(fd);
  return error;
}

std::error_code FileOps::OpenFolderLock(const std::filesystem::path& folder, Handle& handle) {
  // The descriptor stays open for the caller, who can lock it with TryLock.
  const int fd =
      Retrying([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) {
    return LastError();
  }
  handle = fd;
  return {};
}

std::error_code FileOps::PathInfo(const std::filesystem::path& path, bool followLink,
                                  FileInfo& info) {
  struct stat status {};
  if ((followLink ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status)) != 0) {
    return LastError();
  }
  info = InfoOf(status);
  return {};
}

std::error_code FileOps::ReadLink(const std::filesystem::path& path,
                                  std::filesystem::path& target) {
  std::vector<char> buffer(256);
  for (;;) {
    // readlink does not add a terminating zero and cuts long targets silently, so a result filling
    // the buffer is retried with double the size: 256, then 512, and so on.
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) {
      return LastError();
    }
    if (static_cast<std::size_t>(length) < buffer.size()) {
      target = std::string(buffer.data(), static_cast<std::size_t>(length));
      return {};
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::error_code FileOps::CheckWritable(const std::filesystem::path& path) {
  // AT_EACCESS checks with the effective user and group, the ones the later opens use, rather than
  // the real ones.
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code()
                                                                    : LastError();
}

std::uint64_t FileOps::RandomNumber() {
  // Created and seeded once, on the first call, from four draws of std::random_device.
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  // A forked child draws the same numbers as its parent but has another process number.
  return generator() ^ (static_cast<std::uint64_t>(::getpid()) * std::uint64_t{0x9E3779B97F4A7C15});
}

FileOps& DefaultFileOps() {
  // A single instance, created on the first call and shared by every caller that takes the
  // default.
  static FileOps ops;
  return ops;
}

}  // namespace tessara::files

#endif
