/*
 * Compares two sprite packs number by number and puts the differences into words. ComparePacks
 * first settles which sprites are present on one side only, and leaves the others to
 * ChangedFields, which returns a set of field bits. Those bits then decide which counts are taken
 * and, later, which parts DifferenceText prints. Neither pack is changed.
 */
#include "VT_SpriteDiff.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vt {

namespace {

// The order must follow the bits of TSpriteDiffField, since a bit's number is used as the index
// here.
constexpr std::array<const char*, SpriteDiffFieldCount> FieldNames = {"flag",      "size",   "pivot",
                                                                      "mask flag", "pixels", "mask"};

// A number past Count reads as flag 0, so packs of different length can be compared without
// indexing past the shorter one. Numbers start at 1.
uint8_t FlagOf(const TRXData& aData, int32_t aID) { return aID <= aData.Count ? aData.Flag[size_t(aID)] : 0; }

template <typename T>
uint64_t CountDiffering(const std::vector<T>& aA, const std::vector<T>& aB, size_t aCount) {
  uint64_t differing = 0;
  // Stops at the shortest of the three lengths. Values that one side lacks are not counted, so the
  // count can be 0 although SameArrays found a difference.
  for (size_t p = 0; p < std::min({aCount, aA.size(), aB.size()}); ++p) differing += aA[p] != aB[p];
  return differing;
}

TSpriteSide SideOf(const TRXData& aData, int32_t aID) {
  // Past the end of the pack the side is all zero, the same as an absent sprite with nothing
  // stored.
  if (aID > aData.Count) return {};
  const auto i = size_t(aID);
  return {aData.Flag[i], aData.Size[i], aData.Pivot[i], bool(aData.HasMask[i])};
}

template <typename T>
bool SameArrays(const std::vector<T>& aA, const std::vector<T>& aB, size_t aCount) {
  if (aCount == 0) return true;  // no pixels: memcmp must not see their null pointers
  // The lengths are tested before memcmp reads aCount values. An array that is too short counts as
  // different, even if both are short in the same way.
  return aA.size() >= aCount && aB.size() >= aCount && std::memcmp(aA.data(), aB.data(), aCount * sizeof(T)) == 0;
}

uint8_t ChangedFields(const TRXData& aA, const TRXData& aB, int32_t aID) {
  const auto i = size_t(aID);
  const uint8_t flagA = FlagOf(aA, aID), flagB = FlagOf(aB, aID);
  // ComparePacks has already handled sprites with flag 1 on one side only, so from there this
  // catches two other flags that differ, such as 0 and 2.
  if (flagA != flagB) return sdFlag;
  // Past this line both flags are 1, so the number lies within both packs and the indexing below
  // is in range.
  if (flagA != 1) return 0;  // nothing else of an absent sprite is stored
  uint8_t fields = 0;
  const bool sameSize = aA.Size[i].X == aB.Size[i].X && aA.Size[i].Y == aB.Size[i].Y;
  if (!sameSize) fields |= sdSize;
  if (aA.Pivot[i].X != aB.Pivot[i].X || aA.Pivot[i].Y != aB.Pivot[i].Y) fields |= sdPivot;
  if (aA.HasMask[i] != aB.HasMask[i]) fields |= sdMaskFlag;
  // At different sizes the same position is not the same pixel, so neither pixels nor masks are
  // compared and only sdSize tells of the change.
  if (sameSize) {
    const size_t pixels = size_t(aA.Size[i].X) * aA.Size[i].Y;
    if (!SameArrays(aA.RGBA[i], aB.RGBA[i], pixels)) fields |= sdPixels;
    if (aA.HasMask[i] && aB.HasMask[i] && !SameArrays(aA.Mask[i], aB.Mask[i], pixels)) fields |= sdMask;
  }
  return fields;
}

}  // namespace

// aBit is a bit number, 0..5, not a mask, and is not checked.
const char* SpriteDiffFieldName(int aBit) { return FieldNames[size_t(aBit)]; }

const char* SpriteChangeName(TSpriteChange aChange) {
  switch (aChange) {
    case scAdded: return "added";
    case scRemoved: return "removed";
    default: return "changed";
  }
}

TPackComparison ComparePacks(const TRXData& aA, const TRXData& aB, const TProgressEvent& aOnProgress) {
  TPackComparison result;
  result.CountA = aA.Count;
  result.CountB = aB.Count;
  // Runs to the longer pack. With counts 10 and 12, sprites 11 and 12 come out as added if their
  // flag in B is 1.
  const int32_t last = std::max(aA.Count, aB.Count);
  constexpr int32_t ReportEvery = 256;
  for (int32_t id = 1; id <= last; ++id) {
    // Progress is reported at every 256th sprite, and once more after the loop so that it ends at
    // the full count even for small packs.
    if (aOnProgress && id % ReportEvery == 0) aOnProgress(id, last);
    const bool inA = FlagOf(aA, id) == 1, inB = FlagOf(aB, id) == 1;
    if (inA != inB && (inA || inB)) {
      // Only the flag bit is set here, and the side without the sprite may be all zero.
      result.Sprites.push_back({id, inB ? scAdded : scRemoved, sdFlag, SideOf(aA, id), SideOf(aB, id)});
      continue;
    }
    if (const uint8_t fields = ChangedFields(aA, aB, id); fields != 0) {
      TSpriteDifference& d =
          result.Sprites.emplace_back(TSpriteDifference{id, scChanged, fields, SideOf(aA, id), SideOf(aB, id)});
      const auto i = size_t(id);
      // The size of A serves both sides, because sdPixels and sdMask are set only when the sizes
      // are equal. The arrays are indexed only under these bits, which also means that both packs
      // have this number.
      const size_t pixels = size_t(d.A.Size.X) * d.A.Size.Y;
      if (fields & sdPixels) d.PixelsDiffering = CountDiffering(aA.RGBA[i], aB.RGBA[i], pixels);
      if (fields & sdMask) d.MaskDiffering = CountDiffering(aA.Mask[i], aB.Mask[i], pixels);
    }
  }
  if (aOnProgress) aOnProgress(last, last);
  return result;
}

std::string DifferenceText(const TSpriteDifference& aDifference) {
  // For an added or removed sprite the word is enough, and Fields is not looked at.
  if (aDifference.Change != scChanged) return SpriteChangeName(aDifference.Change);
  const TSpriteSide &a = aDifference.A, &b = aDifference.B;
  const auto size = [](TVTPointW aSize) { return std::to_string(aSize.X) + "x" + std::to_string(aSize.Y); };
  const auto point = [](TVTPoint aPoint) { return std::to_string(aPoint.X) + "," + std::to_string(aPoint.Y); };
  const auto yesNo = [](bool aValue) { return std::string(aValue ? "yes" : "no"); };
  // The total behind "of" in the pixel and mask parts; widened before multiplying so that large
  // sizes do not overflow.
  const uint64_t pixels = uint64_t(a.Size.X) * a.Size.Y;
  std::string text;
  for (int bit = 0; bit < SpriteDiffFieldCount; ++bit) {
    // Bits are taken from low to high, so the parts come in a fixed order whatever changed.
    if (!(aDifference.Fields & (1 << bit))) continue;
    std::string values;
    switch (TSpriteDiffField(1 << bit)) {
      case sdFlag: values = " " + std::to_string(a.Flag) + " -> " + std::to_string(b.Flag); break;
      case sdSize: values = " " + size(a.Size) + " -> " + size(b.Size); break;
      case sdPivot: values = " " + point(a.Pivot) + " -> " + point(b.Pivot); break;
      case sdMaskFlag: values = " " + yesNo(a.HasMask) + " -> " + yesNo(b.HasMask); break;
      case sdPixels:
        values = " (" + std::to_string(aDifference.PixelsDiffering) + " of " + std::to_string(pixels) + ")";
        break;
      case sdMask:
        values = " (" + std::to_string(aDifference.MaskDiffering) + " of " + std::to_string(pixels) + ")";
        break;
    }
    // The separator goes in front of every part but the first. With no bits set the text stays
    // empty.
    text += (text.empty() ? "" : ", ") + std::string(FieldNames[size_t(bit)]) + values;
  }
  return text;
}

}  // namespace vt
