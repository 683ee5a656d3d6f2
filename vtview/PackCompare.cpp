/*
 * Compares two sprite packs and answers questions about the result: which sprites differ, which
 * difference comes next, and where within a sprite the pixels or masks disagree.
 * ComparePackSources fills a TComparison and runs the first comparison; Refresh repeats it against
 * the current data of A. The lookups search the stored result, while DiffPicture works directly on
 * the two packs' data.
 */
#include "PackCompare.h"

#include <algorithm>
#include <string>

#include "BrelUtils.h"
#include "VT_ExchangeFolder.h"

namespace vtview {

namespace {

// Sprite numbers start at 1, and a zero flag marks a number without a sprite.
bool Present(const vt::TRXData& aData, int32_t aNumber) {
  return aNumber >= 1 && aNumber <= aData.Count && aData.Flag[size_t(aNumber)] != 0;
}

// Pixel (x, y) of a present sprite, or clear outside it.
uint32_t PixelAt(const vt::TRXData& aData, int32_t aNumber, int aX, int aY) {
  // Only the upper bounds are tested, so coordinates must not be negative. A pixel buffer whose
  // length does not match the size reads as clear instead of being indexed.
  if (!Present(aData, aNumber)) return 0;
  const auto i = size_t(aNumber);
  const int w = aData.Size[i].X, h = aData.Size[i].Y;
  if (aX >= w || aY >= h || aData.RGBA[i].size() != size_t(w) * size_t(h)) return 0;
  return aData.RGBA[i][size_t(aY) * size_t(w) + size_t(aX)];
}

uint8_t MaskAt(const vt::TRXData& aData, int32_t aNumber, int aX, int aY) {
  // A sprite without a mask reads as 0 everywhere, so it equals one whose mask is all zeros.
  if (!Present(aData, aNumber) || !aData.HasMask[size_t(aNumber)]) return 0;
  const auto i = size_t(aNumber);
  const int w = aData.Size[i].X, h = aData.Size[i].Y;
  if (aX >= w || aY >= h || aData.Mask[i].size() != size_t(w) * size_t(h)) return 0;
  return aData.Mask[i][size_t(aY) * size_t(w) + size_t(aX)];
}

}  // namespace

const vt::TSpriteDifference* TComparison::Difference(int32_t aNumber) const {
  // The binary search relies on Result.Sprites being in ascending order of ID; NextDifference
  // needs the same.
  const auto found = std::lower_bound(Result.Sprites.begin(), Result.Sprites.end(), aNumber,
                                      [](const vt::TSpriteDifference& d, int32_t n) { return d.ID < n; });
  return found != Result.Sprites.end() && found->ID == aNumber ? &*found : nullptr;
}

// With differences at 3, 7 and 12, going forward from 7 gives 12 and going back gives 3. The start
// need not be a difference itself: back from 8 gives 7. There is no wrapping, so forward from 12
// gives nothing.
std::optional<int32_t> TComparison::NextDifference(int32_t aNumber, bool aForward) const {
  const auto& sprites = Result.Sprites;
  if (aForward) {
    const auto found = std::upper_bound(sprites.begin(), sprites.end(), aNumber,
                                        [](int32_t n, const vt::TSpriteDifference& d) { return n < d.ID; });
    if (found != sprites.end()) return found->ID;
  } else {
    const auto found = std::lower_bound(sprites.begin(), sprites.end(), aNumber,
                                        [](const vt::TSpriteDifference& d, int32_t n) { return d.ID < n; });
    if (found != sprites.begin()) return std::prev(found)->ID;
  }
  return std::nullopt;
}

const vt::TRXData& TComparison::DataA(const TSpriteSource& aA) const {
  // PixelsOfA, when set, stands in for A's own data, so Refresh then compares those pixels and not
  // aA's.
  return PixelsOfA ? PixelsOfA->Single->RXData() : aA.Data(Kind);
}

// Needs B to be set. Pointers returned by Difference point into Result and do not outlast this
// assignment.
void TComparison::Refresh(const TSpriteSource& aA) { Result = vt::ComparePacks(DataA(aA), B->Single->RXData()); }

std::optional<std::filesystem::path> GameArchive(const std::filesystem::path& aGame, vt::TRXType aKind) {
  const std::filesystem::path sprites = aGame / "data" / "Sprites";
  const std::string base = vt::RXInfoTable[size_t(aKind)].FileName;
  // The "_a" archive is preferred; the plain name is tried only when that one is not found.
  if (auto archive = vt::FindDataFile(sprites, base + "_a.rxx")) return archive;
  return vt::FindDataFile(sprites, base + ".rxx");
}

TComparison ComparePackSources(const TSpriteSource& aA, vt::TRXType aKind, std::unique_ptr<TSpriteSource> aB,
                               std::unique_ptr<TSpriteSource> aPixelsOfA) {
  TComparison comparison;
  comparison.Kind = aKind;
  comparison.B = std::move(aB);
  comparison.PixelsOfA = std::move(aPixelsOfA);
  // Comes after the members are filled, since Refresh reads Kind, B and PixelsOfA.
  comparison.Refresh(aA);
  return comparison;
}

// The picture covers both sprites from a shared top left corner: 10x4 and 6x8 give 10x8. Outside a
// sprite its pixels and mask read as 0, so an area only one sprite covers counts as changed only
// where that sprite is not 0. If neither is present, the picture is 0x0 with no changes.
TDiffPicture DiffPicture(const vt::TRXData& aA, const vt::TRXData& aB, int32_t aNumber) {
  TDiffPicture picture;
  for (const vt::TRXData* data : {&aA, &aB})
    if (Present(*data, aNumber)) {
      picture.Width = std::max<int>(picture.Width, data->Size[size_t(aNumber)].X);
      picture.Height = std::max<int>(picture.Height, data->Size[size_t(aNumber)].Y);
    }
  picture.RGBA.assign(size_t(picture.Width) * size_t(picture.Height), 0);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      if (PixelAt(aA, aNumber, x, y) != PixelAt(aB, aNumber, x, y) ||
          MaskAt(aA, aNumber, x, y) != MaskAt(aB, aNumber, x, y)) {
        // Changed pixels become opaque white and the rest stay clear; a pixel differing in both
        // colour and mask is counted once.
        picture.RGBA[size_t(y) * size_t(picture.Width) + size_t(x)] = 0xFFFFFFFF;
        ++picture.Changed;
      }
  return picture;
}

}  // namespace vtview
