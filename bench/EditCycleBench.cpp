// Times what one apply in the editor costs on a layout that fills the block: CalcAddrs lays
// the strings out, CheckUsedSym recounts them for the redraw, and the write commands build
// the layout-file image (MakeTable) and the firmware image (MakePatchTable).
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
  KeyRecord& record = table[BankRam][key];
  record.CapsOnText = on;
  record.CapsOffText = off;
  record.Len = static_cast<std::uint32_t>(on.size());
}

enum class Shape { Usual, Swapped, SwitchOff };

// A layout with Caps Lock everywhere whose strings fill both string areas to the last byte
// (with the switch off, the English strings fill the 260 bytes of both areas instead). The
// Russian letters are Windows-1251 bytes, so the firmware image converts every one of them.
LayoutState FullLayout(Shape shape) {
  LayoutState state;
  const FirmwareProfile& profile = ProfileAt(0);
  state.BaseAddr = profile.BlockAddr;
  state.TableAddrEn = profile.BlockAddr;
  state.TableAddrRu = profile.BlockAddr + SecondTableOffset;
  state.FirmwareChosen = true;
  if (shape == Shape::Swapped) {
    std::swap(state.TableAddrEn, state.TableAddrRu);
    std::swap(state.TableOffEn, state.TableOffRu);
  }
  // Keys 0 and 1: 2 x (3 + 15) = 36 bytes.
  SetKey(state.TableEn, 0, " 0", " 0");
  SetKey(state.TableEn, 1, ".,?!'\"-()@/:_1", ".,?!'\"-()@/:_1");
  // English keys 2 to 9: 8 x 2 x (7 + 1) = 128 bytes, the rest of the 164.
  const char* upperEn[] = {"ABC2ABC", "DEF3DEF", "GHI4GHI", "JKL5JKL",
                           "MNO6MNO", "PQRS7PQ", "TUV8TUV", "WXYZ9WX"};
  for (std::size_t k = 2; k < KeyCount; ++k) {
    std::string lower = upperEn[k - 2];
    for (char& c : lower) {
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    SetKey(state.TableEn, k, upperEn[k - 2], lower);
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
    SetKey(state.TableRu, k, upper, lower);
  }
  if (shape == Shape::SwitchOff) {
    // The English strings alone fill both areas: keys 2 to 5 grow to 15 characters and end
    // the first area at 283 (36 + 4 x 2 x 16 = 164), keys 6 to 9 to 11 characters and fill
    // the second one from 404 (4 x 2 x 12 = 96).
    state.NoLangSwitch = true;
    state.SpaceEn = StringSpace;
    state.SpaceRu = 0;
    state.TableAddrRu = state.TableAddrEn;
    for (std::size_t k = 2; k < KeyCount; ++k) {
      const std::string more = k <= 5 ? "+-*/=<>#" : "+-*/";
      KeyRecord& key = state.TableEn[BankRam][k];
      SetKey(state.TableEn, k, key.CapsOnText + more, key.CapsOffText + more);
    }
  }
  CalcAddrs(state, BankRam);
  const CapacityCounters counters = CheckUsedSym(state, BankRam, false);
  if (!counters.LayoutFits() || !MakeTable(state).Fits()) {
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

void BM_CalcAddrs(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    CalcAddrs(state, BankRam);
    benchmark::DoNotOptimize(state.TableEn[BankRam][9].CapsOffAddr);
  }
}
BENCHMARK(BM_CalcAddrs)->Apply(Args);

void BM_CheckUsedSym(benchmark::State& s) {
  const LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(CheckUsedSym(state, BankRam, false));
  }
}
BENCHMARK(BM_CheckUsedSym)->Apply(Args);

void BM_MakeTable(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(MakeTable(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakeTable)->Apply(Args);

void BM_MakePatchTable(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  for (auto _ : s) {
    benchmark::DoNotOptimize(MakePatchTable(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MakePatchTable)->Apply(Args);

// The whole cycle after an edit of one key: a changed text, then the four steps in the order
// the window runs them.
void BM_EditCycle(benchmark::State& s) {
  LayoutState state = FullLayout(ShapeOf(s));
  std::string& text = state.TableEn[BankRam][5].CapsOnText;
  for (auto _ : s) {
    text[0] = text[0] == 'M' ? 'm' : 'M';
    CalcAddrs(state, BankRam);
    benchmark::DoNotOptimize(CheckUsedSym(state, BankRam, false));
    benchmark::DoNotOptimize(MakeTable(state));
    benchmark::DoNotOptimize(MakePatchTable(state));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EditCycle)->Apply(Args);

}  // namespace
}  // namespace tessara
