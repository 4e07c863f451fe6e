#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/FileOps.hpp"

// Questions about files that exist, for the commands to ask before they read or write.
namespace tessara::files {

enum class ExistingKind {
  None,     // nothing of that name (a dangling link included: writing creates its target)
  Regular,  // a regular file; `size` says how big
  Folder,
  Fifo,
  Device,
  Socket,
  Unknown,  // it cannot be told: `error` says why (a loop of links, no right to look)
};

struct ExistingFile {
  ExistingKind kind = ExistingKind::None;
  std::uint64_t size = 0;  // a regular file's size in bytes
  std::error_code error;
};

// What a write to `path` would meet, links followed: nothing, a regular file of N bytes (a
// 500-byte layout or patch file, a firmware of megabytes), or a file of another kind.
[[nodiscard]] ExistingFile DescribeExisting(const std::filesystem::path& path,
                                            FileOps& ops = DefaultFileOps());

// What kind of file is at `path`, links followed, as the file operations name kinds; Other
// where it cannot be told.
[[nodiscard]] FileKind KindAt(const std::filesystem::path& path, FileOps& ops = DefaultFileOps());

// Whether `a` and `b` name one existing file, links followed: the same device and inode (on
// Windows the same volume serial number and file index). False when either is missing.
[[nodiscard]] bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b,
                            FileOps& ops = DefaultFileOps());

// What opening a file to read it found.
enum class OpenCheck {
  Ok,
  CannotOpen,    // no such file, no right to read it; `error` says which
  NotRegular,    // a folder, a FIFO, a device, a socket: never opened, so nothing waits on it
  StatusFailed,  // the system could not tell what the opened file is; `error` says why
};

struct OpenedFile {
  OpenCheck check = OpenCheck::Ok;
  std::error_code error;
  FileInfo info;  // the opened file's, when Ok
};

// Opens `path` into `handle` to read it, links followed, when it is a regular file: its name
// is looked at first, so that nothing opens a FIFO or a device, and the opened file again,
// since the name may have changed between the look and the opening.
[[nodiscard]] OpenedFile OpenRegularFile(const std::filesystem::path& path, OwnedHandle& handle,
                                         FileOps& ops);

enum class SmallFileOutcome {
  Ok,
  CannotOpen,  // no such file, no right to read it; `error` says which
  NotRegular,  // a folder, a FIFO, a device (/dev/zero), a socket: refused without reading
  TooLarge,    // more than the limit: refused before reading past it
  ReadFailed,  // the system reported an error while reading
};

struct SmallFile {
  SmallFileOutcome outcome = SmallFileOutcome::Ok;
  std::error_code error;
  std::vector<std::uint8_t> bytes;  // the whole file when Ok

  [[nodiscard]] bool Ok() const { return outcome == SmallFileOutcome::Ok; }
};

// Reads a small input whole, links followed: never more than `maxBytes` bytes of it, and
// nothing at all of a file that is not regular or says it is larger.
[[nodiscard]] SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                      FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
