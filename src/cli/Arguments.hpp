#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara::cli {

enum class Command { Builds, Show, Extract, Patch, MakePatch, Import, Detect, Help, Version };

// The command line, checked: every option the command needs is there, none it does not take.
struct Arguments {
  Command verb = Command::Help;
  std::optional<std::filesystem::path> firmware;
  std::optional<std::filesystem::path> layout;
  std::optional<std::filesystem::path> out;
  std::optional<std::filesystem::path> jsonFile;  // import --json FILE
  std::optional<int> build;                       // index into FirmwareProfiles
  bool jsonOutput = false;                        // --json of builds, show and detect
  bool force = false;
};

// Parses the arguments after the program name; CliError with exit code 2 when they are wrong.
[[nodiscard]] Arguments ParseArguments(const std::vector<std::string>& args);

// The build a BUILD argument names: a firmware list entry in any letter case, or its index
// 0 to 6; CliError with exit code 2 for anything else.
[[nodiscard]] int ParseBuild(std::string_view text);

}  // namespace tessara::cli
