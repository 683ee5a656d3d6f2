#pragma once
// The lossless exchange folder: a sprite pack as PNG pictures that hold the
// sprites' own colours, intensity masks ("k_nnnnm.png"), pivot files and the
// count file, with a manifest ("k.json") for what the files cannot carry:
// every sprite number with its file names, flags, sprites without pixels and
// the pack's kind. Exported and read back, a pack comes out as it went in.
//
// The pictures and masks are the ones the pack's own folder import reads, so
// an image editor and OverloadFromFolder can use the folder as well.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrelUtils.h"
#include "VT_ResSprites.h"

namespace vt {

inline constexpr const char* ExchangeFormatName = "vt-sprite-exchange";
inline constexpr int32_t ExchangeFormatVersion = 1;

// One sprite of the manifest. A sprite with a picture takes its size from
// the picture and its pivot from its pivot file; one without takes both from
// the manifest (a present sprite without pixels has a side of 0).
struct TExchangeEntry {
  int32_t ID = 0;
  uint8_t Flag = 1;
  std::string Picture;  // file names in the folder; empty: none
  std::string Mask;
  std::string Pivot;
  TVTPointW Size{0, 0};
  TVTPoint PivotValue{0, 0};
  bool HasMask = false;
  // Not in the manifest's text: a picture of the folder that it did not list
  // (see ReadExchangeManifest).
  bool Unlisted = false;
};

struct TExchangeManifest {
  TRXType Kind = rxCustom;
  int32_t Count = 0;
  std::vector<TExchangeEntry> Sprites;  // by increasing number; sprites not listed are absent
};

// "3.json" for the units.
std::string ExchangeManifestName(TRXType aRT);
// Whether aFolder holds a manifest for aRT.
bool HasExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT);
// The kinds of the packs in aFolder: those of its manifests (an export
// writes one); without a manifest, those its pictures' names tell
// ("3_0042.png": units).
std::vector<TRXType> ExchangeFolderKinds(const std::filesystem::path& aFolder);
// The kind of the pack in aFolder, as every tool takes it: the one of
// ExchangeFolderKinds, else none.
std::optional<TRXType> ExchangeFolderKind(const std::filesystem::path& aFolder);

// The manifest's JSON text, as export writes it.
std::string ExchangeManifestText(const TExchangeManifest& aManifest);
// Parses and checks a manifest; aName names it in errors. Everything in it is
// untrusted: a newer version, a kind, count, number or size out of range,
// numbers out of order and file names that are not plain names in the
// folder (a separator, "." or "..") raise EVTStreamError. The count and the
// numbers go up to aLimits.MaxSpriteCount.
TExchangeManifest ParseExchangeManifest(std::string_view aText, const std::string& aName,
                                        const TVTReadLimits& aLimits = {});

// Removes from aFolder what an export of aRT, in either form, leaves: the
// manifest, the count file, and every file named as the kind's pictures,
// masks, areas, pivot files and markers are. Nothing else is touched, and
// links go, not what they point to. Returns the number of files removed.
int32_t RemoveEarlierExport(const std::filesystem::path& aFolder, TRXType aRT);

// The files of aRT's pattern in a folder read through its count file that
// the count does not account for, by name.
struct TUnaccountedFiles {
  std::vector<std::string> AboveCount;  // numbered above it: the import takes them, raising the count
  std::vector<std::string> NotRead;     // numbered with more than four digits: the import passes over them
};
TUnaccountedFiles UnaccountedFiles(const std::filesystem::path& aFolder, TRXType aRT, int32_t aCount);

// Writes sprites 1 .. aLastSprite of aPack (sprites above it are left out,
// as if absent) into aFolder, creating it, with the count file and, last,
// the manifest; what an earlier export left goes first (RemoveEarlierExport),
// so that exports never mix and one that stops half way leaves no folder
// that builds. A sprite beyond what the pack's limits let a build read back
// (side, pixels) raises EVTDataError before anything is written.
// Returns the number of pictures written.
int32_t ExportExchangeFolder(const TVTSpritePack& aPack, const std::filesystem::path& aFolder, int32_t aLastSprite,
                             const TProgressEvent& aOnProgress = {});

struct TExchangeReadOptions {
  // Soften the shadows of every sprite read, as the pack's import does.
  bool SoftenShadows = false;
  TProgressEvent OnProgress;
  // Something read but not taken as it stood: a mask of another size than
  // its picture, a mask file that has gone, a picture the manifest does not
  // name. By default nobody hears of it.
  std::function<void(const std::string& aText)> OnWarning;
};

// The manifest of aRT in aFolder, read and checked against the kind; a
// missing or damaged one raises. A picture of the kind's names (four to nine
// digits) whose number the manifest does not list joins it as a modder adds
// a sprite: with its mask and pivot file when the folder has them, the count
// raised to its number (within aLimits.MaxSpriteCount), marked Unlisted.
TExchangeManifest ReadExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT,
                                       const TVTReadLimits& aLimits = {});
// As above from a folder already listed, which the read of its pictures
// then shares.
TExchangeManifest ReadListedManifest(const TFolderListing& aFolder, TRXType aRT, const TVTReadLimits& aLimits);

// A sprite that could not be read again, and why.
struct TExchangeReadFailure {
  int32_t ID = 0;
  std::string Message;
};

// Reads the sprites aIDs of aFolder again, as aManifest (read from it) lists
// them, within the pack's limits; a number it leaves out becomes absent, and
// the pack's count becomes the manifest's. All or nothing: when any sprite's
// files are missing or damaged (a picture still being written), nothing
// changes and the failures come back (number 0: the folder itself).
std::vector<TExchangeReadFailure> ReloadExchangeSprites(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                                        const TExchangeManifest& aManifest,
                                                        const std::vector<int32_t>& aIDs,
                                                        const TExchangeReadOptions& aOptions = {});

// Replaces aPack's sprites with the folder's, as its manifest lists them.
// Any error (a missing or damaged file, a bad manifest, a picture or a pack
// beyond the pack's limits, a file that is a link) raises before the pack
// changes.
// Returns the manifest it read.
TExchangeManifest LoadExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                     const TExchangeReadOptions& aOptions = {});
// Replaces or adds the sprites the folder's manifest lists, keeping the
// others; the count grows to the manifest's when it is larger.
void OverloadFromExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                const TExchangeReadOptions& aOptions = {});

}  // namespace vt
