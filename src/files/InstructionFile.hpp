#pragma once

#include <filesystem>
#include <optional>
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

// The patch file's absolute name, as the instructions write it: `patchPath` made absolute
// against the working folder (links are not resolved) as Windows-1251 text. Nothing when a
// character of it has no Windows-1251 byte or is a control character (CR, LF, tab and the
// like), since the instructions could not name the file exactly.
[[nodiscard]] std::optional<std::string> InstructionPathText(
    const std::filesystem::path& patchPath);

// Whether line 34 of the instructions can name `patchPath` exactly: InstructionPathText has
// a text for it. Callers ask before they write anything.
[[nodiscard]] bool CanNameInInstructions(const std::filesystem::path& patchPath);

// The name of the instruction file beside a patch file: its extension replaced by
// InstructionExtension.
[[nodiscard]] std::filesystem::path InstructionsPathFor(const std::filesystem::path& patchPath);

// The lines for the patch file `patchPath`, each ended by CR LF; a character that the
// instructions cannot hold becomes '?' (see CanNameInInstructions).
[[nodiscard]] std::string InstructionText(const FirmwareProfile& profile,
                                          const std::filesystem::path& patchPath);

// Writes the instruction text as the whole file at `path`, alone. A patch file and its
// instructions belong together: WritePatchFiles writes both as one unit.
[[nodiscard]] WriteResult WriteInstructionFile(const std::filesystem::path& path,
                                               const FirmwareProfile& profile,
                                               const std::filesystem::path& patchPath,
                                               FileOps& ops = DefaultFileOps());

// Writes the patch file `patchPath` (positions 0 to 499 of `buffer`) and its instructions
// for `profile` beside it (InstructionsPathFor) as one unit (WritePatchPair). Refused with
// NameUnfit, before anything is written, when the instructions cannot name the patch file
// exactly.
[[nodiscard]] WriteResult WritePatchFiles(const std::filesystem::path& patchPath,
                                          const ImageBytes& buffer, const FirmwareProfile& profile,
                                          FileOps& ops = DefaultFileOps());

}  // namespace tessara::files
