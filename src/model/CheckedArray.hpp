#pragma once

#include <array>
#include <cstddef>

#include "model/Errors.hpp"

namespace tessara {

// A fixed array whose every index is checked: an index outside 0 to N - 1 throws
// RangeError instead of reaching memory it does not own.
template <typename T, std::size_t N>
class CheckedArray {
 public:
  [[nodiscard]] T& operator[](std::size_t index) {
    if (index >= N) {
      throw RangeError();
    }
    return items_[index];
  }
  [[nodiscard]] const T& operator[](std::size_t index) const {
    if (index >= N) {
      throw RangeError();
    }
    return items_[index];
  }

  [[nodiscard]] static constexpr std::size_t size() { return N; }
  [[nodiscard]] T* data() { return items_.data(); }
  [[nodiscard]] const T* data() const { return items_.data(); }
  [[nodiscard]] auto begin() { return items_.begin(); }
  [[nodiscard]] auto end() { return items_.end(); }
  [[nodiscard]] auto begin() const { return items_.begin(); }
  [[nodiscard]] auto end() const { return items_.end(); }

  void fill(const T& value) { items_.fill(value); }

  bool operator==(const CheckedArray&) const = default;

 private:
  std::array<T, N> items_{};
};

}  // namespace tessara
