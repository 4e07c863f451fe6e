#include "files/FirmwareFile.hpp"

#include <array>
#include <limits>

namespace tessara::files {

namespace {

using Block = std::array<std::uint8_t, BlockSize>;

// Closes the stream on every path out of a function.
class ScopedFile {
 public:
  ScopedFile(FileOps& ops, std::FILE* file) : ops_(ops), file_(file) {}
  ScopedFile(const ScopedFile&) = delete;
  ScopedFile& operator=(const ScopedFile&) = delete;
  ~ScopedFile() {
    if (file_ != nullptr) {
      ops_.Close(file_);
    }
  }
  [[nodiscard]] std::FILE* get() const { return file_; }
  // Closes now; false when closing reported an error.
  [[nodiscard]] bool Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    return ops_.Close(file) == 0;
  }

 private:
  FileOps& ops_;
  std::FILE* file_;
};

bool SeekTo(FileOps& ops, std::FILE* file, std::uint32_t offset) {
  if (offset > static_cast<std::uint32_t>(std::numeric_limits<long>::max())) {
    return false;
  }
  return ops.Seek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

BlockReadOutcome ReadFirmwareBlock(const std::filesystem::path& path, std::uint32_t fileOffset,
                                   ImageBytes& buffer, FileOps& ops) {
  ScopedFile file(ops, OpenFile(ops, path, "rb"));
  if (file.get() == nullptr) {
    return BlockReadOutcome::CannotOpen;
  }
  if (!SeekTo(ops, file.get(), fileOffset)) {
    return BlockReadOutcome::CannotSeek;
  }
  Block block{};
  if (ops.Read(block.data(), block.size(), file.get()) != block.size()) {
    return BlockReadOutcome::TooShort;
  }
  for (std::size_t i = 0; i < BlockSize; ++i) {
    buffer[i] = block[i];
  }
  return BlockReadOutcome::Ok;
}

PatchOutcome PatchFirmwareInPlace(const std::filesystem::path& path, std::uint32_t fileOffset,
                                  const ImageBytes& buffer, FileOps& ops) {
  ScopedFile file(ops, OpenFile(ops, path, "r+b"));
  if (file.get() == nullptr) {
    return PatchOutcome::CannotOpen;
  }
  if (ops.Seek(file.get(), 0, SEEK_END) != 0) {
    return PatchOutcome::CannotSeek;
  }
  const long size = ops.Tell(file.get());
  if (size < 0) {
    return PatchOutcome::CannotSeek;
  }
  if (static_cast<std::uint64_t>(size) < std::uint64_t{fileOffset} + BlockSize) {
    return PatchOutcome::TooShort;
  }
  Block old{};
  if (!SeekTo(ops, file.get(), fileOffset) ||
      ops.Read(old.data(), old.size(), file.get()) != old.size() ||
      !SeekTo(ops, file.get(), fileOffset)) {
    return PatchOutcome::CannotSeek;
  }
  Block block{};
  for (std::size_t i = 0; i < BlockSize; ++i) {
    block[i] = buffer[i];
  }
  const bool written = ops.Write(block.data(), block.size(), file.get()) == block.size() &&
                       ops.Sync(file.get()) == 0;
  if (!written) {
    // Put the old block back as well as the system still lets us.
    if (SeekTo(ops, file.get(), fileOffset)) {
      (void)ops.Write(old.data(), old.size(), file.get());
      (void)ops.Flush(file.get());
    }
    return PatchOutcome::WriteFailed;
  }
  return file.Close() ? PatchOutcome::Ok : PatchOutcome::WriteFailed;
}

}  // namespace tessara::files
