/*
 * Converts window texts from UTF-8 to Windows-1251, throwing when a text has no exact form, and
 * parses and formats the numbers of the length fields.
 */
#include "app/form/Texts.hpp"

#include <charconv>
#include <stdexcept>

#include "model/Win1251.hpp"

namespace tessara::form::text {

std::string W(std::string_view utf8) {
  auto converted = win1251::FromUtf8Exact(utf8);
  if (!converted) {
    throw std::logic_error("window text not representable in Windows-1251");
  }
  return *converted;
}

std::optional<long> NumberIn(const std::string& s) {
  long value = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (first != last && *first == '+') {
    ++first;
  }
  const auto [end, error] = std::from_chars(first, last, value);
  // A leading '+' is skipped, so "+7" gives 7 and "-7" gives -7; "", "+" and "7a" give nothing, as
  // does a value out of long's range.
  if (error != std::errc() || end != last || first == last) {
    return std::nullopt;
  }
  return value;
}

std::string CountOf(const std::string& s) {
  return std::to_string(s.size());
}

}  // namespace tessara::form::text
