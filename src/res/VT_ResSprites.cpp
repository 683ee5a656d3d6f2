#include "VT_ResSprites.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"
#include "VT_ResUnits.h"
#include "VT_SoftShadows.h"

namespace vt {

std::array<std::vector<TSpriteTexEntry>, RXTypeCount> gSpriteTex;

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as their little-endian memory image");

// A sprite's pixels up to this size are allocated whole before they are read,
// as the archive describes, even when the archive ends before them. A larger
// claim grows only as its data arrives, so a damaged size in a short archive
// cannot make the reader reserve memory that the archive does not back.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr size_t TrustedPixelBytes = size_t(4) << 20;  // a 1024 x 1024 sprite
#else
constexpr size_t TrustedPixelBytes = size_t(64) << 10;  // as MaxSpriteCount
#endif  // a 1024 x 1024 sprite

size_t ReadFull(TVTStream& aStream, void* aBuffer, size_t aCount) {
  auto* out = static_cast<uint8_t*>(aBuffer);
  size_t got = 0;
  while (got < aCount) {
    const size_t n = aStream.Read(out + got, aCount - got);
    if (n == 0) break;
    got += n;
  }
  return got;
}

// Reads exactly aCount elements into aArray, growing it by doubling as the
// data arrives; false when the stream ends first (aArray is then unusable).
template <typename T>
bool ReadGrowing(TVTStream& aStream, std::vector<T>& aArray, size_t aCount) {
  aArray.clear();
  while (aArray.size() < aCount) {
    const size_t got = aArray.size();
    const size_t step = std::min(aCount - got, std::max(TrustedPixelBytes / sizeof(T), got));
    aArray.resize(got + step);
    if (ReadFull(aStream, aArray.data() + got, step * sizeof(T)) < step * sizeof(T)) return false;
  }
  return true;
}

#pragma pack(push, 1)
struct TRXXSpriteHeader {
  TVTPointW Size;
  TVTPoint Pivot;
};
#pragma pack(pop)
static_assert(sizeof(TRXXSpriteHeader) == 12);

}  // namespace

TVTSpritePack::TVTSpritePack(TRXType aRT) : fRT(aRT) {
  if (aRT == rxTiles) fPad = 1;
}

void TVTSpritePack::SetSpriteCount(int32_t aCount) {
  VT_ASSERT(aCount >= 0, "Sprite count must not be negative");
  fRXData.Count = aCount;
  const size_t length = size_t(aCount) + 1;
  gSpriteTex[fRT].resize(length);
  fRXData.Flag.resize(length, 0);
  fRXData.Size.resize(length, TVTPointW{0, 0});
  fRXData.Pivot.resize(length, TVTPoint{0, 0});
  fRXData.RGBA.resize(length);
  fRXData.Mask.resize(length);
  fRXData.HasMask.resize(length, false);
}

void TVTSpritePack::ClearTemp() {
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    fRXData.RGBA[i] = {};
    fRXData.Mask[i] = {};
  }
}

void TVTSpritePack::LoadFromRXXFile(const std::filesystem::path& aFileName, int32_t aStartingIndex,
                                    TVTInflater aInflater) {
  if (SkipSpriteLoading) return;
  VT_ASSERT(aStartingIndex >= 1, "Sprites are numbered from 1");
  const std::optional<std::filesystem::path> found = FindDataFile({}, aFileName);
  if (!found) return;
  const std::filesystem::path& fileName = *found;

  fEndedEarly = false;
  TVTInflateStream stream(fileName, aInflater);
  // Every read keeps the old bytes of what did not arrive, low bytes first,
  // as copying into the value's memory image does.
  auto read = [&](void* aBuffer, size_t aCount) {
    if (ReadFull(stream, aBuffer, aCount) < aCount) fEndedEarly = true;
  };
  int32_t count = 0;
  read(&count, sizeof(count));
  LogTimedNumber(std::string(RXInfoTable[fRT].FileName) + " -", count);
  if (count == 0) return;
  if (count < 0)
    throw EVTStreamError("'" + fileName.string() + "': negative sprite count " + std::to_string(count));
  if (int64_t(aStartingIndex) - 1 + count > MaxSpriteCount)
    throw EVTStreamError("'" + fileName.string() + "': sprite count " + std::to_string(count) +
                         " is too large (at most " + std::to_string(MaxSpriteCount) + " sprites)");

  const int32_t last = aStartingIndex + count - 1;
  SetSpriteCount(last);
  read(fRXData.Flag.data() + aStartingIndex, size_t(count));

  for (int32_t i = aStartingIndex; i <= last; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const TVTPointW oldSize = fRXData.Size[i];
    const TVTPoint oldPivot = fRXData.Pivot[i];
    try {
      read(&fRXData.Size[i], sizeof(TVTPointW));
      read(&fRXData.Pivot[i], sizeof(TVTPoint));
      const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
      if (pixels * sizeof(uint32_t) <= TrustedPixelBytes) {
        fRXData.RGBA[i].resize(pixels);
        fRXData.Mask[i].resize(pixels);
        read(fRXData.RGBA[i].data(), pixels * sizeof(uint32_t));
      } else {
        std::vector<uint32_t> arrived;
        if (!ReadGrowing(stream, arrived, pixels)) {
          fEndedEarly = true;
          throw EVTStreamError("'" + fileName.string() + "' ends inside sprite " + std::to_string(i) + " (" +
                               std::to_string(fRXData.Size[i].X) + " x " + std::to_string(fRXData.Size[i].Y) +
                               " pixels claimed)");
        }
        fRXData.RGBA[i] = std::move(arrived);
        fRXData.Mask[i].resize(pixels);  // backed by the pixels that arrived
      }
      uint8_t hasMask = fRXData.HasMask[i];
      read(&hasMask, 1);
      fRXData.HasMask[i] = hasMask != 0;
      if (hasMask != 0) read(fRXData.Mask[i].data(), pixels);
    } catch (...) {
      // A sprite whose arrays were not sized to its new size keeps its old
      // size and pivot, so that its size always matches its pixels.
      if (fRXData.RGBA[i].size() != size_t(fRXData.Size[i].X) * fRXData.Size[i].Y) {
        fRXData.Size[i] = oldSize;
        fRXData.Pivot[i] = oldPivot;
      }
      throw;
    }
  }
}

// ---------------------------------------------------------------------------
// Sprite exchange with folders of PNG pictures

void TVTSpritePack::AddImage(const std::string&, const std::string&, int32_t) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePack::OverloadFromFolder(const std::string&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePack::ExportAll(const std::string&) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePack::ExportFullImageData(const std::string&, int32_t, std::vector<std::string>*) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePack::ExportImage(const std::string&, int32_t) {
  VT_ASSERT(false, "not built yet");
}

void TVTSpritePack::ExportMask(const std::string&, int32_t) {
  VT_ASSERT(false, "not built yet");
}

TRGBArray TVTSpritePack::GetSpriteColors(uint8_t) const {
  VT_ASSERT(false, "not built yet");
  return {};
}

// ---------------------------------------------------------------------------
// Soft shadows

namespace {

bool Between(int32_t aValue, int32_t aLow, int32_t aHigh) { return aValue >= aLow && aValue <= aHigh; }

// The unit action whose pictures are dithered over the whole figure.
constexpr int32_t DitheredUnitAction = 123;

bool UsedByDitheredUnitAction(int32_t aID) {
  if (!gUnitSpecs) return false;
  for (size_t unit = ut_Serf; unit <= ut_Horseman; ++unit)
    for (uint8_t dir = dir_N; dir <= dir_NW; ++dir) {
      const TVTAnimLoop loop = UnitActionAnim((*gUnitSpecs)[unit], DitheredUnitAction, TVTDirection(dir));
      // Every step, whatever the loop's Count.
      for (const int16_t picture : loop.Step)
        if (picture + 1 > 0 && picture + 1 == aID) return true;
    }
  return false;
}

int32_t SpriteNumberOf(const std::string& aText) {
  int32_t number = 0;
  const char* end = aText.data() + aText.size();
  const auto [stop, error] = std::from_chars(aText.data(), end, number);
  if (aText.empty() || error != std::errc{} || stop != end)
    throw EVTDataError("Not a sprite number: '" + aText + "'");
  return number;
}

}  // namespace

void TVTSpritePack::CheckSpriteIndex(int32_t aID) const {
  VT_ASSERT(Between(aID, 1, fRXData.Count),
            "Sprite index out of range: " + std::to_string(aID) + " (Count " + std::to_string(fRXData.Count) + ")");
}

TSoftenShadowType TVTSpritePack::GetSoftenShadowType(int32_t aID) const {
  switch (fRT) {
    case rxTrees:
      return sstOnlyShadow;
    case rxHouses:
      return Between(aID, 889, 892) || Between(aID, 1615, 1638) ? sstBoth : sstOnlyShadow;
    case rxUnits:
      return Between(aID, 6251, 6314) || UsedByDitheredUnitAction(aID) ? sstBoth : sstOnlyShadow;
    case rxGui:
      return Between(aID, 105, 128) || Between(aID, 249, 281) || Between(aID, 461, 468) || aID == 660
                 ? sstOnlyShadow
                 : sstNone;
    case rxGuiMain:
    case rxCustom:
    case rxTiles:
      break;
  }
  return sstNone;
}

void TVTSpritePack::SoftenShadows(const std::vector<std::string>& aIdList) {
  TVTSoftShadowConverter converter(fRXData);
  for (const std::string& entry : aIdList) {
    const int32_t id = SpriteNumberOf(entry);
    CheckSpriteIndex(id);
    if (fRXData.Flag[size_t(id)] == 0) continue;
    switch (GetSoftenShadowType(id)) {
      case sstNone:
        break;
      case sstOnlyShadow:
        converter.ConvertShadows(id, true);
        break;
      case sstBoth:
        converter.ConvertShadows(id, false);
        converter.ConvertShadows(id, true);
        break;
    }
  }
}

void TVTSpritePack::SoftenShadows(int32_t aStart, int32_t aEnd, bool aOnlyShadows) {
  if (aEnd == -1) aEnd = fRXData.Count;
  if (aStart > aEnd) return;
  CheckSpriteIndex(aStart);
  CheckSpriteIndex(aEnd);
  TVTSoftShadowConverter converter(fRXData);
  for (int32_t id = aStart; id <= aEnd; ++id)
    if (fRXData.Flag[size_t(id)] != 0) converter.ConvertShadows(id, aOnlyShadows);
}

void TVTSpritePack::SoftenShadows(int32_t aID, bool aOnlyShadows) {
  CheckSpriteIndex(aID);
  if (fRXData.Flag[size_t(aID)] == 0) return;
  TVTSoftShadowConverter(fRXData).ConvertShadows(aID, aOnlyShadows);
}

}  // namespace vt
