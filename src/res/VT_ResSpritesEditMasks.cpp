// House masks from their build steps, and soft water over the tiles.
#include "VT_ResSpritesEdit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VT_CommonUtils.h"
#include "VT_Errors.h"

namespace vt {

namespace {

// One building stage of a house: its picture and the sprite of its build steps.
struct THouseStage {
  THouseType House;
  const char* Name;
  int32_t Picture;
  int32_t Steps;
  uint16_t StepCount;
};

std::vector<THouseStage> HouseStages(const TVTResHouses& aHouseDat) {
  std::vector<THouseStage> stages;
  for (int h = HouseTypeFirst; h <= HouseTypeLast; ++h) {
    const TVTHouseSpec& spec = aHouseDat.HouseDat(THouseType(h));
    stages.push_back({THouseType(h), "wooden", spec.WoodPic() + 1, spec.WoodPal() + 1, spec.WoodPicSteps()});
    stages.push_back({THouseType(h), "stone", spec.StonePic() + 1, spec.StonePal() + 1, spec.StonePicSteps()});
  }
  return stages;
}

std::string StageText(const THouseStage& aStage) {
  return "house type " + std::to_string(int(aStage.House)) + ", " + aStage.Name + " stage";
}

size_t AreaOf(TVTPointW aSize) { return size_t(aSize.X) * size_t(aSize.Y); }

// Rounds aNumerator / aDenominator to the nearest integer, halves to even.
uint32_t RoundedQuotient(uint32_t aNumerator, uint32_t aDenominator) {
  const uint32_t q = aNumerator / aDenominator;
  const uint32_t twiceRest = 2 * (aNumerator % aDenominator);
  if (twiceRest > aDenominator || (twiceRest == aDenominator && (q & 1) != 0)) return q + 1;
  return q;
}

uint32_t Red(uint32_t aPixel) { return aPixel & 0xFF; }
uint32_t Green(uint32_t aPixel) { return (aPixel >> 8) & 0xFF; }
uint32_t Blue(uint32_t aPixel) { return (aPixel >> 16) & 0xFF; }

// The non-zero ones among the left, right, upper and lower neighbours of (aX, aY).
struct TNeighbourColors {
  uint32_t R = 0, G = 0, B = 0, Count = 0;
};

TNeighbourColors NonZeroNeighbours(const std::vector<uint32_t>& aPixels, int32_t aW, int32_t aH, int32_t aX,
                                   int32_t aY) {
  TNeighbourColors sum;
  const auto add = [&](int32_t aNX, int32_t aNY) {
    const uint32_t p = aPixels[size_t(aNY) * size_t(aW) + size_t(aNX)];
    if (p == 0) return;
    sum.R += Red(p);
    sum.G += Green(p);
    sum.B += Blue(p);
    ++sum.Count;
  };
  if (aX > 0) add(aX - 1, aY);
  if (aX < aW - 1) add(aX + 1, aY);
  if (aY > 0) add(aX, aY - 1);
  if (aY < aH - 1) add(aX, aY + 1);
  return sum;
}

// EVTDataError unless aSprite, the aRole of aStage, is a sprite of aRXData.
void CheckHouseSprite(const TRXData& aRXData, const THouseStage& aStage, int32_t aSprite, const char* aRole) {
  if (aSprite < 1 || aSprite > aRXData.Count)
    throw EVTDataError(StageText(aStage) + ": the " + aRole + " names sprite " + std::to_string(aSprite) +
                       ", the pack holds 1.." + std::to_string(aRXData.Count));
}

constexpr int32_t WaterTileLast = 256;
constexpr int32_t WaterCompanionOffset = 300;
constexpr int32_t WaterSpriteLast = 4200;
constexpr uint32_t WaterAlpha = 0xB0;
constexpr uint32_t FringeAlphaStep = 48;

}  // namespace

void TVTSpritePackEdit::AdjoinHouseMasks(const TVTResHouses& aHouseDat) {
  const std::vector<THouseStage> stages = HouseStages(aHouseDat);
  // Everything is checked first, so that bad data leaves the pack as it was.
  for (const THouseStage& stage : stages) {
    CheckHouseSprite(fRXData, stage, stage.Picture, "picture");
    CheckHouseSprite(fRXData, stage, stage.Steps, "step sprite");
    if (stage.StepCount == 0) throw EVTDataError(StageText(stage) + ": the step count is 0");
    VT_ASSERT(fRXData.Mask[size_t(stage.Picture)].size() == AreaOf(fRXData.Size[size_t(stage.Picture)]),
              "Sprite mask was released");
    VT_ASSERT(fRXData.RGBA[size_t(stage.Steps)].size() == AreaOf(fRXData.Size[size_t(stage.Steps)]),
              "Sprite pixels were released");
  }

  for (const THouseStage& stage : stages) {
    const auto target = size_t(stage.Picture);
    const auto source = size_t(stage.Steps);
    const int32_t tw = fRXData.Size[target].X, th = fRXData.Size[target].Y;
    const int32_t sw = fRXData.Size[source].X, sh = fRXData.Size[source].Y;
    // 64-bit: pivots from a file may lie a full 32-bit range apart.
    const int64_t dx = int64_t(fRXData.Pivot[source].X) - fRXData.Pivot[target].X;
    const int64_t dy = int64_t(fRXData.Pivot[source].Y) - fRXData.Pivot[target].Y;
    std::vector<uint8_t>& mask = fRXData.Mask[target];
    const std::vector<uint32_t>& steps = fRXData.RGBA[source];
    for (int32_t y = 0; y < sh; ++y)
      for (int32_t x = 0; x < sw; ++x) {
        // Step pixels that fall outside the picture have no mask to go to.
        const int64_t tx = x + dx, ty = y + dy;
        if (tx < 0 || ty < 0 || tx >= tw || ty >= th) continue;
        // A step beyond the last counts as the last: the picture is complete there.
        const uint32_t step = std::min<uint32_t>(Red(steps[size_t(y) * size_t(sw) + size_t(x)]), stage.StepCount);
        mask[size_t(ty) * size_t(tw) + size_t(tx)] = uint8_t(255 - RoundedQuotient(step * 255, stage.StepCount));
      }
    fRXData.HasMask[target] = true;
    fRXData.Flag[source] = 0;
  }
}

void TVTSpritePackEdit::GrowHouseMasks(const TVTResHouses& aHouseDat) {
  const std::vector<THouseStage> stages = HouseStages(aHouseDat);
  for (const THouseStage& stage : stages) {
    CheckHouseSprite(fRXData, stage, stage.Picture, "picture");
    VT_ASSERT(fRXData.Mask[size_t(stage.Picture)].size() == AreaOf(fRXData.Size[size_t(stage.Picture)]),
              "Sprite mask was released");
  }

  for (const THouseStage& stage : stages) {
    const auto id = size_t(stage.Picture);
    const int32_t w = fRXData.Size[id].X, h = fRXData.Size[id].Y;
    std::vector<uint8_t>& mask = fRXData.Mask[id];
    const auto at = [&](int32_t aX, int32_t aY) -> uint8_t& {
      return mask[size_t(std::clamp(aY, 0, h - 1)) * size_t(w) + size_t(std::clamp(aX, 0, w - 1))];
    };
    // In place, bottom row first: a value from below or from the left runs on
    // through a row of 255s in one pass.
    for (int32_t y = h - 1; y >= 0; --y)
      for (int32_t x = 0; x < w; ++x)
        if (at(x, y) == 255) at(x, y) = std::min({at(x + 1, y), at(x - 1, y), at(x, y + 1), at(x, y - 1)});
  }
}

void TVTSpritePackEdit::SoftWater(const TVTResTileset&) {
  VT_ASSERT(fRXData.Count >= WaterSpriteLast, "Soft water needs " + std::to_string(WaterSpriteLast) +
                                                  " sprites, the pack holds " + std::to_string(fRXData.Count));
  for (int32_t i = 1; i <= WaterSpriteLast; ++i)
    if (fRXData.Flag[size_t(i)] != 0 || (i <= WaterTileLast && fRXData.Flag[size_t(i + WaterCompanionOffset)] != 0))
      VT_ASSERT(fRXData.RGBA[size_t(i)].size() == AreaOf(fRXData.Size[size_t(i)]), "Sprite pixels were released");

  // The tiles under water: blend the pixels that their water sprite covers.
  for (int32_t i = 1; i <= WaterTileLast; ++i) {
    const auto companion = size_t(i + WaterCompanionOffset);
    if (fRXData.Flag[companion] == 0) continue;
    std::vector<uint32_t>& pixels = fRXData.RGBA[size_t(i)];
    const std::vector<uint32_t>& cover = fRXData.RGBA[companion];
    const int32_t w = fRXData.Size[size_t(i)].X, h = fRXData.Size[size_t(i)].Y;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // The water sprite is read with the tile's size; beyond its own pixels it covers nothing.
        const size_t index = size_t(y) * size_t(w) + size_t(x);
        if (index >= cover.size() || cover[index] == 0) continue;
        const TNeighbourColors n = NonZeroNeighbours(pixels, w, h, x, y);
        if (n.Count == 0) continue;
        pixels[index] = (n.R / n.Count) | (n.G / n.Count) << 8 | (n.B / n.Count) << 16 | 0xFFu << 24;
      }
  }

  // The water sprites: translucent, with a fringe around them that grows
  // with the number of water pixels it touches.
  std::vector<uint32_t> buffer;
  for (int32_t i = WaterCompanionOffset + 1; i <= WaterSpriteLast; ++i) {
    if (fRXData.Flag[size_t(i)] == 0) continue;
    std::vector<uint32_t>& pixels = fRXData.RGBA[size_t(i)];
    const int32_t w = fRXData.Size[size_t(i)].X, h = fRXData.Size[size_t(i)].Y;
    buffer.assign(pixels.size(), 0);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const size_t index = size_t(y) * size_t(w) + size_t(x);
        const uint32_t p = pixels[index];
        if (p != 0) {
          buffer[index] = (p & 0xFFFFFF) | WaterAlpha << 24;
          continue;
        }
        const TNeighbourColors n = NonZeroNeighbours(pixels, w, h, x, y);
        if (n.Count == 0) continue;
        buffer[index] = RoundedQuotient(n.R, n.Count) | RoundedQuotient(n.G, n.Count) << 8 |
                        RoundedQuotient(n.B, n.Count) << 16 | (FringeAlphaStep * n.Count) << 24;
      }
    pixels.swap(buffer);
  }
}

}  // namespace vt
