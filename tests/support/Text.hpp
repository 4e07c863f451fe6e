#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "model/Win1251.hpp"

namespace tessara::test {

// A UTF-8 literal as the Windows-1251 bytes the core holds.
inline std::string W(std::string_view utf8) {
  auto text = win1251::FromUtf8Exact(utf8);
  if (!text) {
    throw std::invalid_argument("not representable in Windows-1251");
  }
  return *text;
}

// A string of bytes given as numbers.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) {
    s.push_back(static_cast<char>(b));
  }
  return s;
}

}  // namespace tessara::test
