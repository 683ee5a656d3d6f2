// The sprite resource set and its loader thread.
#include "VT_ResSprites.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <unordered_set>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"
#include "VT_ResTexts.h"

namespace vt {

TVTResSprites::TVTResSprites(TEvent aStepProgress, TUnicodeStringEvent aStepCaption)
    : fStepProgress(std::move(aStepProgress)), fStepCaption(std::move(aStepCaption)) {
  for (int rt = rxTrees; rt <= rxTiles; ++rt) {
    fSprites[rt] = std::make_unique<TVTSpritePack>(TRXType(rt));
    if (RXInfoTable[rt].Usage == ruGame) fGameRXTypes.push_back(std::to_string(rt));
  }
}

TVTResSprites::~TVTResSprites() {
  if (fGameResLoader) EndLoaderThread();
}

void TVTResSprites::SetTexTable(TSpriteTexTable& aTable) {
  VT_ASSERT(!fGameResLoader, "The texture table cannot change while the loader runs");
  for (auto& pack : fSprites) pack->SetTexTable(aTable);
}

bool TVTResSprites::AllTilesInOneAtlas() { return gAllTilesInOneAtlas; }

void TVTResSprites::ClearTemp() {
  for (auto& pack : fSprites) pack->ClearTemp();
}

void TVTResSprites::ClearGameResGenTemp() {
  for (auto& atlases : gPendingAtlases) atlases.clear();
}

bool TVTResSprites::LoadSprites(TRXType aRT, bool aAlphaShadows) {
  const std::filesystem::path folder = EngineRootPath / "data" / "Sprites";
  const std::string base = FileName(aRT);
  std::optional<std::filesystem::path> archive;
  if (aAlphaShadows) archive = FindDataFile(folder, base + "_a.rxx");
  if (!archive) archive = FindDataFile(folder, base + ".rxx");
  if (!archive) return false;
  fSprites[aRT]->LoadFromRXXFile(*archive, 1);
  fSprites[aRT]->OverloadFromFolder((EngineRootPath / "Sprites" / "").string());
  return true;
}

void TVTResSprites::ExportToPNG(TRXType aRT) {
  if (!LoadSprites(aRT, false)) return;
  fSprites[aRT]->ExportAll((EngineRootPath / "Export" / (std::string(FileName(aRT)) + ".rx") / "").string());
  ClearTemp();
}

void TVTResSprites::LoadMenuResources() {
  for (int rt = rxTrees; rt <= rxTiles; ++rt) {
    if (RXInfoTable[rt].Usage != ruMenu) continue;
    const std::string caption = std::string("Reading ") + FileName(TRXType(rt)) + " ...";
    fStepCaption(std::u16string(caption.begin(), caption.end()));
    LoadSprites(TRXType(rt), rt == rxGui);
    fSprites[rt]->MakeGFX(rt == rxGui, 1, true);
    fStepProgress();
  }
}

void TVTResSprites::LoadGameResources(bool aAlphaShadows, bool aForceReload) {
  fAlphaShadows = aAlphaShadows;
  if (fGameResLoader) {
    if (!aForceReload) {
      // A failed loader raises out of ProcessLoaderState.
      while (!fGameResLoadCompleted) {
        ProcessLoaderState();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return;
    }
    EndLoaderThread();
  }
  if (!aForceReload) return;
  fGameResLoadCompleted = false;
  if (gEngineLog) gEngineLog->ThreadSafe = true;
  fGameResLoader = std::make_unique<TTGameResourceLoader>(*this, fAlphaShadows, TRXType(std::stoi(fGameRXTypes[0])));
}

void TVTResSprites::UpdateStateIdle() { ProcessLoaderState(); }

void TVTResSprites::ProcessLoaderState() {
  if (!fGameResLoader) return;
  if (fGameResLoader->Failed()) {
    // The thread body has returned: hand its error to the caller and leave
    // the set ready for another load.
    const std::exception_ptr error = fGameResLoader->Error();
    EndLoaderThread();
    std::rethrow_exception(error);
  }
  if (!fGameResLoader->LoadDone.load(std::memory_order_acquire)) return;
  const TRXType rt = fGameResLoader->RXType.load(std::memory_order_relaxed);
  try {
    GenerateAtlasTextures(rt);
    fStepCaption(gTexts.LookupText(RXInfoTable[rt].LoadingTextID));
  } catch (...) {
    // A hand-over that fails here ends the game phase as a loader error
    // does; taking the same atlases again would fail the same way.
    EndLoaderThread();
    throw;
  }
  fSprites[rt]->ClearTemp();
  ClearGameResGenTemp();
  const int32_t next = NextGameRXTypeIndex(rt);
  if (next == -1) {
    EndLoaderThread();
    fGameResLoadCompleted = true;
  } else {
    fGameResLoader->RXType.store(TRXType(std::stoi(fGameRXTypes[size_t(next)])), std::memory_order_relaxed);
    fGameResLoader->LoadDone.store(false, std::memory_order_release);
    fGameResLoader->Wake();
  }
}

void TVTResSprites::GenerateAtlasTextures(TRXType aRT) {
  // The textures the pack's sprites name now, and those made here. Whatever
  // no sprite names once this ends, also on an error, is deleted: the
  // textures that a reload replaces, and one made for an atlas whose
  // coordinates could not be stored. Every kind of the set's table is
  // looked at, because a name left behind by DeleteSpriteTexture may have
  // been handed out again.
  const TSpriteTexTable& table = fSprites[aRT]->TexTable();
  std::unordered_set<uint32_t> candidates;
  for (const TSpriteTexEntry& entry : table[aRT]) candidates.insert({entry.Tex.ID, entry.Alt.ID});
  auto deleteUnnamed = [&] {
    for (const std::vector<TSpriteTexEntry>& entries : table)
      for (const TSpriteTexEntry& entry : entries) {
        candidates.erase(entry.Tex.ID);
        candidates.erase(entry.Alt.ID);
      }
    candidates.erase(0);
    for (const uint32_t texture : candidates) SinkDeleteTexture(texture);
  };

  try {
    for (const TAtlasKind kind : {atlBase, atlMask}) {
      const std::vector<TPendingAtlas>& atlases = gPendingAtlases[kind];
      for (size_t i = 0; i < atlases.size(); ++i) {
        const TPendingAtlas& atlas = atlases[i];
        if (atlas.SpriteInfo.Sprites.empty()) continue;  // skipped by the builder
        const uint32_t texture =
            SinkGenTexture(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data.data(), atlas.TexType);
        candidates.insert(texture);
        StoreAtlasCoords(texture, atlas.SpriteInfo, kind, aRT, *fSprites[aRT]);
        fSprites[aRT]->SaveAtlasToPNG(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data,
                                      AtlasFileName(aRT, kind, i + 1));
      }
    }
  } catch (...) {
    deleteUnnamed();
    throw;
  }
  deleteUnnamed();
}

int32_t TVTResSprites::NextGameRXTypeIndex(TRXType aRT) const {
  for (size_t i = 0; i < fGameRXTypes.size(); ++i)
    if (fGameRXTypes[i] == std::to_string(int(aRT))) return i + 1 < fGameRXTypes.size() ? int32_t(i + 1) : -1;
  return -1;
}

void TVTResSprites::EndLoaderThread() {
  fGameResLoader->Terminate();
  fGameResLoader->WaitFor();
  fGameResLoader.reset();
  // What the stopped loader built belongs to no hand-over; left there, it
  // would be taken for the next pack's atlases.
  ClearGameResGenTemp();
  if (gEngineLog) gEngineLog->ThreadSafe = false;
}

bool TVTResSprites::LoaderWaiting() const {
  return fGameResLoader && fGameResLoader->LoadDone.load(std::memory_order_acquire);
}

TTGameResourceLoader::TTGameResourceLoader(TVTResSprites& aResSprites, bool aAlphaShadows, TRXType aRxType)
    : RXType(aRxType), fResSprites(aResSprites), fAlphaShadows(aAlphaShadows), fThread([this] { Execute(); }) {}

TTGameResourceLoader::~TTGameResourceLoader() {
  Terminate();
  WaitFor();
}

void TTGameResourceLoader::Wake() {
  // Taking the lock orders this after the loader's last look at the flags,
  // so the notification cannot fall between that look and its wait.
  { const std::lock_guard lock(fWakeLock); }
  fWakeUp.notify_one();
}

void TTGameResourceLoader::WaitFor() {
  if (fThread.joinable()) fThread.join();
}

void TTGameResourceLoader::Execute() {
  try {
    while (!TerminationRequested()) {
      if (!LoadDone.load(std::memory_order_acquire)) {
        const TRXType rt = RXType.load(std::memory_order_relaxed);
        fResSprites.LoadSprites(rt, fAlphaShadows);
        if (TerminationRequested()) return;
        fResSprites.Sprites(rt).MakeGFX(fAlphaShadows, 1, false, [this] { return TerminationRequested(); });
        LoadDone.store(true, std::memory_order_release);
      }
      // Polls every millisecond, and wakes at once when handed the next pack.
      std::unique_lock lock(fWakeLock);
      fWakeUp.wait_for(lock, std::chrono::milliseconds(1),
                       [this] { return TerminationRequested() || !LoadDone.load(std::memory_order_acquire); });
    }
  } catch (...) {
    fError = std::current_exception();
    fFailed.store(true, std::memory_order_release);
  }
}

}  // namespace vt
