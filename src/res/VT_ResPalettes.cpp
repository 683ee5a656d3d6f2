/*
 * Fills 768-byte colour tables from palette files or by formula, and packs single entries into
 * 32-bit colours. The set creates its tables once and refills them in place, so references handed
 * out earlier see the new colours.
 */
#include "VT_ResPalettes.h"

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

void TVTPaletteInfo::LoadFromFile(const std::filesystem::path& aFileName) {
  const std::optional<std::filesystem::path> fileName = FindDataFile({}, aFileName);
  if (!fileName) {
    FillGreyRamp();
    return;
  }
  TVTMemoryStream stream;
  stream.LoadFromFile(*fileName);
  stream.SetPosition(ColorMapOffset);
  stream.Read(fData.data(), fData.size());
}

uint32_t TVTPaletteInfo::Color32(uint8_t aIdx) const {
  // Entry 0 is transparent whatever its colour; entry 1 with bytes 255, 128, 0 gives 0xFF0080FF.
  const uint32_t alpha = aIdx == 0 ? 0 : 0xFF000000u;
  return fData[aIdx * 3] | (fData[aIdx * 3 + 1] << 8) | (fData[aIdx * 3 + 2] << 16) | alpha;
}

void TVTPaletteInfo::FillBlackWhite() {
  // Entry 0 ends up black, entries 1 to 255 white.
  fData.fill(255);
  fData[0] = fData[1] = fData[2] = 0;
}

void TVTPaletteInfo::FillGreyRamp() {
  for (size_t i = 0; i < 256; ++i) fData[i * 3] = fData[i * 3 + 1] = fData[i * 3 + 2] = uint8_t(i);
}

TVTResPalettes::TVTResPalettes() {
  // The tables start zeroed, so a lookup before any load gives black instead of dereferencing
  // null.
  for (auto& p : fPalettes) p = std::make_unique<TVTPaletteInfo>();
}

void TVTResPalettes::LoadPalettes(const std::string& aPath) {
  for (int i = 0; i < PaletteCount; ++i) {
    const TVTPal kind = TVTPal(i);
    switch (kind) {
      case pal_bw: fPalettes[i]->FillBlackWhite(); break;
      case pal_lin: fPalettes[i]->FillGreyRamp(); break;
      default: fPalettes[i]->LoadFromFile(PathOf(aPath + PaletteFileNames[i]));
    }
  }
}

void TVTResPalettes::UseGreyRamps() {
  for (int i = 0; i < PaletteCount; ++i) {
    if (TVTPal(i) == pal_bw)
      fPalettes[i]->FillBlackWhite();
    else
      fPalettes[i]->FillGreyRamp();
  }
}

void TVTResPalettes::LoadDefaultPalette(const std::string& aPath) {
  // The other seven tables keep what they held.
  fPalettes[pal_0]->LoadFromFile(PathOf(aPath + PaletteFileNames[pal_0]));
}

}  // namespace vt
