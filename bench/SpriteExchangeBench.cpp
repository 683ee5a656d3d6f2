// Sprite export and import with folders of PNG files, each against a plain
// baseline in the same run: export against a single-threaded libpng writer at
// its default settings, overloading against decoding the same files alone.
// BM_PngWriters compares the candidate encoders on the same sprites.
#include <benchmark/benchmark.h>

#include <png.h>
#include <spng.h>
#include <array>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchScratch.h"
#include "BrelUtils.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"

using namespace vt;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr int32_t SpriteCount = 5000;

class BenchPack : public TVTSpritePack {
public:
  explicit BenchPack(TRXType aRT) : TVTSpritePack(aRT) {}
  void Fill();
};

// Sprites of 16 to 96 pixels a side, like units and trees: a shaded, slightly
// noisy figure on a transparent border, a dithered shadow beside it and a
// team-colour band with a mask.
void BenchPack::Fill() {
  std::mt19937 rng(5);
  SetSpriteCount(SpriteCount);
  for (int32_t i = 1; i <= SpriteCount; ++i) {
    const uint16_t w = uint16_t(16 + rng() % 81), h = uint16_t(16 + rng() % 81);
    const uint32_t base = rng() & 0x007F7F7F;
    std::vector<uint32_t> rgba(size_t(w) * h, 0);
    std::vector<uint8_t> mask(rgba.size(), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.5) / (w / 2.5), dy = (y - h / 2.0) / (h / 2.0);
        uint32_t& px = rgba[size_t(y) * w + x];
        if (dx * dx + dy * dy < 1.0) {
          const uint32_t shade = uint32_t(x + y + (rng() & 3));
          px = 0xFF000000u | (base + shade * 0x010101u);
          if (y > h / 3 && y < h / 2) {
            mask[size_t(y) * w + x] = uint8_t(128 + (x % 8) * 16);
            px = (x + y) % 5 == 0 ? 0xFF101010 : 0xFFFFFFFF;
          }
        } else if (x > w / 2 && y > h / 2 && (x + y) % 2 == 0) {
          px = 0xFF000000u;  // dithered shadow
        }
      }
    fRXData.Flag[i] = 1;
    fRXData.Size[i] = {w, h};
    fRXData.Pivot[i] = {-w / 2, -h};
    fRXData.RGBA[i] = std::move(rgba);
    fRXData.Mask[i] = std::move(mask);
    fRXData.HasMask[i] = true;
  }
}

// The tiles pack converts no shadows; the units pack converts every sprite's.
const BenchPack& Pack(TRXType aRT = rxTiles) {
  static std::array<const BenchPack*, RXTypeCount> packs{};
  if (!packs[aRT]) {
    auto* p = new BenchPack(aRT);
    p->Fill();
    packs[aRT] = p;
  }
  return *packs[aRT];
}

// What export writes for sprite i: the painted picture and the area picture.
struct Pictures {
  uint16_t w, h;
  std::vector<uint32_t> picture, area;
};

const std::vector<Pictures>& ExportedPictures() {
  static const std::vector<Pictures> pictures = [] {
    std::vector<Pictures> out;
    const fs::path dir = vt::bench::ScratchPath("pictures") / "";
    fs::remove_all(dir);
    Pack();
    const_cast<BenchPack&>(Pack()).ExportAll(dir.string());
    for (int32_t i = 1; i <= SpriteCount; ++i) {
      Pictures p;
      char name[32];
      std::snprintf(name, sizeof(name), "7_%.4d", int(i));
      ReadPngFile(dir / (std::string(name) + ".png"), p.w, p.h, p.picture);
      ReadPngFile(dir / (std::string(name) + "a.png"), p.w, p.h, p.area);
      out.push_back(std::move(p));
    }
    fs::remove_all(dir);
    return out;
  }();
  return pictures;
}

void WriteToVector(png_structp aPng, png_bytep aData, png_size_t aSize) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(aPng));
  out->insert(out->end(), aData, aData + aSize);
}

// libpng at its defaults, or at a zlib level; to memory when aFile is null.
// aGrey: aPixels holds aW x aH grey bytes.
size_t LibpngWrite(const void* aPixels, uint16_t aW, uint16_t aH, const char* aFile, int aLevel = -1, int aFilters = -1,
                   bool aGrey = false) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> memory;
  FILE* f = nullptr;
  if (setjmp(png_jmpbuf(png))) std::abort();
  if (aFile) {
    f = std::fopen(aFile, "wb");
    png_init_io(png, f);
  } else {
    png_set_write_fn(png, &memory, WriteToVector, nullptr);
  }
  if (aLevel >= 0) png_set_compression_level(png, aLevel);
  if (aFilters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, aFilters);
  png_set_IHDR(png, info, aW, aH, 8, aGrey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t rowBytes = size_t(aW) * (aGrey ? 1 : 4);
  for (uint16_t y = 0; y < aH; ++y) png_write_row(png, static_cast<png_const_bytep>(aPixels) + size_t(y) * rowBytes);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (f) std::fclose(f);
  return memory.size();
}

size_t SpngWrite(const std::vector<uint32_t>& aPixels, uint16_t aW, uint16_t aH, int aLevel) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{aW, aH, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
  spng_set_ihdr(ctx, &ihdr);
  if (aLevel >= 0) spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, aLevel);
  spng_encode_image(ctx, aPixels.data(), aPixels.size() * 4, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  size_t size = 0;
  int error = 0;
  void* buffer = spng_get_png_buffer(ctx, &size, &error);
  std::free(buffer);
  spng_ctx_free(ctx);
  return size;
}

std::string ReadFileToString(const fs::path& aFile) {
  std::string text(size_t(fs::file_size(aFile)), '\0');
  std::FILE* f = std::fopen(aFile.c_str(), "rb");
  if (!f || std::fread(text.data(), 1, text.size(), f) != text.size()) std::abort();
  std::fclose(f);
  return text;
}

std::vector<fs::path> PngsIn(const fs::path& aDir) {
  std::vector<fs::path> pngs;
  for (const auto& e : fs::directory_iterator(aDir))
    if (e.path().extension() == ".png") pngs.push_back(e.path());
  return pngs;
}

// The baseline of the folder readers: every picture decoded, one at a time.
void DecodeAll(const std::vector<fs::path>& aPngs) {
  for (const fs::path& p : aPngs) {
    uint16_t w, h;
    std::vector<uint32_t> pixels;
    ReadPngFile(p, w, h, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
}

uintmax_t PngBytes(const fs::path& aDir) {
  uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(aDir))
    if (e.path().extension() == ".png") total += e.file_size();
  return total;
}

// speed_ratio >= 2 and size_ratio <= 1.15 are the goals.
void BM_ExportVsLibpngDefault(benchmark::State& state) {
  const BenchPack& pack = Pack();
  const std::vector<Pictures>& pictures = ExportedPictures();
  const fs::path baseDir = vt::bench::ScratchPath("export_libpng") / "";
  const fs::path ourDir = vt::bench::ScratchPath("export_ours") / "";
  Clock::duration ours{}, base{};
  for (auto _ : state) {
    fs::remove_all(baseDir);
    fs::remove_all(ourDir);
    fs::create_directories(baseDir);
    auto t0 = Clock::now();
    for (int32_t i = 1; i <= SpriteCount; ++i) {
      const Pictures& p = pictures[size_t(i) - 1];
      char name[64];
      std::snprintf(name, sizeof(name), "%s7_%.4d.png", baseDir.c_str(), int(i));
      LibpngWrite(p.picture.data(), p.w, p.h, name);
      std::snprintf(name, sizeof(name), "%s7_%.4da.png", baseDir.c_str(), int(i));
      LibpngWrite(p.area.data(), p.w, p.h, name);
    }
    auto t1 = Clock::now();
    const_cast<BenchPack&>(pack).ExportAll(ourDir.string());
    auto t2 = Clock::now();
    base += t1 - t0;
    ours += t2 - t1;
  }
  state.counters["libpng_s"] = Seconds(base) / double(state.iterations());
  state.counters["ours_s"] = Seconds(ours) / double(state.iterations());
  state.counters["speed_ratio"] = Seconds(base) / Seconds(ours);
  state.counters["size_ratio"] = double(PngBytes(ourDir)) / double(PngBytes(baseDir));
  state.counters["libpng_MB"] = double(PngBytes(baseDir)) / 1e6;
  fs::remove_all(baseDir);
  fs::remove_all(ourDir);
}
BENCHMARK(BM_ExportVsLibpngDefault)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// time_ratio <= 1.3 is the goal.
// Times aRead (a folder reader filling a pack of aKind) against decoding the
// folder's pictures alone, each iteration both; time_ratio is read / decode.
void TimeAgainstDecoding(benchmark::State& state, const fs::path& aDir, TRXType aKind,
                         const std::function<void(TVTSpritePack&)>& aRead) {
  const std::vector<fs::path> pngs = PngsIn(aDir);
  Clock::duration ours{}, base{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    DecodeAll(pngs);
    auto t1 = Clock::now();
    TVTSpritePack pack(aKind);
    aRead(pack);
    auto t2 = Clock::now();
    if (pack.RXData().Count != SpriteCount) state.SkipWithError("not every sprite was read");
    base += t1 - t0;
    ours += t2 - t1;
  }
  state.counters["decode_s"] = Seconds(base) / double(state.iterations());
  state.counters["read_s"] = Seconds(ours) / double(state.iterations());
  state.counters["time_ratio"] = Seconds(ours) / Seconds(base);
  fs::remove_all(aDir);
}

void BM_OverloadVsDecodeAlone(benchmark::State& state) {
  const TRXType kind = TRXType(state.range(0));
  const fs::path dir = vt::bench::ScratchPath("overload") / "";
  fs::remove_all(dir);
  const_cast<BenchPack&>(Pack(kind)).ExportAll(dir.string());
  state.SetLabel(kind == rxTiles ? "tiles, no shadows" : "units, every shadow converted");
  TimeAgainstDecoding(state, dir, kind, [&](TVTSpritePack& aPack) { aPack.OverloadFromFolder(dir.string()); });
}
BENCHMARK(BM_OverloadVsDecodeAlone)
    ->Arg(rxTiles)
    ->Arg(rxUnits)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The exchange folder that vtres export writes: the sprites' own pictures and
// grey masks on all cores, the pivot files, then the manifest. Against the
// same pictures and masks written by libpng at its defaults on one thread;
// speed_ratio >= 2 is the goal. manifest_share is the time that writing the
// manifest takes, as a share of the whole export (goal <= 0.05).
void BM_ExchangeExportVsLibpngDefault(benchmark::State& state) {
  const BenchPack& pack = Pack();
  const TRXData& d = pack.RXData();
  const fs::path baseDir = vt::bench::ScratchPath("exchange_libpng") / "";
  const fs::path ourDir = vt::bench::ScratchPath("exchange_ours") / "";
  Clock::duration ours{}, base{}, manifest{};
  for (auto _ : state) {
    fs::remove_all(baseDir);
    fs::remove_all(ourDir);
    fs::create_directories(baseDir);
    auto t0 = Clock::now();
    for (int32_t i = 1; i <= SpriteCount; ++i) {
      char name[64];
      std::snprintf(name, sizeof(name), "%s7_%.4d.png", baseDir.c_str(), int(i));
      LibpngWrite(d.RGBA[i].data(), d.Size[i].X, d.Size[i].Y, name);
      std::snprintf(name, sizeof(name), "%s7_%.4dm.png", baseDir.c_str(), int(i));
      LibpngWrite(d.Mask[i].data(), d.Size[i].X, d.Size[i].Y, name, -1, -1, true);
    }
    auto t1 = Clock::now();
    ExportExchangeFolder(pack, ourDir, SpriteCount);
    auto t2 = Clock::now();
    // The manifest alone, as the export made and wrote it.
    const std::string written = ReadFileToString(ourDir / ExchangeManifestName(rxTiles));
    const TExchangeManifest parsed = ParseExchangeManifest(written, "7.json");
    auto t3 = Clock::now();
    const std::string text = ExchangeManifestText(parsed);
    WriteFileAtomically(ourDir / "again.json", text.data(), text.size());
    auto t4 = Clock::now();
    base += t1 - t0;
    ours += t2 - t1;
    manifest += t4 - t3;
  }
  state.counters["libpng_s"] = Seconds(base) / double(state.iterations());
  state.counters["ours_s"] = Seconds(ours) / double(state.iterations());
  state.counters["speed_ratio"] = Seconds(base) / Seconds(ours);
  state.counters["manifest_share"] = Seconds(manifest) / Seconds(ours);
  fs::remove_all(baseDir);
  fs::remove_all(ourDir);
}
BENCHMARK(BM_ExchangeExportVsLibpngDefault)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Reading the exchange folder back against decoding its pictures alone;
// time_ratio <= 1.3 is the goal.
void BM_ExchangeReadVsDecodeAlone(benchmark::State& state) {
  const fs::path dir = vt::bench::ScratchPath("exchange_read") / "";
  fs::remove_all(dir);
  ExportExchangeFolder(Pack(), dir, SpriteCount);
  TimeAgainstDecoding(state, dir, rxTiles, [&](TVTSpritePack& aPack) { LoadExchangeFolder(aPack, dir); });
}
BENCHMARK(BM_ExchangeReadVsDecodeAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Reading an exchange folder whose pivot files are gone (a documented edit:
// the manifest's pivots are taken) against the same folder with them; each
// missing name costs a lookup, not a read of the folder. time_ratio <= 1.2
// is the goal.
void BM_ExchangeReadWithoutPivotFiles(benchmark::State& state) {
  const fs::path with = vt::bench::ScratchPath("pivots_with") / "";
  const fs::path without = vt::bench::ScratchPath("pivots_without") / "";
  fs::remove_all(with);
  fs::remove_all(without);
  ExportExchangeFolder(Pack(), with, SpriteCount);
  ExportExchangeFolder(Pack(), without, SpriteCount);
  for (int32_t i = 1; i <= SpriteCount; ++i) fs::remove(without / ExchangeFileName(rxTiles, i, ".txt"));
  Clock::duration base{}, ours{};
  for (auto _ : state) {
    TVTSpritePack a(rxTiles), b(rxTiles);
    auto t0 = Clock::now();
    LoadExchangeFolder(a, with);
    auto t1 = Clock::now();
    LoadExchangeFolder(b, without);
    auto t2 = Clock::now();
    base += t1 - t0;
    ours += t2 - t1;
  }
  state.counters["with_s"] = Seconds(base) / double(state.iterations());
  state.counters["without_s"] = Seconds(ours) / double(state.iterations());
  state.counters["time_ratio"] = Seconds(ours) / Seconds(base);
  fs::remove_all(with);
  fs::remove_all(without);
}
BENCHMARK(BM_ExchangeReadWithoutPivotFiles)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The encoders on every exported picture, to memory and single-threaded:
// 0 libpng default, 1 libpng level 3, 2 libspng default, 3 libspng level 3.
void BM_PngWriters(benchmark::State& state) {
  const std::vector<Pictures>& pictures = ExportedPictures();
  const int variant = int(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Pictures& p : pictures)
      for (const auto* pixels : {&p.picture, &p.area}) {
        switch (variant) {
          case 0: bytes += LibpngWrite(pixels->data(), p.w, p.h, nullptr); break;
          case 1: bytes += LibpngWrite(pixels->data(), p.w, p.h, nullptr, 3); break;
          case 2: bytes += SpngWrite(*pixels, p.w, p.h, -1); break;
          default: bytes += SpngWrite(*pixels, p.w, p.h, 3); break;
        }
      }
  }
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["pictures_per_s"] =
      benchmark::Counter(double(pictures.size() * 2), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PngWriters)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// libpng settings: zlib level and row filters.
void BM_LibpngSettings(benchmark::State& state) {
  const std::vector<Pictures>& pictures = ExportedPictures();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const Pictures& p : pictures)
      for (const auto* pixels : {&p.picture, &p.area})
        bytes += LibpngWrite(pixels->data(), p.w, p.h, nullptr, int(state.range(0)), int(state.range(1)));
  }
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_LibpngSettings)
    ->ArgsProduct({{1, 2, 3, 6},
                   {PNG_ALL_FILTERS, PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_PAETH,
                    PNG_FILTER_SUB | PNG_FILTER_PAETH}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
