/*
 * Parses tessara-cli's command line with CLI11 into an Arguments value, and throws CliError with
 * the usage exit code for anything wrong. ParseArguments registers one subcommand per Command.
 * Every subcommand binds its options to the same local value vectors and flags, which works
 * because at most one subcommand is parsed. Unknown arguments are collected rather than thrown, so
 * they are reported with the program's own wording. Afterwards it checks the chosen subcommand,
 * refuses repeated options, converts paths, and resolves --build through ParseBuild.
 */
#include "cli/Arguments.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "cli/CliError.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/Utf8Path.hpp"

namespace tessara::cli {

namespace {

// Each byte goes through unsigned char before tolower, because a negative char is not a valid
// argument to it. Non-ASCII bytes are left as the C locale has them.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The values an option with a value was given, each time it was given.
using Values = std::vector<std::string>;

// An option with a value: it takes the next argument whatever it looks like, as getopt does,
// or the value after '='. Each time it is given is kept, so that twice can be refused.
CLI::Option* AddValue(CLI::App& command, const std::string& name, Values& into,
                      const std::string& what) {
  // An option with exactly one value per use. TakeAll keeps every use, so the once lambda in
  // ParseArguments can detect a second one.
  return command.add_option(name, into, what)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

CLI::Option* AddFile(CLI::App& command, const std::string& name, Values& into,
                     const std::string& what) {
  // A present but empty value, e.g. "--out=", fails with this message. An empty string from the
  // check means the value passed.
  return AddValue(command, name, into, what)->check([name](const std::string& value) {
    return value.empty() ? "option " + name + " needs a file name" : std::string();
  });
}

CLI::Option* AddBuild(CLI::App& command, Values& into) {
  return AddValue(command, "--build", into, "a firmware list entry or its index 0 to 6");
}

CLI::Option* AddJsonFlag(CLI::App& command, bool& into) {
  // With flag override disabled, "--json=x" is a parse error, which the ArgumentMismatch handler
  // reports as "takes no value".
  return command.add_flag("--json", into, "print JSON")->disable_flag_override();
}

// A subcommand of the parser and the command it stands for.
struct Subcommand {
  CLI::App* app;
  Command verb;
};

}  // namespace

int ParseBuild(std::string_view text) {
  // A single digit below ProfileCount is an index, e.g. "3" gives 3. "9" or "12" falls through to
  // the name match.
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + ProfileCount) {
    return text[0] - '0';
  }
  // The match is case-insensitive, so "c100xewg1" finds the entry "C100XEWG1".
  const std::string wanted = Lower(text);
  for (int i = 0; i < ProfileCount; ++i) {
    if (Lower(ProfileAt(i).listEntry) == wanted) {
      return i;
    }
  }
  // UsageError is noreturn, so the function needs no return after it.
  UsageError(
      "unknown build '" + std::string(text) +
      "': give a list entry such as C100XEWG1 or an index 0 to 6 (see 'tessara-cli builds')");
}

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments result;
  if (args.empty()) {
    UsageError("no command given; 'tessara-cli --help' lists the commands");
  }

  CLI::App app("tessara-cli");
  app.set_help_flag("-h,--help");
  bool version = false;
  app.add_flag("--version", version)->disable_flag_override();
  // At most one subcommand is allowed. Zero is accepted here so that --help and --version alone
  // can parse; a missing command is reported later.
  app.require_subcommand(0, 1);

  // Each subcommand binds the same vectors and flags, so the result does not depend on which
  // subcommand declared an option.
  Values firmware, layout, out, json, build;
  bool jsonOutput = false;
  bool force = false;

  CLI::App* builds = app.add_subcommand("builds");
  AddJsonFlag(*builds, jsonOutput);

  CLI::App* show = app.add_subcommand("show");
  AddFile(*show, "--firmware", firmware, "firmware file");
  AddBuild(*show, build);
  AddFile(*show, "--layout", layout, "layout file or JSON layout");
  AddJsonFlag(*show, jsonOutput);

  CLI::App* extract = app.add_subcommand("extract");
  AddFile(*extract, "--firmware", firmware, "firmware file")->required();
  AddBuild(*extract, build)->required();
  AddFile(*extract, "--out", out, "layout file to write")->required();
  extract->add_flag("--force", force)->disable_flag_override();

  CLI::App* patch = app.add_subcommand("patch");
  AddFile(*patch, "--layout", layout, "layout file or JSON layout")->required();
  AddBuild(*patch, build)->required();
  AddFile(*patch, "--firmware", firmware, "firmware file to patch")->required();
  patch->add_flag("--force", force)->disable_flag_override();

  CLI::App* makePatch = app.add_subcommand("make-patch");
  AddFile(*makePatch, "--layout", layout, "layout file or JSON layout")->required();
  AddBuild(*makePatch, build)->required();
  AddFile(*makePatch, "--out", out, "patch file to write")->required();
  makePatch->add_flag("--force", force)->disable_flag_override();

  CLI::App* import = app.add_subcommand("import");
  AddFile(*import, "--json", json, "JSON layout")->required();
  AddFile(*import, "--out", out, "layout file to write")->required();
  import->add_flag("--force", force)->disable_flag_override();

  CLI::App* detect = app.add_subcommand("detect");
  AddFile(*detect, "--firmware", firmware, "firmware file")->required();
  AddJsonFlag(*detect, jsonOutput);

  const std::vector<Subcommand> commands = {
      {builds, Command::Builds}, {show, Command::Show},           {extract, Command::Extract},
      {patch, Command::Patch},   {makePatch, Command::MakePatch}, {import, Command::Import},
      {detect, Command::Detect}};

  const std::string& first = args.front();
  const bool known = std::any_of(commands.begin(), commands.end(),
                                 [&](const Subcommand& c) { return c.app->get_name() == first; });
  // A first word that is neither a known subcommand nor option-like, e.g. "frobnicate", is refused
  // before parsing. "--version" passes this check.
  if (!known && first.rfind('-', 0) != 0) {
    UsageError("unknown command '" + first + "'; 'tessara-cli --help' lists the commands");
  }

  // The prefix is set only for a known command, so its later errors read e.g. "show: option
  // --build given twice".
  const std::string prefix = known ? first + ": " : "";
  for (CLI::App* command : app.get_subcommands({})) {
    // With extras allowed, stray words and unknown options go to remaining() instead of throwing,
    // and the checks below report them.
    command->allow_extras();
  }
  app.allow_extras();
  // CLI11's parse over a vector reads the arguments from the back, so the vector is given in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.verb = Command::Help;
    return result;
  } catch (const CLI::ArgumentMismatch&) {
    // A flag given a value, or an option whose value is missing at the end of the line.
    for (const std::string& arg : args) {
      const std::string name = arg.substr(0, arg.find('='));
      const bool flag =
          name == "--force" || name == "--version" || (name == "--json" && first != "import");
      if (flag && name.size() < arg.size()) {
        UsageError(prefix + "option " + name + " takes no value");
      }
    }
    // Otherwise the last argument is blamed as an option without a value. "show --firmware" gives
    // "show: option --firmware needs a value".
    UsageError(prefix + "option " + args.back().substr(0, args.back().find('=')) +
               " needs a value");
  } catch (const CLI::ParseError& error) {
    UsageError(prefix + error.what());
  }

  if (version) {
    // --version must stand alone. "--version show" is refused even though the flag parsed.
    if (args.size() > 1) {
      UsageError("--version takes no arguments");
    }
    result.verb = Command::Version;
    return result;
  }
  const auto chosen = std::find_if(commands.begin(), commands.end(),
                                   [](const Subcommand& c) { return c.app->parsed(); });
  if (chosen == commands.end()) {
    // Without a subcommand, a leftover such as "--bogus" is named; with nothing left over, the
    // command is missing.
    if (!app.remaining().empty()) {
      UsageError("unknown option '" + app.remaining().front() + "'");
    }
    UsageError("no command given; 'tessara-cli --help' lists the commands");
  }
  result.verb = chosen->verb;
  // Only the first extra is reported, because UsageError throws.
  for (const std::string& extra : chosen->app->remaining()) {
    UsageError(prefix + (extra.rfind('-', 0) == 0 ? "unknown option '" + extra + "'"
                                                  : "unexpected argument '" + extra + "'"));
  }

  // The one value of an option, if it was given; given twice is a usage error.
  const auto once = [&](const char* name, const Values& values) -> std::optional<std::string> {
    // Repeated options are refused after parsing, because TakeAll accepted every occurrence.
    if (values.size() > 1) {
      UsageError(prefix + "option " + name + " given twice");
    }
    return values.empty() ? std::nullopt : std::optional<std::string>(values.front());
  };
  if (const auto value = once("--firmware", firmware)) {
    result.firmware = PathFromUtf8(*value);
  }
  if (const auto value = once("--layout", layout)) {
    result.layout = PathFromUtf8(*value);
  }
  if (const auto value = once("--out", out)) {
    result.out = PathFromUtf8(*value);
  }
  if (const auto value = once("--json", json)) {
    result.jsonFile = PathFromUtf8(*value);
  }
  result.jsonOutput = jsonOutput;
  result.force = force;
  // The build text is kept apart from result.build so that show can tell that --build was given.
  const auto buildText = once("--build", build);
  if (buildText) {
    result.build = ParseBuild(*buildText);
  }

  if (result.verb == Command::Show) {
    // For show, --build alone also counts as asking for the firmware, so "--layout x --build 2" is
    // refused as mixing the two.
    const bool fromFirmware = result.firmware || buildText;
    if (result.layout && fromFirmware) {
      UsageError(prefix + "give either --layout or --firmware with --build, not both");
    }
    // Exactly one source must be complete: a layout, or firmware together with a build.
    // "--firmware f" alone is refused.
    if (!result.layout && !(result.firmware && result.build)) {
      UsageError(prefix + "give --firmware FILE with --build BUILD, or --layout FILE");
    }
  }
  return result;
}

}  // namespace tessara::cli
