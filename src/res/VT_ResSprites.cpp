#include "VT_ResSprites.h"

#include <algorithm>
#include <string>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"

namespace vt {

int32_t MaxAtlasSize = 0;

void TVTResSprites::SetMaxAtlasSize(int32_t aMaxSupportedTxSize) {
  MaxAtlasSize = std::min(aMaxSupportedTxSize, int32_t(2048));
}

std::array<std::vector<TSpriteTexEntry>, RXTypeCount> gSpriteTex;

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read as their little-endian memory image");

// Arrays up to these sizes are allocated whole before their data is read.
// Larger claims grow as the data arrives, so a damaged size in a short archive
// cannot make the reader reserve memory that the archive does not back.
constexpr size_t TrustedPixelBytes = size_t(4) << 20;  // a 1024 x 1024 sprite
constexpr size_t TrustedFlagBytes = size_t(64) << 10;  // packs hold at most some 20000 sprites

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

// Replaces aArray with up to aCount elements from the stream and returns how
// many whole elements arrived; aArray ends up holding exactly those.
template <typename T>
size_t ReadGrowing(TVTStream& aStream, std::vector<T>& aArray, size_t aCount, size_t aTrustedBytes) {
  aArray = std::vector<T>();
  size_t got = 0;
  while (got < aCount) {
    // Doubling keeps the copies of a growing array linear in its final size.
    const size_t step = std::min(aCount - got, std::max(aTrustedBytes / sizeof(T), got));
    aArray.reserve(got + step);
    aArray.resize(got + step);
    const size_t bytes = ReadFull(aStream, aArray.data() + got, step * sizeof(T));
    got += bytes / sizeof(T);
    if (bytes < step * sizeof(T)) {
      aArray.resize(got);
      break;
    }
  }
  return got;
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

  TVTInflateStream stream(fileName, aInflater);
  int32_t count = 0;
  ReadFull(stream, &count, sizeof(count));
  LogTimedNumber(std::string(RXInfoTable[fRT].FileName) + " -", count);
  if (count == 0) return;
  if (count < 0)
    throw EVTStreamError("'" + fileName.string() + "': negative sprite count " + std::to_string(count));
  if (int64_t(aStartingIndex) - 1 + count > MaxSpriteCount)
    throw EVTStreamError("'" + fileName.string() + "': sprite count " + std::to_string(count) +
                         " is too large (at most " + std::to_string(MaxSpriteCount) + " sprites)");

  // The pack grows only to the flags that actually arrived, so a huge count
  // in a short archive cannot size every array up front.
  std::vector<uint8_t> flags;
  const int32_t n = int32_t(ReadGrowing(stream, flags, size_t(count), TrustedFlagBytes));
  SetSpriteCount(aStartingIndex + n - 1);
  std::copy(flags.begin(), flags.end(), fRXData.Flag.begin() + aStartingIndex);
  flags = {};

  for (int32_t i = aStartingIndex; i < aStartingIndex + n; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    TRXXSpriteHeader header;
    const size_t headerBytes = ReadFull(stream, &header, sizeof(header));
    if (headerBytes == 0) return;  // the archive ended between records
    // A sprite cut short inside its header or pixels is left empty, so that its
    // size always matches its pixels.
    auto leaveEmpty = [&] {
      fRXData.Size[i] = {0, 0};
      fRXData.RGBA[i] = {};
      fRXData.Mask[i] = {};
    };
    if (headerBytes < sizeof(header)) return leaveEmpty();
    fRXData.Size[i] = header.Size;
    fRXData.Pivot[i] = header.Pivot;
    const size_t pixels = size_t(header.Size.X) * header.Size.Y;
    try {
      if (ReadGrowing(stream, fRXData.RGBA[i], pixels, TrustedPixelBytes) < pixels) return leaveEmpty();
    } catch (...) {
      leaveEmpty();
      throw;
    }
    // Bounded by the pixels that have arrived; keeps what the mask held.
    fRXData.Mask[i].resize(pixels);
    uint8_t hasMask = 0;
    if (ReadFull(stream, &hasMask, 1) == 0) return;
    fRXData.HasMask[i] = hasMask != 0;
    if (hasMask != 0 && ReadFull(stream, fRXData.Mask[i].data(), pixels) < pixels) return;
  }
}

}  // namespace vt
