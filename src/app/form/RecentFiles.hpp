#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

// The list of the files opened last, as the window's File menu offers them again.
namespace tessara::form {

class RecentFiles {
 public:
  // At most this many files are kept.
  static constexpr std::size_t Capacity = 10;

  RecentFiles() = default;
  // The list as it was kept: the first Capacity distinct files of `files`, in their order.
  explicit RecentFiles(const std::vector<std::filesystem::path>& files);

  // The files, the one opened last first.
  [[nodiscard]] const std::vector<std::filesystem::path>& Files() const { return files_; }

  // `file` was opened: it moves to the top, as an absolute name; the oldest beyond Capacity
  // goes.
  void Add(const std::filesystem::path& file);
  // Drops every file for which `exists` is false; true when any was dropped.
  bool DropMissing(const std::function<bool(const std::filesystem::path&)>& exists);
  void Clear() { files_.clear(); }

 private:
  std::vector<std::filesystem::path> files_;
};

// Whether `file` is still there to be opened: it names a regular file (or a link to one).
[[nodiscard]] bool StillThere(const std::filesystem::path& file);

}  // namespace tessara::form
