#pragma once

#include "model/LayoutState.hpp"

namespace tessara {

// The options that a layout's addresses say.
struct LayoutOptions {
  bool capsLockKeys01 = false;     // key 0 has a separate Caps-Off string
  bool capsLockEnglish = false;    // English key 2 has one
  bool capsLockRussian = false;    // Russian key 2 has one
  bool languageSwitchOff = false;  // key 2 has the same Caps-On address in both tables

  bool operator==(const LayoutOptions&) const = default;
};

// The options of one bank, from keys 0 and 2 alone; RangeError for a bank letter outside
// 'a' to 'd'.
[[nodiscard]] LayoutOptions DeriveOptions(const LayoutState& state, Bank bank);

}  // namespace tessara
