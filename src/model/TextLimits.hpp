#pragma once

#include <cstddef>
#include <string_view>

#include "model/Errors.hpp"

namespace tessara {

// A key text holds at most 255 characters.
inline constexpr std::size_t MaxTextLength = 255;

// RangeError for a text of more than 255 characters.
inline void CheckTextLength(std::string_view text) {
  if (text.size() > MaxTextLength) {
    throw RangeError();
  }
}

}  // namespace tessara
