#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/form/Messages.hpp"

// The one place that words the window's messages: in the window's Russian as designed (or the
// language a translator gives), and as the command-line tool's English lines. Texts here are
// UTF-8.
namespace tessara::form {

// Gives the window's text for one of its Russian source texts (UTF-8), in the language the
// window speaks; empty means the Russian text itself.
using Translate = std::function<std::string(const char* russian)>;

// The text of `message` as the window shows it.
[[nodiscard]] std::string WindowText(const Message& message, const Translate& translate = {});

// Why a command is disabled, as its tooltip says it; empty for no reason.
[[nodiscard]] std::string ReasonText(const DisabledReason& reason, const Translate& translate = {});

// The text of `message` as one English line of the command-line tool, naming the file, the
// build and the figures; without the program's name in front.
[[nodiscard]] std::string CliLine(const Message& message);

// A file name as messages show it, in UTF-8.
[[nodiscard]] std::string DisplayPath(const std::filesystem::path& path);

// A file name in quotes for an English line, with control characters escaped (\n, \x1b) so
// that the line stays one line.
[[nodiscard]] std::string Quoted(const std::filesystem::path& path);

// The build as English lines name it: its list entry; and where its block lies in a
// firmware file: "500 bytes at offset 0x3C64DC".
[[nodiscard]] std::string BuildName(int build);
[[nodiscard]] std::string BlockPlace(int build);

// Why a working layout does not fit the block, in English: the free bytes and characters
// used, or the string that would overlap a table or run past the block.
[[nodiscard]] std::string DescribeMisfit(const CapacityCounters& counters,
                                         const PlacementVerdict& placement);

// What is wrong with a damaged entry of a layout file, in English.
[[nodiscard]] std::string DescribeDamage(const files::EntryDamage& damage);

// A system's reason in English words: ": No such file or directory", or nothing when there is
// no reason.
[[nodiscard]] std::string Because(const std::error_code& reason);

}  // namespace tessara::form
