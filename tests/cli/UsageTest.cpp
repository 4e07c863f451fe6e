/*
 * Checks how tessara-cli reads its command line. Bad usage exits with code 2, one stderr line and
 * nothing on stdout. Failures after parsing exit with 1, and help and version exit with 0. It also
 * checks that an option takes the next argument as its value, that a write to a full device is a
 * failure, and how builds are named.
 */
#include <gtest/gtest.h>

#include "cli/CliFixture.hpp"

namespace tessara {
namespace {

using test::CliRun;

class Usage : public test::CliTest {};

struct UsageCase {
  const char* what;
  std::vector<std::string> args;
  // Matched as a substring, so the case fixes only the telling part of the line.
  const char* message;  // a part of the one line on stderr
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.what; }
};

class UsageErrors : public Usage, public testing::WithParamInterface<UsageCase> {};

// The prefix test plus the single newline at the end pin stderr to one line from the program.
TEST_P(UsageErrors, ExitWithCodeTwoAndOneLine) {
  const UsageCase& c = GetParam();
  const CliRun run = Run(c.args);
  EXPECT_EQ(run.code, 2) << c.what;
  EXPECT_EQ(run.out, "") << c.what;
  EXPECT_EQ(run.err.rfind("tessara-cli: ", 0), 0U) << c.what << ": " << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": " << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
}

// Each case breaks one rule. Index 7 lies past the build list. A patch target must be a .bin file,
// and the message suggests the .bin name for the one given.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrors,
    testing::Values(
        UsageCase{"no command", {}, "no command given"},
        UsageCase{"unknown command", {"frobnicate"}, "unknown command 'frobnicate'"},
        UsageCase{"no source", {"show"}, "give --firmware FILE with --build BUILD"},
        UsageCase{"firmware without build", {"show", "--firmware", "a.bin"}, "--build BUILD"},
        UsageCase{"both sources",
                  {"show", "--layout", "a.rbn", "--firmware", "a.bin", "--build", "0"},
                  "not both"},
        UsageCase{"unknown build",
                  {"extract", "--firmware", "a.bin", "--build", "C200XEWG1", "--out", "o.rbn"},
                  "unknown build 'C200XEWG1'"},
        UsageCase{"index past the list",
                  {"show", "--firmware", "a.bin", "--build", "7"},
                  "unknown build '7'"},
        UsageCase{"missing value", {"detect", "--firmware"}, "--firmware needs a value"},
        UsageCase{"empty value", {"detect", "--firmware="}, "--firmware needs a value"},
        UsageCase{"missing option", {"import", "--json", "a.json"}, "--out is required"},
        UsageCase{"unknown option",
                  {"detect", "--firmware", "a.bin", "--bogus"},
                  "unknown option '--bogus'"},
        UsageCase{"option of another command", {"builds", "--force"}, "unknown option '--force'"},
        UsageCase{"stray argument", {"builds", "extra"}, "unexpected argument 'extra'"},
        UsageCase{"flag with a value",
                  {"show", "--layout", "a.rbn", "--json=yes"},
                  "--json takes no value"},
        UsageCase{"option twice",
                  {"show", "--layout", "a.rbn", "--layout", "b.rbn"},
                  "--layout given twice"},
        UsageCase{"patch target not a .bin",
                  {"patch", "--layout", "a.rbn", "--build", "0", "--firmware", "dump.img"},
                  "'dump.bin' for 'dump.img'"}));

TEST_F(Usage, AnOptionTakesTheNextArgumentAsItsValueAsGetoptDoes) {
  // "-h" and "--json" are values here, not the help and not a flag.
  CliRun run = Run({"detect", "--firmware", "--json"});
  // Exit code 1, not 2: "--json" was taken as the file name, and only opening it failed.
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err,
            "tessara-cli: cannot open firmware file '--json': No such file or directory\n");
  run =
      Run({"extract", "--firmware", (dir / "missing.bin").string(), "--build", "0", "--out", "-h"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("missing.bin"), std::string::npos) << run.err;

  // The --option=value form is read the same way.
  run = Run({"show", "--layout=" + (dir / "none.rbn").string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tessara-cli: cannot open layout file '" + (dir / "none.rbn").string() +
                         "': No such file or directory\n");
}

TEST_F(Usage, OutputThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"builds"}, {"builds", "--json"}, {"--help"}}) {
    // Standard output goes to /dev/full, where every write fails with ENOSPC. Even the help text
    // must then end with exit code 1.
    const CliRun run = Run(args, "/dev/full");
    EXPECT_EQ(run.code, 1) << args[0];
    EXPECT_EQ(run.err, "tessara-cli: cannot write to standard output: No space left on device\n");
  }
}

TEST_F(Usage, BuildsAreNamedByListEntryInAnyCaseOrByIndex) {
  // A missing firmware file is refused with exit code 1 only once the build was accepted.
  for (const char* build : {"C100XEDJ1", "c100xedj1", "C100XEDj1", "4"}) {
    const CliRun run =
        Run({"show", "--firmware", (dir / "missing.bin").string(), "--build", build});
    EXPECT_EQ(run.code, 1) << build << ": " << run.err;
  }
}

TEST_F(Usage, HelpDocumentsTheInterfaceTheEscapeRuleAndTheExitCodes) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"patch", "--help"}}) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    for (const char* part :
         {"tessara-cli show (--firmware FILE --build BUILD | --layout FILE) [--json]",
          "tessara-cli patch --layout LAYOUT --build BUILD --firmware FILE [--force]",
          "\"\\u0098\"", "U+0098", "3  detect: more than one build matches"}) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
  }
  const CliRun version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  // Only the prefix is fixed, so the version text after the program name may change.
  EXPECT_EQ(version.out.rfind("tessara-cli ", 0), 0U);
}

}  // namespace
}  // namespace tessara
