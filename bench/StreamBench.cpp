// The stream's hot paths against the plain baselines a user would otherwise
// get, measured side by side in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::vector<uint8_t> RandomBytes(size_t aSize) {
  std::vector<uint8_t> data(aSize);
  std::mt19937 rng(42);
  for (size_t i = 0; i < aSize; i += 4) {
    const uint32_t v = rng();
    std::memcpy(&data[i], &v, std::min<size_t>(4, aSize - i));
  }
  return data;
}

// StreamChecksum against zlib's adler32 over the same 64 MiB buffer.
// speed_ratio > 1 means the engine's checksum is faster.
void BM_StreamChecksumVsAdler32(benchmark::State& state) {
  const auto data = RandomBytes(64u << 20);
  Clock::duration ours{}, zlib{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(adler32(1, data.data(), uInt(data.size())));
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(StreamChecksum(data.data(), data.size()));
    auto t2 = Clock::now();
    zlib += t1 - t0;
    ours += t2 - t1;
  }
  const double bytes = double(data.size()) * double(state.iterations());
  state.counters["ours_MBps"] = bytes / Seconds(ours) / 1e6;
  state.counters["zlib_MBps"] = bytes / Seconds(zlib) / 1e6;
  state.counters["speed_ratio"] = Seconds(zlib) / Seconds(ours);
}
BENCHMARK(BM_StreamChecksumVsAdler32)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 10 million typed Integer reads against one memcpy of the same 40 MB.
// time_ratio is the typed reads' time over the copy's.
void BM_TypedIntegerReadsVsMemcpy(benchmark::State& state) {
  constexpr size_t Count = 10'000'000;
  TVTMemoryStream stream;
  stream.SetSize(Count * sizeof(int32_t));
  std::memcpy(stream.Memory(), RandomBytes(Count * sizeof(int32_t)).data(), Count * sizeof(int32_t));
  std::vector<int32_t> target(Count);
  Clock::duration typed{}, raw{};
  for (auto _ : state) {
    stream.SetPosition(0);
    auto t0 = Clock::now();
    for (size_t i = 0; i < Count; ++i) stream.Read(target[i]);
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(target.data());
    std::memcpy(target.data(), stream.Memory(), Count * sizeof(int32_t));
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    typed += t1 - t0;
    raw += t2 - t1;
  }
  state.counters["typed_ms"] = Seconds(typed) * 1e3 / double(state.iterations());
  state.counters["memcpy_ms"] = Seconds(raw) * 1e3 / double(state.iterations());
  state.counters["time_ratio"] = Seconds(typed) / Seconds(raw);
}
BENCHMARK(BM_TypedIntegerReadsVsMemcpy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
