// Times what one apply in the editor costs on a layout that fills the block: LayOutStrings lays
// the strings out, CountCapacity recounts them for the redraw, and the write commands build
// the layout-file image (BuildLayoutFileImage) and the firmware image (BuildFirmwareImage).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "image/Allocation.hpp"
#include "image/Capacity.hpp"
#include "image/ImageBuilders.hpp"
#include "model/FirmwareProfile.hpp"
#include "model/LayoutState.hpp"

namespace tessara {
namespace {

void SetKey(KeyTable& table, std::size_t key, const std::string& on, const std::string& off) {
  KeyRecord& record = table[Bank::Working][key];
  record.capsOnText = on;
  record.capsOffText = off;
  record.length = static_cast<std::uint32_t>(on.size());
}

enum class Shape { Usual, Swapped, SwitchOff };

// A layout with Caps Lock everywhere whose strings fill both string areas to the last byte
// (with the switch off, the English strings fill the 260 bytes of both areas instead). The
// Russian letters are Windows-1251 bytes, so the firmware image converts every one of them.
LayoutState FullLayout(Shape shape) {
  LayoutState state;
  const FirmwareProfile& profile = ProfileAt(0);
  state.blockAddress = profile.blockAddress;
  state.englishTableAddress = profile.blockAddress;
  state.russianTableAddress = profile.blockAddress + SecondTableOffset;
  state.buildChosen = true;
  if (shape == Shape::Swapped) {
    std::swap(state.englishTableAddress, state.russianTableAddress);
    std::swap(state.englishTableOffset, state.russianTableOffset);
  }
  // Keys 0 and 1: 2 x (3 + 15) = 36 bytes.
  SetKey(state.englishTable, 0, " 0", " 0");
  SetKey(state.englishTable, 1, ".,?!'\"-()@/:_1", ".,?!'\"-()@/:_1");
  // English keys 2 to 9: 8 x 2 x (7 + 1) = 128 bytes, the rest of the 164.
  const char* upperEn[] = {"ABC2ABC", "DEF3DEF", "GHI4GHI", "JKL5JKL",
                           "MNO6MNO", "PQRS7PQ", "TUV8TUV", "WXYZ9WX"};
  for (std::size_t k = 2; k < KeyCount; ++k) {
    std::string lower = upperEn[k - 2];
    for (char& c : lower) {
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    SetKey(state.englishTable, k, upperEn[k - 2], lower);
  }
  // Russian keys 2 to 9: 8 x 2 x (5 + 1) = 96 bytes, the whole second area.
  for (std::size_t k = 2; k < KeyCount; ++k) {
    std::string upper;
    std::string lower;
    for (std::size_t i = 0; i < 4; ++i) {
      upper.push_back(static_cast<char>(0xC0 + 4 * (k - 2) + i));
      lower.push_back(static_cast<char>(0xE0 + 4 * (k - 2) + i));
    }
    upper.push_back(static_cast<char>('0' + k));
    lower.push_back(static_cast<char>('0' + k));
    SetKey(state.russianTable, k, upper, lower);
  }
  if (shape == Shape::SwitchOff) {
    // The English strings alone fill both areas: keys 2 to 5 grow to 15 characters and end
    // the first area at 283 (36 + 4 x 2 x 16 = 164), keys 6 to 9 to 11 characters and fill
    // the second one from 404 (4 x 2 x 12 = 96).
    state.languageSwitchOff = true;
    state.englishSpace = StringSpace;
    state.russianSpace = 0;
    state.russianTableAddress = state.englishTableAddress;
    for (std::size_t k = 2; k < KeyCount; ++k) {
      const std::string more = k <= 5 ? "+-*/=<>#" : "+-*/";
      KeyRecord& key = state.englishTable[Bank::Working][k];
      SetKey(state.englishTable, k, key.capsOnText + more, key.capsOffText + more);
    }
  }
  LayOutStrings(state, Bank::Working);
  const CapacityCounters counters = CountCapacity(state, Bank::Working, false);
  if (!counters.LayoutFits() || !BuildLayoutFileImage(state).Fits()) {
    std::abort();  // the benchmark would time a refusal instead of a build
  }
  return state;
}

void Args(benchmark::internal::Benchmark* b) {
  b->ArgName("shape")->Arg(0)->Arg(1)->Arg(2);
}

Shape ShapeOf(const benchmark::State& s) {
  return static_cast<Shape>(s.range(0));
}

void BM_LayOutStrings(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    LayOutStrings(state, Bank::Working);
    benchmark::DoNotOptimize(state.englishTable[Bank::Working][9].capsOffAddress);
  }
}
BENCHMARK(BM_LayOutStrings)->Apply(Args);

void BM_CountCapacity(benchmark::State& s) {
  const LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(CountCapacity(state, Bank::Working, false));
  }
}
BENCHMARK(BM_CountCapacity)->Apply(Args);

void BM_MakeTable(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(BuildLayoutFileImage(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakeTable)->Apply(Args);

void BM_MakePatchTable(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(BuildFirmwareImage(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakePatchTable)->Apply(Args);

// The whole cycle after an edit of one key: a changed text, then the four steps in the order
// the window runs them.
void BM_EditCycle(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  std::string& text = state.englishTable[Bank::Working][5].capsOnText;
  for (auto _ : s) {
    text[0] = text[0] == 'M' ? 'm' : 'M';
    LayOutStrings(state, Bank::Working);
    benchmark::DoNotOptimize(CountCapacity(state, Bank::Working, false));
    benchmark::DoNotOptimize(BuildLayoutFileImage(state));
    benchmark::DoNotOptimize(BuildFirmwareImage(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditCycle)->Apply(Args);

}  // namespace
}  // namespace tessara
