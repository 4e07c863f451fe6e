#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/AtomicFile.hpp"
#include "files/FileOps.hpp"
#include "model/FirmwareProfile.hpp"

namespace tessara::files {

// The extension of the instruction file that goes beside a patch file.
inline constexpr std::string_view InstructionExtension = ".ReadMe!.txt";

// The 34 lines of the patch instructions, in Windows-1251: a framed notice of 29 lines of
// 45 characters naming the build, an empty line, then the four lines for the flasher's
// settings file with the build's offset text and `patchPathText`, the patch file's full
// name as Windows-1251 text.
[[nodiscard]] std::vector<std::string> InstructionLines(const FirmwareProfile& profile,
                                                        std::string_view patchPathText);

// The lines, each ended by CR LF.
[[nodiscard]] std::string InstructionText(const FirmwareProfile& profile,
                                          std::string_view patchPathText);

// Writes the instruction text as the whole file at `path`.
[[nodiscard]] WriteOutcome WriteInstructionFile(const std::filesystem::path& path,
                                                const FirmwareProfile& profile,
                                                std::string_view patchPathText,
                                                FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
