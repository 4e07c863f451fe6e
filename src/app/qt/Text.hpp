#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Text at the edge between the widgets (Unicode) and the core (Windows-1251 bytes). Every
// one of the 256 bytes has a character, so a core text survives the round trip unchanged.
namespace tessara::qt {

// A Windows-1251 text of the core as the widgets show it.
[[nodiscard]] QString FromCore(std::string_view text);

// A widget text as Windows-1251, or nothing when a character has no byte in the code page.
[[nodiscard]] std::optional<std::string> ToCore(const QString& text);

// Whether every character of `text` has a byte in Windows-1251.
[[nodiscard]] bool Representable(const QString& text);

// A message's UTF-8 text for a message box: its lines, separated by CR, CR LF or LF, joined
// with line feeds.
[[nodiscard]] QString MessageText(std::string_view utf8);

// File names between Qt and the core.
[[nodiscard]] std::filesystem::path ToPath(const QString& name);
[[nodiscard]] QString FromPath(const std::filesystem::path& path);

}  // namespace tessara::qt
