#include "SpriteReload.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <set>

#include "BrelUtils.h"
#include "VT_Errors.h"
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
  // The manifest changed, or a picture came or went that it does not list
  // (pictures that joined the list come and go with it): the list is read
  // again, as a full read would.
  const auto listChanges = [&](const std::string& aName) {
    if (vt::LowerCase(aName) == manifestName) return true;
    const auto file = vt::ParseExchangeFileName(aName, pack.RT());
    if (!file || file->Role != vt::efPicture) return false;
    const auto listed = std::lower_bound(manifest.Sprites.begin(), manifest.Sprites.end(), file->Number,
                                         [](const vt::TExchangeEntry& aEntry, int32_t aID) { return aEntry.ID < aID; });
    return listed == manifest.Sprites.end() || listed->ID != file->Number || listed->Unlisted ||
           vt::LowerCase(listed->Picture) != vt::LowerCase(aName);
  };
  if (std::any_of(aChangedFiles.begin(), aChangedFiles.end(), listChanges)) {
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
  const std::vector<vt::TExchangeReadFailure> failures = vt::ReloadExchangeSprites(pack, folder, manifest, ids);
  for (const vt::TExchangeReadFailure& failure : failures) aReport.Errors.push_back(failure.Message);
  if (!failures.empty()) {
    aIDs.clear();
    return;
  }
  aSource.Manifest = std::move(manifest);
}

// A folder read as the game reads its sprite folder: each picture with its
// companions, its shadows softened; a picture that has gone leaves its slot empty.
void ReloadFromPictures(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles, TReloadReport& aReport,
                        std::set<int32_t>& aIDs) {
  vt::TVTSpritePack& pack = *aSource.Single;
  // The names that a full read takes, and no others.
  for (const std::string& name : aChangedFiles)
    if (const auto file = vt::ImportedFile(name, pack.RT())) aIDs.insert(file->Number);
  const auto failures = pack.ReloadImages(aSource.Path, std::vector<int32_t>(aIDs.begin(), aIDs.end()));
  for (const auto& [id, error] : failures) aReport.Errors.push_back(error);
  if (!failures.empty()) aIDs.clear();
}

// An archive is read whole; only the sprites that differ from what is shown change.
void ReloadFromArchive(TSpriteSource& aSource, TReloadReport& aReport, std::set<int32_t>& aIDs) {
  vt::TVTSpritePack& pack = *aSource.Single;
  std::unique_ptr<TSpriteSource> fresh;
  std::string warning;
  try {
    fresh = ReadPackSource(aSource.Path, pack.RT(), aSource.PaletteFolder, warning);
  } catch (const std::exception& e) {
    aReport.Errors.push_back(e.what());
    return;
  }
  // An archive still being written, or damaged: what it holds is not the
  // pack, so nothing of it is shown.
  if (fresh->Damaged) {
    aReport.Errors.push_back(warning);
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

TReloadReport ReloadChanged(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles) {
  TReloadReport report;
  if (!aSource.Single || aChangedFiles.empty()) return report;
  const std::set<uint32_t> before = TexturesOf(aSource.Tex[aSource.Single->RT()]);
  std::set<int32_t> ids;
  aSource.PendingChanges.insert(aChangedFiles.begin(), aChangedFiles.end());
  const std::vector<std::string> changed(aSource.PendingChanges.begin(), aSource.PendingChanges.end());
  if (!aSource.ExchangeFolder)
    ReloadFromArchive(aSource, report, ids);
  else if (aSource.Manifest)
    ReloadFromManifest(aSource, changed, report, ids);
  else
    ReloadFromPictures(aSource, changed, report, ids);
  if (report.Errors.empty()) aSource.PendingChanges.clear();
  for (std::string& error : report.Errors) error = vt::Printable(error, 1000);
  std::erase_if(ids, [&](int32_t aID) { return aID < 1 || aID > aSource.Single->RXData().Count; });
  report.Reloaded.assign(ids.begin(), ids.end());
  RemakeAtlases(aSource, report.Reloaded, before);
  return report;
}

}  // namespace vtview
