#include "cli/WindowsConsole.hpp"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iostream>

namespace tessara::cli {

namespace {

// `wide` (UTF-16) as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(const wchar_t* wide) {
  const int length = static_cast<int>(std::wcslen(wide));
  if (length == 0) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// `utf8` as UTF-16; a byte that is not valid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

// Writes `utf8` to the console `console` as UTF-16, in pieces that the oldest consoles take
// whole and that never split a surrogate pair. False when the console refuses.
bool WriteConsoleText(HANDLE console, std::string_view utf8) {
  const std::wstring wide = WideFromUtf8(utf8);
  constexpr std::size_t Piece = 8192;
  for (std::size_t at = 0; at < wide.size();) {
    std::size_t count = std::min(Piece, wide.size() - at);
    if (at + count < wide.size() && IS_HIGH_SURROGATE(wide[at + count - 1])) {
      --count;
    }
    DWORD written = 0;
    if (WriteConsoleW(console, wide.data() + at, static_cast<DWORD>(count), &written, nullptr) ==
            0 ||
        written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

// Writes the bytes of `text` to the file descriptor `fd`.
bool WriteBytes(int fd, std::string_view text) {
  while (!text.empty()) {
    const unsigned count = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1U << 20));
    const int written = _write(fd, text.data(), count);
    if (written <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The length of the longest start of `text` that does not end inside a UTF-8 character.
std::size_t WholeCharacters(std::string_view text) {
  std::size_t end = text.size();
  // A character has at most 4 bytes: look back at most 3 for its lead byte.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) {
      continue;  // a continuation byte
    }
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) {
      end = text.size() - back;
    }
    break;
  }
  return end;
}

}  // namespace

bool WriteText(int fd, std::string_view utf8) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 &&
      WriteConsoleText(handle, utf8)) {
    return true;
  }
  // A file or a pipe, or a console that refused its text: the bytes themselves, which a
  // console shows right in the UTF-8 code page.
  return WriteBytes(fd, utf8);
}

StandardErrorBuffer::~StandardErrorBuffer() {
  if (!pending_.empty()) {
    static_cast<void>(WriteText(2, pending_));
  }
}

StandardErrorBuffer::int_type StandardErrorBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    pending_.push_back(traits_type::to_char_type(c));
  }
  return traits_type::not_eof(c);
}

std::streamsize StandardErrorBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  return count;
}

int StandardErrorBuffer::sync() {
  const std::size_t whole = WholeCharacters(pending_);
  const bool written = WriteText(2, std::string_view(pending_).substr(0, whole));
  pending_.erase(0, whole);
  return written ? 0 : -1;
}

WindowsConsole::WindowsConsole() {
  std::fflush(stdout);
  std::fflush(stderr);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // 0 when the program has no console, its output going to pipes or files only.
  const UINT codePage = GetConsoleOutputCP();
  if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
    previousCodePage_ = codePage;
  }
  previousErrorBuffer_ = std::cerr.rdbuf(&errorBuffer_);
}

WindowsConsole::~WindowsConsole() {
  std::cerr.flush();
  std::cerr.rdbuf(previousErrorBuffer_);
  std::fflush(stdout);
  std::fflush(stderr);
  if (previousCodePage_ != 0) {
    SetConsoleOutputCP(previousCodePage_);
  }
}

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    args.push_back(Utf8FromWide(argv[i]));
  }
  return args;
}

}  // namespace tessara::cli
