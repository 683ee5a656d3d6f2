#include "VT_ResSpritesEdit.h"

#include <algorithm>
#include <cstring>

#include "VT_CommonClasses.h"
#include "VT_Errors.h"

namespace vt {

TRXArchive ReadRXArchive(std::span<const uint8_t> aBytes, const std::string& aName) {
  size_t at = 0;
  const auto need = [&](uint64_t aCount, const std::string& aWhat) {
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
    if (rx.Flag[i] != 1) continue;
    const std::string what = "sprite " + std::to_string(i);
    need(12, what);
    take(rx.Size[i].X);
    take(rx.Size[i].Y);
    take(rx.Pivot[i].X);
    take(rx.Pivot[i].Y);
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

void TVTBitmap::SetSize(int32_t aWidth, int32_t aHeight) {
  VT_ASSERT(aWidth >= 0 && aHeight >= 0, "Bitmap size must not be negative");
  if (aWidth == fWidth && aHeight == fHeight) return;
  std::vector<uint32_t> pixels(size_t(aWidth) * size_t(aHeight), 0);
  const int32_t keptWidth = std::min(aWidth, fWidth);
  for (int32_t y = 0; y < std::min(aHeight, fHeight); ++y)
    std::copy_n(fPixels.begin() + ptrdiff_t(size_t(y) * fWidth), keptWidth, pixels.begin() + ptrdiff_t(size_t(y) * aWidth));
  fPixels = std::move(pixels);
  fWidth = aWidth;
  fHeight = aHeight;
}

TVTSpritePackEdit::TVTSpritePackEdit(TRXType aRT, const TVTResPalettes& aPalettes)
    : TVTSpritePack(aRT), fPalettes(aPalettes) {}

void TVTSpritePackEdit::SetSpriteCount(int32_t aCount) {
  TVTSpritePack::SetSpriteCount(aCount);
  fRXData.Data.resize(size_t(aCount) + 1);
}

void TVTSpritePackEdit::GetImageToBitmap(int32_t aIndex, TVTBitmap& aBmp, TVTBitmap* aMask) const {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "Sprite index out of range");
  if (fRXData.Flag[aIndex] == 0) return;
  const int32_t w = fRXData.Size[aIndex].X;
  const int32_t h = fRXData.Size[aIndex].Y;
  const size_t pixels = size_t(w) * size_t(h);
  const std::vector<uint32_t>& rgba = fRXData.RGBA[aIndex];
  const std::vector<uint8_t>& mask = fRXData.Mask[aIndex];
  const bool writeMask = aMask && fRXData.HasMask[aIndex];
  // Checked before either bitmap changes.
  VT_ASSERT(rgba.size() >= pixels, "Sprite pixels are not loaded");
  VT_ASSERT(!writeMask || mask.size() >= pixels, "Sprite mask is not loaded");

  aBmp.SetSize(w, h);
  if (aMask) aMask->SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const size_t p = size_t(y) * w + x;
      aBmp.SetPixel(x, y, rgba[p] & 0xFFFFFF);
      if (writeMask) aMask->SetPixel(x, y, mask[p] * 0x010101u);
    }
}

// ---------------------------------------------------------------------------
// RX reading and RXX writing

void TVTSpritePackEdit::LoadFromRXFile(const std::string&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::ExpandPaletteData() {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::LoadFromFolder(const std::string&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::SaveToRXXFile(const std::string&) {
  VT_ASSERT(false, "not built yet");
}

int32_t TVTSpritePackEdit::TrimSprites() {
  VT_ASSERT(false, "not built yet");
  return 0;
}

void TVTSpritePackEdit::Delete(int32_t) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::ClearTemp() {
  TVTSpritePack::ClearTemp();
  for (int32_t i = 1; i <= fRXData.Count; ++i) fRXData.Data[i] = {};
}

// ---------------------------------------------------------------------------
// Mask and water processing

void TVTSpritePackEdit::AdjoinHouseMasks(const TVTResHouses&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::GrowHouseMasks(const TVTResHouses&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePackEdit::SoftWater(const TVTResTileset&) {
  VT_ASSERT(false, "not built yet");
}

}  // namespace vt
