#pragma once

#include <cstdio>

#include "files/FileOps.hpp"

namespace tessara::test {

// File operations that fail on demand, the way a full disk or a broken device does.
class FailingOps : public files::FileOps {
 public:
  bool failOpen = false;
  // Writes at most this many bytes of each call, then reports the shortfall.
  std::size_t writeLimit = static_cast<std::size_t>(-1);
  int writesBeforeFailure = -1;  // the number of writes that succeed before the limit applies
  bool failSync = false;
  bool failClose = false;
  bool failRename = false;

  std::FILE* Open(const std::filesystem::path& path, const char* mode) override {
    return failOpen ? nullptr : FileOps::Open(path, mode);
  }
  std::size_t Write(const void* data, std::size_t size, std::FILE* file) override {
    if (writesBeforeFailure == 0 && size > writeLimit) {
      return FileOps::Write(data, writeLimit, file);
    }
    if (writesBeforeFailure > 0) {
      --writesBeforeFailure;
    }
    return FileOps::Write(data, size, file);
  }
  int Sync(std::FILE* file) override { return failSync ? -1 : FileOps::Sync(file); }
  int Close(std::FILE* file) override {
    const int result = FileOps::Close(file);
    return failClose ? -1 : result;
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& error) override {
    if (failRename) {
      error = std::make_error_code(std::errc::no_space_on_device);
      return;
    }
    FileOps::Rename(from, to, error);
  }
};

}  // namespace tessara::test
