#include "files/AtomicFile.hpp"

#include <random>
#include <string>

namespace tessara::files {

namespace fs = std::filesystem;

namespace {

// A new temporary file beside `target`, created exclusively; nullptr when none can be.
std::FILE* CreateTemporary(const fs::path& target, fs::path& temporary, FileOps& ops) {
  std::random_device random;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = ".";
    name.append(target.filename().string());
    name.append(".").append(std::to_string(random() % 1000000)).append(".tmp");
    temporary = target.parent_path() / name;
    if (std::FILE* file = ops.Open(temporary, "wbx")) {
      return file;
    }
    std::error_code ignored;
    if (!fs::exists(temporary, ignored)) {
      return nullptr;  // not a name clash: the folder does not take new files
    }
  }
  return nullptr;
}

}  // namespace

WriteOutcome WriteFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes,
                                 FileOps& ops) {
  std::error_code error;
  if (fs::is_directory(target, error)) {
    return WriteOutcome::CannotCreate;
  }
  fs::path temporary;
  std::FILE* file = CreateTemporary(target, temporary, ops);
  if (file == nullptr) {
    return WriteOutcome::CannotCreate;
  }
  const bool written = ops.Write(bytes.data(), bytes.size(), file) == bytes.size();
  const bool synced = written && ops.Sync(file) == 0;
  const bool closed = ops.Close(file) == 0;
  if (written && synced && closed) {
    // An existing file keeps its permissions.
    const auto status = fs::status(target, error);
    if (!error && fs::is_regular_file(status)) {
      fs::permissions(temporary, status.permissions(), error);
    }
    ops.Rename(temporary, target, error);
    if (!error) {
      return WriteOutcome::Ok;
    }
  }
  fs::remove(temporary, error);
  return WriteOutcome::WriteFailed;
}

WriteOutcome WriteBlockFile(const fs::path& target, const ImageBytes& buffer, FileOps& ops) {
  return WriteFileAtomically(target, std::span(buffer.data(), BlockSize), ops);
}

}  // namespace tessara::files
