// The file layer's own cost, without the command-line tool around it: one in-place patch of
// the block (rollback record, block, syncs, locks), one read of the block, one layout file and
// one patch file with its instructions. The firmware file is 4 or 64 MiB (the argument): no
// figure may grow with it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/AtomicFile.hpp"
#include "files/FirmwareFile.hpp"
#include "files/InstructionFile.hpp"
#include "model/FirmwareProfile.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tessara;

// A folder of its own on the disk that holds the temporary folder, removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    path_ = fs::temp_directory_path() / ("tessara-bench-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

fs::path MakeFirmware(const BenchFolder& folder, std::int64_t mebibytes) {
  const fs::path path = folder / ("firmware-" + std::to_string(mebibytes) + ".bin");
  std::ofstream out(path, std::ios::binary);
  std::mt19937 random(7);
  std::string chunk(1 << 20, '\0');
  for (std::int64_t i = 0; i < mebibytes; ++i) {
    for (char& c : chunk) {
      c = static_cast<char>(random());
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  out.close();
  ::sync();  // the new file's own pages go to the disk before anything is timed
  return path;
}

// Two blocks in turn, so that every patch writes.
std::array<ImageBytes, 2> TwoBlocks() {
  std::array<ImageBytes, 2> blocks;
  for (std::size_t i = 0; i < BlockSize; ++i) {
    blocks[0][i] = static_cast<std::uint8_t>(i);
    blocks[1][i] = static_cast<std::uint8_t>(255 - i % 256);
  }
  return blocks;
}

const std::uint32_t Offset = FileOffsetOf(FirmwareProfiles[0].blockAddress);

void BM_PatchFirmwareInPlace(benchmark::State& state) {
  const BenchFolder folder;
  const fs::path firmware = MakeFirmware(folder, state.range(0));
  const auto blocks = TwoBlocks();
  std::size_t turn = 0;
  for (auto _ : state) {
    const files::PatchResult result = files::PatchFirmwareInPlace(firmware, Offset, blocks[turn]);
    if (!result.Ok()) {
      state.SkipWithError(result.error.message().c_str());
      break;
    }
    turn ^= 1U;
  }
}
BENCHMARK(BM_PatchFirmwareInPlace)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReadFirmwareBlock(benchmark::State& state) {
  const BenchFolder folder;
  const fs::path firmware = MakeFirmware(folder, state.range(0));
  ImageBytes buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(files::ReadFirmwareBlock(firmware, Offset, buffer));
  }
}
BENCHMARK(BM_ReadFirmwareBlock)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_WriteBlockFile(benchmark::State& state) {
  const BenchFolder folder;
  const auto blocks = TwoBlocks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(files::WriteBlockFile(folder / "layout.rbn", blocks[0]));
  }
}
BENCHMARK(BM_WriteBlockFile)->Unit(benchmark::kMillisecond);

void BM_WritePatchFiles(benchmark::State& state) {
  const BenchFolder folder;
  const auto blocks = TwoBlocks();
  for (auto _ : state) {
    benchmark::DoNotOptimize(files::WritePatchFiles(folder / "patch.bin", blocks[0], ProfileAt(0)));
  }
}
BENCHMARK(BM_WritePatchFiles)->Unit(benchmark::kMillisecond);

}  // namespace
