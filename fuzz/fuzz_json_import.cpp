// Arbitrary text as the JSON layout that `tessara-cli import` takes (and `patch` or
// `make-patch` with a .json layout): either a refusal that says in one line what is wrong, or
// a layout whose every text fits its key, laid out by the window's own logic,
// which the layout-file builder writes and the loader reads back as it was whenever the
// layout fits the block.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Properties.hpp"
#include "cli/FormSession.hpp"
#include "files/LayoutJson.hpp"
#include "image/Capacity.hpp"

namespace tessara::fuzz {
namespace {

bool CapsOn(const LayoutOptions& o, bool english, std::size_t key) {
  if (key < 2) {
    return o.capsLockKeys01;
  }
  return english ? o.capsLockEnglish : o.capsLockRussian;
}

// What an accepted layout promises: texts of at most 255 characters, a Caps-Off text exactly
// where Caps Lock is used and as long as its Caps-On text, and with the language switch off
// the Russian table repeating the English one.
void CheckImported(const files::ImportedLayout& layout) {
  for (const bool english : {true, false}) {
    const auto& keys = english ? layout.en : layout.ru;
    for (std::size_t k = 0; k < KeyCount; ++k) {
      const files::ImportedKey& key = keys[k];
      Require(key.capsOn.size() <= MaxTextLength && key.capsOff.size() <= MaxTextLength,
              "no imported text over 255 characters");
      Require(
          key.capsOn.find('\0') == std::string::npos && key.capsOff.find('\0') == std::string::npos,
          "no imported text holds byte 0");
      if (CapsOn(layout.options, english, k)) {
        Require(key.capsOff.size() == key.capsOn.size(),
                "a Caps-Off text is as long as its Caps-On text");
      } else {
        Require(key.capsOff.empty(), "no Caps-Off text where Caps Lock is not used");
      }
    }
  }
  for (std::size_t k = 0; k < 2; ++k) {
    Require(layout.ru[k].capsOn == layout.en[k].capsOn, "keys 0 and 1 are shared");
  }
  if (layout.options.languageSwitchOff) {
    Require(layout.options.capsLockRussian == layout.options.capsLockEnglish,
            "one layout, one Caps Lock option");
    for (std::size_t k = 0; k < KeyCount; ++k) {
      Require(layout.ru[k].capsOn == layout.en[k].capsOn &&
                  layout.ru[k].capsOff == layout.en[k].capsOff,
              "with the switch off the Russian table repeats the English one");
    }
  }
}

// The window's logic took the texts and options as they were; a layout that fits is written
// and read back unchanged, with the same options.
void CheckLaidOut(const cli::FormSession& session, const files::ImportedLayout& layout) {
  const LayoutState& state = session.State();
  Require(state.capsLockKeys01 == layout.options.capsLockKeys01 &&
              state.capsLockEnglish == layout.options.capsLockEnglish &&
              state.capsLockRussian == layout.options.capsLockRussian &&
              state.languageSwitchOff == layout.options.languageSwitchOff,
          "the options are the imported ones");
  for (std::size_t k = 0; k < KeyCount; ++k) {
    Require(state.englishTable[Bank::Working][k].capsOnText == layout.en[k].capsOn &&
                state.englishTable[Bank::Working][k].capsOffText == layout.en[k].capsOff,
            "the English texts are the imported ones");
    Require(state.russianTable[Bank::Working][k].capsOnText == layout.ru[k].capsOn &&
                state.russianTable[Bank::Working][k].capsOffText == layout.ru[k].capsOff,
            "the Russian texts are the imported ones");
  }

  const CapacityCounters counters = session.WorkingCounters();
  LayoutState saved = state;
  const PlacementVerdict verdict = BuildLayoutFileImage(saved);
  if (!counters.LayoutFits()) {
    return;
  }
  Require(verdict.Fits(), "a layout that fits the block is written");
  const LayoutState loaded = ReadBackLayoutImage(saved);
  Require(loaded.englishTable[Bank::Working] == saved.englishTable[Bank::Working] &&
              loaded.russianTable[Bank::Working] == saved.russianTable[Bank::Working],
          "the layout file written loads back as it was");
  const LayoutOptions options = DeriveOptions(loaded, Bank::Working);
  Require(options.capsLockKeys01 == layout.options.capsLockKeys01 &&
              options.capsLockEnglish == layout.options.capsLockEnglish &&
              options.capsLockRussian == layout.options.capsLockRussian &&
              options.languageSwitchOff == layout.options.languageSwitchOff,
          "the layout file written loads back with the imported options");
}

}  // namespace
}  // namespace tessara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessara;
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  files::JsonLayoutRead read;
  fuzz::MustComplete([&] { read = files::ParseLayoutJson(json); }, "reading a JSON layout");
  if (!read.layout) {
    const std::string message = files::DescribeJsonRefusal(read.refusal);
    fuzz::Require(read.refusal.problem != files::JsonProblem::None, "a refusal says what is wrong");
    fuzz::Require(!message.empty() && message.find('\n') == std::string::npos,
                  "a refusal is one line");
    return 0;
  }
  const files::ImportedLayout& layout = *read.layout;
  fuzz::CheckImported(layout);
  cli::FormSession session;
  fuzz::MustComplete([&] { session.ImportLayout(layout, "fuzz.json"); },
                     "laying out an accepted layout");
  fuzz::CheckLaidOut(session, layout);
  return 0;
}
