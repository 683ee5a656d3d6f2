#include "SpriteReload.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <set>

#include "BrelUtils.h"
#include "VT_Render.h"
#include "VT_SpriteDiff.h"

namespace vtview {

namespace {

// Points the entries of aIDs to new atlases of just those sprites and
// deletes the textures of aBefore that no entry names any more.
void RemakeAtlases(TSpriteSource& aSource, const std::vector<int32_t>& aIDs, const std::set<uint32_t>& aBefore) {
  vt::TVTSpritePack& pack = *aSource.Single;
  std::vector<vt::TSpriteTexEntry>& entries = aSource.Tex[pack.RT()];
  const vt::TRXData& data = pack.RXData();
  std::vector<int32_t> drawn;
  for (const int32_t id : aIDs) {
    entries[size_t(id)] = {};
    if (data.Flag[size_t(id)] != 0 && data.Size[size_t(id)].X != 0 && data.Size[size_t(id)].Y != 0) drawn.push_back(id);
  }
  if (!drawn.empty()) pack.MakeGFXOf(drawn, true);
  const std::set<uint32_t> after = TexturesOf(entries);
  for (const uint32_t name : aBefore)
    if (!after.contains(name)) vt::TRender::DeleteTexture(name);
}

bool SameEntry(const vt::TExchangeEntry& a, const vt::TExchangeEntry& b) {
  return a.Flag == b.Flag && a.Picture == b.Picture && a.Mask == b.Mask && a.Pivot == b.Pivot && a.Size.X == b.Size.X &&
         a.Size.Y == b.Size.Y && a.PivotValue.X == b.PivotValue.X && a.PivotValue.Y == b.PivotValue.Y &&
         a.HasMask == b.HasMask;
}

// The sprites whose entries differ between two manifests, or that only one lists.
void AddChangedEntries(const vt::TExchangeManifest& aBefore, const vt::TExchangeManifest& aAfter,
                       std::set<int32_t>& aIDs) {
  std::map<int32_t, const vt::TExchangeEntry*> before;
  for (const vt::TExchangeEntry& e : aBefore.Sprites) before[e.ID] = &e;
  for (const vt::TExchangeEntry& e : aAfter.Sprites) {
    const auto found = before.find(e.ID);
    if (found == before.end() || !SameEntry(*found->second, e)) aIDs.insert(e.ID);
    if (found != before.end()) before.erase(found);
  }
  for (const auto& [id, entry] : before) aIDs.insert(id);
  for (int32_t id = aAfter.Count + 1; id <= aBefore.Count; ++id) aIDs.erase(id);
}

void ReloadFromManifest(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles, TReloadReport& aReport,
                        std::set<int32_t>& aIDs) {
  vt::TVTSpritePack& pack = *aSource.Single;
  const std::filesystem::path folder = aSource.Path;
  vt::TExchangeManifest manifest = *aSource.Manifest;
  const std::string manifestName = vt::ExchangeManifestName(pack.RT());
  if (std::any_of(aChangedFiles.begin(), aChangedFiles.end(),
                  [&](const std::string& aName) { return vt::LowerCase(aName) == manifestName; })) {
    try {
      manifest = vt::ReadExchangeManifest(folder, pack.RT(), pack.Limits());
    } catch (const std::exception& e) {
      // A manifest still being written: nothing changes until it is whole.
      aReport.Errors.push_back(e.what());
      return;
    }
    AddChangedEntries(*aSource.Manifest, manifest, aIDs);
  }
  std::map<std::string, int32_t> byName;
  for (const vt::TExchangeManifest* m : {&*aSource.Manifest, &manifest})
    for (const vt::TExchangeEntry& e : m->Sprites)
      for (const std::string* name : {&e.Picture, &e.Mask, &e.Pivot})
        if (!name->empty()) byName[vt::LowerCase(*name)] = e.ID;
  for (const std::string& name : aChangedFiles)
    if (const auto found = byName.find(vt::LowerCase(name)); found != byName.end()) aIDs.insert(found->second);
  std::erase_if(aIDs, [&](int32_t aID) { return aID > manifest.Count; });

  const std::vector<int32_t> ids(aIDs.begin(), aIDs.end());
  for (const vt::TExchangeReadFailure& failure : vt::ReloadExchangeSprites(pack, folder, manifest, ids)) {
    aReport.Errors.push_back(failure.Message);
    aIDs.erase(failure.ID);
  }
  aSource.Manifest = std::move(manifest);
}

// A folder read as the game reads its sprite folder: each picture with its
// companions, its shadows softened; a picture that has gone leaves its slot empty.
void ReloadFromPictures(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles, TReloadReport& aReport,
                        std::set<int32_t>& aIDs) {
  vt::TVTSpritePack& pack = *aSource.Single;
  for (const std::string& name : aChangedFiles)
    if (const int32_t id = SpriteOfFile(name, pack.RT()); id > 0) aIDs.insert(id);
  for (const auto& [id, error] : pack.ReloadImages(aSource.Path, std::vector<int32_t>(aIDs.begin(), aIDs.end()))) {
    aReport.Errors.push_back(error);
    aIDs.erase(id);
  }
}

// An archive is read whole; only the sprites that differ from what is shown change.
void ReloadFromArchive(TSpriteSource& aSource, TReloadReport& aReport, std::set<int32_t>& aIDs) {
  vt::TVTSpritePack& pack = *aSource.Single;
  std::unique_ptr<TSpriteSource> fresh;
  try {
    std::string warning;
    fresh = ReadArchive(aSource.Path, pack.RT(), aSource.PaletteFolder, warning);
    if (!warning.empty()) aReport.Errors.push_back(warning);
  } catch (const std::exception& e) {
    aReport.Errors.push_back(e.what());
    return;
  }
  for (const vt::TSpriteDifference& d : vt::ComparePacks(pack.RXData(), fresh->Single->RXData()).Sprites)
    if (d.ID <= fresh->Single->RXData().Count) aIDs.insert(d.ID);
  vt::TRXData now = fresh->Single->TakeSprites();
  vt::TRXData data = pack.TakeSprites();
  if (data.Count != now.Count) data.SetCount(now.Count);
  for (const int32_t id : aIDs) {
    const auto i = size_t(id);
    data.Flag[i] = now.Flag[i];
    data.Size[i] = now.Size[i];
    data.Pivot[i] = now.Pivot[i];
    data.RGBA[i] = std::move(now.RGBA[i]);
    data.Mask[i] = std::move(now.Mask[i]);
    data.HasMask[i] = now.HasMask[i];
  }
  pack.AssignSprites(std::move(data));
}

}  // namespace

int32_t SpriteOfFile(const std::string& aName, vt::TRXType aKind) {
  const std::string name = vt::LowerCase(aName);
  const std::string prefix = std::to_string(int(aKind) + 1) + "_";
  if (!name.starts_with(prefix)) return 0;
  size_t end = prefix.size();
  while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
  const size_t digits = end - prefix.size();
  if (digits < 4 || digits > 7) return 0;
  const std::string rest = name.substr(end);
  if (rest != ".png" && rest != "m.png" && rest != "a.png" && rest != ".txt" && !rest.empty()) return 0;
  return std::stoi(name.substr(prefix.size(), digits));
}

TReloadReport ReloadChanged(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles) {
  TReloadReport report;
  if (!aSource.Single || aChangedFiles.empty()) return report;
  const std::set<uint32_t> before = TexturesOf(aSource.Tex[aSource.Single->RT()]);
  std::set<int32_t> ids;
  if (!aSource.ExchangeFolder)
    ReloadFromArchive(aSource, report, ids);
  else if (aSource.Manifest)
    ReloadFromManifest(aSource, aChangedFiles, report, ids);
  else
    ReloadFromPictures(aSource, aChangedFiles, report, ids);
  std::erase_if(ids, [&](int32_t aID) { return aID < 1 || aID > aSource.Single->RXData().Count; });
  report.Reloaded.assign(ids.begin(), ids.end());
  RemakeAtlases(aSource, report.Reloaded, before);
  return report;
}

}  // namespace vtview
