#include "VT_SpriteDiff.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vt {

namespace {

constexpr std::array<const char*, SpriteDiffFieldCount> FieldNames = {"flag",      "size",   "pivot",
                                                                      "mask flag", "pixels", "mask"};

uint8_t FlagOf(const TRXData& aData, int32_t aID) { return aID <= aData.Count ? aData.Flag[size_t(aID)] : 0; }

template <typename T>
bool SameArrays(const std::vector<T>& aA, const std::vector<T>& aB, size_t aCount) {
  if (aCount == 0) return true;  // no pixels: memcmp must not see their null pointers
  return aA.size() >= aCount && aB.size() >= aCount && std::memcmp(aA.data(), aB.data(), aCount * sizeof(T)) == 0;
}

uint8_t ChangedFields(const TRXData& aA, const TRXData& aB, int32_t aID) {
  const auto i = size_t(aID);
  const uint8_t flagA = FlagOf(aA, aID), flagB = FlagOf(aB, aID);
  if (flagA != flagB) return sdFlag;
  if (flagA != 1) return 0;  // nothing else of an absent sprite is stored
  uint8_t fields = 0;
  const bool sameSize = aA.Size[i].X == aB.Size[i].X && aA.Size[i].Y == aB.Size[i].Y;
  if (!sameSize) fields |= sdSize;
  if (aA.Pivot[i].X != aB.Pivot[i].X || aA.Pivot[i].Y != aB.Pivot[i].Y) fields |= sdPivot;
  if (aA.HasMask[i] != aB.HasMask[i]) fields |= sdMaskFlag;
  if (sameSize) {
    const size_t pixels = size_t(aA.Size[i].X) * aA.Size[i].Y;
    if (!SameArrays(aA.RGBA[i], aB.RGBA[i], pixels)) fields |= sdPixels;
    if (aA.HasMask[i] && aB.HasMask[i] && !SameArrays(aA.Mask[i], aB.Mask[i], pixels)) fields |= sdMask;
  }
  return fields;
}

}  // namespace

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
  const int32_t last = std::max(aA.Count, aB.Count);
  constexpr int32_t ReportEvery = 256;
  for (int32_t id = 1; id <= last; ++id) {
    if (aOnProgress && id % ReportEvery == 0) aOnProgress(id, last);
    const bool inA = FlagOf(aA, id) == 1, inB = FlagOf(aB, id) == 1;
    if (inA != inB && (inA || inB)) {
      result.Sprites.push_back({id, inB ? scAdded : scRemoved, sdFlag});
      continue;
    }
    if (const uint8_t fields = ChangedFields(aA, aB, id); fields != 0)
      result.Sprites.push_back({id, scChanged, fields});
  }
  if (aOnProgress) aOnProgress(last, last);
  return result;
}

std::string DifferenceText(const TSpriteDifference& aDifference) {
  if (aDifference.Change != scChanged) return SpriteChangeName(aDifference.Change);
  std::string text;
  for (int bit = 0; bit < SpriteDiffFieldCount; ++bit)
    if (aDifference.Fields & (1 << bit)) text += (text.empty() ? "" : ", ") + std::string(FieldNames[size_t(bit)]);
  return text;
}

}  // namespace vt
