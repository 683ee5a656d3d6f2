/*
 * Reads one archive or exchange folder into a source and answers what that source holds: pack
 * data, texture entries and atlases. ReadPackSource finds the form first, sets up palettes to suit
 * it, then lets the engine's reader fill an edit pack that is tied to the source's own palettes
 * and texture table. The texture helpers work on such tables alone: TexturesOf collects the names,
 * DeleteTextures frees them, and AtlasesOf groups sprites by the texture they share.
 */
#include "SpriteSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_Render.h"
#include "VT_SpriteSource.h"

namespace vtview {

const vt::TRXData& TSpriteSource::Data(vt::TRXType aKind) const {
  // Static because the function returns a reference, which must outlive the call.
  static const vt::TRXData empty;
  if (Set) return Set->Sprites(aKind).RXData();
  if (Single && Single->RT() == aKind) return Single->RXData();
  return empty;
}

vt::TSpriteTexEntry TSpriteSource::Entry(vt::TRXType aKind, int32_t aNumber) const {
  // The entries may be fewer than the sprites, or none at all, so a number outside them gives a
  // default entry instead of an error.
  const auto& entries = Tex[aKind];
  return aNumber >= 0 && size_t(aNumber) < entries.size() ? entries[size_t(aNumber)] : vt::TSpriteTexEntry{};
}

bool HasSpritePacks(const std::filesystem::path& aGame) {
  for (const vt::TRXInfo& info : vt::RXInfoTable)
    for (const char* suffix : {".rxx", "_a.rxx"})
      if (vt::FindDataFile(aGame / "data" / "Sprites", std::string(info.FileName) + suffix)) return true;
  return false;
}

std::unique_ptr<TSpriteSource> ReadPackSource(const std::filesystem::path& aPath, vt::TRXType aKind,
                                              const std::filesystem::path& aGame, std::string& aWarning,
                                              const vt::TProgressEvent& aOnProgress) {
  auto source = std::make_unique<TSpriteSource>();
  // A path that ends in a separator has an empty file name: "packs/trees/" is named after its
  // parent path "packs/trees", so the source is called "trees".
  const std::filesystem::path named = aPath.filename().empty() ? aPath.parent_path() : aPath;
  source->Name = named.filename().string();
  source->Path = aPath.string();
  // The form is known before the palettes are read: only an .rx archive needs them.
  const vt::TSpriteSourceForm form = vt::SpriteSourceForm(aPath, aKind);
  source->ExchangeFolder =
      form == vt::TSpriteSourceForm::ManifestFolder || form == vt::TSpriteSourceForm::PictureFolder;
  source->Palettes = std::make_unique<vt::TVTResPalettes>();
  if (form == vt::TSpriteSourceForm::RXArchive && !aGame.empty()) {
    source->PaletteFolder = aGame.string();
    source->Palettes->LoadPalettes((aGame / "data" / "gfx" / "").string());
  } else {
    source->Palettes->UseGreyRamps();
  }
  // The pack is handed the palettes and the table of the source itself, so both must be in place
  // before it and stay as long as it does.
  auto pack = std::make_unique<vt::TVTSpritePackEdit>(aKind, *source->Palettes);
  pack->SetTexTable(source->Tex);
  const auto warn = [&](const std::string& aText) { aWarning += (aWarning.empty() ? "" : "\n") + aText; };
  vt::TSpriteSourceOptions options;
  options.OnProgress = aOnProgress;
  options.OnWarning = warn;
  const vt::TSpriteSourceReport report = vt::ReadSpriteSource(*pack, aPath, options);
  if (report.EndedEarly)
    warn(vt::EndedEarlyText(aPath.string(), report.LastWholeSprite) + "; they show as empty slots");
  if (!report.CheckFailure.empty())
    warn(vt::CheckFailureText(aPath.string(), report.CheckFailure) + "; its sprites show as they read");
  // Damage found here does not raise: the pack is kept and shown, and the flag goes with the
  // warnings.
  source->Damaged = report.EndedEarly || !report.CheckFailure.empty();
  source->Manifest = report.Manifest;
  source->Single = std::move(pack);
  return source;
}

std::set<uint32_t> TexturesOf(const std::vector<vt::TSpriteTexEntry>& aEntries) {
  std::set<uint32_t> names;
  for (const vt::TSpriteTexEntry& entry : aEntries) names.insert({entry.Tex.ID, entry.Alt.ID});
  // Entries without a texture hold 0, which in OpenGL names no texture object.
  names.erase(0);
  return names;
}

std::set<uint32_t> TexturesOf(const TTexTable& aTex) {
  std::set<uint32_t> names;
  for (const auto& entries : aTex) names.merge(TexturesOf(entries));
  return names;
}

void DeleteTextures(const TTexTable& aTex) {
  for (const uint32_t id : TexturesOf(aTex)) vt::TRender::DeleteTexture(id);
}

std::vector<TAtlas> AtlasesOf(const vt::TRXData& aData, const std::vector<vt::TSpriteTexEntry>& aTex) {
  std::vector<TAtlas> atlases;
  // Sprites count from 1 and the shorter of the two lists sets the end: 10 sprites with 8 entries
  // end at 7, and an empty table gives -1, so the loop does not run.
  const int32_t last = std::min<int32_t>(aData.Count, int32_t(aTex.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const vt::TSpriteTexEntry& entry = aTex[size_t(i)];
    // Besides empty slots this skips entries without a texture area, whose width or height would
    // make the divisions below divide by zero.
    if (aData.Flag[size_t(i)] == 0 || entry.Tex.ID == 0 || entry.Tex.u2 <= entry.Tex.u1 || entry.Tex.v2 <= entry.Tex.v1)
      continue;
    auto atlas = std::find_if(atlases.begin(), atlases.end(), [&](const TAtlas& a) { return a.ID == entry.Tex.ID; });
    if (atlas == atlases.end()) {
      atlas = atlases.insert(atlases.end(), TAtlas{entry.Tex.ID, 0, 0, {}});
      // The sprite's share of the texture gives the atlas's size: 32 pixels from u 0.25 to 0.375
      // make 32 / 0.125 = 256. Rounding takes out the float error.
      atlas->Width = int(std::lround(entry.PxWidth / (entry.Tex.u2 - entry.Tex.u1)));
      atlas->Height = int(std::lround(entry.PxHeight / (entry.Tex.v2 - entry.Tex.v1)));
    }
    atlas->Sprites.push_back(i);
  }
  return atlases;
}

}  // namespace vtview
