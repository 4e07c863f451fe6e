#include "app/form/Texts.hpp"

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

}  // namespace tessara::form::text
