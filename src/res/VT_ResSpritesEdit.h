#pragma once
// The sprite pack with editing services, the engine's small bitmap that
// sprites are copied into, and the reader of the uncompressed RX archive.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "VT_ResHouses.h"
#include "VT_ResPalettes.h"
#include "VT_ResSprites.h"
#include "VT_ResTileset.h"

namespace vt {

// A picture of 24-bit colours: red in bits 0-7, green 8-15, blue 16-23.
// Rows from the top, each row from the left.
class TVTBitmap {
public:
  int32_t Width() const { return fWidth; }
  int32_t Height() const { return fHeight; }
  // Keeps the pixels that lie inside both sizes; new pixels are black.
  void SetSize(int32_t aWidth, int32_t aHeight);
  void SetPixel(int32_t aX, int32_t aY, uint32_t aColor) { fPixels[size_t(aY) * fWidth + aX] = aColor & 0xFFFFFF; }
  uint32_t Pixel(int32_t aX, int32_t aY) const { return fPixels[size_t(aY) * fWidth + aX]; }
  const std::vector<uint32_t>& Pixels() const { return fPixels; }

private:
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  std::vector<uint32_t> fPixels;
};

// The records of an uncompressed RX archive: palette indices, no masks.
// Numbered as in TRXData: every array holds Count + 1 entries and entry 0 is
// not used; a sprite with flag 1 has Size.X * Size.Y bytes of Data.
struct TRXArchive {
  int32_t Count = 0;
  std::vector<uint8_t> Flag;
  std::vector<TVTPointW> Size;
  std::vector<TVTPoint> Pivot;
  std::vector<std::vector<uint8_t>> Data;
};

// Reads an RX archive: int32 count, count flags, then for each flag 1 uint16
// width, uint16 height, int32 pivot X and Y and width * height bytes. Every
// field must be there in full: a short archive or a negative count raises
// EVTStreamError naming aName and where it ends. Counts and sizes are checked
// against the bytes left before anything is sized from them.
TRXArchive ReadRXArchive(std::span<const uint8_t> aBytes, const std::string& aName);
// As above from a file, named by its path; a file that cannot be read raises EVTFileError.
TRXArchive ReadRXArchive(const std::filesystem::path& aFileName);

class TVTSpritePackEdit : public TVTSpritePack {
public:
  // The palettes are not owned and must outlive the pack.
  TVTSpritePackEdit(TRXType aRT, const TVTResPalettes& aPalettes);

  bool IsLoaded() const { return fRXData.Count > 0; }
  const TVTResPalettes& Palettes() const { return fPalettes; }

  // Copies sprite aIndex (1..Count) into aBmp without its alpha and, when
  // aMask is given, resizes it too and writes its mask as greys if the sprite
  // has one. An empty slot (flag 0) leaves both bitmaps untouched. A number
  // outside 1..Count, or a sprite whose pixels were released, is an assertion
  // failure.
  void GetImageToBitmap(int32_t aIndex, TVTBitmap& aBmp, TVTBitmap* aMask) const;

  // RX archives in, RXX archives out.
  void LoadFromRXFile(const std::string& aFileName);
  void LoadFromFolder(const std::string& aFolder);
  void SaveToRXXFile(const std::string& aFileName);
  int32_t TrimSprites();
  void Delete(int32_t aIndex);
  void ClearTemp() override;

  // Mask and water processing.
  // For the houses pack: the red channel of each house stage's step sprite
  // (0 .. step count) becomes the inverted, scaled mask of its picture, where
  // the step sprite lies over it; the step sprite is dropped (flag 0). Step
  // values beyond the count count as the count. A picture or step sprite
  // beyond the pack, or a step count of 0, raises EVTDataError before
  // anything changes.
  void AdjoinHouseMasks(const TVTResHouses& aHouseDat);
  // After AdjoinHouseMasks: mask pixels still at 255 take the smallest of
  // their four neighbours. Pictures beyond the pack raise EVTDataError first.
  void GrowHouseMasks(const TVTResHouses& aHouseDat);
  // Blends the tiles 1..256 under their water sprites 301..556 and makes
  // sprites 301..4200 translucent with a soft fringe. The tileset is not
  // consulted. Count below 4200 is an assertion failure.
  void SoftWater(const TVTResTileset& aTileset);

protected:
  // Also sizes Data, so that it has as many entries as every other array.
  void SetSpriteCount(int32_t aCount) override;

private:
  void ExpandPaletteData();

  const TVTResPalettes& fPalettes;
};

}  // namespace vt
