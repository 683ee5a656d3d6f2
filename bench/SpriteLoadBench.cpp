// RXX loading against zlib's own streaming inflate of the same file, and the
// memory that loading needs against the pixels it delivers.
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
#include "HeapCounter.h"
#include "VT_Platform.h"
#include "VT_ResSprites.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct BenchArchive {
  std::filesystem::path path;
  size_t contentBytes = 0;  // decompressed size
  size_t pixelAndMaskBytes = 0;
  size_t sprites = 0;
};

// About 700 sprites of 16 to 256 pixels a side (some 50 MB of pixels): opaque
// shaded blobs on transparent borders, half of them with a team-colour mask.
const BenchArchive& Archive() {
  static const BenchArchive archive = [] {
    std::mt19937 rng(11);
    std::vector<uint8_t> content;
    auto put = [](std::vector<uint8_t>& aOut, const void* aData, size_t aSize) {
      const size_t at = aOut.size();
      aOut.resize(at + aSize);
      std::memcpy(aOut.data() + at, aData, aSize);
    };
    BenchArchive a;
    std::vector<uint8_t> records;
    size_t pixels = 0;
    while (pixels * 4 < (size_t(50) << 20)) {
      const size_t n = vt::bench::AppendBlobSprite(rng, records);
      pixels += n;
      a.pixelAndMaskBytes += n * 5;  // the loader sizes every mask
      ++a.sprites;
    }
    const int32_t count = int32_t(a.sprites);
    put(content, &count, 4);
    const std::vector<uint8_t> flags(a.sprites, 1);
    put(content, flags.data(), flags.size());
    put(content, records.data(), records.size());
    a.contentBytes = content.size();

    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> compressed(size);
    compress2(compressed.data(), &size, content.data(), uLong(content.size()), 9);
    a.path = vt::bench::ScratchPath("sprites.rxx");
    std::FILE* f = OpenFile(a.path, "wb");
    std::fwrite(compressed.data(), 1, size, f);
    std::fclose(f);
    return a;
  }();
  return archive;
}

// What a straightforward loader gets: zlib inflating the file as it is read.
size_t ZlibInflateFile(const std::filesystem::path& aPath, std::vector<uint8_t>& aOut) {
  std::FILE* f = OpenFile(aPath, "rb");
  z_stream z{};
  inflateInit(&z);
  std::vector<uint8_t> in(256 * 1024);
  z.next_out = aOut.data();
  z.avail_out = uInt(aOut.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.avail_in = uInt(std::fread(in.data(), 1, in.size(), f));
    if (z.avail_in == 0) break;
    z.next_in = in.data();
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
  }
  const size_t produced = aOut.size() - z.avail_out;
  inflateEnd(&z);
  std::fclose(f);
  return produced;
}

// speed_ratio > 1: LoadFromRXXFile is faster than zlib's inflate alone.
void BM_RXXLoadVsZlibInflate(benchmark::State& state) {
  const BenchArchive& a = Archive();
  const TVTInflater inflater = TVTInflater(state.range(0));
  std::vector<uint8_t> out(a.contentBytes);
  Clock::duration ours{}, zlib{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(ZlibInflateFile(a.path, out));
    auto t1 = Clock::now();
    {
      TVTSpritePack pack(rxUnits);
      auto t2 = Clock::now();
      pack.LoadFromRXXFile(a.path, 1, inflater);
      ours += Clock::now() - t2;
    }
    zlib += t1 - t0;
  }
  const double bytes = double(a.contentBytes) * double(state.iterations());
  state.SetLabel(inflater == infIsal ? "ISA-L" : "zlib");
  state.counters["ours_MBps"] = bytes / Seconds(ours) / 1e6;
  state.counters["zlib_MBps"] = bytes / Seconds(zlib) / 1e6;
  state.counters["speed_ratio"] = Seconds(zlib) / Seconds(ours);
}
BENCHMARK(BM_RXXLoadVsZlibInflate)->Arg(infZlib)->Arg(infIsal)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The two costs no loader escapes, against the same baseline: ISA-L inflating
// the whole stream in one read into a reused buffer, and sizing the pack's
// pixel and mask arrays in fresh memory as a load does. inflate_ratio is the
// speed of the inflater alone, bound_ratio that of a loader doing nothing else.
void BM_RXXLoadBound(benchmark::State& state) {
  const BenchArchive& a = Archive();
  std::vector<size_t> pixels;  // per sprite slot, as the loader sizes both arrays
  {
    TVTSpritePack pack(rxUnits);
    pack.LoadFromRXXFile(a.path, 1);
    for (int32_t i = 1; i <= pack.RXData().Count; ++i) pixels.push_back(pack.RXData().RGBA[i].size());
  }
  std::vector<uint8_t> out(a.contentBytes);
  Clock::duration zlib{}, inflate{}, arrays{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(ZlibInflateFile(a.path, out));
    auto t1 = Clock::now();
    {
      TVTInflateStream stream(a.path, infIsal);
      benchmark::DoNotOptimize(stream.Read(out.data(), out.size()));
      benchmark::DoNotOptimize(stream.ReadToEnd());
    }
    auto t2 = Clock::now();
    {
      std::vector<std::vector<uint32_t>> rgba(pixels.size());
      std::vector<std::vector<uint8_t>> mask(pixels.size());
      auto t3 = Clock::now();
      for (size_t i = 0; i < pixels.size(); ++i) {
        rgba[i].resize(pixels[i]);
        mask[i].resize(pixels[i]);
      }
      arrays += Clock::now() - t3;
      benchmark::DoNotOptimize(rgba.back().data());
      benchmark::DoNotOptimize(mask.back().data());
    }
    zlib += t1 - t0;
    inflate += t2 - t1;
  }
  const double bytes = double(a.contentBytes) * double(state.iterations());
  state.counters["zlib_MBps"] = bytes / Seconds(zlib) / 1e6;
  state.counters["arrays_ms"] = Seconds(arrays) * 1e3 / double(state.iterations());
  state.counters["inflate_ratio"] = Seconds(zlib) / Seconds(inflate);
  state.counters["bound_ratio"] = Seconds(zlib) / Seconds(inflate + arrays);
}
BENCHMARK(BM_RXXLoadBound)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// peak_ratio: the most heap memory held while loading over the pixel and mask
// bytes of the loaded pack (goal at most 1.15).
void BM_RXXLoadPeakMemory(benchmark::State& state) {
  const BenchArchive& a = Archive();
  double ratio = 0;
  int32_t sprites = 0;
  for (auto _ : state) {
    heap_counter::Start();
    {
      TVTSpritePack pack(rxUnits);
      pack.LoadFromRXXFile(a.path, 1);
      size_t held = 0;
      for (int32_t i = 1; i <= pack.RXData().Count; ++i)
        held += pack.RXData().RGBA[i].size() * 4 + pack.RXData().Mask[i].size();
      ratio = double(heap_counter::Peak()) / double(held);
      sprites = pack.RXData().Count;
    }
    heap_counter::Stop();
  }
  state.counters["pixel_MB"] = double(a.pixelAndMaskBytes) / 1e6;
  state.counters["peak_MB"] = double(heap_counter::Peak()) / 1e6;
  state.counters["peak_ratio"] = ratio;
  state.counters["sprites"] = sprites;
}
BENCHMARK(BM_RXXLoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
