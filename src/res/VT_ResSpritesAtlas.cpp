// Texture atlases of a pack: packed, drawn, and made into textures or kept
// for the main thread.
#include "VT_ResSprites.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"
#include "VT_PNG.h"
#include "VT_Platform.h"

namespace vt {

// Packs sprite images into atlases, colour and team-colour apart, and either turns them into
// textures at once or leaves them in gPendingAtlases. MakeGFX and MakeGFXOf both go through
// PrepareAtlases, which picks the sprites and the atlas side, packs them, and calls BuildAtlases
// for the colours and then for the masks. BuildAtlases draws through DrawAtlas; in the direct mode
// it then creates the texture, and StoreAtlasCoords records its name and the sprite's place in the
// pack's table. The deferred mode leaves that table untouched. SetMaxAtlasSize has to run before a
// full pack is built, because the atlas side is limited by MaxAtlasSize.
int32_t MaxAtlasSize = 0;

// Larger limits are capped: 16384 gives 2048, while 1024 stays 1024.
void TVTResSprites::SetMaxAtlasSize(int32_t aMaxSupportedTxSize) {
  MaxAtlasSize = std::min(aMaxSupportedTxSize, int32_t(2048));
}

std::array<std::vector<TPendingAtlas>, AtlasKindCount> gPendingAtlases;
bool LogGFXStats = false;
std::atomic<bool> gAllTilesInOneAtlas{false};

namespace {

// The alpha is in the top byte and red in the lowest, the same layout that DrawAtlas uses when it
// shifts a mask value up by 24.
constexpr uint32_t BorderColor = 0xFF0000FF;  // opaque red
constexpr int TileSide = 32;

// Relies on NextPowerOfTwo returning a power of two unchanged; 0 is ruled out first.
bool IsPowerOfTwo(uint32_t aValue) { return aValue > 0 && NextPowerOfTwo(aValue) == aValue; }

}  // namespace

void TVTSpritePack::MakeGFX(bool aAlphaShadows, int32_t aStartingIndex, bool aFillGFXData,
                            const TBooleanFuncSimple& aOnStopExecution) {
  if (SkipSpriteLoading || fRXData.Count == 0) return;
  // The upper bound matters because the index is narrowed to 16 bits for PrepareAtlases.
  VT_ASSERT(aStartingIndex >= 1 && aStartingIndex <= UINT16_MAX, "Sprites are numbered from 1");
  const TTexFormat baseFormat = BaseFormat(aAlphaShadows);

  TAtlasCounters counters;
  PrepareAtlases(baseFormat, uint16_t(aStartingIndex), aOnStopExecution, aFillGFXData, counters);

  if (LogGFXStats) {
    // The ideal counts bare sprite pixels, without padding or gaps: a 100x50 sprite in tf_RGB5A1
    // adds 100 * 50 * 2 = 10000 bytes.
    int64_t idealBytes = 0;
    for (int32_t i = aStartingIndex; i <= fRXData.Count; ++i)
      if (fRXData.Flag[i] != 0)
        idealBytes += int64_t(fRXData.Size[i].X) * fRXData.Size[i].Y * TexFormatSize[baseFormat];
    LogTimed(std::to_string(counters.Textures) + " Textures created");
    LogUntimed(std::to_string(counters.ColorBytes / 1024) + "/" + std::to_string(idealBytes / 1024) +
               " Kbytes allocated/ideal for " + FileName() + " GFX when using Packing");
    LogUntimed(std::to_string(counters.MaskBytes / 1024) + " KBytes for team colors");
  }
}

// Only four pack kinds can get 4 bytes per texel, and only with alpha shadows on; everything else
// uses 2 bytes with a single alpha bit.
TTexFormat TVTSpritePack::BaseFormat(bool aAlphaShadows) const {
  const bool fullColour = aAlphaShadows && (fRT == rxTrees || fRT == rxHouses || fRT == rxUnits || fRT == rxGui);
  return fullColour ? tf_RGBA8 : tf_RGB5A1;
}

void TVTSpritePack::MakeGFXOf(const std::vector<int32_t>& aIDs, bool aAlphaShadows) {
  if (SkipSpriteLoading) return;
  // All numbers are checked before anything is built, so a bad one does not leave half of the list
  // remade.
  for (const int32_t id : aIDs) CheckSpriteIndex(id);
  TAtlasCounters counters;
  // Always the direct mode: the new textures and coordinates replace the table entries of these
  // sprites at once. The 1 only numbers the exported pictures, since the list decides which
  // sprites are taken.
  PrepareAtlases(BaseFormat(aAlphaShadows), 1, {}, true, counters, &aIDs);
}

TIndexItem TVTSpritePack::AtlasItem(int32_t aID, TVTPointW aSize) const {
  // The packer names sprites in 16 bits; a larger number would be drawn from
  // another sprite's pixels.
  if (aID > UINT16_MAX)
    throw EVTDataError(std::string(FileName()) + ": sprite " + std::to_string(aID) +
                       " cannot go into an atlas; atlases take sprite numbers up to 65535");
  // The check has to come before this cast: 65537 would silently become sprite 1.
  return {uint16_t(aID), aSize.X, aSize.Y};
}

// Tests each sprite that has pixels without packing or drawing anything, and skips empty sizes
// just as PrepareAtlases does.
void TVTSpritePack::CheckAtlasItems() const {
  if (SkipSpriteLoading) return;
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    const TVTPointW size = fRXData.Size[i];
    if (size.X != 0 && size.Y != 0) RequireFitsAnAtlas(AtlasItem(i, size), fPad);
  }
}

void TVTSpritePack::PrepareAtlases(TTexFormat aBaseFormat, uint16_t aStartingIndex,
                                   const TBooleanFuncSimple& aOnStopExecution, bool aFillGFXData,
                                   TAtlasCounters& aCounters, const std::vector<int32_t>* aOnly) {
  // An empty function means the build is never stopped. The request is polled only between packing
  // and building, so a BuildAtlases that has started runs to its end.
  auto stopRequested = [&] { return aOnStopExecution && aOnStopExecution(); };
  std::vector<int32_t> all;
  if (!aOnly) {
    for (int32_t i = aStartingIndex; i <= fRXData.Count; ++i) all.push_back(i);
    // From here on, aOnly pointing at the local list marks a full build; the choice of atlas side
    // below tests for that.
    aOnly = &all;
  }
  auto collect = [&](bool aMasksOnly) {
    TIndexSizeArray items;
    for (const int32_t i : *aOnly) {
      const TVTPointW size = fRXData.Size[i];
      if (size.X == 0 || size.Y == 0 || (aMasksOnly && !fRXData.HasMask[i])) continue;
      items.push_back(AtlasItem(i, size));
    }
    return items;
  };

  TIndexSizeArray items = collect(false);
  // No sprite with pixels: nothing to build, as for an empty pack. A tiles
  // pack of none has not fitted one atlas either.
  if (items.empty()) return;
  // Masks are packed on their own, so a sprite may lie elsewhere in the mask atlas than in the
  // colour atlas. That is why a table entry holds two sets of coordinates.
  TIndexSizeArray maskItems = collect(true);
  // A sprite with a mask counts twice, as it is drawn once for each kind.
  aCounters.SpritesTotal = int32_t(items.size() + maskItems.size());
  uint16_t side;
  if (aOnly != &all) {
    // A few sprites made again: an atlas about twice their area, not a full one.
    uint64_t area = 0;
    // The widest padded side is tracked as well, because a long thin sprite can need more than the
    // square root of the area.
    uint32_t widest = 1;
    for (const TIndexItem& item : items) {
      area += uint64_t(item.X + 2u * fPad) * (item.Y + 2u * fPad);
      widest = std::max({widest, uint32_t(item.X) + 2u * fPad, uint32_t(item.Y) + 2u * fPad});
    }
    // For one 100x50 sprite with a pad of 1, the area is 102 * 52 = 5304, and the root of twice
    // that rounds up to 103. The widest side is 102, so the atlas side becomes 128.
    const auto wanted = uint32_t(std::min<uint64_t>(std::ceil(std::sqrt(2.0 * double(area))), UINT16_MAX));
    side = uint16_t(
        std::clamp<uint32_t>(NextPowerOfTwo(std::max(wanted, widest)), 64, uint32_t(std::max(MaxAtlasSize, 64))));
  } else if (items.size() == 1) {
    side = 512;
  } else if (fRT == rxTiles) {
    // Tiles are taken as equal squares in a grid. With 300 tiles and a pad of 1, a row holds 18,
    // and 34 * 18 = 612 gives a side of 1024. The flag is set only if that side is within
    // MaxAtlasSize; otherwise the side is cut down to the limit.
    const auto perRow = uint32_t(std::ceil(std::sqrt(double(items.size()))));
    const uint32_t wanted = NextPowerOfTwo((2 * uint32_t(fPad) + TileSide) * perRow);
    side = uint16_t(std::min<uint32_t>(wanted, uint32_t(std::max(MaxAtlasSize, 0))));
    if (wanted <= uint32_t(std::max(MaxAtlasSize, 0))) gAllTilesInOneAtlas = true;
  } else {
    side = uint16_t(std::max(MaxAtlasSize, 0));
  }

  TBinArray atlases;
  BinPack(items, side, fPad, atlases);
  if (stopRequested()) return;
  BuildAtlases(atlases, atlBase, aBaseFormat, aStartingIndex, aFillGFXData, aCounters);
  if (stopRequested()) return;

  // The colour atlases are dropped so that none of them can reach the mask build.
  atlases.clear();
  BinPack(maskItems, side, fPad, atlases);
  if (stopRequested()) return;
  BuildAtlases(atlases, atlMask, tf_Alpha8, aStartingIndex, aFillGFXData, aCounters);
}

// Returns the pixels row by row from the top. It changes no member, which lets BuildAtlases run it
// for several atlases at once. Sprites must have a width and height above zero, as the edge code
// reads column w - 1 and row h - 1; PrepareAtlases has already left out the empty ones.
TVTCardinalArray TVTSpritePack::DrawAtlas(const TBinItem& aAtlas, TAtlasKind aKind) const {
  const size_t width = aAtlas.Width;
  TVTCardinalArray pixels(width * aAtlas.Height);
  for (const TBinItem::TSprite& s : aAtlas.Sprites) {
    const uint16_t id = s.SpriteID;
    const size_t w = fRXData.Size[id].X, h = fRXData.Size[id].Y;
    // The pad must fit on all four sides, or the frame written below would land outside the buffer
    // or in the next row. A 30 pixel wide sprite with a pad of 1 at PosX 1 needs a width of at
    // least 32.
    VT_ASSERT(s.PosX >= fPad && s.PosY >= fPad && s.PosX + w + fPad <= width && s.PosY + h + fPad <= aAtlas.Height,
              "Sprite " + std::to_string(id) + " lies outside its atlas");
    uint32_t* origin = pixels.data() + size_t(s.PosY) * width + s.PosX;
    if (aKind == atlBase) {
      const std::vector<uint32_t>& rgba = fRXData.RGBA[id];
      VT_ASSERT(rgba.size() == w * h, "Sprite " + std::to_string(id) + " holds no pixels for its atlas");
      for (size_t y = 0; y < h; ++y) std::copy_n(rgba.data() + y * w, w, origin + y * width);
    } else {
      const std::vector<uint8_t>& mask = fRXData.Mask[id];
      VT_ASSERT(mask.size() == w * h, "Sprite " + std::to_string(id) + " holds no mask for its atlas");
      // White with the mask as alpha: a mask value of 0x80 becomes 0x80FFFFFF.
      for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) origin[y * width + x] = uint32_t(mask[y * w + x]) << 24 | 0xFFFFFF;
    }
    // A one-pixel frame repeating the outermost pixels, so that sampling at
    // a sprite's edge never picks up its neighbour.
    if (fPad > 0) {
      // The side columns come first. The rows copied afterwards are w + 2 pixels wide and include
      // those columns, which fills the four corners too.
      for (size_t y = 0; y < h; ++y) {
        uint32_t* row = origin + y * width;
        row[-1] = row[0];
        row[w] = row[w - 1];
      }
      const uint32_t* first = origin;
      const uint32_t* last = origin + (h - 1) * width;
      std::copy(first - 1, first + w + 1, origin - width - 1);
      std::copy(last - 1, last + w + 1, origin + h * width - 1);
    }
    // Drawn after the frame, so the red covers the sprite's own outermost pixels and is not
    // repeated into the padding.
    if (DrawSpriteBorders) {
      for (size_t x = 0; x < w; ++x) origin[x] = origin[(h - 1) * width + x] = BorderColor;
      for (size_t y = 0; y < h; ++y) origin[y * width] = origin[y * width + w - 1] = BorderColor;
    }
  }
  return pixels;
}

void TVTSpritePack::BuildAtlases(const TBinArray& aAtlases, TAtlasKind aKind, TTexFormat aFormat,
                                 uint16_t aStartingIndex, bool aFillGFXData, TAtlasCounters& aCounters) {
  for (const TBinItem& atlas : aAtlases)
    VT_ASSERT(IsPowerOfTwo(atlas.Width) && IsPowerOfTwo(atlas.Height), "Assertion failure");

  // The deferred mode keeps every atlas anyway, so they are drawn on all
  // cores at once; the direct mode draws one at a time, each going to the
  // renderer before the next is drawn.
  std::mutex progressLock;
  // Called from several threads in the deferred mode; the lock guards the counter and keeps the
  // progress reports in rising order.
  const auto drawnOne = [&](const TBinItem& aAtlas) {
    const std::lock_guard lock(progressLock);
    aCounters.SpritesDone += int32_t(aAtlas.Sprites.size());
    ReportProgress(aCounters.SpritesDone, aCounters.SpritesTotal);
  };
  std::vector<TVTCardinalArray> drawn(aFillGFXData ? 0 : aAtlases.size());
  if (!aFillGFXData) {
    gPendingAtlases[aKind].resize(aAtlases.size());
    // Each task keeps its exception in its own slot, so none escapes from a worker. Once all tasks
    // are done, the one with the lowest atlas number is thrown on the calling thread.
    std::vector<std::exception_ptr> errors(aAtlases.size());
    ForEachParallel(aAtlases.size(), [&](size_t i) {
      try {
        if (!aAtlases[i].Sprites.empty()) drawn[i] = DrawAtlas(aAtlases[i], aKind);
        drawnOne(aAtlases[i]);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
    for (const std::exception_ptr& error : errors)
      if (error) std::rethrow_exception(error);
  }

  for (size_t i = 0; i < aAtlases.size(); ++i) {
    const TBinItem& atlas = aAtlases[i];
    // The packer's corner case can open an atlas that gets no sprite.
    if (atlas.Sprites.empty()) {
      // Resizing keeps elements from an earlier build, so a skipped atlas has to be reset
      // explicitly.
      if (!aFillGFXData) gPendingAtlases[aKind][i] = {};
      continue;
    }
    (aKind == atlBase ? aCounters.ColorBytes : aCounters.MaskBytes) +=
        int64_t(atlas.Width) * atlas.Height * TexFormatSize[aFormat];
    aCounters.Textures++;
    if (aFillGFXData) {
      const TVTCardinalArray pixels = DrawAtlas(atlas, aKind);
      drawnOne(atlas);
      const uint32_t texture = SinkGenTexture(atlas.Width, atlas.Height, pixels.data(), aFormat);
      // Needs the texture name from the sink, so it can only follow the creation of the texture.
      StoreAtlasCoords(texture, atlas, aKind, fRT, *this);
      SaveAtlasToPNG(atlas.Width, atlas.Height, pixels, AtlasFileName(fRT, aKind, aStartingIndex + i));
    } else {
      // The pixels are moved, not copied; drawn[i] is not used again.
      gPendingAtlases[aKind][i] = {atlas, aFormat, std::move(drawn[i])};
    }
  }
}

std::string AtlasFileName(TRXType aRT, TAtlasKind aKind, size_t aNumber) {
  return std::string(RXInfoTable[aRT].FileName) + "_" + AtlasKindNames[aKind] + std::to_string(aNumber);
}

// Fills Tex or Alt according to the kind, leaving the other as it was. The pixel size is taken
// from the colour pass alone.
void StoreAtlasCoords(uint32_t aTexture, const TBinItem& aAtlas, TAtlasKind aKind, TRXType aPackKind,
                      TVTSpritePack& aPack) {
  std::vector<TSpriteTexEntry>& entries = aPack.TexTable()[aPackKind];
  const TRXData& data = aPack.RXData();
  // Doubles keep the divisions below from being integer ones. The padding stays outside the
  // coordinates: PosX 1 and width 30 in a 64 wide atlas give u1 = 1/64 and u2 = 31/64.
  const double W = aAtlas.Width, H = aAtlas.Height;
  for (const TBinItem::TSprite& s : aAtlas.Sprites) {
    VT_ASSERT(s.SpriteID < entries.size(), "Sprite " + std::to_string(s.SpriteID) + " is not in its pack");
    const uint16_t w = data.Size[s.SpriteID].X, h = data.Size[s.SpriteID].Y;
    TSpriteTexEntry& entry = entries[s.SpriteID];
    TVTTexCoords& coords = aKind == atlBase ? entry.Tex : entry.Alt;
    coords.ID = aTexture;
    coords.u1 = float(s.PosX / W);
    coords.v1 = float(s.PosY / H);
    coords.u2 = float((s.PosX + w) / W);
    coords.v2 = float((s.PosY + h) / H);
    if (aKind == atlBase) {
      entry.PxWidth = w;
      entry.PxHeight = h;
    }
  }
  // The texture just stored, also for a team-colour atlas.
  if (!aAtlas.Sprites.empty()) SinkFakeRender(aTexture);
}

void TVTSpritePack::SaveAtlasToPNG(uint16_t aWidth, uint16_t aHeight, const TVTCardinalArray& aPixels,
                                   const std::string& aName) const {
  // Leaves before the folder is created, so nothing is written to disk unless the export is on.
  if (!ExportGenTextures) return;
  const std::filesystem::path folder = EngineRootPath / "Export" / "GenTextures";
  std::filesystem::create_directories(folder);
  WritePngFile(aWidth, aHeight, aPixels, folder / PathOf(aName + ".png"));
}

void TVTSpritePack::DeleteSpriteTexture(int32_t aIndex) {
  CheckSpriteIndex(aIndex);
  TSpriteTexEntry& entry = (*fTexTable)[fRT][size_t(aIndex)];
  if (entry.Tex.ID != 0) SinkDeleteTexture(entry.Tex.ID);
  if (entry.Alt.ID != 0) SinkDeleteTexture(entry.Alt.ID);
  // Clearing the names makes a second call for this sprite delete nothing. The coordinates and
  // pixel size stay in the entry, so an ID of 0 is what marks it as having no texture.
  entry.Tex.ID = 0;
  entry.Alt.ID = 0;
}

}  // namespace vt
