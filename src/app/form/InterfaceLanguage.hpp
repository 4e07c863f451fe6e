#pragma once

#include <string>
#include <string_view>
#include <vector>

// The language the window speaks: its own Russian, or a language it has a translation for.
namespace tessara::form {

// The window's own language, in which its texts are written.
inline constexpr std::string_view SourceLanguage = "ru";

// The language for a user who prefers `preferred` (language names such as "en-US", "ru_RU" or
// "de", most preferred first, as the system lists them): the first one that is the window's
// own or one of `translated`, compared by their primary language in any letter case;
// SourceLanguage when none is.
[[nodiscard]] std::string InterfaceLanguage(const std::vector<std::string>& preferred,
                                            const std::vector<std::string>& translated);

}  // namespace tessara::form
