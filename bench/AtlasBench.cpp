// Atlas building in the deferred mode against its floor (packing the same
// items and copying every sprite's pixels once), and the game phase on the
// loader thread against the same packs loaded on the main thread alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "BenchScratch.h"
#include "VT_Render.h"
#include "VT_ResSprites.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This machine's speed drifts by tens of percent from one second to the
// next, for both sides alike; each iteration times the two sides back to
// back, and the figure is the median of those paired ratios, with the
// lowest and highest beside it.
void ReportRatios(benchmark::State& aState, const std::string& aName, std::vector<double> aRatios) {
  std::sort(aRatios.begin(), aRatios.end());
  const size_t n = aRatios.size();
  aState.counters[aName] = n % 2 == 1 ? aRatios[n / 2] : (aRatios[n / 2 - 1] + aRatios[n / 2]) / 2;
  aState.counters[aName + "_min"] = aRatios.front();
  aState.counters[aName + "_max"] = aRatios.back();
}

struct GeneratedSprite {
  uint16_t w, h;
  bool masked;
};

// Unit-sized sprites: 8 to 72 pixels a side, half of them with a mask.
std::vector<GeneratedSprite> SpriteSizes(size_t aCount, unsigned aSeed) {
  std::mt19937 rng(aSeed);
  std::vector<GeneratedSprite> sprites;
  for (size_t i = 0; i < aCount; ++i)
    sprites.push_back({uint16_t(8 + rng() % 65), uint16_t(8 + rng() % 65), rng() % 2 == 0});
  return sprites;
}

class GeneratedPack : public TVTSpritePack {
public:
  GeneratedPack(TRXType aRT, const std::vector<GeneratedSprite>& aSprites) : TVTSpritePack(aRT) {
    SetSpriteCount(int32_t(aSprites.size()));
    for (int32_t i = 1; i <= fRXData.Count; ++i) {
      const GeneratedSprite& s = aSprites[size_t(i - 1)];
      const size_t n = size_t(s.w) * s.h;
      fRXData.Flag[i] = 1;
      fRXData.Size[i] = {s.w, s.h};
      fRXData.RGBA[i].resize(n);
      for (size_t p = 0; p < n; ++p) fRXData.RGBA[i][p] = 0xFF000000u | uint32_t(i * 2654435761u + p);
      fRXData.HasMask[i] = s.masked;
      if (s.masked) fRXData.Mask[i].assign(n, uint8_t(i));
    }
  }
};

// time_ratio: MakeGFX's time over the floor's (goal <= 1.5). The floor
// packs both kinds of items and copies every sprite's pixels and mask into
// one buffer.
void BM_MakeGFXDeferredVsPackAndCopy(benchmark::State& state) {
  MaxAtlasSize = 2048;
  const auto sizes = SpriteSizes(10000, 5);
  GeneratedPack pack(rxUnits, sizes);
  size_t pixels = 0;
  for (const GeneratedSprite& s : sizes) pixels += size_t(s.w) * s.h;
  std::vector<uint32_t> copy(pixels);
  std::vector<uint8_t> maskCopy(pixels);

  Clock::duration ours{}, floor{};
  std::vector<double> ratios;
  for (auto _ : state) {
    auto t0 = Clock::now();
    TIndexSizeArray items, maskItems;
    for (int32_t i = 1; i <= pack.RXData().Count; ++i) {
      items.push_back({uint16_t(i), sizes[size_t(i - 1)].w, sizes[size_t(i - 1)].h});
      if (sizes[size_t(i - 1)].masked) maskItems.push_back(items.back());
    }
    TBinArray atlases, maskAtlases;
    BinPack(items, 2048, 0, atlases);
    BinPack(maskItems, 2048, 0, maskAtlases);
    size_t at = 0, maskAt = 0;
    const TRXData& d = pack.RXData();
    for (int32_t i = 1; i <= d.Count; ++i) {
      std::memcpy(copy.data() + at, d.RGBA[i].data(), d.RGBA[i].size() * 4);
      at += d.RGBA[i].size();
      if (d.HasMask[i]) {
        std::memcpy(maskCopy.data() + maskAt, d.Mask[i].data(), d.Mask[i].size());
        maskAt += d.Mask[i].size();
      }
    }
    benchmark::DoNotOptimize(copy.data());
    benchmark::DoNotOptimize(maskCopy.data());
    TVTCardinalArray::ReleaseRetainedMemory();  // one pack's atlases, as new
    auto t1 = Clock::now();
    pack.MakeGFX(false, 1, false);
    auto t2 = Clock::now();
    state.counters["atlases"] = double(gPendingAtlases[atlBase].size() + gPendingAtlases[atlMask].size());
    TVTResSprites::ClearGameResGenTemp();
    floor += t1 - t0;
    ours += t2 - t1;
    ratios.push_back(Seconds(t2 - t1) / Seconds(t1 - t0));
  }
  state.counters["sprites"] = double(pack.RXData().Count);
  state.counters["floor_ms"] = Seconds(floor) * 1e3 / double(state.iterations());
  state.counters["ours_ms"] = Seconds(ours) * 1e3 / double(state.iterations());
  ReportRatios(state, "time_ratio", ratios);
}
BENCHMARK(BM_MakeGFXDeferredVsPackAndCopy)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

// Three game packs of 3,000 unit-sized sprites in a game folder.
const std::filesystem::path& GameFolder() {
  static const std::filesystem::path root = [] {
    const auto folder = vt::bench::ScratchPath("game");
    std::filesystem::create_directories(folder / "data" / "Sprites");
    unsigned seed = 1;
    for (const char* name : {"Trees", "Houses", "Units"}) {
      std::vector<uint8_t> content;
      auto put = [&content](const void* aData, size_t aSize) {
        const size_t at = content.size();
        content.resize(at + aSize);
        std::memcpy(content.data() + at, aData, aSize);
      };
      const auto sizes = SpriteSizes(3000, seed++);
      const int32_t count = int32_t(sizes.size());
      put(&count, 4);
      content.resize(content.size() + sizes.size(), uint8_t(1));
      for (size_t i = 0; i < sizes.size(); ++i) {
        const GeneratedSprite& s = sizes[i];
        const int32_t pivot[2] = {-s.w / 2, -s.h};
        put(&s.w, 2);
        put(&s.h, 2);
        put(pivot, 8);
        for (size_t p = 0; p < size_t(s.w) * s.h; ++p) {
          const uint32_t c = 0xFF000000u | uint32_t((i * 37 + p / 5) * 0x010203u);
          put(&c, 4);
        }
        const uint8_t masked = s.masked ? 1 : 0;
        put(&masked, 1);
        if (s.masked) content.resize(content.size() + size_t(s.w) * s.h, uint8_t(i));
      }
      uLongf size = compressBound(uLong(content.size()));
      std::vector<uint8_t> compressed(size);
      compress2(compressed.data(), &size, content.data(), uLong(content.size()), 6);
      std::FILE* f = std::fopen((folder / "data" / "Sprites" / (std::string(name) + ".rxx")).c_str(), "wb");
      std::fwrite(compressed.data(), 1, size, f);
      std::fclose(f);
    }
    return folder / "";
  }();
  return root;
}

// The game phase's steps for one pack, all on the calling thread: read it,
// build its atlases in memory, make them textures and free the pixels.
void LoadOnThisThread(TVTResSprites& aSet, TRXType aRT) {
  aSet.LoadSprites(aRT, false);
  TVTSpritePack& pack = aSet.Sprites(aRT);
  pack.MakeGFX(false, 1, false);
  for (const TAtlasKind kind : {atlBase, atlMask})
    for (const TPendingAtlas& atlas : gPendingAtlases[kind]) {
      if (atlas.SpriteInfo.Sprites.empty()) continue;
      const uint32_t texture =
          TRender::GenTexture(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data.data(), atlas.TexType);
      StoreAtlasCoords(texture, atlas.SpriteInfo, kind, aRT, pack);
    }
  pack.ClearTemp();
  TVTResSprites::ClearGameResGenTemp();
}

// whole_ratio: the game phase with the loader thread over the same steps on
// the main thread alone (goal <= 1.1); stall_ratio: the longest gap between
// two UpdateStateIdle calls over the sequential time (goal <= 0.25). The main
// loop calls UpdateStateIdle as a frame loop would, at most every
// millisecond. Without a renderer the textures are names 0: the main
// thread's share is storing the coordinates. direct_ratio compares with the
// menu phase's way instead: each pack's atlases made into textures one at a
// time as they are drawn, on the main thread.
void BM_GamePhaseVsSequentialLoad(benchmark::State& state) {
  EngineRootPath = GameFolder();
  MaxAtlasSize = 2048;
  auto sequentialLoad = [] {
    TVTResSprites set([] {}, [](const std::u16string&) {});
    for (const TRXType rt : {rxTrees, rxHouses, rxUnits}) LoadOnThisThread(set, rt);
  };
  auto directLoad = [] {
    TVTResSprites set([] {}, [](const std::u16string&) {});
    for (const TRXType rt : {rxTrees, rxHouses, rxUnits}) {
      set.LoadSprites(rt, false);
      set.Sprites(rt).MakeGFX(false, 1, true);
      set.Sprites(rt).ClearTemp();
    }
  };
  sequentialLoad();  // the archives into the page cache, the allocator warmed
  Clock::duration sequential{}, direct{}, threaded{}, longestStall{};
  std::vector<double> wholeRatios;
  for (auto _ : state) {
    auto t0 = Clock::now();
    sequentialLoad();
    const Clock::duration sequentialOnce = Clock::now() - t0;
    sequential += sequentialOnce;
    t0 = Clock::now();
    directLoad();
    direct += Clock::now() - t0;
    {
      TVTResSprites set([] {}, [](const std::u16string&) {});
      t0 = Clock::now();
      set.LoadGameResources(false, true);
      auto last = Clock::now();
      while (!set.GameResLoadCompleted()) {
        set.UpdateStateIdle();
        const auto now = Clock::now();
        longestStall = std::max(longestStall, now - last);
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const Clock::duration threadedOnce = Clock::now() - t0;
      threaded += threadedOnce;
      wholeRatios.push_back(Seconds(threadedOnce) / Seconds(sequentialOnce));
    }
  }
  state.counters["sequential_ms"] = Seconds(sequential) * 1e3 / double(state.iterations());
  state.counters["threaded_ms"] = Seconds(threaded) * 1e3 / double(state.iterations());
  ReportRatios(state, "whole_ratio", wholeRatios);
  state.counters["direct_ratio"] = Seconds(threaded) / Seconds(direct);
  state.counters["stall_ratio"] = Seconds(longestStall) / (Seconds(sequential) / double(state.iterations()));
}
BENCHMARK(BM_GamePhaseVsSequentialLoad)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

}  // namespace
