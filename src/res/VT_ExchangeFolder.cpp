// The exchange folder's pictures: written by export, read whole, read again
// sprite by sprite, and left behind by an earlier export.
#include "VT_ExchangeFolder.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_Platform.h"
#include "VT_ResSpritesEdit.h"

namespace vt {

namespace {

std::string Quoted(const std::filesystem::path& aPath) { return QuotedName(aPath.string()); }

// One listed sprite as its files give it.
struct TReadSprite {
  TVTPointW Size{0, 0};
  TVTPoint Pivot{0, 0};
  std::vector<uint32_t> RGBA;
  std::vector<uint8_t> Mask;
  // For an entry with a picture this tells whether a mask file was really read; otherwise it is
  // the manifest's word.
  bool HasMask = false;
  bool PivotDiffers = false;  // the pivot file says otherwise than the manifest
  // Kept here rather than reported at once, as sprites are read in parallel; the caller passes
  // them on afterwards.
  std::vector<std::string> Warnings;
};

// Starts from the manifest's values and lets the files override them. A missing picture raises,
// while a missing or wrongly sized mask only leaves a warning, since the sprite can be shown
// without it.
TReadSprite ReadListedSprite(const TFolderListing& aFolder, const TExchangeEntry& aEntry, TVTPictureReader& aReader) {
  TReadSprite sprite;
  sprite.Size = aEntry.Size;
  sprite.Pivot = aEntry.PivotValue;
  sprite.HasMask = aEntry.HasMask;
  // A sprite without pixels has no files: its size and mask flag come from the manifest alone, and
  // RGBA and Mask stay empty.
  if (aEntry.Picture.empty()) return sprite;

  const std::optional<std::filesystem::path> picture = aFolder.Find(aEntry.Picture);
  if (!picture)
    throw EVTFileError("Sprite " + std::to_string(aEntry.ID) + ": the picture named in the manifest is missing",
                       aFolder.Folder() / PathOf(aEntry.Picture));
  aReader.ReadPicture(*picture, sprite.Size.X, sprite.Size.Y, sprite.RGBA);
  const size_t pixels = sprite.RGBA.size();
  // The mask gets the picture's length even when no mask file is usable, so it then reads as all
  // zero with HasMask false.
  sprite.Mask.assign(pixels, 0);
  sprite.HasMask = false;

  if (!aEntry.Mask.empty()) {
    const std::optional<std::filesystem::path> mask = aFolder.Find(aEntry.Mask);
    std::vector<uint32_t> intensities;
    if (!mask) {
      sprite.Warnings.push_back(Quoted(aFolder.Folder() / PathOf(aEntry.Mask)) + " has gone: sprite " +
                                std::to_string(aEntry.ID) + " has no team colour");
    } else if (aReader.ReadCompanion(*mask, sprite.Size.X, sprite.Size.Y, intensities)) {
      // The lowest byte carries the intensity: 0xFF808080 gives 0x80, that is 128.
      for (size_t p = 0; p < pixels; ++p) sprite.Mask[p] = uint8_t(intensities[p] & 0xFF);
      sprite.HasMask = true;
    } else {
      sprite.Warnings.push_back(Quoted(*mask) + " is not the size of its picture " + Quoted(*picture) +
                                ": the mask is dropped");
    }
  }

  // A pivot file that is named but absent leaves the manifest's pivot in place without a warning.
  // An unlisted picture has no manifest pivot to disagree with, so it never counts as differing.
  if (!aEntry.Pivot.empty())
    if (const std::optional<std::filesystem::path> pivot = aFolder.Find(aEntry.Pivot)) {
      sprite.Pivot = ReadPivotFile(*pivot);
      // The file wins, as the modder edits files; but an edit of the
      // manifest's pivot would otherwise vanish without a word.
      sprite.PivotDiffers =
          !aEntry.Unlisted && (sprite.Pivot.X != aEntry.PivotValue.X || sprite.Pivot.Y != aEntry.PivotValue.Y);
    }
  return sprite;
}

// Says which pictures joined the pack without being in the manifest.
void WarnOfAddedPictures(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                         const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  std::vector<std::string> added;
  for (const TExchangeEntry& e : aManifest.Sprites)
    if (e.Unlisted) added.push_back(e.Picture);
  if (added.empty()) return;
  aOptions.OnWarning(std::to_string(added.size()) + (added.size() == 1 ? " picture" : " pictures") + " in " +
                     Quoted(aFolder.Folder()) + " not named in its manifest " + (added.size() == 1 ? "was" : "were") +
                     " added: " + SomeNames(added));
}

// Warns of the files of the kind's pattern in the folder that the manifest
// does not name: a build would otherwise drop a modder's new picture, or an
// earlier export's leftovers, without a word.
void WarnOfUnlistedFiles(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                         const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  // Names are held in lower case, so a.png in the manifest accounts for A.PNG in the folder.
  // Pictures that joined as unlisted entries are in aManifest.Sprites too, so they are not
  // reported here as left out.
  std::set<std::string> listed;
  for (const TExchangeEntry& e : aManifest.Sprites)
    for (const std::string* name : {&e.Picture, &e.Mask, &e.Pivot})
      if (!name->empty()) listed.insert(LowerCase(*name));
  std::vector<std::string> unlisted;  // in name order, as the listing is
  // Only names that parse as this kind's files are reported; anything else in the folder is passed
  // over silently.
  for (const TFolderListing::TEntry& entry : aFolder.Entries())
    if (ParseExchangeFileName(entry.Name, aManifest.Kind) && !listed.contains(LowerCase(entry.Name)))
      unlisted.push_back(entry.Name);
  if (unlisted.empty()) return;
  const std::string names = SomeNames(unlisted);
  aOptions.OnWarning(std::to_string(unlisted.size()) + (unlisted.size() == 1 ? " file" : " files") + " in " +
                     Quoted(aFolder.Folder()) + " not named in its manifest " +
                     (unlisted.size() == 1 ? "was" : "were") + " left out: " + names);
}

// A count file raised above the manifest's count, as a modder might to add a
// sprite, would otherwise be passed over without a word: the manifest counts.
void WarnOfAHigherCountFile(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                            const TVTReadLimits& aLimits, const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  int32_t counted = 0;
  try {
    const std::optional<std::filesystem::path> file = aFolder.Find(CountFileName(aManifest.Kind));
    if (!file) return;
    counted = ReadCountFile(*file, aLimits);
  } catch (const std::exception&) {
    return;  // a manifest's read does not take the count file
  }
  // A count file of 120 against a manifest of 100 warns; one of 80 does not, as only a raised
  // count suggests an added sprite.
  if (counted > aManifest.Count)
    aOptions.OnWarning(Quoted(aFolder.Folder() / CountFileName(aManifest.Kind)) + " counts " + std::to_string(counted) +
                       " sprites, more than its manifest's " + std::to_string(aManifest.Count) +
                       ": the manifest's count is taken, and a sprite joins the pack by its picture");
}

// Reads every sprite the manifest lists, on all cores. Nothing of the pack
// is touched, so that an error leaves it whole.
std::vector<TReadSprite> ReadListedSprites(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                                           const TVTReadLimits& aLimits, uint64_t aHeldPixels,
                                           const TExchangeReadOptions& aOptions) {
  const size_t total = aManifest.Sprites.size();
  // Sized before the workers start: each writes only its own element k, so the vector needs no
  // lock and keeps the manifest's order.
  std::vector<TReadSprite> sprites(total);
  // One reader serves all the workers, and aHeldPixels tells it how many pixels the pack already
  // holds.
  TVTPictureReader reader(aLimits, TVTPictureReader::psManifest, aHeldPixels);
  ForEachParallelOrFail(
      total, [&](size_t k) { sprites[k] = ReadListedSprite(aFolder, aManifest.Sprites[k], reader); },
      aOptions.OnProgress);
  // The workers are done by now, so warnings go out from the calling thread in manifest order, and
  // none is given when a read has failed.
  if (aOptions.OnWarning)
    for (const TReadSprite& s : sprites)
      for (const std::string& w : s.Warnings) aOptions.OnWarning(w);
  if (aOptions.OnWarning) {
    std::vector<std::string> differing;
    // Each item names the sprite, then the file's pivot against the manifest's, as in "7 (1, 2
    // against 3, 4)".
    for (size_t k = 0; k < total; ++k)
      if (sprites[k].PivotDiffers)
        differing.push_back(std::to_string(aManifest.Sprites[k].ID) + " (" + std::to_string(sprites[k].Pivot.X) + ", " +
                            std::to_string(sprites[k].Pivot.Y) + " against " +
                            std::to_string(aManifest.Sprites[k].PivotValue.X) + ", " +
                            std::to_string(aManifest.Sprites[k].PivotValue.Y) + ")");
    if (!differing.empty())
      aOptions.OnWarning(std::to_string(differing.size()) +
                         (differing.size() == 1 ? " pivot file in " : " pivot files in ") + Quoted(aFolder.Folder()) +
                         (differing.size() == 1 ? " differs" : " differ") +
                         " from the manifest; the files are taken: sprite " + SomeNames(differing));
  }
  WarnOfAddedPictures(aFolder, aManifest, aOptions);
  WarnOfUnlistedFiles(aFolder, aManifest, aOptions);
  return sprites;
}

// Fills the slot whose index is the sprite's ID, so aData's count must already cover it. The flag
// comes from the manifest, the rest from the files; the pixels are moved, which leaves aSprite
// without them.
void PutSprite(TRXData& aData, const TExchangeEntry& aEntry, TReadSprite&& aSprite) {
  const auto i = size_t(aEntry.ID);
  aData.Flag[i] = aEntry.Flag;
  aData.Size[i] = aSprite.Size;
  aData.Pivot[i] = aSprite.Pivot;
  aData.RGBA[i] = std::move(aSprite.RGBA);
  aData.Mask[i] = std::move(aSprite.Mask);
  aData.HasMask[i] = aSprite.HasMask;
}

// Works on the pack itself, so it must follow AssignSprites. Only sprites that had a picture are
// named, as the others have no pixels to soften.
void SoftenRead(TVTSpritePack& aPack, const TExchangeManifest& aManifest, const TExchangeReadOptions& aOptions) {
  if (!aOptions.SoftenShadows) return;
  std::vector<std::string> ids;
  for (const TExchangeEntry& e : aManifest.Sprites)
    if (!e.Picture.empty()) ids.push_back(std::to_string(e.ID));
  aPack.SoftenShadows(ids);
}

}  // namespace

// Removes this kind's manifest, count file and every file whose name parses as one of its sprites,
// and returns how many. Files of other kinds and directories stay. A folder that does not exist
// gives 0.
int32_t RemoveEarlierExport(const std::filesystem::path& aFolder, TRXType aRT) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return 0;
  const std::string manifest = ExchangeManifestName(aRT);
  const std::string countFile = CountFileName(aRT);
  int32_t removed = 0;
  // The listing is declared in the loop's initialiser so that it lives as long as the walk over
  // its entries.
  for (const TFolderListing listing(aFolder); const TFolderListing::TEntry& entry : listing.Entries()) {
    if (entry.Type == std::filesystem::file_type::directory) continue;
    const std::string lower = LowerCase(entry.Name);
    if (lower != manifest && lower != countFile && !ParseExchangeFileName(entry.Name, aRT)) continue;
    // A link goes, not what it points to.
    const std::filesystem::path file = aFolder / PathOf(entry.Name);
    // A false result without an error code means the file had already gone, which is no failure.
    if (!std::filesystem::remove(file, ec) && ec)
      throw EVTFileError("Cannot remove the earlier export's file (" + ec.message() + ")", file);
    ++removed;
  }
  return removed;
}

// Sorts this kind's files into those an import does not read and those it would read but whose
// number lies above aCount. With aCount 100, file 101 is above the count and file 100 is in
// neither list.
TUnaccountedFiles UnaccountedFiles(const std::filesystem::path& aFolder, TRXType aRT, int32_t aCount) {
  TUnaccountedFiles found;
  for (const TFolderListing listing(aFolder); const TFolderListing::TEntry& entry : listing.Entries())
    if (const std::optional<TExchangeFile> file = ParseExchangeFileName(entry.Name, aRT)) {
      if (!ImportedFile(entry.Name, aRT))
        found.NotRead.push_back(entry.Name);
      else if (file->Number > aCount)
        found.AboveCount.push_back(entry.Name);
    }
  return found;
}

int32_t ExportExchangeFolder(const TVTSpritePack& aPack, const std::filesystem::path& aFolder, int32_t aLastSprite,
                             const TProgressEvent& aOnProgress) {
  const TRXData& d = aPack.RXData();
  const TRXType kind = aPack.RT();
  // Keeps the range inside the pack: with 300 sprites, 5000 becomes 300 and -1 becomes 0, which
  // exports no sprite but still writes the manifest and count file.
  const int32_t last = std::clamp(aLastSprite, 0, d.Count);
  // What a build could not read back is refused before anything is written.
  const TVTReadLimits& limits = aPack.Limits();
  // The width is widened to 64 bits before multiplying, as 65535 x 65535 would not fit in 32
  // signed bits.
  for (int32_t i = 1; i <= last; ++i)
    if (d.Flag[i] == 1 && (uint64_t(d.Size[i].X) * d.Size[i].Y > limits.MaxPicturePixels ||
                           d.Size[i].X > limits.MaxExchangeSide || d.Size[i].Y > limits.MaxExchangeSide))
      throw EVTDataError("Sprite " + std::to_string(i) + " is " + std::to_string(d.Size[i].X) + " x " +
                         std::to_string(d.Size[i].Y) + " pixels; an exchange folder takes at most " +
                         std::to_string(limits.MaxExchangeSide) + " a side and " +
                         std::to_string(limits.MaxPicturePixels) + " pixels");
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", aFolder);
  // The old manifest goes with the old pictures, so an export that stops halfway leaves pictures
  // without a manifest, not a manifest naming files that are gone.
  RemoveEarlierExport(aFolder, kind);
  const std::filesystem::path countFile = aFolder / CountFileName(kind);

  TExchangeManifest manifest;
  manifest.Kind = kind;
  // The pack's whole count, even when aLastSprite cuts the export short: with 300 sprites and a
  // last of 100, the manifest lists up to 100 but counts 300.
  manifest.Count = d.Count;
  // Going up by ID keeps the entries sorted, which the binary search in ReloadExchangeSprites
  // relies on. Slots with flag 0 get no entry.
  for (int32_t i = 1; i <= last; ++i) {
    if (d.Flag[i] == 0) continue;
    TExchangeEntry e;
    e.ID = i;
    e.Flag = d.Flag[i];
    if (e.Flag == 1) e.PivotValue = d.Pivot[i];
    // A flag 1 sprite with an area gets files; one with a zero side has its size and mask flag put
    // in the manifest instead, as no picture can hold them. Other flags carry only ID and flag.
    if (d.Flag[i] == 1 && d.Size[i].X > 0 && d.Size[i].Y > 0) {
      VT_ASSERT(d.RGBA[i].size() == size_t(d.Size[i].X) * d.Size[i].Y,
                "Sprite " + std::to_string(i) + " holds no pixels to export");
      VT_ASSERT(!d.HasMask[i] || d.Mask[i].size() == d.RGBA[i].size(),
                "Sprite " + std::to_string(i) + " holds no mask to export");
      e.Picture = ExchangeFileName(kind, i, ".png");
      e.Pivot = ExchangeFileName(kind, i, ".txt");
      if (d.HasMask[i]) e.Mask = ExchangeFileName(kind, i, "m.png");
    } else if (d.Flag[i] == 1) {
      e.Size = d.Size[i];
      e.HasMask = d.HasMask[i];
    }
    manifest.Sprites.push_back(std::move(e));
  }

  // Positions in the manifest of the entries that have files, so the parallel loop and its
  // progress count only sprites with something to write.
  std::vector<size_t> withPictures;
  for (size_t k = 0; k < manifest.Sprites.size(); ++k)
    if (!manifest.Sprites[k].Picture.empty()) withPictures.push_back(k);

  // Sprites are independent; the first error stops the others.
  ForEachParallelOrFail(
      withPictures.size(),
      [&](size_t k) {
        // Workers only read the pack and the manifest, and each writes files named after its own
        // sprite, so they need no lock.
        const TExchangeEntry& e = manifest.Sprites[withPictures[k]];
        const auto i = size_t(e.ID);
        WritePngFile(d.Size[i].X, d.Size[i].Y, d.RGBA[i], aFolder / e.Picture);
        if (!e.Mask.empty()) WriteGreyPngFile(d.Size[i].X, d.Size[i].Y, d.Mask[i], aFolder / e.Mask);
        const std::string pivot = PivotFileText(d.Pivot[i]);
        WriteFileAtomically(aFolder / e.Pivot, pivot.data(), pivot.size());
      },
      aOnProgress);

  // Again the pack's count, not the number of pictures written; the latter is what the function
  // returns.
  const std::string count = std::to_string(d.Count) + "\r\n";
  WriteFileAtomically(countFile, count.data(), count.size());
  // Last: a folder with a manifest holds every file the manifest names.
  const std::string text = ExchangeManifestText(manifest);
  WriteFileAtomically(aFolder / ExchangeManifestName(kind), text.data(), text.size());
  return int32_t(withPictures.size());
}

// Replaces all the pack's sprites with the folder's. Everything is read into separate data first,
// so an exception while reading leaves the pack as it was.
TExchangeManifest LoadExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                     const TExchangeReadOptions& aOptions) {
  const TFolderListing listing(aFolder);
  const TExchangeManifest manifest = ReadListedManifest(listing, aPack.RT(), aPack.Limits());
  // Held pixels are 0 because nothing the pack has now will remain beside the new sprites.
  std::vector<TReadSprite> sprites = ReadListedSprites(listing, manifest, aPack.Limits(), 0, aOptions);
  WarnOfAHigherCountFile(listing, manifest, aPack.Limits(), aOptions);
  TRXData data;
  data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
  return manifest;
}

// Reads the given sprites again using the caller's manifest, not the one in the folder. An empty
// result means success; otherwise each failure carries its sprite's ID, or 0 when the folder could
// not be listed, and the pack is unchanged.
std::vector<TExchangeReadFailure> ReloadExchangeSprites(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                                        const TExchangeManifest& aManifest,
                                                        const std::vector<int32_t>& aIDs,
                                                        const TExchangeReadOptions& aOptions) {
  // Every sprite is read before the pack is touched: all of them change, or
  // none does.
  std::vector<std::pair<const TExchangeEntry*, TReadSprite>> read;
  // Sprites within the count that the manifest does not list; their slots are cleared.
  std::vector<int32_t> absent;
  std::vector<TExchangeReadFailure> failures;
  // What the pack keeps beside the sprites read again counts towards its limit.
  const uint64_t held = HeldPixels(aPack.RXData(), aIDs);
  try {
    const TFolderListing listing(aFolder);
    TVTPictureReader reader(aPack.Limits(), TVTPictureReader::psManifest, held);
    for (const int32_t id : aIDs) {
      // IDs outside the manifest's count are skipped without a failure.
      if (id < 1 || id > aManifest.Count) continue;
      // Finds the first entry whose ID is not below id, so the entries must be sorted. With
      // entries 1, 3 and 7, looking for 4 stops at 7; the IDs differ, so 4 is absent.
      const auto listed = std::lower_bound(aManifest.Sprites.begin(), aManifest.Sprites.end(), id,
                                           [](const TExchangeEntry& aEntry, int32_t aID) { return aEntry.ID < aID; });
      if (listed == aManifest.Sprites.end() || listed->ID != id) {
        absent.push_back(id);
        continue;
      }
      // Caught sprite by sprite, so one bad file does not hide the errors in the others.
      try {
        // Keeps a pointer into aManifest.Sprites, which stays valid because the manifest is not
        // changed during the call.
        read.emplace_back(&*listed, ReadListedSprite(listing, *listed, reader));
      } catch (const std::exception& e) {
        failures.push_back({id, e.what()});
      }
    }
  } catch (const std::exception& e) {
    failures.push_back({0, e.what()});  // the folder itself
  }
  if (!failures.empty()) return failures;
  TRXData data = aPack.TakeSprites();
  // The count follows the manifest both up and down, and must do so before slots are cleared or
  // filled, as the IDs were checked against the manifest's count.
  if (aManifest.Count != data.Count) data.SetCount(aManifest.Count);
  for (const int32_t id : absent) data.ClearSprite(size_t(id));
  std::vector<std::string> softened;  // decimal numbers
  for (auto& [entry, sprite] : read) {
    if (aOptions.OnWarning)
      for (const std::string& w : sprite.Warnings) aOptions.OnWarning(w);
    PutSprite(data, *entry, std::move(sprite));
    // Asks the entry, not the sprite, whose pixels have just been moved away.
    if (!entry->Picture.empty()) softened.push_back(std::to_string(entry->ID));
  }
  aPack.AssignSprites(std::move(data));
  if (aOptions.SoftenShadows) aPack.SoftenShadows(softened);
  return failures;
}

// Lays the folder's sprites over the pack's: those the manifest lists are replaced, the others
// stay.
void OverloadFromExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                const TExchangeReadOptions& aOptions) {
  const TFolderListing listing(aFolder);
  const TExchangeManifest manifest = ReadListedManifest(listing, aPack.RT(), aPack.Limits());
  // All the pixels the pack holds count towards the limit, including those of sprites about to be
  // replaced, since both are in memory until the end.
  std::vector<TReadSprite> sprites =
      ReadListedSprites(listing, manifest, aPack.Limits(), HeldPixels(aPack.RXData()), aOptions);
  TRXData data = aPack.RXData();
  // The count only grows: over a pack of 100, a manifest of 120 raises it to 120, while one of 80
  // leaves it at 100 and sprites 81 to 100 survive.
  if (manifest.Count > data.Count) data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
}

}  // namespace vt
