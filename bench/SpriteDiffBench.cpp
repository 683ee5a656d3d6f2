// vtres diff's work on two archives of some 100 MB of pixels each: loading
// both and comparing them, against loading both alone; time_ratio <= 1.3 is
// the goal.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "BenchScratch.h"
#include "BenchSprites.h"
#include "VT_ResSprites.h"
#include "VT_SpriteDiff.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void WriteCompressed(const std::filesystem::path& aPath, const std::vector<uint8_t>& aContent) {
  uLongf size = compressBound(uLong(aContent.size()));
  std::vector<uint8_t> compressed(size);
  compress2(compressed.data(), &size, aContent.data(), uLong(aContent.size()), 1);
  std::FILE* f = std::fopen(aPath.c_str(), "wb");
  std::fwrite(compressed.data(), 1, size, f);
  std::fclose(f);
}

// Two archives that differ in one byte of their last sprite's pixels, so
// that the comparison has to go through everything.
std::pair<std::filesystem::path, std::filesystem::path> Archives() {
  static const auto paths = [] {
    std::mt19937 rng(23);
    std::vector<uint8_t> records;
    size_t pixels = 0, sprites = 0;
    while (pixels * 4 < size_t(100) << 20) {
      pixels += vt::bench::AppendBlobSprite(rng, records);
      ++sprites;
    }
    std::vector<uint8_t> content(4 + sprites, 1);
    const int32_t count = int32_t(sprites);
    std::memcpy(content.data(), &count, 4);
    content.insert(content.end(), records.begin(), records.end());
    const std::pair<std::filesystem::path, std::filesystem::path> p = {vt::bench::ScratchPath("diff_a.rxx"),
                                                                       vt::bench::ScratchPath("diff_b.rxx")};
    WriteCompressed(p.first, content);
    content[content.size() - 2] ^= 1;
    WriteCompressed(p.second, content);
    return p;
  }();
  return paths;
}

void BM_DiffVsLoadingBoth(benchmark::State& state) {
  const auto [a, b] = Archives();
  const auto load = [&](bool aCompare) {
    TVTSpritePack packA(rxCustom), packB(rxCustom);
    packA.LoadFromRXXFile(a, 1);
    packB.LoadFromRXXFile(b, 1);
    if (aCompare && ComparePacks(packA.RXData(), packB.RXData()).Sprites.size() != 1)
      state.SkipWithError("the one difference was not found");
    benchmark::DoNotOptimize(packB.RXData().Count);
  };
  load(true);  // the first load pays for the files' pages and the allocator's growth
  Clock::duration ours{}, base{};
  bool diffFirst = false;
  for (auto _ : state) {
    // Alternating, so that neither side always runs on memory the other just gave back.
    for (const bool compare : {diffFirst, !diffFirst}) {
      const auto t0 = Clock::now();
      load(compare);
      (compare ? ours : base) += Clock::now() - t0;
    }
    diffFirst = !diffFirst;
  }
  state.counters["load_s"] = Seconds(base) / double(state.iterations());
  state.counters["diff_s"] = Seconds(ours) / double(state.iterations());
  state.counters["time_ratio"] = Seconds(ours) / Seconds(base);
}
BENCHMARK(BM_DiffVsLoadingBoth)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace
