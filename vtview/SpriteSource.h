#pragma once
// What the viewer shows: the packs of a game folder, or the pack of one
// archive or exchange folder, with
// the table of their texture entries. Each source owns its table, so loading
// the next one leaves the source on show whole.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VT_ExchangeFolder.h"
#include "VT_ResPalettes.h"
#include "VT_ResSprites.h"

namespace vtview {

using TTexTable = vt::TSpriteTexTable;

struct TSpriteSource {
  std::string Name;
  std::string GameFolder;     // empty for an archive or an exchange folder
  std::string PaletteFolder;  // where an .rx archive's palettes came from; empty: grey ramps
  std::string Path;           // the archive or exchange folder; empty for a game folder
  bool ExchangeFolder = false;
  // An archive that ended early or whose check value is wrong.
  bool Damaged = false;
  // An exchange folder's manifest as last read; none for a folder without one.
  std::optional<vt::TExchangeManifest> Manifest;
  // Changed files of a reload that failed: a reload applies all or nothing,
  // so they are read again with the next change.
  std::set<std::string> PendingChanges;
  TTexTable Tex;                                 // before the packs, which write to it until they go
  std::unique_ptr<vt::TVTResPalettes> Palettes;  // before Single, which may refer to them
  std::unique_ptr<vt::TVTResSprites> Set;        // a game folder's packs
  std::unique_ptr<vt::TVTSpritePack> Single;     // or one archive's

  // The source's pack of kind aKind; an empty pack when it has none.
  const vt::TRXData& Data(vt::TRXType aKind) const;
  // The texture entry of sprite aNumber, or an empty one.
  vt::TSpriteTexEntry Entry(vt::TRXType aKind, int32_t aNumber) const;
};

// Whether aGame/data/Sprites holds an archive of any pack.
bool HasSpritePacks(const std::filesystem::path& aGame);

// Reads a pack's source, an archive or a folder, as the kind aKind and
// without atlases, through the engine's one reader (vt::ReadSpriteSource).
// An .rx archive takes the palettes of aGame (grey ramps without one).
// Raises on any error; aWarning tells of what was read but not as it stood,
// and of a damaged archive, whose sprites show as they read.
std::unique_ptr<TSpriteSource> ReadPackSource(const std::filesystem::path& aPath, vt::TRXType aKind,
                                              const std::filesystem::path& aGame, std::string& aWarning,
                                              const vt::TProgressEvent& aOnProgress = {});

// Deletes every texture named in aTex, each name once, and leaves texture 0
// bound; the context must be current.
void DeleteTextures(const TTexTable& aTex);
// The texture names that aTex (or one kind's entries) holds, each once.
std::set<uint32_t> TexturesOf(const TTexTable& aTex);
std::set<uint32_t> TexturesOf(const std::vector<vt::TSpriteTexEntry>& aEntries);

struct TAtlas {
  uint32_t ID = 0;
  int Width = 0, Height = 0;
  std::vector<int32_t> Sprites;
};
// The pack's colour atlases in the order of their first sprite, with their
// sizes as the sprites' texture coordinates give them.
std::vector<TAtlas> AtlasesOf(const vt::TRXData& aData, const std::vector<vt::TSpriteTexEntry>& aTex);

}  // namespace vtview
