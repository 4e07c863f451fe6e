#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.hpp"

namespace tessara::test {

// A small file system of its own (tmpfs) mounted in a temporary folder, to fill up or to
// make read-only. Mounting needs the right to mount (root in CI); where it is missing,
// Mounted() is false and the tests that need it skip, the injected writer covering them.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::size_t bytes = 64 * 1024) : root_(dir_.path() / "fs") {
    std::filesystem::create_directory(root_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = mount("tessara-test", root_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) {
      why_ = std::strerror(errno);
    }
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  ~SmallFileSystem() {
    if (mounted_) {
      umount2(root_.c_str(), MNT_DETACH);
    }
  }

  [[nodiscard]] bool Mounted() const { return mounted_; }
  [[nodiscard]] const std::string& WhyNot() const { return why_; }
  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
    return root_ / name;
  }

  // Fills the file system with a filler file until no byte is left.
  void Fill() const {
    std::ofstream filler(root_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    std::ofstream tail(root_ / "filler-tail", std::ios::binary);
    while (tail.put('f') && tail.flush()) {
    }
  }

  // Makes the file system read-only; false where that is not allowed.
  bool MakeReadOnly() const {
    return mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  TempDir dir_;
  std::filesystem::path root_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace tessara::test
