// Code with threads: export and import spread their sprites over all cores,
// and the game phase loads its packs on a loader thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_ResSprites.h"
#include "VT_ResTexts.h"
#include "VT_SpriteDiff.h"
#include "VT_TextureSink.h"

using namespace vt;
using vt::fixtures::ScratchFolder;

namespace {

class FilledPack : public TVTSpritePack {
public:
  explicit FilledPack(int32_t aCount) : TVTSpritePack(rxTiles) {
    SetSpriteCount(aCount);
    for (int32_t i = 1; i <= aCount; ++i) {
      const uint16_t w = uint16_t(1 + i % 7), h = uint16_t(1 + i % 5);
      fRXData.Flag[i] = i % 11 == 0 ? 0 : 1;
      fRXData.Size[i] = {w, h};
      fRXData.Pivot[i] = {-i, i % 13};
      for (uint32_t p = 0; p < uint32_t(w) * h; ++p)
        fRXData.RGBA[i].push_back(0xFF000000u | (uint32_t(i) * 977u + p * 31u));
      fRXData.Mask[i].assign(size_t(w) * h, 0);
    }
  }
};

}  // namespace

TEST(SpriteExchangeThreads, ManySpritesGoOutAndComeBackWhole) {
  constexpr int32_t Count = 700;
  FilledPack source(Count);
  ScratchFolder dir;
  const std::string folder = (dir.Path() / "").string();
  source.ExportAll(folder);
  TVTSpritePack target(rxTiles);
  target.OverloadFromFolder(folder);
  const TRXData& a = source.RXData();
  const TRXData& b = target.RXData();
  ASSERT_EQ(b.Count, Count);  // 700 is not a multiple of 11: the last sprite is present
  for (int32_t i = 1; i <= Count; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(b.Flag[i], a.Flag[i]);
    if (a.Flag[i] == 0) continue;
    ASSERT_EQ(b.Size[i], a.Size[i]);
    ASSERT_EQ(b.Pivot[i], a.Pivot[i]);
    ASSERT_EQ(b.RGBA[i], a.RGBA[i]);
  }
}

// Both folder forms on all cores, each reporting its progress from the
// workers: the callbacks must come one at a time, and count every sprite.
TEST(SpriteExchangeThreads, ProgressComesOneCallAtATime) {
  constexpr int32_t Count = 700;
  FilledPack source(Count);
  ScratchFolder dir;
  int calls = 0, lastDone = 0;  // plain: a call beside another is a data race
  const TProgressEvent count = [&](int32_t aDone, int32_t) {
    ++calls;
    lastDone = aDone;
  };
  source.SetOnProgress(count);
  source.ExportAll((dir.Path() / "painted" / "").string());
  EXPECT_EQ(lastDone, Count);
  EXPECT_EQ(calls, Count);

  calls = 0;
  const int32_t pictures = ExportExchangeFolder(source, dir / "exchange", Count, count);
  EXPECT_EQ(calls, pictures);
  calls = 0;
  TVTSpritePack back(rxTiles);
  LoadExchangeFolder(back, dir / "exchange", {false, count, {}});
  EXPECT_EQ(lastDone, calls);
  EXPECT_TRUE(ComparePacks(source.RXData(), back.RXData()).Equal());
}

// ---- The game phase on its loader thread ----

using vt::fixtures::ScopedGlobal;

namespace {

// A game folder whose three game packs hold aCount sprites each, in
// EngineRootPath for as long as the fixture lives.
class GamePhase : public ::testing::Test {
protected:
  GamePhase() {
    for (const char* name : {"Trees", "Houses", "Units"}) WritePack(name, 40);
  }
  void WritePack(const std::string& aName, int aCount) {
    std::vector<sprite_fixtures::TestSprite> sprites;
    for (int i = 0; i < aCount; ++i)
      sprites.push_back(
          sprite_fixtures::CountingSprite(uint16_t(8 + i % 9), uint16_t(5 + i % 4), uint32_t(i) << 12, i % 2));
    sprite_fixtures::WriteFile(fDir / "data" / "Sprites" / (aName + ".rxx"),
                               sprite_fixtures::Deflate(sprite_fixtures::RXXContent(sprites)));
  }
  std::unique_ptr<TVTResSprites> NewSet() {
    return std::make_unique<TVTResSprites>([this] { ++fSteps; },
                                           [this](const std::u16string& aText) {
                                             if (aText == fFailingCaption)
                                               throw std::runtime_error("the caption cannot be shown");
                                             fCaptions.push_back(aText);
                                           });
  }
  // Runs the main thread's idle work until the phase completes.
  static void PumpUntilComplete(TVTResSprites& aSet) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!aSet.GameResLoadCompleted() && std::chrono::steady_clock::now() < deadline) {
      aSet.UpdateStateIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  static std::vector<std::u16string> GameCaptions() {
    return {gTexts.LookupText(635), gTexts.LookupText(634), gTexts.LookupText(633)};
  }

  ScratchFolder fDir;
  ScopedGlobal<std::filesystem::path> fRoot{EngineRootPath, fDir.Path() / ""};
  ScopedGlobal<int32_t> fMaxAtlasSize{MaxAtlasSize, 256};
  int fSteps = 0;
  std::vector<std::u16string> fCaptions;
  std::optional<std::u16string> fFailingCaption;  // the caption callback raises for this text
};

}  // namespace

TEST_F(GamePhase, PacksArriveInOrderAndTheLoaderEnds) {
  auto set = NewSet();
  set->LoadGameResources(false, false);  // nothing running, nothing to start
  EXPECT_FALSE(set->LoaderRunning());

  set->LoadGameResources(true, true);
  EXPECT_TRUE(set->LoaderRunning());
  EXPECT_TRUE(set->AlphaShadows());
  PumpUntilComplete(*set);
  EXPECT_TRUE(set->GameResLoadCompleted());
  EXPECT_FALSE(set->LoaderRunning());
  EXPECT_EQ(fCaptions, GameCaptions());
  for (const TRXType rt : {rxTrees, rxHouses, rxUnits}) {
    SCOPED_TRACE(int(rt));
    const TRXData& data = set->Sprites(rt).RXData();
    ASSERT_EQ(data.Count, 40);
    EXPECT_TRUE(data.RGBA[1].empty());  // handed to textures, then freed
    EXPECT_EQ(gSpriteTex[rt][1].PxWidth, 8);
    EXPECT_GT(gSpriteTex[rt][40].Tex.u2, 0.0f);
  }
  EXPECT_TRUE(gPendingAtlases[atlBase].empty());
}

TEST_F(GamePhase, WaitingLoadReturnsOnceComplete) {
  auto set = NewSet();
  set->LoadGameResources(false, true);
  set->LoadGameResources(false, false);  // blocks, doing the main thread's share
  EXPECT_TRUE(set->GameResLoadCompleted());
  EXPECT_EQ(fCaptions, GameCaptions());
}

TEST_F(GamePhase, ForcedReloadStartsOver) {
  auto set = NewSet();
  set->LoadGameResources(false, true);
  while (fCaptions.empty()) set->UpdateStateIdle();
  set->LoadGameResources(false, true);
  PumpUntilComplete(*set);
  std::vector<std::u16string> expected = {gTexts.LookupText(635)};
  for (const auto& caption : GameCaptions()) expected.push_back(caption);
  EXPECT_EQ(fCaptions, expected);
}

TEST_F(GamePhase, DestroyingTheSetDuringALoadWaitsForTheLoader) {
  WritePack("Trees", 3000);  // long enough to be still loading
  auto set = NewSet();
  set->LoadGameResources(false, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  set.reset();
  SUCCEED();  // no race, no use after free: ThreadSanitizer and AddressSanitizer watch
}

TEST_F(GamePhase, LoaderErrorReachesTheMainThreadAndTheSetStaysUsable) {
  sprite_fixtures::WriteFile(fDir / "data" / "Sprites" / "Houses.rxx", {0x78, 0xDA, 0xFF, 0xFF, 0xFF});
  auto set = NewSet();
  set->LoadGameResources(false, true);
  EXPECT_THROW(PumpUntilComplete(*set), EVTDecompressionError);
  EXPECT_FALSE(set->LoaderRunning());
  EXPECT_FALSE(set->GameResLoadCompleted());
  EXPECT_EQ(fCaptions, std::vector<std::u16string>{gTexts.LookupText(635)});

  // The waiting form raises it too.
  set->LoadGameResources(false, true);
  EXPECT_THROW(set->LoadGameResources(false, false), EVTDecompressionError);
  EXPECT_FALSE(set->LoaderRunning());

  // Mended, the next load completes.
  WritePack("Houses", 5);
  fCaptions.clear();
  set->LoadGameResources(false, true);
  PumpUntilComplete(*set);
  EXPECT_TRUE(set->GameResLoadCompleted());
  EXPECT_EQ(fCaptions, GameCaptions());
  EXPECT_EQ(set->Sprites(rxHouses).RXData().Count, 5);
}

// ---- Textures: what a hand-over makes, replaces and leaves behind ----

namespace {

// Texture names as a driver hands them out and takes them back, for the
// main thread's hand-overs.
std::set<uint32_t> gLiveTextures;
uint32_t gNextTexture = 1;

class FakeDriver : public TVTTextureSink {
public:
  uint32_t GenTexture(uint16_t, uint16_t, const void*, TTexFormat) override {
    gLiveTextures.insert(gNextTexture);
    return gNextTexture++;
  }
  void DeleteTexture(uint32_t aTexture) override { gLiveTextures.erase(aTexture); }
  void FakeRender(uint32_t) override {}
};

class GamePhaseTextures : public GamePhase {
protected:
  void SetUp() override {
    fBefore = TextureSink();
    SetTextureSink(&fDriver);
    gLiveTextures.clear();
    for (auto& entries : gSpriteTex) entries.clear();  // as in a fresh process
  }
  void TearDown() override { SetTextureSink(fBefore); }

  // Every texture that exists is named by a sprite, and every name a sprite
  // holds exists.
  static void ExpectEveryTextureNamed() {
    std::set<uint32_t> named;
    for (const auto& entries : gSpriteTex)
      for (const TSpriteTexEntry& entry : entries)
        for (const uint32_t id : {entry.Tex.ID, entry.Alt.ID})
          if (id != 0) named.insert(id);
    EXPECT_FALSE(gLiveTextures.empty());
    EXPECT_EQ(gLiveTextures, named);
  }

  static void WaitUntil(const std::function<bool()>& aCondition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool met = false;
    while (!(met = aCondition()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(met);
  }

  FakeDriver fDriver;
  TVTTextureSink* fBefore = nullptr;
};

}  // namespace

// A reload forced while a finished pack waits for the main thread must not
// hand that pack's atlases to the next kind, here one with nothing to build.
TEST_F(GamePhaseTextures, ForcedReloadDropsTheAtlasesOfAWaitingPack) {
  sprite_fixtures::WriteFile(fDir / "data" / "Sprites" / "Trees.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent({})));
  auto set = NewSet();
  set->LoadGameResources(false, true);
  WaitUntil([&] {
    set->UpdateStateIdle();
    return !fCaptions.empty();
  });                                               // the trees: nothing to hand over
  WaitUntil([&] { return set->LoaderWaiting(); });  // the houses, built and waiting

  set->LoadGameResources(false, true);
  PumpUntilComplete(*set);
  EXPECT_TRUE(set->GameResLoadCompleted());
  std::vector<std::u16string> expected = {gTexts.LookupText(635)};
  for (const auto& caption : GameCaptions()) expected.push_back(caption);
  EXPECT_EQ(fCaptions, expected);
  EXPECT_TRUE(gSpriteTex[rxTrees].empty());
  EXPECT_NE(gSpriteTex[rxHouses][1].Tex.ID, 0u);
  ExpectEveryTextureNamed();
}

// An error on the main thread while a pack becomes textures ends the load as
// the loader's own errors do; once mended, a new load completes and deletes
// the textures it replaces.
TEST_F(GamePhaseTextures, FailedHandOverLeavesTheSetUsable) {
  struct Fault {
    const char* name;
    std::function<void()> make, mend;
  };
  const std::filesystem::path exportFolder = fDir.Path() / "Export";
  const std::vector<Fault> faults = {
      {"a caption callback raises", [this] { fFailingCaption = gTexts.LookupText(634); },
       [this] { fFailingCaption.reset(); }},
      // A file where the atlas pictures' folder should go.
      {"an atlas picture cannot be written",
       [&] {
         std::filesystem::remove_all(exportFolder);
         sprite_fixtures::WriteFile(exportFolder, {1});
       },
       [&] { std::filesystem::remove(exportFolder); }},
  };
  ScopedGlobal<bool> exportTextures(ExportGenTextures, true);
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fCaptions.clear();
    auto set = NewSet();
    fault.make();
    set->LoadGameResources(false, true);
    EXPECT_ANY_THROW(PumpUntilComplete(*set));
    EXPECT_FALSE(set->LoaderRunning());
    EXPECT_FALSE(set->GameResLoadCompleted());
    EXPECT_NO_THROW(set->UpdateStateIdle());  // nothing is taken over again
    EXPECT_TRUE(gPendingAtlases[atlBase].empty());

    fault.mend();
    fCaptions.clear();
    set->LoadGameResources(false, true);
    PumpUntilComplete(*set);
    EXPECT_TRUE(set->GameResLoadCompleted());
    EXPECT_EQ(fCaptions, GameCaptions());
    ExpectEveryTextureNamed();
  }
}

// Two sets, each with a table of its own, load one after the other: each
// keeps its textures in its table, a reload replaces only its own, and the
// global table stays empty.
TEST_F(GamePhaseTextures, SetsWithTablesOfTheirOwnKeepTheirTexturesApart) {
  TSpriteTexTable first, second;
  auto one = NewSet();
  auto two = NewSet();
  one->SetTexTable(first);
  two->SetTexTable(second);
  for (TVTResSprites* set : {one.get(), two.get(), one.get()}) {
    set->LoadGameResources(false, true);
    PumpUntilComplete(*set);
    ASSERT_TRUE(set->GameResLoadCompleted());
  }
  std::set<uint32_t> named[2];
  for (int n = 0; n < 2; ++n)
    for (const auto& entries : n == 0 ? first : second)
      for (const TSpriteTexEntry& entry : entries)
        for (const uint32_t id : {entry.Tex.ID, entry.Alt.ID})
          if (id != 0) named[n].insert(id);
  EXPECT_FALSE(named[0].empty());
  EXPECT_FALSE(named[1].empty());
  for (const uint32_t id : named[0]) EXPECT_EQ(named[1].count(id), 0u) << "texture " << id;
  std::set<uint32_t> both = named[0];
  both.insert(named[1].begin(), named[1].end());
  EXPECT_EQ(gLiveTextures, both);  // the first set's reload deleted what it replaced
  for (const auto& entries : gSpriteTex) EXPECT_TRUE(entries.empty());
  EXPECT_THROW(
      {
        one->LoadGameResources(false, true);
        one->SetTexTable(gSpriteTex);
      },
      EVTAssertionFailed);
}
