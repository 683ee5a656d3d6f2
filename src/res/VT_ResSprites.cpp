// Sprite packs: their arrays and the RXX archive reader.
#include "VT_ResSprites.h"

#include <algorithm>
#include <bit>
#include <string>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"

namespace vt {

TSpriteTexTable gSpriteTex;

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as their little-endian memory image");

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
bool ReadGrowing(TVTStream& aStream, std::vector<T>& aArray, size_t aCount, size_t aTrustedBytes) {
  aArray.clear();
  while (aArray.size() < aCount) {
    const size_t got = aArray.size();
    const size_t step = std::min(aCount - got, std::max(std::max<size_t>(aTrustedBytes / sizeof(T), 1), got));
    aArray.resize(got + step);
    if (ReadFull(aStream, aArray.data() + got, step * sizeof(T)) < step * sizeof(T)) return false;
  }
  return true;
}

}  // namespace

TVTSpritePack::TVTSpritePack(TRXType aRT) : fRT(aRT) {
  if (aRT == rxTiles) fPad = 1;
}

void TRXData::SetCount(int32_t aCount) {
  VT_ASSERT(aCount >= 0, "Sprite count must not be negative");
  Count = aCount;
  const size_t length = size_t(aCount) + 1;
  Flag.resize(length, 0);
  Size.resize(length, TVTPointW{0, 0});
  Pivot.resize(length, TVTPoint{0, 0});
  RGBA.resize(length);
  Mask.resize(length);
  HasMask.resize(length, false);
}

void TRXData::ClearSprite(size_t aIndex) {
  Flag[aIndex] = 0;
  Size[aIndex] = {0, 0};
  Pivot[aIndex] = {0, 0};
  RGBA[aIndex].clear();
  Mask[aIndex].clear();
  HasMask[aIndex] = false;
}

void TVTSpritePack::SetSpriteCount(int32_t aCount) {
  fRXData.SetCount(aCount);
  (*fTexTable)[fRT].resize(size_t(aCount) + 1);
}

void TVTSpritePack::SetTexTable(TSpriteTexTable& aTable) {
  fTexTable = &aTable;
  if (fRXData.Count > 0) aTable[fRT].resize(size_t(fRXData.Count) + 1);
}

void TVTSpritePack::ClearTemp() {
  // Swapped out, not cleared: clearing keeps the memory.
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    std::vector<uint32_t>().swap(fRXData.RGBA[i]);
    std::vector<uint8_t>().swap(fRXData.Mask[i]);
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
  fCheckFailure.clear();
  fTrailingBytes = 0;
  fLastWholeSprite = fRXData.Count;
  const std::string shown = "'" + Printable(fileName.string()) + "'";
  TVTInflateStream stream(fileName, aInflater);
  // Every read keeps the old bytes of what did not arrive, low bytes first,
  // as copying into the value's memory image does.
  auto read = [&](void* aBuffer, size_t aCount) {
    if (ReadFull(stream, aBuffer, aCount) < aCount) fEndedEarly = true;
  };
  int32_t count = 0;
  // A file that holds not even a count is no archive, whatever its name.
  if (ReadFull(stream, &count, 1) == 0) throw EVTStreamError(shown + " holds no sprite archive: it is empty");
  read(reinterpret_cast<uint8_t*>(&count) + 1, sizeof(count) - 1);
  LogTimedNumber(std::string(RXInfoTable[fRT].FileName) + " -", count);
  if (count < 0) throw EVTStreamError(shown + ": negative sprite count " + std::to_string(count));
  if (int64_t(aStartingIndex) - 1 + count > fLimits.MaxSpriteCount)
    throw EVTStreamError(shown + ": sprite count " + std::to_string(count) + " is too large (at most " +
                         std::to_string(fLimits.MaxSpriteCount) + " sprites)");
  if (count == 0) return CheckEnd(stream);

  const int32_t last = aStartingIndex + count - 1;
  SetSpriteCount(last);
  read(fRXData.Flag.data() + aStartingIndex, size_t(count));
  fLastWholeSprite = fEndedEarly ? aStartingIndex - 1 : last;

  uint64_t totalPixels = 0;
  for (int32_t i = aStartingIndex; i <= last; ++i) {
    if ((i - aStartingIndex) % 256 == 0) ReportProgress(i - aStartingIndex, count);
    if (fRXData.Flag[i] != 1) continue;
    const TVTPointW oldSize = fRXData.Size[i];
    const TVTPoint oldPivot = fRXData.Pivot[i];
    try {
      read(&fRXData.Size[i], sizeof(TVTPointW));
      read(&fRXData.Pivot[i], sizeof(TVTPoint));
      const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
      // Sizes are counted before they are allocated: a few bytes of zeros
      // compress to gigabytes of claimed sprites.
      totalPixels += pixels;
      if (totalPixels > fLimits.MaxPackPixels)
        throw EVTStreamError(shown + ": sprite " + std::to_string(i) + " takes the pack beyond " +
                             std::to_string(fLimits.MaxPackPixels) + " pixels in all");
      if (pixels * sizeof(uint32_t) <= fLimits.TrustedPixelBytes) {
        fRXData.RGBA[i].resize(pixels);
        fRXData.Mask[i].resize(pixels);
        read(fRXData.RGBA[i].data(), pixels * sizeof(uint32_t));
      } else {
        std::vector<uint32_t> arrived;
        if (!ReadGrowing(stream, arrived, pixels, fLimits.TrustedPixelBytes)) {
          fEndedEarly = true;
          throw EVTStreamError(shown + " ends inside sprite " + std::to_string(i) + " (" +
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
      if (fEndedEarly) fLastWholeSprite = std::min(fLastWholeSprite, i - 1);
    } catch (...) {
      if (fEndedEarly) fLastWholeSprite = std::min(fLastWholeSprite, i - 1);
      // A sprite whose arrays were not sized to its new size keeps its old
      // size and pivot, so that its size always matches its pixels.
      if (fRXData.RGBA[i].size() != size_t(fRXData.Size[i].X) * fRXData.Size[i].Y) {
        fRXData.Size[i] = oldSize;
        fRXData.Pivot[i] = oldPivot;
      }
      throw;
    }
  }
  ReportProgress(count, count);
  if (!fEndedEarly) CheckEnd(stream);
}

void TVTSpritePack::CheckEnd(TVTInflateStream& aStream) {
  TVTInflateStream::TEnd end = aStream.ReadToEnd();
  fCheckFailure = std::move(end.Damage);
  fTrailingBytes = end.BytesAfter;
}

void TVTSpritePack::AssignSprites(TRXData aData) {
  VT_ASSERT(aData.Count >= 0 && aData.Flag.size() == size_t(aData.Count) + 1 &&
                aData.Size.size() == aData.Flag.size() && aData.Pivot.size() == aData.Flag.size() &&
                aData.RGBA.size() == aData.Flag.size() && aData.Mask.size() == aData.Flag.size() &&
                aData.HasMask.size() == aData.Flag.size(),
            "Sprite arrays must hold Count + 1 entries");
  aData.Data.clear();  // palette indices belong to the archive they came from
  const int32_t count = aData.Count;
  fRXData = std::move(aData);
  SetSpriteCount(count);  // sizes what the pack keeps beside the arrays
}

TRXData TVTSpritePack::TakeSprites() {
  TRXData taken = std::move(fRXData);
  fRXData = TRXData{};
  fRXData.SetCount(0);
  return taken;
}

void TVTSpritePack::ReportProgress(int32_t aDone, int32_t aTotal) const {
  if (fOnProgress) fOnProgress(aDone, aTotal);
}

void TVTSpritePack::CheckSpriteIndex(int32_t aID) const {
  VT_ASSERT(aID >= 1 && aID <= fRXData.Count,
            "Sprite index out of range: " + std::to_string(aID) + " (Count " + std::to_string(fRXData.Count) + ")");
}

namespace {

// Integer division rounded to the nearest, ties to even.
uint8_t RoundedMean(uint64_t aSum, uint64_t aCount) {
  const uint64_t q = aSum / aCount;
  const uint64_t twiceRest = 2 * (aSum % aCount);
  return uint8_t(q + ((twiceRest > aCount || (twiceRest == aCount && (q & 1) != 0)) ? 1 : 0));
}

}  // namespace

TRGBArray TVTSpritePack::GetSpriteColors(uint8_t aCount) const {
  const int32_t n = std::min<int32_t>(aCount, fRXData.Count);
  TRGBArray result(size_t(std::max(n, 0)), TRGB{0, 0, 0});
  for (int32_t i = 1; i <= n; ++i) {
    const std::vector<uint32_t>& rgba = fRXData.RGBA[i];
    if (rgba.empty()) continue;  // no pixels: black
    uint64_t r = 0, g = 0, b = 0;
    for (const uint32_t c : rgba) {
      r += c & 0xFF;
      g += c >> 8 & 0xFF;
      b += c >> 16 & 0xFF;
    }
    result[size_t(i) - 1] = {RoundedMean(r, rgba.size()), RoundedMean(g, rgba.size()), RoundedMean(b, rgba.size())};
  }
  return result;
}

}  // namespace vt
