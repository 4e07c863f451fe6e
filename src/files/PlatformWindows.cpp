// The file operations of Windows: wide-character names throughout, MoveFileExW for the
// replace, LockFileEx for locks, FlushFileBuffers for syncing. Windows has no unnamed files.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <random>

#include "files/FileOps.hpp"

namespace tessara::files {

namespace {

// The system's reason, as the portable condition where one fits so that callers can test it.
std::error_code ErrorOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_LOCK_VIOLATION:
    case ERROR_SHARING_VIOLATION:
      return std::make_error_code(std::errc::resource_unavailable_try_again);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    default:
      return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code LastError() {
  return ErrorOf(GetLastError());
}

HANDLE Native(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

Handle Portable(HANDLE handle) {
  return reinterpret_cast<Handle>(handle);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFU);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return overlapped;
}

std::error_code InfoOf(HANDLE handle, FileInfo& info) {
  BY_HANDLE_FILE_INFORMATION data{};
  const DWORD type = GetFileType(handle);
  info = FileInfo{};
  if (type == FILE_TYPE_PIPE) {
    info.kind = FileKind::Fifo;
    return {};
  }
  if (type == FILE_TYPE_CHAR) {
    info.kind = FileKind::Device;
    return {};
  }
  if (!GetFileInformationByHandle(handle, &data)) {
    return LastError();
  }
  // Only a symbolic link counts as a link: other reparse points (files kept in the cloud,
  // deduplicated files) are read and written as the files they stand for.
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
      GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof(tag)) &&
      tag.ReparseTag == IO_REPARSE_TAG_SYMLINK) {
    info.kind = FileKind::Link;
  } else if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    info.kind = FileKind::Folder;
  } else {
    info.kind = FileKind::Regular;
  }
  info.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  info.mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444U : 0666U;
  info.device = data.dwVolumeSerialNumber;
  info.inode = (static_cast<std::uint64_t>(data.nFileIndexHigh) << 32) | data.nFileIndexLow;
  return {};
}

}  // namespace

std::error_code FileOps::Open(const std::filesystem::path& path, OpenMode mode, Handle& handle) {
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  DWORD flags = FILE_ATTRIBUTE_NORMAL;
  switch (mode) {
    case OpenMode::Read:
      break;
    case OpenMode::Update:
      access = GENERIC_READ | GENERIC_WRITE;
      break;
    case OpenMode::CreateNew:
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
      flags |= FILE_FLAG_OPEN_REPARSE_POINT;
      break;
  }
  const HANDLE file =
      CreateFileW(path.c_str(), access, ShareAll, nullptr, disposition, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return LastError();
  }
  handle = Portable(file);
  return {};
}

std::error_code FileOps::CreateUnnamed(const std::filesystem::path&, Handle&) {
  return std::make_error_code(std::errc::operation_not_supported);
}

std::error_code FileOps::LinkUnnamed(Handle, const std::filesystem::path&) {
  return std::make_error_code(std::errc::operation_not_supported);
}

std::error_code FileOps::Read(Handle handle, std::uint64_t offset, std::span<std::uint8_t> bytes,
                              std::size_t& done) {
  OVERLAPPED overlapped = At(offset);
  DWORD read = 0;
  const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
  done = 0;
  if (!ReadFile(Native(handle), bytes.data(), size, &read, &overlapped)) {
    const DWORD code = GetLastError();
    return code == ERROR_HANDLE_EOF ? std::error_code() : ErrorOf(code);
  }
  done = read;
  return {};
}

std::error_code FileOps::Write(Handle handle, std::uint64_t offset,
                               std::span<const std::uint8_t> bytes, std::size_t& done) {
  OVERLAPPED overlapped = At(offset);
  DWORD written = 0;
  const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
  done = 0;
  if (!WriteFile(Native(handle), bytes.data(), size, &written, &overlapped)) {
    return LastError();
  }
  done = written;
  return {};
}

std::error_code FileOps::Sync(Handle handle) {
  return FlushFileBuffers(Native(handle)) ? std::error_code() : LastError();
}

std::error_code FileOps::Close(Handle handle) {
  return CloseHandle(Native(handle)) ? std::error_code() : LastError();
}

std::error_code FileOps::Info(Handle handle, FileInfo& info) {
  return InfoOf(Native(handle), info);
}

std::error_code FileOps::TryLock(Handle handle, LockKind kind) {
  // One byte far beyond any firmware: Windows locks keep other processes from the bytes
  // they cover, and this one covers none that anybody reads.
  OVERLAPPED overlapped = At(0x7FFFFFFFFFFFFFFEULL);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
  if (kind == LockKind::Exclusive) {
    flags |= LOCKFILE_EXCLUSIVE_LOCK;
  }
  return LockFileEx(Native(handle), flags, 0, 1, 0, &overlapped) ? std::error_code() : LastError();
}

std::error_code FileOps::CopyOwnership(Handle, const FileInfo&) {
  return {};  // a replaced file that could be written had no read-only attribute to keep
}

std::error_code FileOps::Rename(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? std::error_code()
             : LastError();
}

std::error_code FileOps::Remove(const std::filesystem::path& path) {
  return DeleteFileW(path.c_str()) ? std::error_code() : LastError();
}

std::error_code FileOps::SyncFolder(const std::filesystem::path&) {
  return {};  // MoveFileExW with MOVEFILE_WRITE_THROUGH has put the new name on the disk
}

std::error_code FileOps::OpenFolderLock(const std::filesystem::path& folder, Handle& handle) {
  // The lock file goes when the last writer that holds it closes it, so that no folder keeps
  // it. While it is being deleted it cannot be opened (access denied); the next writer then
  // waits, as it waits for the lock itself, and makes a new one.
  const std::filesystem::path name = folder / L".tessara.lock";
  for (int attempt = 0;; ++attempt) {
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle = Portable(file);
      return {};
    }
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED || attempt >= 100) {
      SetLastError(error);
      return LastError();
    }
    Sleep(20);
  }
}

std::error_code FileOps::PathInfo(const std::filesystem::path& path, bool followLink,
                                  FileInfo& info) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (!followLink) {
    flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  }
  const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                  OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return LastError();
  }
  const std::error_code error = InfoOf(file, info);
  CloseHandle(file);
  return error;
}

std::error_code FileOps::ReadLink(const std::filesystem::path& path,
                                  std::filesystem::path& target) {
  std::error_code error;
  target = std::filesystem::read_symlink(path, error);
  return error;
}

std::error_code FileOps::CheckWritable(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return LastError();
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return std::make_error_code(std::errc::permission_denied);
  }
  return {};
}

std::uint64_t FileOps::RandomNumber() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return generator() ^
         (static_cast<std::uint64_t>(GetCurrentProcessId()) * std::uint64_t{0x9E3779B97F4A7C15});
}

FileOps& DefaultFileOps() {
  static FileOps ops;
  return ops;
}

}  // namespace tessara::files

#endif
