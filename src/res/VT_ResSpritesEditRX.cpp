// The uncompressed RX archive: read, and expanded to colours with the game's palettes.
#include "VT_ResSpritesEdit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

// Reads an RX archive into a TRXArchive and turns its palette indices into colours and team-colour
// masks. ReadRXArchive walks the bytes once from front to back, checking that each part is there
// before copying it. LoadFromRXFile moves the records into the pack and clears old colours and
// masks, after which ExpandPaletteData fills RGBA and Mask from Data, using the palette that
// SpritePalette picks for each sprite. The pack is first touched after the whole archive has been
// read and its count accepted, so a damaged file leaves it as it was.
TRXArchive ReadRXArchive(std::span<const uint8_t> aBytes, const std::string& aName) {
  size_t at = 0;
  const auto need = [&](uint64_t aCount, const std::string& aWhat) {
    // Compares with the bytes left instead of adding to the position, so a huge count cannot wrap;
    // the position never passes the end, so the subtraction cannot either.
    if (aBytes.size() - at < aCount) throw EVTStreamError("'" + aName + "' ends inside " + aWhat);
  };
  const auto take = [&](auto& aValue) {
    std::memcpy(&aValue, aBytes.data() + at, sizeof aValue);
    at += sizeof aValue;
  };
  TRXArchive rx;
  need(4, "the sprite count");
  take(rx.Count);
  if (rx.Count < 0) throw EVTStreamError("'" + aName + "': negative sprite count " + std::to_string(rx.Count));
  // One flag byte per sprite must follow: the arrays below never outgrow the archive.
  need(uint64_t(rx.Count), "the sprite flags");
  const size_t slots = size_t(rx.Count) + 1;
  rx.Flag.assign(slots, 0);
  std::memcpy(rx.Flag.data() + 1, aBytes.data() + at, size_t(rx.Count));
  at += size_t(rx.Count);
  rx.Size.resize(slots);
  rx.Pivot.resize(slots);
  rx.Data.resize(slots);
  for (size_t i = 1; i < slots; ++i) {
    // A slot with another flag value has no record in the archive, so nothing is skipped over for
    // it.
    if (rx.Flag[i] != 1) continue;
    const std::string what = "sprite " + std::to_string(i);
    // Two 16-bit sizes and two 32-bit pivots: 2 + 2 + 4 + 4 bytes.
    need(12, what);
    take(rx.Size[i].X);
    take(rx.Size[i].Y);
    take(rx.Pivot[i].X);
    take(rx.Pivot[i].Y);
    // Widened first: 65535 x 65535 is 4294836225, too much for a 32-bit int.
    const uint64_t pixels = uint64_t(rx.Size[i].X) * rx.Size[i].Y;
    need(pixels, what);
    rx.Data[i].assign(aBytes.data() + at, aBytes.data() + at + pixels);
    at += size_t(pixels);
  }
  return rx;
}

TRXArchive ReadRXArchive(const std::filesystem::path& aFileName) {
  TVTMemoryStream stream;
  stream.LoadFromFile(aFileName);
  return ReadRXArchive(std::span(stream.Memory(), size_t(stream.Size())), aFileName.string());
}

TVTPal SpritePalette(TRXType aRT, int32_t aIndex) {
  // The binary search needs LinearHouseSprites to stay in ascending order.
  if (aRT == rxHouses && std::binary_search(LinearHouseSprites.begin(), LinearHouseSprites.end(), aIndex))
    return pal_lin;
  if (aRT == rxGuiMain && aIndex >= 1 && aIndex <= int32_t(GuiMainPalettes.size())) return GuiMainPalettes[aIndex - 1];
  return pal_0;
}

void TVTSpritePackEdit::LoadFromRXFile(const std::string& aFileName) {
  const std::optional<std::filesystem::path> found = FindDataFile({}, PathOf(aFileName));
  if (!found) {
    ShowEngineMessage("File not found: " + aFileName);
    return;
  }
  TRXArchive rx = ReadRXArchive(*found);
  if (rx.Count > Limits().MaxSpriteCount)
    throw EVTStreamError("'" + found->string() + "': sprite count " + std::to_string(rx.Count) +
                         " is too large (at most " + std::to_string(Limits().MaxSpriteCount) + " sprites)");

  // Every sprite starts afresh: masks and mask flags of an earlier archive
  // must not leak into this one.
  SetSpriteCount(rx.Count);
  for (int32_t i = 1; i <= rx.Count; ++i) {
    fRXData.Flag[i] = rx.Flag[i];
    fRXData.Size[i] = rx.Size[i];
    fRXData.Pivot[i] = rx.Pivot[i];
    fRXData.Data[i] = std::move(rx.Data[i]);
    std::vector<uint32_t>().swap(fRXData.RGBA[i]);
    std::vector<uint8_t>().swap(fRXData.Mask[i]);
    fRXData.HasMask[i] = false;
  }
  ExpandPaletteData();
}

void TVTSpritePackEdit::ExpandPaletteData() {
  const bool teamColors = RXInfoTable[fRT].TeamColors;
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const TVTPal pal = SpritePalette(fRT, i);
    const TVTPaletteInfo& palette = fPalettes[pal];
    // Grey-ramp sprites take no team colour; in rxHouses only sprites above 400 do, and in rxGui
    // only 141 to 154 and 521 to 550.
    const bool spriteTakesTeamColor = teamColors && pal != pal_lin && (fRT != rxHouses || i > 400) &&
                                      (fRT != rxGui || (i >= 141 && i <= 154) || (i >= 521 && i <= 550));
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    const std::vector<uint8_t>& data = fRXData.Data[i];
    VT_ASSERT(data.size() >= pixels, "Sprite palette data is not loaded");
    std::vector<uint32_t>& rgba = fRXData.RGBA[i];
    std::vector<uint8_t>& mask = fRXData.Mask[i];
    rgba.resize(pixels);
    // LoadFromRXFile left the mask empty, so every new byte is 0 and pixels without team colour
    // need no write below.
    mask.resize(pixels);
    for (size_t p = 0; p < pixels; ++p) {
      const uint8_t c = data[p];
      // Indices below 24 wrap to huge unsigned values, so one comparison tests both ends: 23
      // fails, 26 gives entry 2 with strength 192, and 31 gives 7 and fails.
      const unsigned team = unsigned(c) - FirstTeamColorIndex;
      if (spriteTakesTeamColor && team < TeamColorPixels.size()) {
        rgba[p] = TeamColorPixels[team].RGBA;
        mask[p] = TeamColorPixels[team].Mask;
        fRXData.HasMask[i] = true;
      } else {
        rgba[p] = palette.Color32(c);
      }
    }
  }
}

}  // namespace vt
