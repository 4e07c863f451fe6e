#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "files/FileOps.hpp"

namespace tessara::test {

// File operations that stop a process for good at one chosen step: every call that changes
// something on the disk (create, write, sync, close, rename, remove, link, lock) is a step.
// At the chosen step the process tells its parent through a pipe and waits to be killed.
// A write at that step puts half of its bytes first, as a write cut off by the kill would.
class StoppingOps : public files::FileOps {
 public:
  StoppingOps(int stopAt, int tellParent, bool unnamedFiles = true)
      : stopAt_(stopAt), tellParent_(tellParent), unnamedFiles_(unnamedFiles) {}

  std::error_code Open(const std::filesystem::path& path, files::OpenMode mode,
                       files::Handle& handle) override {
    if (mode == files::OpenMode::CreateNew) {
      Step();
    }
    return FileOps::Open(path, mode, handle);
  }
  std::error_code CreateUnnamed(const std::filesystem::path& folder,
                                files::Handle& handle) override {
    if (!unnamedFiles_) {
      return std::make_error_code(std::errc::operation_not_supported);
    }
    Step();
    return FileOps::CreateUnnamed(folder, handle);
  }
  std::error_code LinkUnnamed(files::Handle handle, const std::filesystem::path& path) override {
    Step();
    return FileOps::LinkUnnamed(handle, path);
  }
  std::error_code Write(files::Handle handle, std::uint64_t offset,
                        std::span<const std::uint8_t> bytes, std::size_t& done) override {
    if (step_ == stopAt_ && bytes.size() > 1) {
      (void)FileOps::Write(handle, offset, bytes.first(bytes.size() / 2), done);
    }
    Step();
    return FileOps::Write(handle, offset, bytes, done);
  }
  std::error_code Sync(files::Handle handle) override {
    Step();
    return FileOps::Sync(handle);
  }
  std::error_code Close(files::Handle handle) override {
    Step();
    return FileOps::Close(handle);
  }
  std::error_code TryLock(files::Handle handle, files::LockKind kind) override {
    const auto error = FileOps::TryLock(handle, kind);
    if (!error) {
      Step();  // holding the lock
    }
    return error;
  }
  std::error_code CopyOwnership(files::Handle handle, const files::FileInfo& like) override {
    Step();
    return FileOps::CopyOwnership(handle, like);
  }
  std::error_code Rename(const std::filesystem::path& from,
                         const std::filesystem::path& to) override {
    Step();
    return FileOps::Rename(from, to);
  }
  std::error_code Remove(const std::filesystem::path& path) override {
    Step();
    return FileOps::Remove(path);
  }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    Step();
    return FileOps::SyncFolder(folder);
  }

 private:
  void Step() {
    if (step_++ == stopAt_) {
      const char stopped = 's';
      (void)!::write(tellParent_, &stopped, 1);
      for (;;) {
        ::pause();
      }
    }
  }

  int stopAt_;
  int tellParent_;
  bool unnamedFiles_;
  int step_ = 0;
};

enum class Run { KilledAtStep, Finished, Failed };

// Runs `work` in a child process with StoppingOps for `step` and kills it with SIGKILL once
// it stops there. Finished when the work ended before reaching the step (exit status 0);
// Failed when the child could not be run or ended otherwise. Without `unnamedFiles` the
// operations say that the file system knows no O_TMPFILE.
inline Run RunAndKillAt(int step, const std::function<void(files::FileOps&)>& work,
                        bool unnamedFiles = true) {
  int channel[2];
  if (::pipe(channel) != 0) {
    return Run::Failed;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    return Run::Failed;
  }
  if (child == 0) {
    ::close(channel[0]);
    StoppingOps ops(step, channel[1], unnamedFiles);
    work(ops);
    ::_exit(0);
  }
  ::close(channel[1]);
  char stopped = 0;
  const auto told = ::read(channel[0], &stopped, 1);
  ::close(channel[0]);
  if (told == 1) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (told == 1) {
    return Run::KilledAtStep;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Run::Finished : Run::Failed;
}

// A child process that runs `work` with StoppingOps for `step` and stays stopped there,
// holding whatever it holds, until the object goes, which kills it.
class StoppedChild {
 public:
  StoppedChild(int step, const std::function<void(files::FileOps&)>& work) {
    int channel[2];
    if (::pipe(channel) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(channel[0]);
      StoppingOps ops(step, channel[1]);
      work(ops);
      ::_exit(0);
    }
    ::close(channel[1]);
    char stopped = 0;
    stopped_ = pid_ > 0 && ::read(channel[0], &stopped, 1) == 1;
    ::close(channel[0]);
  }
  StoppedChild(const StoppedChild&) = delete;
  StoppedChild& operator=(const StoppedChild&) = delete;
  ~StoppedChild() { Kill(); }

  // The child reached the step and waits there.
  [[nodiscard]] bool Stopped() const { return stopped_; }
  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

}  // namespace tessara::test
