#pragma once
// The sprite pack with editing services, the engine's small bitmap that
// sprites are copied into, and the reader of the uncompressed RX archive.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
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

// rxHouses sprites drawn with the grey ramp pal_lin instead of the default palette.
// clang-format off
inline constexpr std::array<int32_t, 56> LinearHouseSprites = {
    3,   4,   25,  43,  44,  116, 118, 119, 120, 121, 123, 126, 127,  136,  137,  140,  141,  144, 145,
    148, 149, 213, 214, 237, 238, 241, 242, 243, 246, 247, 252, 253,  257,  258,  275,  276,  336, 338,
    360, 361, 365, 366, 370, 371, 380, 381, 399, 400, 665, 666, 670,  671,  1658, 1660, 1682, 1684};
// clang-format on

// The palettes of rxGuiMain sprites 1 to 40 (entry 0 is sprite 1); later
// sprites use the default palette.
// clang-format off
inline constexpr std::array<TVTPal, 40> GuiMainPalettes = {
    pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal_set2, pal_set2,
    pal_set2,     pal_map,      pal_map,      pal_map,      pal_map,      pal_map,      pal_map,  pal_map,
    pal2_setup,   pal2_setup,   pal2_setup,   pal2_mapgold, pal2_mapgold, pal2_mapgold, pal2_mapgold,
    pal2_mapgold, pal2_setup,   pal_map,      pal_map,      pal_map,      pal_map,      pal_map,  pal2_setup,
    pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal2_setup,   pal_lin,  pal_lin,
    pal_lin};
// clang-format on

// The palette that expands sprite aIndex of a pack of kind aRT.
TVTPal SpritePalette(TRXType aRT, int32_t aIndex);

// Palette indices 24 to 30 of packs with team colours: a fixed pixel and the
// strength of the team colour over it.
struct TTeamColorPixel {
  uint32_t RGBA;
  uint8_t Mask;
};
inline constexpr uint8_t FirstTeamColorIndex = 24;
// clang-format off
inline constexpr std::array<TTeamColorPixel, 7> TeamColorPixels = {{
    {0xFF101010, 96}, {0xFF101010, 144}, {0xFF101010, 192},
    {0xFFFFFFFF, 255}, {0xFFFFFFFF, 192}, {0xFFFFFFFF, 144}, {0xFFFFFFFF, 96},
}};
// clang-format on

// The sprite count at the start of a folder's count text: blanks and line
// ends, an optional sign, decimal digits, then a blank, a line end or the end
// of the text. aMoreFollows says the text is only the head of a longer file,
// so a number that reaches its end may go on. A count that is not there or is
// cut, negative or beyond aLimits.MaxSpriteCount raises EVTStreamError
// naming aName.
int32_t ParseSpriteCount(std::span<const uint8_t> aText, bool aMoreFollows, const std::string& aName,
                         const TVTReadLimits& aLimits = {});
// How much of a count file is read: the count must end within it.
inline constexpr size_t CountFileHead = 4096;
// The count in the count file aFile, as ParseSpriteCount reads it.
int32_t ReadCountFile(const std::filesystem::path& aFile, const TVTReadLimits& aLimits = {});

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

  // Replaces the whole pack with the RX archive's sprites, expanded to
  // colours and team-colour masks. A missing file shows "File not found: "
  // and the name through ShowEngineMessage. A damaged archive, or one of more
  // than Limits().MaxSpriteCount sprites, raises EVTStreamError and changes
  // nothing.
  void LoadFromRXFile(const std::string& aFileName);
  // aFolder ends with a separator. Takes the count from "<kind + 1>.txt" in
  // aFolder (see ParseSpriteCount), then the sprites from its pictures. A
  // missing folder or count file changes nothing; a damaged count raises
  // EVTStreamError before anything changes.
  void LoadFromFolder(const std::string& aFolder);
  // A folder without a manifest as every tool reads it: with its count file
  // as LoadFromFolder, else the count is the highest picture's number (as
  // for an overload folder), and a folder with neither raises EVTFileError.
  // Returns the count file's count, if it has one.
  std::optional<int32_t> LoadPictureFolder(const std::filesystem::path& aFolder);
  // Writes the pack as an RXX archive, creating missing folders. The file is
  // replaced only once complete; on any error the old file stays.
  void SaveToRXXFile(const std::string& aFileName);
  // Cuts fully transparent borders off every present sprite, moving its pivot
  // so that it is drawn in the same place; a sprite with no opaque pixel
  // becomes 1 x 1 and is not counted. Returns the pixels removed.
  int32_t TrimSprites();
  // Marks sprite aIndex (1..Count) absent.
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
