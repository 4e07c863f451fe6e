/*
 * Default file operations over C stdio streams: each method forwards to the matching stdio call,
 * and Sync flushes before asking the system to commit. On Windows, Open widens the path and mode
 * for the wide-character calls. OpenFile refuses folders before opening, and DefaultFileOps hands
 * every caller one shared instance.
 */
#include "files/FileOps.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace tessara::files {

std::FILE* FileOps::Open(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  std::wstring wideMode;
  bool exclusive = false;
  // Drops 'x' and widens the rest; a plain cast is enough for the mode's ASCII letters.
  for (const char* m = mode; *m != '\0'; ++m) {
    if (*m == 'x') {
      exclusive = true;
    } else {
      wideMode.push_back(static_cast<wchar_t>(*m));
    }
  }
  if (!exclusive) {
    return _wfopen(path.c_str(), wideMode.c_str());
  }
  // msvcrt.dll, the C library that MinGW-w64 programs use, ignores fopen's "x" (only the
  // Universal CRT knows it): the new file is created with _O_EXCL instead.
  const bool update = wideMode.find(L'+') != std::wstring::npos;
  const bool binary = wideMode.find(L'b') != std::wstring::npos;
  // _O_CREAT with _O_EXCL fails when the name exists; a '+' asks for reading as well as writing.
  const int fd = _wopen(
      path.c_str(), _O_CREAT | _O_EXCL | (update ? _O_RDWR : _O_WRONLY) | (binary ? _O_BINARY : 0),
      _S_IREAD | _S_IWRITE);
  if (fd == -1) {
    return nullptr;
  }
  std::FILE* file = _wfdopen(fd, wideMode.c_str());
  // Without a stream nothing else would close the descriptor, so it is closed here.
  if (file == nullptr) {
    _close(fd);
  }
  return file;
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::size_t FileOps::Read(void* data, std::size_t size, std::FILE* file) {
  return std::fread(data, 1, size, file);
}

std::size_t FileOps::Write(const void* data, std::size_t size, std::FILE* file) {
  return std::fwrite(data, 1, size, file);
}

int FileOps::Seek(std::FILE* file, long offset, int origin) {
  return std::fseek(file, offset, origin);
}

long FileOps::Tell(std::FILE* file) {
  return std::ftell(file);
}

int FileOps::Flush(std::FILE* file) {
  return std::fflush(file);
}

int FileOps::Sync(std::FILE* file) {
  // Flushing first moves stdio's buffer into the file before the commit; a failed flush returns -1
  // without committing.
  if (Flush(file) != 0) {
    return -1;
  }
#ifdef _WIN32
  return _commit(_fileno(file));
#else
  return fsync(fileno(file));
#endif
}

int FileOps::Close(std::FILE* file) {
  return std::fclose(file);
}

void FileOps::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& error) {
  std::filesystem::rename(from, to, error);
}

std::FILE* OpenFile(FileOps& ops, const std::filesystem::path& path, const char* mode) {
  std::error_code error;
  // An error from this look makes is_directory false, so the open is still tried.
  if (std::filesystem::is_directory(path, error)) {
    return nullptr;
  }
  return ops.Open(path, mode);
}

FileOps& DefaultFileOps() {
  static FileOps ops;
  return ops;
}

}  // namespace tessara::files
