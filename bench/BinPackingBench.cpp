// Packing a large sprite pack into 2048 x 2048 atlases: the time of BinPack,
// the share of it spent in the exchange sort, and how full the atlases are.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <random>

#include "VT_BinPacking.h"

using namespace vt;

namespace {

constexpr uint16_t AtlasSide = 2048;
constexpr int ItemCount = 12000;

// Sides from 8 to 256 pixels, most of them small: 8 + 248 u^3 with u uniform,
// so the median side is 39 and three in four are at most 113.
TIndexSizeArray RealisticItems() {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto side = [&] { return static_cast<uint16_t>(8 + std::lround(248 * std::pow(unit(random), 3))); };
  TIndexSizeArray items;
  for (int i = 1; i <= ItemCount; ++i) items.push_back({static_cast<uint16_t>(i), side(), side()});
  return items;
}

// CPU time of this thread, so that other work on the machine does not count.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double FillRatio(const TIndexSizeArray& aItems, const TBinArray& aAtlases) {
  double sprites = 0;
  double atlases = 0;
  for (const TIndexItem& item : aItems) sprites += double(item.X) * item.Y;
  for (const TBinItem& atlas : aAtlases) atlases += double(atlas.Width) * atlas.Height;
  return sprites / atlases;
}

// Times BinPack as a whole. Beside it, untimed, the same placement without the
// sort (items already in packing order) runs as the baseline: sort_share is
// the part of BinPack's time that the placement does not account for.
void BM_BinPack(benchmark::State& aState) {
  const auto pad = static_cast<uint8_t>(aState.range(0));
  const TIndexSizeArray items = RealisticItems();
  TIndexSizeArray packingOrder = items;
  TBinArray out;
  BinPack(packingOrder, AtlasSide, pad, out);

  double packSeconds = 0;
  double placeSeconds = 0;
  for (auto _ : aState) {
    aState.PauseTiming();
    TIndexSizeArray work = items;
    out.clear();
    aState.ResumeTiming();
    const double packStart = ThreadSeconds();
    BinPack(work, AtlasSide, pad, out);
    packSeconds += ThreadSeconds() - packStart;

    aState.PauseTiming();
    const double placeStart = ThreadSeconds();
    {
      TBinManager manager(AtlasSide, AtlasSide, pad);
      for (const TIndexItem& item : packingOrder) manager.Insert(item);
      TBinArray placed;
      manager.GetAllItems(placed);
      benchmark::DoNotOptimize(placed.data());
    }
    placeSeconds += ThreadSeconds() - placeStart;
    aState.ResumeTiming();
  }
  aState.counters["sort_share"] = 1.0 - placeSeconds / packSeconds;
  aState.counters["fill"] = FillRatio(items, out);
  aState.counters["atlases"] = static_cast<double>(out.size());
}

BENCHMARK(BM_BinPack)->ArgName("pad")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
