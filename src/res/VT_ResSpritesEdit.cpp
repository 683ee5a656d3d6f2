#include "VT_ResSpritesEdit.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_CommonUtils.h"
#include "VT_Deflate.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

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

TVTPal SpritePalette(TRXType aRT, int32_t aIndex) {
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
    const bool spriteTakesTeamColor = teamColors && pal != pal_lin && (fRT != rxHouses || i > 400) &&
                                      (fRT != rxGui || (i >= 141 && i <= 154) || (i >= 521 && i <= 550));
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    const std::vector<uint8_t>& data = fRXData.Data[i];
    VT_ASSERT(data.size() >= pixels, "Sprite palette data is not loaded");
    std::vector<uint32_t>& rgba = fRXData.RGBA[i];
    std::vector<uint8_t>& mask = fRXData.Mask[i];
    rgba.resize(pixels);
    mask.resize(pixels);
    for (size_t p = 0; p < pixels; ++p) {
      const uint8_t c = data[p];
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

int32_t ParseSpriteCount(std::span<const uint8_t> aText, bool aMoreFollows, const std::string& aName,
                         const TVTReadLimits& aLimits) {
  const int32_t maxCount = aLimits.MaxSpriteCount;
  const auto blank = [](uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const auto fail = [&](const std::string& aWhat) -> int32_t {
    throw EVTStreamError("'" + aName + "': " + aWhat);
  };
  size_t at = 0;
  while (at < aText.size() && blank(aText[at])) ++at;
  const bool negative = at < aText.size() && aText[at] == '-';
  if (at < aText.size() && (aText[at] == '-' || aText[at] == '+')) ++at;
  const size_t digitsAt = at;
  int64_t count = 0;
  for (; at < aText.size() && aText[at] >= '0' && aText[at] <= '9'; ++at)
    count = std::min<int64_t>(count * 10 + (aText[at] - '0'), int64_t(maxCount) + 1);
  if (at == digitsAt) {
    if (at == aText.size() && aMoreFollows)
      return fail("no sprite count in the first " + std::to_string(aText.size()) + " bytes");
    return fail(at == aText.size() ? "no sprite count, the file holds only blanks"
                                   : "the sprite count is not a number");
  }
  if (at == aText.size() && aMoreFollows)
    return fail("the sprite count does not end within the first " + std::to_string(aText.size()) + " bytes");
  if (at < aText.size() && !blank(aText[at])) return fail("the sprite count is not a whole number");
  if (negative && count > 0) return fail("the sprite count is negative");
  if (count > maxCount)
    return fail("the sprite count is too large (at most " + std::to_string(maxCount) + " sprites)");
  return int32_t(count);
}

int32_t ReadCountFile(const std::filesystem::path& aFile, const TVTReadLimits& aLimits) {
  std::ifstream file(aFile, std::ios::binary);
  if (!file) throw EVTFileError("Cannot open file", aFile);
  std::array<uint8_t, CountFileHead + 1> head;
  file.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  if (file.bad()) throw EVTFileError("Cannot read file", aFile);
  const size_t got = size_t(file.gcount());
  const bool moreFollows = got > CountFileHead;
  return ParseSpriteCount(std::span(head.data(), std::min(got, CountFileHead)), moreFollows, aFile.string(), aLimits);
}

void TVTSpritePackEdit::LoadFromFolder(const std::string& aFolder) {
  std::error_code error;
  if (!std::filesystem::is_directory(PathOf(aFolder), error)) return;
  const std::optional<std::filesystem::path> found = FindDataFile({}, PathOf(aFolder + CountFileName(fRT)));
  if (!found) return;
  SetSpriteCount(ReadCountFile(*found, Limits()));
  OverloadFromFolder(aFolder);
}

std::optional<int32_t> TVTSpritePackEdit::LoadPictureFolder(const std::filesystem::path& aFolder) {
  const std::optional<std::filesystem::path> countFile = FindDataFile(aFolder, CountFileName(fRT));
  const std::string folder = (aFolder / "").string();
  if (countFile) {
    const int32_t count = ReadCountFile(*countFile, Limits());
    LoadFromFolder(folder);
    return count;
  }
  TRXData empty;
  empty.SetCount(0);
  AssignSprites(std::move(empty));
  OverloadFromFolder(folder);
  // Nothing at all is more likely the wrong folder than an empty pack.
  if (fRXData.Count == 0)
    throw EVTFileError("No count file " + CountFileName(fRT) + " and no pictures of the kind", aFolder);
  return std::nullopt;
}

void TVTSpritePackEdit::SaveToRXXFile(const std::string& aFileName) {
  const std::filesystem::path target = PathOf(aFileName);
  // Laid out in one piece, sized exactly first: the compressor takes it whole.
  size_t size = sizeof(int32_t) + size_t(fRXData.Count);
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    VT_ASSERT(fRXData.RGBA[i].size() >= pixels, "Sprite pixels are not loaded");
    VT_ASSERT(!fRXData.HasMask[i] || fRXData.Mask[i].size() >= pixels, "Sprite mask is not loaded");
    size += sizeof(TVTPointW) + sizeof(TVTPoint) + pixels * 4 + 1 + (fRXData.HasMask[i] ? pixels : 0);
  }
  std::unique_ptr<uint8_t[]> content = std::make_unique_for_overwrite<uint8_t[]>(size);
  uint8_t* at = content.get();
  const auto put = [&](const void* aData, size_t aSize) {
    if (aSize > 0) std::memcpy(at, aData, aSize);
    at += aSize;
  };
  put(&fRXData.Count, sizeof(int32_t));
  put(fRXData.Flag.data() + 1, size_t(fRXData.Count));
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    const uint8_t hasMask = fRXData.HasMask[i] ? 1 : 0;
    put(&fRXData.Size[i], sizeof(TVTPointW));
    put(&fRXData.Pivot[i], sizeof(TVTPoint));
    put(fRXData.RGBA[i].data(), pixels * 4);
    put(&hasMask, 1);
    if (hasMask) put(fRXData.Mask[i].data(), pixels);
  }
  VT_ASSERT(at == content.get() + size, "RXX content size mismatch");

  TVTDeflated compressed = DeflateBest(std::span(content.get(), size));
  content.reset();

  std::error_code error;
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) throw EVTFileError("Cannot create folder (" + error.message() + ")", target.parent_path());
  }
  WriteFileAtomically(target, compressed.Bytes.get(), compressed.Size);
}

int32_t TVTSpritePackEdit::TrimSprites() {
  const auto trimmed = [&](int32_t i) { return fRXData.Flag[i] != 0 && fRXData.Size[i].X > 0 && fRXData.Size[i].Y > 0; };
  // Checked for every sprite first, so that a failure leaves no sprite trimmed.
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (!trimmed(i)) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    VT_ASSERT(fRXData.RGBA[i].size() >= pixels && fRXData.Mask[i].size() >= pixels, "Sprite pixels are not loaded");
  }
  int32_t removed = 0;
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (!trimmed(i)) continue;
    const int32_t w = fRXData.Size[i].X, h = fRXData.Size[i].Y;
    std::vector<uint32_t>& rgba = fRXData.RGBA[i];
    std::vector<uint8_t>& mask = fRXData.Mask[i];
    int32_t left = w, top = h, right = 0, bottom = 0;  // right and bottom: one past the last opaque pixel
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (rgba[size_t(y) * w + x] >> 24 != 0) {
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    if (right == 0) {
      // Nothing opaque: one pixel stays, the old top-left one.
      fRXData.Size[i] = {1, 1};
      rgba.resize(1);
      mask.resize(1);
      continue;
    }
    VT_ASSERT(left <= right && top <= bottom, "Left > Right or Top > Bottom");
    const int32_t newW = right - left, newH = bottom - top;
    removed += int32_t(int64_t(w) * h - int64_t(newW) * newH);
    // Rows only move forward, so copying in increasing order never overwrites a row still to come.
    for (int32_t k = 0; k < newH; ++k) {
      const size_t from = size_t(top + k) * w + left, to = size_t(k) * newW;
      std::copy_n(rgba.begin() + ptrdiff_t(from), newW, rgba.begin() + ptrdiff_t(to));
      std::copy_n(mask.begin() + ptrdiff_t(from), newW, mask.begin() + ptrdiff_t(to));
    }
    // Shrinking keeps the capacity: nothing is allocated.
    rgba.resize(size_t(newW) * newH);
    mask.resize(size_t(newW) * newH);
    fRXData.Size[i] = {uint16_t(newW), uint16_t(newH)};
    fRXData.Pivot[i].X += left;
    fRXData.Pivot[i].Y += top;
  }
  return removed;
}

void TVTSpritePackEdit::Delete(int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count);
  fRXData.Flag[aIndex] = 0;
}

void TVTSpritePackEdit::ClearTemp() {
  TVTSpritePack::ClearTemp();
  for (int32_t i = 1; i <= fRXData.Count; ++i) std::vector<uint8_t>().swap(fRXData.Data[i]);
}

// ---------------------------------------------------------------------------
// Mask and water processing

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

TNeighbourColors NonZeroNeighbours(const std::vector<uint32_t>& aPixels, int32_t aW, int32_t aH, int32_t aX, int32_t aY) {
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
  VT_ASSERT(fRXData.Count >= WaterSpriteLast,
            "Soft water needs " + std::to_string(WaterSpriteLast) + " sprites, the pack holds " +
                std::to_string(fRXData.Count));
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
