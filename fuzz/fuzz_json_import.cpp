// Arbitrary text as the JSON layout that `tessara-cli import` takes (and `patch` or
// `make-patch` with a .json layout): either a refusal with exit code 1 and one line naming
// the file, or a layout whose every text fits its key, laid out by the window's own logic,
// which the layout-file builder writes and the loader reads back as it was whenever the
// layout fits the block.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Properties.hpp"
#include "cli/CliError.hpp"
#include "cli/FormSession.hpp"
#include "cli/LayoutImport.hpp"
#include "image/Capacity.hpp"

namespace tessara::fuzz {
namespace {

bool CapsOn(const LayoutOptions& o, bool english, std::size_t key) {
  if (key < 2) {
    return o.Caps01;
  }
  return english ? o.CapsEn : o.CapsRu;
}

// What an accepted layout promises: texts of at most 255 characters, a Caps-Off text exactly
// where Caps Lock is used and as long as its Caps-On text, and with the language switch off
// the Russian table repeating the English one.
void CheckImported(const cli::ImportedLayout& layout) {
  for (const bool english : {true, false}) {
    const auto& keys = english ? layout.En : layout.Ru;
    for (std::size_t k = 0; k < KeyCount; ++k) {
      const cli::ImportedKey& key = keys[k];
      Require(key.CapsOn.size() <= MaxTextLength && key.CapsOff.size() <= MaxTextLength,
              "no imported text over 255 characters");
      if (CapsOn(layout.Options, english, k)) {
        Require(key.CapsOff.size() == key.CapsOn.size(),
                "a Caps-Off text is as long as its Caps-On text");
      } else {
        Require(key.CapsOff.empty(), "no Caps-Off text where Caps Lock is not used");
      }
    }
  }
  for (std::size_t k = 0; k < 2; ++k) {
    Require(layout.Ru[k].CapsOn == layout.En[k].CapsOn, "keys 0 and 1 are shared");
  }
  if (layout.Options.NoLangSwitch) {
    Require(layout.Options.CapsRu == layout.Options.CapsEn, "one layout, one Caps Lock option");
    for (std::size_t k = 0; k < KeyCount; ++k) {
      Require(layout.Ru[k].CapsOn == layout.En[k].CapsOn &&
                  layout.Ru[k].CapsOff == layout.En[k].CapsOff,
              "with the switch off the Russian table repeats the English one");
    }
  }
}

// The window's logic took the texts and options as they were; a layout that fits is written
// and read back unchanged, with the same options.
void CheckLaidOut(const cli::FormSession& session, const cli::ImportedLayout& layout) {
  const LayoutState& state = session.State();
  Require(state.Caps01 == layout.Options.Caps01 && state.CapsEn == layout.Options.CapsEn &&
              state.CapsRu == layout.Options.CapsRu &&
              state.NoLangSwitch == layout.Options.NoLangSwitch,
          "the options are the imported ones");
  for (std::size_t k = 0; k < KeyCount; ++k) {
    Require(state.TableEn[BankRam][k].CapsOnText == layout.En[k].CapsOn &&
                state.TableEn[BankRam][k].CapsOffText == layout.En[k].CapsOff,
            "the English texts are the imported ones");
    Require(state.TableRu[BankRam][k].CapsOnText == layout.Ru[k].CapsOn &&
                state.TableRu[BankRam][k].CapsOffText == layout.Ru[k].CapsOff,
            "the Russian texts are the imported ones");
  }

  const CapacityCounters counters = session.WorkingCounters();
  LayoutState saved = state;
  const PlacementVerdict verdict = MakeTable(saved);
  if (!counters.LayoutFits()) {
    return;
  }
  Require(verdict.Fits(), "a layout that fits the block is written");
  const LayoutState loaded = ReadBackLayoutImage(saved);
  Require(loaded.TableEn[BankRam] == saved.TableEn[BankRam] &&
              loaded.TableRu[BankRam] == saved.TableRu[BankRam],
          "the layout file written loads back as it was");
  const LayoutOptions options = DeriveOptions(loaded, BankRam);
  Require(options.Caps01 == layout.Options.Caps01 && options.CapsEn == layout.Options.CapsEn &&
              options.CapsRu == layout.Options.CapsRu &&
              options.NoLangSwitch == layout.Options.NoLangSwitch,
          "the layout file written loads back with the imported options");
}

}  // namespace
}  // namespace tessara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessara;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  cli::ImportedLayout layout;
  try {
    layout = cli::ParseLayoutJson(json, "fuzz.json");
  } catch (const cli::CliError& refusal) {
    const std::string_view message = refusal.what();
    fuzz::Require(refusal.ExitCode() == cli::ExitRefused, "a refused layout exits with code 1");
    fuzz::Require(message.find("fuzz.json") != std::string_view::npos &&
                      message.find('\n') == std::string_view::npos,
                  "a refusal is one line naming the file");
    return 0;
  }
  fuzz::CheckImported(layout);
  cli::FormSession session;
  fuzz::MustComplete([&] { session.ApplyLayout(layout, "fuzz.json"); },
                     "laying out an accepted layout");
  fuzz::CheckLaidOut(session, layout);
  return 0;
}
