/*
 * Turns parsed command-line arguments into one of the tool's commands and runs it through a
 * FormSession, so each command reads, loads, saves or patches the way the window's buttons do. Run
 * parses, Dispatch picks the verb, and each command function writes its results to `out`. A
 * refusal is thrown as a CliError from the session or from the helpers here, and only Run turns it
 * into one 'tessara-cli: ' line on `err` and an exit code. Detect is the only command that writes
 * its own closing line to `err`, because its exit code depends on how many builds match.
 */
#include "cli/Commands.hpp"

#include <cstdio>
#include <exception>

#include "app/form/JsonLayoutFile.hpp"
#include "app/form/MessageCatalogue.hpp"
#include "cli/Arguments.hpp"
#include "cli/CliError.hpp"
#include "cli/FormSession.hpp"
#include "cli/HelpText.hpp"
#include "cli/LayoutReport.hpp"
#include "files/BuildDetection.hpp"
#include "files/ExistingFile.hpp"
#include "files/Extension.hpp"
#include "files/LayoutJson.hpp"
#include "image/BlockCheck.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/Hex.hpp"
#include "model/Utf8Path.hpp"

#ifndef TESSARA_VERSION
// Builds that do not define TESSARA_VERSION report this text from the version command.
#define TESSARA_VERSION "unknown"
#endif
namespace tessara::cli {

namespace {

namespace fs = std::filesystem;
using files::JsonAscii;
using files::JsonBool;
using form::BlockPlace;
using form::BuildName;
using form::Quoted;

// The JSON layout in the file at `path`: a regular file of at most MaxJsonLayoutSize bytes
// that parses as a layout.
files::ImportedLayout ReadJsonLayout(const fs::path& path) {
  // A failed read carries its refusal message, and Refuse ends the command with a CliError, so the
  // dereference below runs only on success.
  form::JsonLayoutFileRead read = form::ReadJsonLayoutFile(path);
  if (!read.layout) {
    Refuse(form::CliLine(read.refusal));
  }
  return std::move(*read.layout);
}

// The file the window writes when asked for `path`: its extension becomes `extension`.
fs::path WithExtension(const fs::path& path, std::string_view extension) {
  // Gives the name the session actually writes, such as my.rbn for my.txt, so the same-file checks
  // compare against the real target.
  return PathFromUtf8(files::ForceExtension(Utf8FromPath(path), extension));
}

// Refuses when `output` names the same file as `input`, as cp does.
void RefuseSameFile(const fs::path& input, const fs::path& output) {
  // Every caller runs this before building a session, so the refusal comes before any firmware is
  // read or any layout is loaded.
  if (files::SameFile(input, output)) {
    Refuse(Quoted(input) + " and " + Quoted(output) + " are the same file");
  }
}

// Puts the layout of LAYOUT into the window and picks the build, in the order in which the
// window then offers its write commands: a layout file is loaded after the build is chosen,
// a JSON layout is applied before.
void TakeLayout(FormSession& session, const fs::path& layout, std::optional<int> build) {
  // A JSON layout is imported first and the build is picked afterwards, while any other layout
  // file is loaded only after the build is set. Each session call ends its own step, so a refusal
  // in the first step stops the command before the second.
  if (files::IsJsonLayout(layout)) {
    session.ImportLayout(ReadJsonLayout(layout), layout);
    if (build) {
      session.ChooseBuild(*build);
    }
    return;
  }
  if (build) {
    session.ChooseBuild(*build);
  }
  session.LoadLayout(layout);
}

// Lists each profile from 0 to ProfileCount - 1, either as one JSON array or as a fixed-width
// table. The file offset is derived from the block address by FileOffsetOf.
int Builds(const Arguments& args, std::ostream& out) {
  if (args.jsonOutput) {
    out << "[";
    for (int i = 0; i < ProfileCount; ++i) {
      const FirmwareProfile& p = ProfileAt(i);
      // A comma goes before every element except the first, so the array has no trailing comma.
      out << (i == 0 ? "" : ",") << "{\"index\":" << i
          << ",\"listEntry\":" << JsonAscii(p.listEntry) << ",\"name\":" << JsonAscii(p.name)
          << ",\"offsetText\":" << JsonAscii(p.offsetText)
          << ",\"blockAddr\":" << JsonAscii(Hex(p.blockAddress, 8))
          << ",\"fileOffset\":" << JsonAscii(Hex(FileOffsetOf(p.blockAddress))) << "}";
    }
    out << "]\n";
    return ExitDone;
  }
  out << "index  list entry  name       offset text  block address  file offset\n";
  for (int i = 0; i < ProfileCount; ++i) {
    const FirmwareProfile& p = ProfileAt(i);
    // snprintf never writes past the 128 bytes, so a longer row is cut short rather than
    // overflowing.
    char line[128];
    // The string_view fields are copied into std::string for c_str(), because a view need not end
    // in a zero byte.
    std::snprintf(line, sizeof line, "%-5d  %-10s  %-9s  %-11s  %-13s  %s\n", i,
                  std::string(p.listEntry).c_str(), std::string(p.name).c_str(),
                  std::string(p.offsetText).c_str(), Hex(p.blockAddress, 8).c_str(),
                  Hex(FileOffsetOf(p.blockAddress)).c_str());
    out << line;
  }
  return ExitDone;
}

int Show(const Arguments& args, std::ostream& out) {
  FormSession session;
  if (args.layout) {
    TakeLayout(session, *args.layout, std::nullopt);
  } else {
    // Both are dereferenced without a check, so when no layout is given the parsed arguments must
    // hold a build and a firmware file.
    session.ChooseBuild(*args.build);
    session.ReadFirmware(*args.firmware);
  }
  // The counters are taken once and given to whichever printer runs.
  const CapacityCounters counters = session.WorkingCounters();
  if (args.jsonOutput) {
    out << files::LayoutJson(session.State(), counters) << "\n";
  } else {
    out << LayoutTable(session.State(), counters);
  }
  return ExitDone;
}

int Extract(const Arguments& args, std::ostream& out) {
  // SaveLayout forces .rbn onto --out, so the firmware is compared with that name rather than with
  // --out as typed.
  RefuseSameFile(*args.firmware, WithExtension(*args.out, ".rbn"));
  FormSession session(args.force);
  session.ChooseBuild(*args.build);
  session.ReadFirmware(*args.firmware);
  out << form::CliLine(session.SaveLayout(*args.out)) << "\n";
  return ExitDone;
}

int Patch(const Arguments& args, std::ostream& out) {
  const fs::path& firmware = *args.firmware;
  // The message says the block goes into the .bin form of the name, so the name must already be in
  // that form. Otherwise the written file and the named file would differ: fw.img would become
  // fw.bin, which is a usage error.
  const fs::path target = WithExtension(firmware, ".bin");
  if (target.native() != firmware.native()) {
    UsageError("patch: --firmware must name a file ending in .bin: the block goes into " +
               Quoted(target) + " for " + Quoted(firmware));
  }
  // The layout file must not be the firmware being patched.
  RefuseSameFile(*args.layout, *args.firmware);
  FormSession session(args.force);
  TakeLayout(session, *args.layout, *args.build);
  out << form::CliLine(session.PatchFirmware(*args.firmware)) << "\n";
  return ExitDone;
}

int MakePatch(const Arguments& args, std::ostream& out) {
  // MakePatchFile forces .bin onto --out, so the layout is compared with that name.
  RefuseSameFile(*args.layout, WithExtension(*args.out, ".bin"));
  FormSession session(args.force);
  TakeLayout(session, *args.layout, *args.build);
  out << form::CliLine(session.MakePatchFile(*args.out)) << "\n";
  return ExitDone;
}

int Import(const Arguments& args, std::ostream& out) {
  // The JSON file is compared with the .rbn name that SaveLayout writes.
  RefuseSameFile(*args.jsonFile, WithExtension(*args.out, ".rbn"));
  // The JSON is read and checked before the session exists, so a malformed file is refused without
  // touching the window.
  const files::ImportedLayout layout = ReadJsonLayout(*args.jsonFile);
  FormSession session(args.force);
  session.ImportLayout(layout, *args.jsonFile);
  out << form::CliLine(session.SaveLayout(*args.out)) << "\n";
  return ExitDone;
}

int Detect(const Arguments& args, std::ostream& out, std::ostream& err) {
  const fs::path& firmware = *args.firmware;
  const files::BuildDetection detection = files::DetectBuilds(firmware);
  // A file that is not a regular file gets the window's own file-refused message. Any other open
  // failure gets a generic line with the system's reason.
  if (!detection.Opened()) {
    if (detection.failure.outcome == files::BlockReadOutcome::NotRegular) {
      Refuse(form::CliLine(form::message::FileRefused{firmware,
                                                      form::FileRole::Firmware,
                                                      form::message::FileProblem::NotRegular,
                                                      detection.failure.error,
                                                      files::KindAt(firmware),
                                                      {}}));
    }
    Refuse("cannot open firmware file " + Quoted(firmware) +
           form::Because(detection.failure.error));
  }
  // verdicts is indexed by build. An empty verdict means the file ends before that build's block,
  // and the reason then names the block's place.
  const auto reason = [&](int build) {
    const auto& verdict = detection.verdicts[static_cast<std::size_t>(build)];
    return verdict ? DescribeBlockCheck(*verdict)
                   : "the file ends before this build's block (" + BlockPlace(build) + ")";
  };
  // A build passes only when its block lies within the file and its check passes.
  const auto passes = [&](int build) {
    const auto& verdict = detection.verdicts[static_cast<std::size_t>(build)];
    return verdict && verdict->Passes();
  };

  if (args.jsonOutput) {
    out << "{\"matches\":[";
    for (std::size_t i = 0; i < detection.matches.size(); ++i) {
      out << (i == 0 ? "" : ",") << detection.matches[i];
    }
    out << "],\"builds\":[";
    for (int i = 0; i < ProfileCount; ++i) {
      out << (i == 0 ? "" : ",") << "{\"index\":" << i
          << ",\"name\":" << JsonAscii(ProfileAt(i).name) << ",\"passes\":" << JsonBool(passes(i))
          << ",\"reason\":" << JsonAscii(reason(i)) << "}";
    }
    out << "]}\n";
  } else if (detection.matches.empty()) {
    for (int i = 0; i < ProfileCount; ++i) {
      out << i << "  " << BuildName(i) << ": " << reason(i) << "\n";
    }
  } else {
    for (const int i : detection.matches) {
      out << i << "  " << BuildName(i) << "\n";
    }
  }

  // The report is already printed, so a detect that finds no match or several matches still leaves
  // its full output on `out`.
  if (detection.matches.empty()) {
    err << "tessara-cli: no known build's key table block passes the check in firmware file "
        << Quoted(firmware) << "\n";
    return ExitRefused;
  }
  if (detection.matches.size() > 1) {
    err << "tessara-cli: the blocks of " << detection.matches.size()
        << " builds pass the check in firmware file " << Quoted(firmware)
        << "; name the right one with --build\n";
    return ExitSeveralBuilds;
  }
  return ExitDone;
}

// Only Detect also receives `err`, because it reports its verdict there.
int Dispatch(const Arguments& args, std::ostream& out, std::ostream& err) {
  switch (args.verb) {
    case Command::Help:
      out << HelpText;
      return ExitDone;
    case Command::Version:
      out << "tessara-cli " << TESSARA_VERSION << "\n";
      return ExitDone;
    case Command::Builds:
      return Builds(args, out);
    case Command::Show:
      return Show(args, out);
    case Command::Extract:
      return Extract(args, out);
    case Command::Patch:
      return Patch(args, out);
    case Command::MakePatch:
      return MakePatch(args, out);
    case Command::Import:
      return Import(args, out);
    case Command::Detect:
      return Detect(args, out, err);
  }
  // Reached only for a verb value outside the listed cases.
  return ExitUsage;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    // ParseArguments runs inside the try, so an error thrown while parsing also ends as one `err`
    // line and its exit code.
    return Dispatch(ParseArguments(args), out, err);
  } catch (const CliError& error) {
    err << "tessara-cli: " << error.what() << "\n";
    return error.ExitCode();
  } catch (const std::exception& error) {
    err << "tessara-cli: stopped by an internal error: " << error.what() << "\n";
    return ExitRefused;
  }
}

}  // namespace tessara::cli
