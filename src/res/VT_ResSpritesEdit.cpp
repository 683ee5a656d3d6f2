// The editable pack itself: its bitmap copies and the slots it keeps.
#include "VT_ResSpritesEdit.h"

#include <algorithm>

#include "VT_Errors.h"

namespace vt {

// Resizes bitmaps, copies stored sprites into them and manages the slots of the editable pack.
// Slots are numbered from 1, so SetSpriteCount gives Data one entry more than the count.
// GetImageToBitmap reads the expanded RGBA and Mask arrays, not the palette bytes in Data, whose
// memory ClearTemp gives back. Delete only clears a slot's flag, which is enough for
// GetImageToBitmap to skip it.
void TVTBitmap::SetSize(int32_t aWidth, int32_t aHeight) {
  VT_ASSERT(aWidth >= 0 && aHeight >= 0, "Bitmap size must not be negative");
  if (aWidth == fWidth && aHeight == fHeight) return;
  // Built aside because a new width moves the start of each row: going from 4 to 6 wide, row 1
  // moves from index 4 to index 6.
  std::vector<uint32_t> pixels(size_t(aWidth) * size_t(aHeight), 0);
  const int32_t keptWidth = std::min(aWidth, fWidth);
  for (int32_t y = 0; y < std::min(aHeight, fHeight); ++y)
    std::copy_n(fPixels.begin() + ptrdiff_t(size_t(y) * fWidth), keptWidth,
                pixels.begin() + ptrdiff_t(size_t(y) * aWidth));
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
      // The product repeats the byte in all three channels: a mask of 0x60 becomes the grey
      // 0x606060.
      if (writeMask) aMask->SetPixel(x, y, mask[p] * 0x010101u);
    }
}

void TVTSpritePackEdit::Delete(int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count);
  fRXData.Flag[aIndex] = 0;
}

void TVTSpritePackEdit::ClearTemp() {
  TVTSpritePack::ClearTemp();
  // Swapping with an empty vector frees the memory, which clear() need not do.
  for (int32_t i = 1; i <= fRXData.Count; ++i) std::vector<uint8_t>().swap(fRXData.Data[i]);
}

}  // namespace vt
