#include "files/Extension.hpp"

#include <algorithm>
#include <cctype>

#include "model/Win1251.hpp"

namespace tessara::files {

namespace {

// The position where the file name starts.
std::size_t FileNameStart(std::string_view name) {
  const std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string_view::npos) {
    return separator + 1;
  }
  const bool drive =
      name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])) != 0;
  return drive ? 2 : 0;
}

// The position of the extension's full stop, or npos.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot < FileNameStart(name)) {
    return std::string_view::npos;
  }
  return dot;
}

}  // namespace

std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = ExtensionStart(name);
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string ReplaceExtension(std::string_view name, std::string_view extension) {
  return std::string(name.substr(0, ExtensionStart(name))) + std::string(extension);
}

std::string ForceExtension(std::string_view name, std::string_view extension) {
  // A name that has the extension already, in whatever letter case, is the file the user
  // named: "FW.BIN" stays "FW.BIN" rather than becoming another file, "FW.bin".
  const std::string_view own = ExtensionOf(name);
  const auto sameLetters = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  if (own.size() == extension.size() &&
      std::equal(own.begin(), own.end(), extension.begin(), sameLetters)) {
    return std::string(name);
  }
  std::string result = ReplaceExtension(name, extension);
  if (ExtensionOf(result).empty()) {
    result += extension;
  }
  return result;
}

bool NamesAFolder(std::string_view name) {
  const std::string_view file = name.substr(FileNameStart(name));
  return file.empty() || file == "." || file == "..";
}

std::string FileNameOf(std::string_view name) {
  return std::string(name.substr(FileNameStart(name)));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return win1251::FromUtf8(
      std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace tessara::files
