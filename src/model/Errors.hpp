#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessara {

// An error that stops the running command, with what is known of where it happened: the file
// the command worked on, and the table and key it was reading. The window reports it and goes
// on; the places that know the file or the key add them on the way out.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // Whether the English table was being read, where a table is known.
  [[nodiscard]] const std::optional<bool>& EnglishTable() const { return englishTable_; }
  [[nodiscard]] const std::optional<int>& Key() const { return key_; }

  // Each is kept from the innermost place that knows it.
  void SetFile(const std::filesystem::path& file) {
    if (file_.empty()) {
      file_ = file;
    }
  }
  void SetKey(std::optional<bool> englishTable, int key) {
    if (!key_) {
      englishTable_ = englishTable;
      key_ = key;
    }
  }

 private:
  std::filesystem::path file_;
  std::optional<bool> englishTable_;
  std::optional<int> key_;
};

// An index outside its declared range: a bank that does not exist, an image buffer position
// beyond 510, a list entry that does not exist, a 16-bit position that does not fit. Its own
// words are "Range check error".
class RangeError : public CommandError {
 public:
  RangeError() : CommandError("Range check error") {}
};

// An arithmetic overflow, an unsigned subtraction below zero included, or a 32-bit field
// of 2^31 or more. Its own words are "Integer overflow".
class OverflowError : public CommandError {
 public:
  OverflowError() : CommandError("Integer overflow") {}
};

// An input/output failure that the command does not foresee with a message of its own.
class IoError : public CommandError {
 public:
  explicit IoError(const std::string& what) : CommandError(what) {}
};

}  // namespace tessara
