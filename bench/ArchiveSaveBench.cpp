// SaveToRXXFile on a pack of about 100 MB (converted from an RX archive the
// way modders convert theirs) against zlib's compress2 at level 9 on the same
// bytes, the candidate compressors behind the choice, and the heap the save
// needs beyond the pack.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "BenchScratch.h"
#include "BenchSprites.h"
#include "HeapCounter.h"
#include "VT_Deflate.h"
#include "VT_Platform.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const std::filesystem::path& BenchFolder() {
  static const std::filesystem::path folder = [] {
    auto f = vt::bench::ScratchPath("rxxsave");
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

// Painted-looking sprites: shaded ellipses of palette ramps with some dither,
// a dark outline, transparent corners, and team-colour bands on a third of them.
std::vector<uint8_t> RXArchiveBytes(size_t aPixelTarget) {
  std::mt19937 rng(7);
  std::vector<uint8_t> flags, records;
  auto put = [&](const void* aData, size_t aSize) {
    const auto* p = static_cast<const uint8_t*>(aData);
    records.insert(records.end(), p, p + aSize);
  };
  size_t pixels = 0;
  while (pixels < aPixelTarget) {
    if (rng() % 10 == 0) {
      flags.push_back(0);
      continue;
    }
    flags.push_back(1);
    const uint16_t w = uint16_t(16 + rng() % 241), h = uint16_t(16 + rng() % 241);
    const int32_t pivot[2] = {-w / 2, -h};
    put(&w, 2);
    put(&h, 2);
    put(pivot, 8);
    const int ramp = 32 + int(rng() % 12) * 16;  // a 16-colour ramp of the palette
    const bool team = rng() % 3 == 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0), r = dx * dx + dy * dy;
        uint8_t c = 0;
        if (r < 0.85) {
          const int shade = int((1.0 - r) * 9 + (x + y) / 24) + int(rng() % 3);
          c = uint8_t(ramp + std::min(shade, 15));
          if (team && y > h / 3 && y < h / 2) c = uint8_t(24 + (x / 3 + y) % 7);
        } else if (r < 1.0) {
          c = 1;  // outline
        }
        records.push_back(c);
      }
    pixels += size_t(w) * h;
  }
  std::vector<uint8_t> rx(4 + flags.size() + records.size());
  const int32_t count = int32_t(flags.size());
  std::memcpy(rx.data(), &count, 4);
  std::copy(flags.begin(), flags.end(), rx.begin() + 4);
  std::copy(records.begin(), records.end(), rx.begin() + 4 + std::ptrdiff_t(flags.size()));
  return rx;
}

// Truecolour sprites as an artist's export gives them: shaded blobs with
// per-pixel noise in every channel, half of them with a team-colour band.
std::vector<uint8_t> TruecolourRXXContent(size_t aPixelTarget) {
  std::mt19937 rng(11);
  std::vector<uint8_t> flags, records;
  size_t pixels = 0;
  while (pixels < aPixelTarget) {
    flags.push_back(1);
    pixels += vt::bench::AppendBlobSprite(rng, records);
  }
  // Sized at once: GCC 12 at -O3 takes growing a 4-byte vector by insert
  // for a write past its end (-Warray-bounds).
  std::vector<uint8_t> content(4 + flags.size() + records.size());
  const int32_t count = int32_t(flags.size());
  std::memcpy(content.data(), &count, 4);
  std::copy(flags.begin(), flags.end(), content.begin() + 4);
  std::copy(records.begin(), records.end(), content.begin() + 4 + std::ptrdiff_t(flags.size()));
  return content;
}

enum PackKind { pkConvertedRX, pkTruecolour };

struct BenchPack {
  TVTResPalettes palettes;
  std::unique_ptr<TVTSpritePackEdit> pack;
  std::vector<uint8_t> content;  // the uncompressed archive SaveToRXXFile writes
  uLong zlibSize = 0;            // compress2 at level 9
};

std::vector<uint8_t> InflateFile(const std::filesystem::path& aPath, size_t aExpected) {
  std::ifstream in(aPath, std::ios::binary);
  std::vector<uint8_t> compressed((std::istreambuf_iterator<char>(in)), {});
  std::vector<uint8_t> out(aExpected + 1);
  uLongf size = uLongf(out.size());
  uncompress(out.data(), &size, compressed.data(), uLong(compressed.size()));
  out.resize(size);
  return out;
}

BenchPack MakePack(PackKind aKind) {
  BenchPack p;
  p.pack = std::make_unique<TVTSpritePackEdit>(rxUnits, p.palettes);
  if (aKind == pkConvertedRX) {
    // One palette file of random colours; the others fall back to the grey ramp.
    std::mt19937 rng(3);
    std::vector<char> iff(48 + 768);
    for (size_t i = 48; i < iff.size(); ++i) iff[i] = char(rng());
    std::ofstream(BenchFolder() / "pal0.bbm", std::ios::binary).write(iff.data(), std::streamsize(iff.size()));
    p.palettes.LoadPalettes(BenchFolder().string() + "/");
    const auto rx = RXArchiveBytes(size_t(22) << 20);  // ~22 M pixels: ~100 MB of RGBA and masks
    std::ofstream(BenchFolder() / "Units.rx", std::ios::binary)
        .write(reinterpret_cast<const char*>(rx.data()), std::streamsize(rx.size()));
    p.pack->LoadFromRXFile((BenchFolder() / "Units.rx").string());
  } else {
    const auto content = TruecolourRXXContent(size_t(21) << 20);
    uLongf size = compressBound(uLong(content.size()));
    std::vector<uint8_t> fast(size);
    compress2(fast.data(), &size, content.data(), uLong(content.size()), 1);
    std::ofstream(BenchFolder() / "In.rxx", std::ios::binary)
        .write(reinterpret_cast<const char*>(fast.data()), std::streamsize(size));
    p.pack->LoadFromRXXFile(BenchFolder() / "In.rxx", 1);
  }
  // The bytes SaveToRXXFile compresses, taken back from its own file.
  p.pack->SaveToRXXFile((BenchFolder() / "Units.rxx").string());
  size_t expected = 4;
  const TRXData& d = p.pack->RXData();
  for (int32_t i = 1; i <= d.Count; ++i)
    expected += 1 + (d.Flag[i] == 1 ? 13 + d.RGBA[i].size() * 4 + (d.HasMask[i] ? d.Mask[i].size() : 0) : 0);
  p.content = InflateFile(BenchFolder() / "Units.rxx", expected);
  return p;
}

BenchPack& Pack(int64_t aKind) {
  static BenchPack converted = MakePack(pkConvertedRX);
  if (aKind == pkConvertedRX) return converted;
  static BenchPack truecolour = MakePack(pkTruecolour);
  return truecolour;
}

const char* PackLabel(int64_t aKind) { return aKind == pkConvertedRX ? "converted RX" : "truecolour"; }

uLong Compress2Level9(const std::vector<uint8_t>& aContent, std::vector<uint8_t>& aOut) {
  uLongf size = compressBound(uLong(aContent.size()));
  aOut.resize(size);
  compress2(aOut.data(), &size, aContent.data(), uLong(aContent.size()), 9);
  return size;
}

// speed_ratio: compress2 level 9's time over SaveToRXXFile's (goal >= 2),
// which also lays the archive out and writes and flushes the file; cpu_ratio
// the same in CPU time, which other work on the machine disturbs less.
// size_ratio: the file over compress2's output (goal <= 1).
void BM_ArchiveSaveVsCompress2(benchmark::State& state) {
  BenchPack& b = Pack(state.range(0));
  const auto target = BenchFolder() / "Saved.rxx";
  std::vector<uint8_t> zlibOut;
  Clock::duration ours{}, zlib{};
  double oursCpu = 0, zlibCpu = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const double c0 = ProcessCpuSeconds();
    b.zlibSize = Compress2Level9(b.content, zlibOut);
    auto t1 = Clock::now();
    const double c1 = ProcessCpuSeconds();
    b.pack->SaveToRXXFile(target.string());
    oursCpu += ProcessCpuSeconds() - c1;
    zlibCpu += c1 - c0;
    ours += Clock::now() - t1;
    zlib += t1 - t0;
  }
  state.SetLabel(PackLabel(state.range(0)));
  state.counters["cpu_ratio"] = zlibCpu / oursCpu;
  const double mb = double(b.content.size()) * double(state.iterations()) / 1e6;
  state.counters["content_MB"] = double(b.content.size()) / 1e6;
  state.counters["ours_MBps"] = mb / Seconds(ours);
  state.counters["zlib9_MBps"] = mb / Seconds(zlib);
  state.counters["speed_ratio"] = Seconds(zlib) / Seconds(ours);
  state.counters["size_ratio"] = double(std::filesystem::file_size(target)) / double(b.zlibSize);
}
BENCHMARK(BM_ArchiveSaveVsCompress2)
    ->Arg(pkConvertedRX)
    ->Arg(pkTruecolour)
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

// Two cores: DeflateBest's pieces, each at the level its index gives.
struct TwoCorePlan {
  const char* Label;
  TVTDeflatePlan Plan;
};
const TwoCorePlan TwoCorePlans[] = {
    {"2 cores, level 9, 4 MiB pieces", {.Levels = {9}}},
    {"2 cores, level 10, 4 MiB pieces", {.Levels = {10}}},
    {"2 cores, 9 and 10 alternating, 4 MiB pieces", {.Levels = {9, 10}}},
    {"2 cores, 9 9 10, 4 MiB pieces", {.Levels = {9, 9, 10}}},
    {"2 cores, 9 10 10, 4 MiB pieces", {.Levels = {9, 10, 10}}},
    {"2 cores, 9 and 10 alternating, 1 MiB pieces", {.PieceSize = size_t(1) << 20, .Levels = {9, 10}}},
    {"2 cores, 9 and 10 alternating, 8 MiB pieces", {.PieceSize = size_t(8) << 20, .Levels = {9, 10}}},
};

// The candidates on the same bytes: 0 = zlib compress2 level 9 itself,
// 100 + L = libdeflate level L, 200 + L = ISA-L level L, 300 + i = TwoCorePlans[i].
size_t CompressWith(int aCandidate, const std::vector<uint8_t>& aIn, std::vector<uint8_t>& aOut) {
  if (aCandidate >= 300) {
    const TVTDeflated out = DeflateBest(aIn, TwoCorePlans[aCandidate - 300].Plan);
    aOut.assign(out.Bytes.get(), out.Bytes.get() + 2);  // the header, for its FLEVEL
    return out.Size;
  }
  if (aCandidate >= 200) {
    const int level = aCandidate - 200;
    static const uint32_t levelBuf[] = {ISAL_DEF_LVL0_DEFAULT, ISAL_DEF_LVL1_DEFAULT, ISAL_DEF_LVL2_DEFAULT,
                                        ISAL_DEF_LVL3_DEFAULT};
    std::vector<uint8_t> buf(levelBuf[level]);
    isal_zstream z;
    isal_deflate_init(&z);
    z.level = uint32_t(level);
    z.level_buf = buf.data();
    z.level_buf_size = uint32_t(buf.size());
    z.gzip_flag = IGZIP_ZLIB;
    z.end_of_stream = 1;
    aOut.resize(aIn.size() + aIn.size() / 8 + 4096);
    z.next_in = const_cast<uint8_t*>(aIn.data());
    z.avail_in = uint32_t(aIn.size());
    z.next_out = aOut.data();
    z.avail_out = uint32_t(aOut.size());
    isal_deflate(&z);
    return z.total_out;
  }
  if (aCandidate >= 100) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(aCandidate - 100);
    aOut.resize(libdeflate_zlib_compress_bound(c, aIn.size()));
    const size_t n = libdeflate_zlib_compress(c, aIn.data(), aIn.size(), aOut.data(), aOut.size());
    libdeflate_free_compressor(c);
    return n;
  }
  return Compress2Level9(aIn, aOut);
}

void BM_ArchiveCompressors(benchmark::State& state) {
  BenchPack& b = Pack(state.range(1));
  const int candidate = int(state.range(0));
  std::vector<uint8_t> out, zlibOut;
  Clock::duration ours{}, zlib{};
  double oursCpu = 0, zlibCpu = 0;
  size_t size = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const double c0 = ProcessCpuSeconds();
    b.zlibSize = Compress2Level9(b.content, zlibOut);
    auto t1 = Clock::now();
    const double c1 = ProcessCpuSeconds();
    size = CompressWith(candidate, b.content, out);
    oursCpu += ProcessCpuSeconds() - c1;
    zlibCpu += c1 - c0;
    ours += Clock::now() - t1;
    zlib += t1 - t0;
  }
  state.SetLabel(std::string(PackLabel(state.range(1))) + ", " +
                 (candidate >= 300   ? std::string(TwoCorePlans[candidate - 300].Label)
                  : candidate >= 200 ? "ISA-L " + std::to_string(candidate - 200)
                                     : "libdeflate " + std::to_string(candidate - 100)));
  state.counters["speed_ratio"] = Seconds(zlib) / Seconds(ours);
  state.counters["cpu_ratio"] = zlibCpu / oursCpu;
  state.counters["size_ratio"] = double(size) / double(b.zlibSize);
  state.counters["flevel"] = out[1] >> 6;
}
BENCHMARK(BM_ArchiveCompressors)
    ->ArgsProduct({{106, 107, 108, 109, 110, 112, 201, 202, 203, 300, 301, 302, 303, 304, 305, 306},
                   {pkConvertedRX, pkTruecolour}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// peak_ratio: the most heap held during SaveToRXXFile, the compressor's own
// included, over the archive's uncompressed size (goal <= 2.1).
void BM_ArchiveSavePeakMemory(benchmark::State& state) {
  BenchPack& b = Pack(state.range(0));
  libdeflate_set_memory_allocator(
      [](size_t aSize) -> void* {
        try {
          return ::operator new(aSize);
        } catch (...) {
          return nullptr;
        }
      },
      [](void* aPtr) { ::operator delete(aPtr); });
  for (auto _ : state) {
    heap_counter::Start();
    b.pack->SaveToRXXFile((BenchFolder() / "Saved.rxx").string());
    heap_counter::Stop();
  }
  libdeflate_set_memory_allocator(std::malloc, std::free);
  state.SetLabel(PackLabel(state.range(0)));
  state.counters["content_MB"] = double(b.content.size()) / 1e6;
  state.counters["peak_MB"] = double(heap_counter::Peak()) / 1e6;
  state.counters["peak_ratio"] = double(heap_counter::Peak()) / double(b.content.size());
  state.counters["sprites"] = b.pack->RXData().Count;
}
BENCHMARK(BM_ArchiveSavePeakMemory)
    ->Arg(pkConvertedRX)
    ->Arg(pkTruecolour)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
