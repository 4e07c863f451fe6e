/*
 * Keeps the files opened last, newest first and never more than Capacity. The constructor takes a
 * saved list as given, dropping empty and repeated names. Add makes a name absolute and normal,
 * moves it to the front and trims the tail. DropMissing filters with a caller's check, such as
 * StillThere, which counts any error as not there.
 */
#include "app/form/RecentFiles.hpp"

#include <algorithm>
#include <system_error>

namespace tessara::form {

namespace {

std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // If absolute() fails the name stays relative but is still normalized, so "a/../b.bin" becomes
  // "b.bin".
  return (error ? file : absolute).lexically_normal();
}

}  // namespace

RecentFiles::RecentFiles(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    // Later entries are ignored once the list is full, even if they are new.
    if (files_.size() == Capacity) {
      break;
    }
    if (!file.empty() && std::find(files_.begin(), files_.end(), file) == files_.end()) {
      files_.push_back(file);
    }
  }
}

void RecentFiles::Add(const std::filesystem::path& file) {
  const std::filesystem::path absolute = Absolute(file);
  // Removing the equal entry first keeps each name once; equality is by path value, so two
  // spellings of one file stay apart.
  files_.erase(std::remove(files_.begin(), files_.end(), absolute), files_.end());
  files_.insert(files_.begin(), absolute);
  if (files_.size() > Capacity) {
    files_.resize(Capacity);
  }
}

bool RecentFiles::DropMissing(const std::function<bool(const std::filesystem::path&)>& exists) {
  const auto gone =
      std::remove_if(files_.begin(), files_.end(),
                     [&](const std::filesystem::path& file) { return !exists(file); });
  // remove_if keeps the remaining files in their order.
  const bool dropped = gone != files_.end();
  files_.erase(gone, files_.end());
  return dropped;
}

bool StillThere(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace tessara::form
