#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <system_error>

#include "files/FileOps.hpp"

namespace tessara::test {

// File operations that fail on demand, the way a full disk or a broken device does.
class FailingOps : public files::FileOps {
 public:
  // A fault of one operation: it hits `times` calls from call number `from` on (0 the first).
  struct Fault {
    int from = -1;
    int times = std::numeric_limits<int>::max();
    std::error_code error = std::make_error_code(std::errc::io_error);
    int calls = 0;

    void Always(std::error_code reason = std::make_error_code(std::errc::io_error)) {
      from = 0;
      error = reason;
    }
    void At(int call, std::error_code reason = std::make_error_code(std::errc::io_error)) {
      from = call;
      times = 1;
      error = reason;
    }
    bool Hits() {
      const int call = calls++;
      return from >= 0 && call >= from && call - from < times;
    }
  };

  Fault create;  // CreateUnnamed and Open(CreateNew): no new file
  Fault open;    // Open of an existing file
  Fault write;
  Fault sync;
  Fault close;  // the handle is closed all the same
  Fault rename;
  Fault syncFolder;
  Fault checkWritable;
  Fault lock;              // TryLock
  bool noUnnamed = false;  // the file system knows no O_TMPFILE
  // The bytes that writes may still put before the disk is full.
  std::size_t spaceLeft = std::numeric_limits<std::size_t>::max();
  // Drawn in turn for temporary names before the system's own.
  std::deque<std::uint64_t> randomNumbers;

  std::error_code Open(const std::filesystem::path& path, files::OpenMode mode,
                       files::Handle& handle) override {
    if ((mode == files::OpenMode::CreateNew ? create : open).Hits()) {
      return (mode == files::OpenMode::CreateNew ? create : open).error;
    }
    return FileOps::Open(path, mode, handle);
  }
  std::error_code CreateUnnamed(const std::filesystem::path& folder,
                                files::Handle& handle) override {
    if (noUnnamed) {
      return std::make_error_code(std::errc::operation_not_supported);
    }
    if (create.Hits()) {
      return create.error;
    }
    return FileOps::CreateUnnamed(folder, handle);
  }
  std::error_code Write(files::Handle handle, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes, std::size_t& done) override {
    if (write.Hits()) {
      done = 0;
      return write.error;
    }
    if (spaceLeft == 0) {
      done = 0;
      return std::make_error_code(std::errc::no_space_on_device);
    }
    const auto room = std::min(bytes.size(), spaceLeft);
    const auto error = FileOps::Write(handle, offset, bytes.first(room), done);
    spaceLeft -= done;
    return error;
  }
  std::error_code Sync(files::Handle handle) override {
    return sync.Hits() ? sync.error : FileOps::Sync(handle);
  }
  std::error_code Close(files::Handle handle) override {
    const auto error = FileOps::Close(handle);
    return close.Hits() ? close.error : error;
  }
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override {
    return rename.Hits() ? rename.error : FileOps::Rename(from, to);
  }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    return syncFolder.Hits() ? syncFolder.error : FileOps::SyncFolder(folder);
  }
  std::error_code CheckWritable(const std::filesystem::path& path) override {
    return checkWritable.Hits() ? checkWritable.error : FileOps::CheckWritable(path);
  }
  std::error_code TryLock(files::Handle handle, files::LockKind kind) override {
    return lock.Hits() ? lock.error : FileOps::TryLock(handle, kind);
  }
  std::uint64_t RandomNumber() override {
    if (randomNumbers.empty()) {
      return FileOps::RandomNumber();
    }
    const std::uint64_t number = randomNumbers.front();
    randomNumbers.pop_front();
    return number;
  }
};

}  // namespace tessara::test
