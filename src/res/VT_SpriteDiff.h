#pragma once
// Two sprite packs compared sprite by sprite, as an archive stores them: the
// flag, and for present sprites the size, pivot, mask flag, pixels and mask.
#include <cstdint>
#include <string>
#include <vector>

#include "VT_CommonTypes.h"
#include "VT_ResSprites.h"

namespace vt {

// What differs in a sprite present on both sides; a set of these bits.
enum TSpriteDiffField : uint8_t {
  sdFlag = 1 << 0,
  sdSize = 1 << 1,
  sdPivot = 1 << 2,
  sdMaskFlag = 1 << 3,
  sdPixels = 1 << 4,
  sdMask = 1 << 5,
};
inline constexpr int SpriteDiffFieldCount = 6;
// "flag", "size", "pivot", "mask flag", "pixels", "mask", in bit order.
const char* SpriteDiffFieldName(int aBit);

// A sprite present (flag 1) on one side only is added or removed.
enum TSpriteChange : uint8_t { scChanged, scAdded, scRemoved };
const char* SpriteChangeName(TSpriteChange aChange);

// One side of a sprite that differs, as its pack stores it.
struct TSpriteSide {
  uint8_t Flag = 0;
  TVTPointW Size{0, 0};
  TVTPoint Pivot{0, 0};
  bool HasMask = false;
};

struct TSpriteDifference {
  int32_t ID = 0;
  TSpriteChange Change = scChanged;
  uint8_t Fields = 0;  // TSpriteDiffField bits, for a changed sprite
  TSpriteSide A, B;
  uint64_t PixelsDiffering = 0;  // when sdPixels: how many of the pixels
  uint64_t MaskDiffering = 0;    // when sdMask: how many of the mask values
};

struct TPackComparison {
  int32_t CountA = 0, CountB = 0;
  std::vector<TSpriteDifference> Sprites;  // by increasing number
  bool Equal() const { return CountA == CountB && Sprites.empty(); }
};

// Sprites beyond a pack's count are absent there. What a present sprite
// holds beyond its flag is compared only where the archive stores it: the
// mask only when both have one, the pixels only at equal sizes.
TPackComparison ComparePacks(const TRXData& aA, const TRXData& aB, const TProgressEvent& aOnProgress = {});

// What differs with its values, A's before B's: "size 33x31 -> 35x33, pivot
// 0,0 -> -1,2" or "pixels (12 of 1023), mask (3 of 1023)" for a changed
// sprite; "added" or "removed" otherwise.
std::string DifferenceText(const TSpriteDifference& aDifference);

}  // namespace vt
