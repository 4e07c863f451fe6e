#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tessara::files {

// The file operations that every read and write of this library goes through. The default
// calls the C run-time library; tests replace single operations to simulate a full disk, a
// short write or a failing rename.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // std::fopen with `mode`; nullptr on failure.
  virtual std::FILE* Open(const std::filesystem::path& path, const char* mode);
  virtual std::size_t Read(void* data, std::size_t size, std::FILE* file);
  virtual std::size_t Write(const void* data, std::size_t size, std::FILE* file);
  // 0 on success, like std::fseek and std::fflush.
  virtual int Seek(std::FILE* file, long offset, int origin);
  virtual long Tell(std::FILE* file);
  virtual int Flush(std::FILE* file);
  // Flushes and asks the system to put the file's data on the disk; 0 on success.
  virtual int Sync(std::FILE* file);
  // 0 on success; the stream is gone either way.
  virtual int Close(std::FILE* file);
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::error_code& error);
};

// The operations of the C run-time library.
[[nodiscard]] FileOps& DefaultFileOps();

// Opens an existing file with `mode` through `ops`; nullptr when there is none or the name
// is a folder (which some systems open for reading and then read as nothing).
[[nodiscard]] std::FILE* OpenFile(FileOps& ops, const std::filesystem::path& path,
                                  const char* mode);

}  // namespace tessara::files
