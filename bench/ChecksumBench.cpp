// vtres checksum's path (FileChecksum) against a plain read of the same file,
// side by side in the same run, the file in the page cache for both.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "BenchScratch.h"
#include "BrelUtils.h"
#include "HeapCounter.h"

using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// What cat does: read(2) in 128 KiB pieces, nothing else.
uint64_t PlainRead(const std::filesystem::path& aPath) {
  const int fd = ::open(aPath.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::vector<char> buffer(128 * 1024);
  uint64_t total = 0;
  for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += uint64_t(got);
  ::close(fd);
  return total;
}

// time_ratio: the checksum's time over the plain read's (at most 1.3 is the
// aim); heap_peak: the most bytes the checksum held at once.
void BM_FileChecksumVsPlainRead(benchmark::State& state) {
  const auto path = vt::bench::ScratchPath("checksum");
  const size_t size = size_t(state.range(0)) << 20;
  {
    std::vector<uint32_t> block(1 << 18);
    std::mt19937 rng(1);
    std::ofstream out(path, std::ios::binary);
    for (size_t written = 0; written < size; written += block.size() * 4) {
      for (auto& v : block) v = rng();
      out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 4));
    }
  }
  PlainRead(path);  // into the page cache
  Clock::duration read{}, checksum{};
  int64_t peak = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(PlainRead(path));
    const auto t1 = Clock::now();
    heap_counter::Start();
    benchmark::DoNotOptimize(vt::FileChecksum(path));
    heap_counter::Stop();
    const auto t2 = Clock::now();
    peak = std::max(peak, heap_counter::Peak());
    read += t1 - t0;
    checksum += t2 - t1;
  }
  std::filesystem::remove(path);
  const double bytes = double(size) * double(state.iterations());
  state.counters["read_MBps"] = bytes / Seconds(read) / 1e6;
  state.counters["checksum_MBps"] = bytes / Seconds(checksum) / 1e6;
  state.counters["time_ratio"] = Seconds(checksum) / Seconds(read);
  state.counters["heap_peak"] = double(peak);
}
BENCHMARK(BM_FileChecksumVsPlainRead)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
