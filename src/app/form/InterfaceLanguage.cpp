/*
 * Picks the interface language by walking the preferred names in order and returning the first
 * whose primary language is the source language or equals the primary language of a translation.
 */
#include "app/form/InterfaceLanguage.hpp"

#include <algorithm>
#include <cctype>

namespace tessara::form {

namespace {

// "en" of "en-US", "EN_us" or "en".
std::string PrimaryLanguage(std::string_view name) {
  // npos when there is no separator, so the whole name is taken: "de" gives "de" and "ru_RU" gives
  // "ru".
  const std::size_t end = name.find_first_of("-_.@");
  std::string primary(name.substr(0, end));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return primary;
}

}  // namespace

std::string InterfaceLanguage(const std::vector<std::string>& preferred,
                              const std::vector<std::string>& translated) {
  for (const std::string& name : preferred) {
    const std::string language = PrimaryLanguage(name);
    if (language == SourceLanguage) {
      return language;
    }
    for (const std::string& offered : translated) {
      if (PrimaryLanguage(offered) == language) {
        return language;
      }
    }
  }
  return std::string(SourceLanguage);
}

}  // namespace tessara::form
