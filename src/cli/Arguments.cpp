#include "cli/Arguments.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "cli/CliError.hpp"
#include "model/FirmwareProfile.hpp"

namespace tessara::cli {

namespace {

enum class Option { Firmware, Build, Layout, Out, Json, Force };

struct OptionSpec {
  Option id;
  std::string_view name;
  bool takesValue;
  bool required;
};

struct CommandSpec {
  std::string_view name;
  Command verb;
  std::vector<OptionSpec> options;
};

const std::vector<CommandSpec>& Commands() {
  static const std::vector<CommandSpec> commands = {
      {"builds", Command::Builds, {{Option::Json, "--json", false, false}}},
      {"show",
       Command::Show,
       {{Option::Firmware, "--firmware", true, false},
        {Option::Build, "--build", true, false},
        {Option::Layout, "--layout", true, false},
        {Option::Json, "--json", false, false}}},
      {"extract",
       Command::Extract,
       {{Option::Firmware, "--firmware", true, true},
        {Option::Build, "--build", true, true},
        {Option::Out, "--out", true, true}}},
      {"patch",
       Command::Patch,
       {{Option::Layout, "--layout", true, true},
        {Option::Build, "--build", true, true},
        {Option::Firmware, "--firmware", true, true},
        {Option::Force, "--force", false, false}}},
      {"make-patch",
       Command::MakePatch,
       {{Option::Layout, "--layout", true, true},
        {Option::Build, "--build", true, true},
        {Option::Out, "--out", true, true}}},
      {"import",
       Command::Import,
       {{Option::Json, "--json", true, true}, {Option::Out, "--out", true, true}}},
      {"detect",
       Command::Detect,
       {{Option::Firmware, "--firmware", true, true}, {Option::Json, "--json", false, false}}},
  };
  return commands;
}

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Stores one option of `spec` with its value (empty for a flag).
void Store(Arguments& result, const OptionSpec& spec, const std::string& value) {
  switch (spec.id) {
    case Option::Firmware:
      result.firmware = value;
      break;
    case Option::Build:
      result.build = ParseBuild(value);
      break;
    case Option::Layout:
      result.layout = value;
      break;
    case Option::Out:
      result.out = value;
      break;
    case Option::Json:
      if (spec.takesValue) {
        result.jsonFile = value;
      } else {
        result.jsonOutput = true;
      }
      break;
    case Option::Force:
      result.force = true;
      break;
  }
}

}  // namespace

int ParseBuild(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + ProfileCount) {
    return text[0] - '0';
  }
  const std::string wanted = Lower(text);
  for (int i = 0; i < ProfileCount; ++i) {
    if (Lower(ProfileAt(i).listEntry) == wanted) {
      return i;
    }
  }
  UsageError(
      "unknown build '" + std::string(text) +
      "': give a list entry such as C100XEWG1 or an index 0 to 6 (see 'tessara-cli builds')");
}

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments result;
  if (args.empty()) {
    UsageError("no command given; 'tessara-cli --help' lists the commands");
  }
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return IsHelp(a); })) {
    result.verb = Command::Help;
    return result;
  }
  if (args[0] == "--version") {
    if (args.size() > 1) {
      UsageError("--version takes no arguments");
    }
    result.verb = Command::Version;
    return result;
  }
  const auto& commands = Commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandSpec& c) { return c.name == args[0]; });
  if (command == commands.end()) {
    UsageError("unknown command '" + args[0] + "'; 'tessara-cli --help' lists the commands");
  }
  result.verb = command->verb;
  const std::string prefix = std::string(command->name) + ": ";

  std::vector<Option> seen;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto spec = std::find_if(command->options.begin(), command->options.end(),
                                   [&](const OptionSpec& o) { return o.name == name; });
    if (spec == command->options.end()) {
      if (arg.rfind("--", 0) == 0) {
        UsageError(prefix + "unknown option '" + name + "'");
      }
      UsageError(prefix + "unexpected argument '" + arg + "'");
    }
    if (std::find(seen.begin(), seen.end(), spec->id) != seen.end()) {
      UsageError(prefix + "option " + name + " given twice");
    }
    seen.push_back(spec->id);
    std::string value;
    if (spec->takesValue) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        value = args[++i];
      }
      if (value.empty()) {
        UsageError(prefix + "option " + name + " needs a value");
      }
    } else if (equals != std::string::npos) {
      UsageError(prefix + "option " + name + " takes no value");
    }
    Store(result, *spec, value);
  }

  for (const OptionSpec& spec : command->options) {
    if (spec.required && std::find(seen.begin(), seen.end(), spec.id) == seen.end()) {
      UsageError(prefix + "option " + std::string(spec.name) + " is required");
    }
  }
  if (result.verb == Command::Show) {
    const bool firmware = result.firmware || result.build;
    if (result.layout && firmware) {
      UsageError(prefix + "give either --layout or --firmware with --build, not both");
    }
    if (!result.layout && !(result.firmware && result.build)) {
      UsageError(prefix + "give --firmware FILE with --build BUILD, or --layout FILE");
    }
  }
  return result;
}

}  // namespace tessara::cli
