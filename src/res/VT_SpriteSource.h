#pragma once
// A sprite source: whatever a modder hands a tool as one pack. An .rxx or .rx
// archive, an exchange folder with its manifest, or a folder of pictures with
// its count file (or counted up to its highest picture). This one reader
// decides what a path holds, so that every program opens it alike.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VT_ExchangeFolder.h"
#include "VT_ResSpritesEdit.h"

namespace vt {

enum class TSpriteSourceForm { RXXArchive, RXArchive, ManifestFolder, PictureFolder };

// The archive form that aName's extension names (".rxx", ".rx", any case), or none.
std::optional<TSpriteSourceForm> ArchiveForm(const std::filesystem::path& aName);
// What aSource holds, by its type and name, without reading its sprites: a
// folder with the manifest of aRT or without, or an archive by ArchiveForm. A
// missing path raises EVTFileError "No such file"; a file of another
// extension raises EVTDataError.
TSpriteSourceForm SpriteSourceForm(const std::filesystem::path& aSource, TRXType aRT);

// The kinds a source tells by itself: an archive by its name
// (RXTypeOfArchive), a folder by its manifests or its pictures' names
// (ExchangeFolderKinds).
std::vector<TRXType> SpriteSourceKinds(const std::filesystem::path& aSource);
// The one of SpriteSourceKinds, else none.
std::optional<TRXType> SpriteSourceKind(const std::filesystem::path& aSource);
// The kind a name such as "units" or "GUI" names (RXKindNames, any case).
std::optional<TRXType> RXKindOfName(std::string_view aName);

struct TSpriteSourceOptions {
  // Soften the shadows of a folder's sprites, as the pack's import does.
  bool SoftenShadows = false;
  // Set on the pack before it reads; none keeps the pack's.
  std::optional<TVTReadLimits> Limits;
  TProgressEvent OnProgress;
  // What was read but not as it stood, in English: files a folder's count or
  // manifest does not account for, bytes after an archive.
  std::function<void(const std::string& aText)> OnWarning;
};

// What reading a source found beside the sprites.
struct TSpriteSourceReport {
  TSpriteSourceForm Form = TSpriteSourceForm::RXXArchive;
  // An archive that ends before its last sprite: the sprites up to
  // LastWholeSprite stand, the rest are absent.
  bool EndedEarly = false;
  int32_t LastWholeSprite = 0;
  // An archive damaged after its last sprite, and why; its sprites stand.
  std::string CheckFailure;
  // A folder read through its manifest: the manifest as read, with the
  // pictures it did not list.
  std::optional<TExchangeManifest> Manifest;
};

// Replaces aPack's sprites with aSource's, read as SpriteSourceForm says;
// aPack's kind is the source's. An .rx archive is expanded with aPack's
// palettes. Any other error (a missing or damaged file, a limit passed)
// raises: an archive or a manifest folder leaves aPack as it was, while a
// folder of pictures keeps those read before the failing one, so the
// programs read into a pack of their own and keep the one on show.
TSpriteSourceReport ReadSpriteSource(TVTSpritePackEdit& aPack, const std::filesystem::path& aSource,
                                     const TSpriteSourceOptions& aOptions = {});

// The lines that tell of a damaged archive, naming it as aSource.
std::string EndedEarlyText(const std::string& aSource, int32_t aLastWholeSprite);
std::string CheckFailureText(const std::string& aSource, const std::string& aFailure);
std::string TrailingBytesText(const std::string& aSource, uint64_t aBytes);

}  // namespace vt
