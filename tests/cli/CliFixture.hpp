#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "files/AtomicFile.hpp"
#include "image/ImageBuilders.hpp"
#include "support/Firmware.hpp"
#include "support/Layouts.hpp"
#include "support/TempDir.hpp"

extern char** environ;

namespace tessara::test {

// What one run of tessara-cli left: its exit code and everything it printed.
struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the built tessara-cli with its output caught in files of the temporary folder.
class CliTest : public testing::Test {
 public:
  // `output` names where standard output goes; by default a file whose content is returned.
  CliRun Run(const std::vector<std::string>& args, const std::filesystem::path& output = {}) {
    const std::string n = std::to_string(runs_++);
    const std::filesystem::path outFile = output.empty() ? dir / ("stdout-" + n) : output;
    const std::filesystem::path errFile = dir / ("stderr-" + n);
    std::vector<std::string> all = {TESSARA_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    CliRun run;
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << TESSARA_CLI;
      return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = output.empty() ? ReadAll(outFile) : std::string();
    run.err = ReadAll(errFile);
    return run;
  }

  // A firmware file of noise holding `layout` as the block of `profile`.
  std::filesystem::path FirmwareFile(const LayoutState& layout, int profile,
                                     const std::string& name = "firmware.bin",
                                     std::uint32_t seed = 7) {
    const auto path = dir / name;
    WriteAll(path, FirmwareWith(FirmwareBlock(layout, profile), profile, seed));
    return path;
  }

  // The layout file that "Save Rebind" writes for `layout`.
  std::filesystem::path LayoutFile(LayoutState layout, const std::string& name = "layout.rbn") {
    const auto path = dir / name;
    if (!BuildLayoutFileImage(layout).Fits() ||
        !files::WriteBlockFile(path, layout.imageBuffer).Ok()) {
      ADD_FAILURE() << "cannot write " << path;
    }
    return path;
  }

  // `show --json` with these source arguments, parsed.
  nlohmann::json ShowJson(const std::vector<std::string>& source) {
    std::vector<std::string> args = {"show"};
    args.insert(args.end(), source.begin(), source.end());
    args.emplace_back("--json");
    const CliRun run = Run(args);
    EXPECT_EQ(run.code, 0) << run.err;
    return Parse(run.out);
  }

  static nlohmann::json Parse(const std::string& json) {
    nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << json;
    return parsed;
  }

  // One line on stderr, naming `file`, and nothing on stdout.
  static void ExpectOneErrorLine(const CliRun& run, const std::filesystem::path& file) {
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.rfind("tessara-cli: ", 0), 0U) << run.err;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
  }

  TempDir dir;

 private:
  int runs_ = 0;
};

}  // namespace tessara::test
