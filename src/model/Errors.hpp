#pragma once

#include <stdexcept>
#include <string>

namespace tessara {

// An index outside its declared range: a bank letter outside 'a' to 'd', an image
// buffer position beyond 510, a list entry that does not exist, a 16-bit position that
// does not fit. Stops the running command; the window reports "Range check error".
class RangeError : public std::runtime_error {
 public:
  RangeError() : std::runtime_error("Range check error") {}
};

// An arithmetic overflow, an unsigned subtraction below zero included, or a 32-bit field
// of 2^31 or more. Stops the running command; the window reports "Integer overflow".
class OverflowError : public std::runtime_error {
 public:
  OverflowError() : std::runtime_error("Integer overflow") {}
};

// An input/output failure that the command does not foresee with a message of its own.
class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tessara
