// Outline tracing against a plain pass over the same mask, measured side by
// side in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "VT_Outline.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

// 1024 x 1024 cells with 3000 solid rectangles of 2..40 cells a side.
TVTByte2Array BlobMask() {
  constexpr size_t Side = 1024;
  TVTByte2Array mask(Side, std::vector<uint8_t>(Side, 0));
  std::mt19937 rng(7);
  for (int n = 0; n < 3000; ++n) {
    const size_t w = 2 + rng() % 39, h = 2 + rng() % 39;
    const size_t x = rng() % (Side - w), y = rng() % (Side - h);
    for (size_t r = y; r < y + h; ++r)
      for (size_t c = x; c < x + w; ++c) mask[r][c] = 1;
  }
  return mask;
}

// TraceOutlines changes its mask, so every round traces a fresh copy. The
// baseline is that copy plus one pass that counts the solid cells: the least
// any tracer must do. time_ratio is the tracing's time over the baseline's.
void BM_TraceOutlinesVsMaskPass(benchmark::State& state) {
  const TVTByte2Array source = BlobMask();
  Clock::duration trace{}, pass{};
  int64_t points = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    TVTByte2Array copy = source;
    size_t solid = 0;
    for (const auto& row : copy)
      for (const uint8_t cell : row) solid += cell == 1;
    benchmark::DoNotOptimize(solid);
    auto t1 = Clock::now();
    TVTByte2Array mask = source;
    TVTShapesArray shapes;
    TraceOutlines(mask, 2, shapes);
    benchmark::DoNotOptimize(shapes);
    auto t2 = Clock::now();
    pass += t1 - t0;
    trace += t2 - t1;
    points = 0;
    for (int32_t i = 0; i < shapes.Count; ++i) points += shapes.Shape[size_t(i)].Count;
  }
  state.counters["outline_points"] = double(points);
  state.counters["trace_ms"] = std::chrono::duration<double, std::milli>(trace).count() / double(state.iterations());
  state.counters["pass_ms"] = std::chrono::duration<double, std::milli>(pass).count() / double(state.iterations());
  state.counters["time_ratio"] = std::chrono::duration<double>(trace) / std::chrono::duration<double>(pass);
}
BENCHMARK(BM_TraceOutlinesVsMaskPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
