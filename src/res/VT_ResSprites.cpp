#include "VT_ResSprites.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"
#include "VT_CommonUtils.h"
#include "VT_PNG.h"
#include "VT_ResTexts.h"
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

void TVTSpritePack::SetSpriteCount(int32_t aCount) {
  fRXData.SetCount(aCount);
  gSpriteTex[fRT].resize(size_t(aCount) + 1);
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
  fLastWholeSprite = fRXData.Count;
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
  fLastWholeSprite = fEndedEarly ? aStartingIndex - 1 : last;

  for (int32_t i = aStartingIndex; i <= last; ++i) {
    if ((i - aStartingIndex) % 256 == 0) ReportProgress(i - aStartingIndex, count);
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

void TVTSpritePack::ReportProgress(int32_t aDone, int32_t aTotal) const {
  if (fOnProgress) fOnProgress(aDone, aTotal);
}

// ---------------------------------------------------------------------------
// Sprite exchange with folders of PNG pictures

namespace {

constexpr int32_t MaxImportSide = 1024;
constexpr uint32_t DarkTeamColor = 0xFF101010;  // (16, 16, 16, 255)

// k of the exchange file names.
int KindNumber(TRXType aRT) { return int(aRT) + 1; }

std::string LowerCase(std::string aText) {
  for (char& c : aText) c = char(std::tolower(static_cast<unsigned char>(c)));
  return aText;
}

std::string ReplaceAllNoCase(const std::string& aText, const std::string& aWhat, const std::string& aBy) {
  const std::string lower = LowerCase(aText);
  std::string result;
  size_t from = 0;
  for (size_t at = lower.find(aWhat); at != std::string::npos; at = lower.find(aWhat, from)) {
    result.append(aText, from, at - from).append(aBy);
    from = at + aWhat.size();
  }
  return result.append(aText, from, std::string::npos);
}

// The sprite number in characters 3 to 6 of an exchange name. Only four
// decimal digits count: a sign or a hex prefix there named numbers below 1.
std::optional<int32_t> ExchangeNumber(const std::string& aName) {
  if (aName.size() < 6) return std::nullopt;
  int32_t n = 0;
  for (size_t i = 2; i < 6; ++i) {
    if (aName[i] < '0' || aName[i] > '9') return std::nullopt;
    n = n * 10 + (aName[i] - '0');
  }
  return n;
}

// Reads one signed decimal integer after any white space, as a text file's
// Read does, and moves past it.
std::optional<int32_t> ReadInteger(const std::string& aText, size_t& aPos) {
  while (aPos < aText.size() && std::isspace(static_cast<unsigned char>(aText[aPos]))) ++aPos;
  int32_t value = 0;
  const char* first = aText.data() + aPos;
  const char* last = aText.data() + aText.size();
  if (first < last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || (end < last && !std::isspace(static_cast<unsigned char>(*end)))) return std::nullopt;
  aPos = size_t(end - aText.data());
  return value;
}

// Houses whose pictures keep their own colours where they carry team colour.
bool KeepsOwnTeamColors(TRXType aRT, int32_t aIndex) {
  return aRT == rxHouses && (aIndex < 680 || aIndex == 1657 || aIndex == 1659 || aIndex == 1681 || aIndex == 1683);
}

// Integer division rounded to the nearest, ties to even.
uint8_t RoundedMean(uint64_t aSum, uint64_t aCount) {
  const uint64_t q = aSum / aCount;
  const uint64_t twiceRest = 2 * (aSum % aCount);
  return uint8_t(q + ((twiceRest > aCount || (twiceRest == aCount && (q & 1) != 0)) ? 1 : 0));
}

}  // namespace

std::string ExchangeFileName(TRXType aRT, int32_t aIndex, const char* aSuffix) {
  char name[32];
  std::snprintf(name, sizeof(name), "%d_%.4d%s", KindNumber(aRT), int(aIndex), aSuffix);
  return name;
}

TVTPoint ReadPivotFile(const std::filesystem::path& aFile) {
  // A pivot file is two short lines; anything this long is not one.
  constexpr std::uintmax_t MaxPivotFileBytes = 4096;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(aFile, ec);
  if (ec) throw EVTFileError("Cannot read file", aFile);
  if (size > MaxPivotFileBytes) throw EVTStreamError("'" + aFile.string() + "' is too large for a pivot file");
  std::ifstream in(aFile, std::ios::binary);
  std::string text(size_t(size), '\0');
  if (!in.read(text.data(), std::streamsize(size))) throw EVTFileError("Cannot read file", aFile);
  size_t pos = 0;
  const std::optional<int32_t> x = ReadInteger(text, pos);
  pos = std::min(text.find('\n', pos), text.size());
  const std::optional<int32_t> y = x ? ReadInteger(text, pos) : std::nullopt;
  if (!y) throw EVTStreamError("'" + aFile.string() + "': the pivot is not two integers");
  return {*x, *y};
}

std::string PivotFileText(TVTPoint aPivot) {
  return std::to_string(aPivot.X) + "\r\n" + std::to_string(aPivot.Y) + "\r\n";
}

std::string RXKindList() {
  std::string list;
  for (const char* name : RXKindNames) list += (list.empty() ? "" : " ") + std::string(name);
  return list;
}

std::optional<TRXType> RXTypeOfArchive(const std::filesystem::path& aArchive) {
  std::string stem = LowerCase(aArchive.stem().string());
  if (stem.size() > 2 && stem.ends_with("_a")) stem.resize(stem.size() - 2);
  for (int t = 0; t < RXTypeCount; ++t)
    if (stem == LowerCase(RXInfoTable[size_t(t)].FileName)) return TRXType(t);
  return std::nullopt;
}

struct TVTStagedImage {
  int32_t index = 0;
  uint16_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool hasMask = false;
  bool maskRead = false;  // false: the sprite's mask keeps what it held
  std::vector<uint8_t> mask;
  std::optional<TVTPoint> pivot;
};

namespace {

// The file of that name in the folder being imported, if any.
using TVTFileLookup = std::function<std::optional<std::filesystem::path>(const std::string& aName)>;

TVTStagedImage StageImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex,
                          const TVTFileLookup& aFind) {
  VT_ASSERT(LowerCase(std::filesystem::path(aFilename).extension().string()) == ".png",
            "Not a PNG file: " + aFolder + aFilename);
  VT_ASSERT(aIndex >= 1, "Sprites are numbered from 1: " + aFolder + aFilename);

  TVTStagedImage image;
  image.index = aIndex;
  ReadPngFile(aFolder + aFilename, image.width, image.height, image.pixels, [&](uint32_t aWidth, uint32_t aHeight) {
    VT_ASSERT(aWidth <= MaxImportSide && aHeight <= MaxImportSide,
              "Image size should be less than 1024x1024 pixels: " + aFolder + aFilename);
  });
  const size_t count = image.pixels.size();

  const std::optional<std::filesystem::path> intensity = aFind(ReplaceAllNoCase(aFilename, ".png", "m.png"));
  const std::optional<std::filesystem::path> area =
      intensity ? std::nullopt : aFind(ReplaceAllNoCase(aFilename, ".png", "a.png"));
  image.hasMask = intensity || area;
  if (image.hasMask) {
    struct OtherSize {};
    uint16_t cw = 0, ch = 0;
    std::vector<uint32_t> companion;
    try {
      ReadPngFile(intensity ? *intensity : *area, cw, ch, companion, [&](uint32_t aWidth, uint32_t aHeight) {
        if (aWidth != image.width || aHeight != image.height) throw OtherSize{};
      });
      image.maskRead = true;
    } catch (const OtherSize&) {
      // ignored: the mask keeps what it held
    }
    if (image.maskRead) image.mask.resize(count);
    for (size_t p = 0; image.maskRead && p < count; ++p) {
      const uint32_t c = companion[p];
      uint32_t& pixel = image.pixels[p];
      if (intensity) {
        image.mask[p] = uint8_t(c & 0xFF);
      } else if ((c & 0xFFFFFF) != 0) {
        float hue, saturation, lightness;
        RGBToHSL(int32_t(pixel & 0xFF), int32_t(pixel >> 8 & 0xFF), int32_t(pixel >> 16 & 0xFF), hue, saturation,
                 lightness);
        pixel = lightness < 0.5f ? DarkTeamColor : 0xFFFFFFFF;
        image.mask[p] = uint8_t((0.5 - std::abs(double(lightness) - 0.5)) * 510);
      }
    }
  }

  if (const std::optional<std::filesystem::path> pivotFile = aFind(aFilename.substr(0, 6) + ".txt"))
    image.pivot = ReadPivotFile(*pivotFile);
  return image;
}

}  // namespace

void TVTSpritePack::AddImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex) {
  TVTStagedImage image = StageImage(aFolder, aFilename, aIndex, [&](const std::string& aName) {
    return FindDataFile(std::filesystem::path(aFolder), aName);
  });
  CommitImage(image);
}

void TVTSpritePack::CommitImage(TVTStagedImage& aImage) {
  const int32_t i = aImage.index;
  if (fRXData.Count < i) SetSpriteCount(i);
  const size_t count = aImage.pixels.size();
  fRXData.Flag[i] = count != 0 ? 1 : 0;
  fRXData.Size[i] = {aImage.width, aImage.height};
  fRXData.RGBA[i] = std::move(aImage.pixels);
  if (aImage.maskRead)
    fRXData.Mask[i] = std::move(aImage.mask);
  else
    fRXData.Mask[i].resize(count);
  fRXData.HasMask[i] = aImage.hasMask;
  if (aImage.pivot) fRXData.Pivot[i] = *aImage.pivot;
}

void TVTSpritePack::OverloadFromFolder(const std::string& aFolder) {
  if (SkipSpriteLoading) return;
  const std::filesystem::path folder(aFolder);
  ScanFolder(folder);
  ScanFolder(folder / std::to_string(KindNumber(fRT)));
}

void TVTSpritePack::ScanFolder(const std::filesystem::path& aFolder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return;

  // Names are matched without regard to case, as on the artists' systems; the
  // listing is read once, so that looking up companions costs no folder scan.
  const std::string prefix = std::to_string(KindNumber(fRT)) + "_";
  std::unordered_map<std::string, std::string> names;  // lower case -> as stored
  std::vector<std::string> pictures, markers;
  for (std::filesystem::directory_iterator it(aFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    const std::string lower = LowerCase(name);
    if (lower.starts_with(prefix)) {
      if (lower.size() == prefix.size() + 8 && lower.ends_with(".png")) pictures.push_back(name);
      if (lower.size() == prefix.size() + 4) markers.push_back(name);
    }
    names.emplace(lower, std::move(name));
  }
  if (ec) throw EVTFileError("Cannot list the folder (" + ec.message() + ")", aFolder);
  // Listing order differs between file systems; name order makes imports repeatable.
  std::sort(pictures.begin(), pictures.end());
  std::sort(markers.begin(), markers.end());

  const std::string folder = (aFolder / "").string();
  const TVTFileLookup find = [&](const std::string& aName) -> std::optional<std::filesystem::path> {
    const auto found = names.find(LowerCase(aName));
    if (found == names.end()) return std::nullopt;
    return aFolder / found->second;
  };
  std::vector<std::pair<std::string, int32_t>> jobs;
  for (const std::string& name : pictures)
    if (const std::optional<int32_t> n = ExchangeNumber(name); n && *n >= 1) jobs.emplace_back(name, *n);

  // Files are read on all cores a batch at a time and committed in name
  // order; the first failure stops the import at its file.
  constexpr size_t BatchSize = 256;
  std::vector<std::string> added;
  for (size_t first = 0; first < jobs.size(); first += BatchSize) {
    const size_t count = std::min(BatchSize, jobs.size() - first);
    std::vector<TVTStagedImage> staged(count);
    std::vector<std::exception_ptr> errors(count);
    ForEachParallel(count, [&](size_t k) {
      try {
        staged[k] = StageImage(folder, jobs[first + k].first, jobs[first + k].second, find);
      } catch (...) {
        errors[k] = std::current_exception();
      }
    });
    for (size_t k = 0; k < count; ++k) {
      if (errors[k]) {
        SoftenShadows(added);  // what was imported is finished before the error goes on
        std::rethrow_exception(errors[k]);
      }
      CommitImage(staged[k]);
      added.push_back(std::to_string(jobs[first + k].second));
    }
    ReportProgress(int32_t(first + count), int32_t(jobs.size()));
  }
  SoftenShadows(added);

  for (const std::string& name : markers) {
    const std::optional<int32_t> n = ExchangeNumber(name);
    if (n && *n >= 1 && *n <= fRXData.Count) fRXData.Flag[*n] = 0;
  }
}

void TVTSpritePack::ExportAll(const std::string& aFolder) {
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", aFolder);

  // Sprites are independent; the first error stops the others and goes on
  // to the caller.
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorLock, progressLock;
  int32_t done = 0;
  ForEachParallel(size_t(std::max(fRXData.Count, 0)), [&](size_t k) {
    if (failed) return;
    try {
      ExportFullImageData(aFolder, int32_t(k) + 1);
      const std::lock_guard lock(progressLock);
      ReportProgress(++done, fRXData.Count);
    } catch (...) {
      const std::lock_guard lock(errorLock);
      if (!error) error = std::current_exception();
      failed = true;
    }
  });
  if (error) std::rethrow_exception(error);
}

void TVTSpritePack::ExportFullImageData(const std::string& aFolder, int32_t aIndex,
                                        std::vector<std::string>* aTempList) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  // A picture of no pixels cannot be a PNG; such a sprite is left out whole.
  if (fRXData.Flag[aIndex] != 1 || fRXData.Size[aIndex].X == 0 || fRXData.Size[aIndex].Y == 0) return;
  ExportImage(aFolder + ExchangeFileName(fRT, aIndex, ".png"), aIndex);
  if (fRXData.HasMask[aIndex]) ExportMask(aFolder + ExchangeFileName(fRT, aIndex, "a.png"), aIndex);

  std::vector<std::string> ownList;
  std::vector<std::string>& list = aTempList ? *aTempList : ownList;
  list.clear();
  list.push_back(std::to_string(fRXData.Pivot[aIndex].X));
  list.push_back(std::to_string(fRXData.Pivot[aIndex].Y));
  std::string text;
  for (const std::string& line : list) text += line + "\r\n";
  WriteFileAtomically(aFolder + ExchangeFileName(fRT, aIndex, ".txt"), text.data(), text.size());
}

void TVTSpritePack::ExportImage(const std::string& aFile, int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  const TVTPointW size = fRXData.Size[aIndex];
  const std::vector<uint32_t>& rgba = fRXData.RGBA[aIndex];
  VT_ASSERT(rgba.size() == size_t(size.X) * size.Y, "Sprite " + std::to_string(aIndex) + " holds no pixels to export");
  if (!fRXData.HasMask[aIndex] || KeepsOwnTeamColors(fRT, aIndex)) {
    WritePngFile(size.X, size.Y, rgba, aFile);
    return;
  }
  const std::vector<uint8_t>& mask = fRXData.Mask[aIndex];
  VT_ASSERT(mask.size() == rgba.size(), "Sprite " + std::to_string(aIndex) + " holds no mask to export");
  // Team-colour pixels are painted so that importing the area companion gives
  // back colour and mask: dark team colour as (m, 0, 0), any other as
  // (255, 255 - m, 255 - m), each with its own alpha.
  std::vector<uint32_t> painted(rgba.size());
  for (size_t p = 0; p < rgba.size(); ++p) {
    const uint32_t c = rgba[p];
    const uint32_t m = mask[p];
    if (m == 0)
      painted[p] = c;
    else if (c == DarkTeamColor)
      painted[p] = (c & 0xFF000000) | m;
    else
      painted[p] = (c & 0xFF000000) | (255 - m) << 16 | (255 - m) << 8 | 0xFF;
  }
  WritePngFile(size.X, size.Y, painted, aFile);
}

void TVTSpritePack::ExportMask(const std::string& aFile, int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  if (!fRXData.HasMask[aIndex]) return;
  const TVTPointW size = fRXData.Size[aIndex];
  const std::vector<uint8_t>& mask = fRXData.Mask[aIndex];
  VT_ASSERT(mask.size() == size_t(size.X) * size.Y, "Sprite " + std::to_string(aIndex) + " holds no mask to export");
  std::vector<uint32_t> area(mask.size());
  for (size_t p = 0; p < mask.size(); ++p) area[p] = mask[p] > 0 ? 0xFFFFFFFF : 0xFF000000;
  WritePngFile(size.X, size.Y, area, aFile);
}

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

// ---- Texture atlases ----

std::array<std::vector<TPendingAtlas>, AtlasKindCount> gPendingAtlases;
bool LogGFXStats = false;
std::atomic<bool> gAllTilesInOneAtlas{false};

namespace {

constexpr uint32_t BorderColor = 0xFF0000FF;  // opaque red
constexpr int TileSide = 32;

bool IsPowerOfTwo(uint32_t aValue) { return aValue > 0 && NextPowerOfTwo(aValue) == aValue; }


}  // namespace

void TVTSpritePack::MakeGFX(bool aAlphaShadows, int32_t aStartingIndex, bool aFillGFXData,
                            const TBooleanFuncSimple& aOnStopExecution) {
  if (SkipSpriteLoading || fRXData.Count == 0) return;
  VT_ASSERT(aStartingIndex >= 1 && aStartingIndex <= UINT16_MAX, "Sprites are numbered from 1");
  const bool fullColour = aAlphaShadows && (fRT == rxTrees || fRT == rxHouses || fRT == rxUnits || fRT == rxGui);
  const TTexFormat baseFormat = fullColour ? tf_RGBA8 : tf_RGB5A1;

  TAtlasCounters counters;
  PrepareAtlases(baseFormat, uint16_t(aStartingIndex), aOnStopExecution, aFillGFXData, counters);

  if (LogGFXStats) {
    int64_t idealBytes = 0;
    for (int32_t i = aStartingIndex; i <= fRXData.Count; ++i)
      if (fRXData.Flag[i] != 0) idealBytes += int64_t(fRXData.Size[i].X) * fRXData.Size[i].Y * TexFormatSize[baseFormat];
    LogTimed(std::to_string(counters.Textures) + " Textures created");
    LogUntimed(std::to_string(counters.ColorBytes / 1024) + "/" + std::to_string(idealBytes / 1024) +
               " Kbytes allocated/ideal for " + FileName() + " GFX when using Packing");
    LogUntimed(std::to_string(counters.MaskBytes / 1024) + " KBytes for team colors");
  }
}

void TVTSpritePack::PrepareAtlases(TTexFormat aBaseFormat, uint16_t aStartingIndex,
                                   const TBooleanFuncSimple& aOnStopExecution, bool aFillGFXData,
                                   TAtlasCounters& aCounters) {
  auto stopRequested = [&] { return aOnStopExecution && aOnStopExecution(); };
  auto collect = [&](bool aMasksOnly) {
    TIndexSizeArray items;
    for (int32_t i = aStartingIndex; i <= fRXData.Count; ++i) {
      const TVTPointW size = fRXData.Size[i];
      if (size.X == 0 || size.Y == 0 || (aMasksOnly && !fRXData.HasMask[i])) continue;
      // The packer names sprites in 16 bits; a larger number would be drawn
      // from another sprite's pixels.
      if (i > UINT16_MAX)
        throw EVTDataError(std::string(FileName()) + ": sprite " + std::to_string(i) +
                           " cannot go into an atlas; atlases take sprite numbers up to 65535");
      items.push_back({uint16_t(i), size.X, size.Y});
    }
    return items;
  };

  TIndexSizeArray items = collect(false);
  // No sprite with pixels: nothing to build, as for an empty pack. A tiles
  // pack of none has not fitted one atlas either.
  if (items.empty()) return;
  TIndexSizeArray maskItems = collect(true);
  aCounters.SpritesTotal = int32_t(items.size() + maskItems.size());
  uint16_t side;
  if (items.size() == 1) {
    side = 512;
  } else if (fRT == rxTiles) {
    const auto perRow = uint32_t(std::ceil(std::sqrt(double(items.size()))));
    const uint32_t wanted = NextPowerOfTwo((2 * uint32_t(fPad) + TileSide) * perRow);
    side = uint16_t(std::min<uint32_t>(wanted, uint32_t(std::max(MaxAtlasSize, 0))));
    if (wanted <= uint32_t(std::max(MaxAtlasSize, 0))) gAllTilesInOneAtlas = true;
  } else {
    side = uint16_t(std::max(MaxAtlasSize, 0));
  }

  TBinArray atlases;
  BinPack(items, side, fPad, atlases);
  if (stopRequested()) return;
  gPendingAtlases[atlBase].resize(atlases.size());
  BuildAtlases(atlases, atlBase, aBaseFormat, aStartingIndex, aFillGFXData, aCounters);
  if (stopRequested()) return;

  atlases.clear();
  BinPack(maskItems, side, fPad, atlases);
  if (stopRequested()) return;
  gPendingAtlases[atlMask].resize(atlases.size());
  BuildAtlases(atlases, atlMask, tf_Alpha8, aStartingIndex, aFillGFXData, aCounters);
}

TVTCardinalArray TVTSpritePack::DrawAtlas(const TBinItem& aAtlas, TAtlasKind aKind) const {
  const size_t width = aAtlas.Width;
  TVTCardinalArray pixels(width * aAtlas.Height);
  for (const TBinItem::TSprite& s : aAtlas.Sprites) {
    const uint16_t id = s.SpriteID;
    const size_t w = fRXData.Size[id].X, h = fRXData.Size[id].Y;
    VT_ASSERT(s.PosX >= fPad && s.PosY >= fPad && s.PosX + w + fPad <= width && s.PosY + h + fPad <= aAtlas.Height,
              "Sprite " + std::to_string(id) + " lies outside its atlas");
    uint32_t* origin = pixels.data() + size_t(s.PosY) * width + s.PosX;
    if (aKind == atlBase) {
      const std::vector<uint32_t>& rgba = fRXData.RGBA[id];
      VT_ASSERT(rgba.size() == w * h, "Sprite " + std::to_string(id) + " holds no pixels for its atlas");
      for (size_t y = 0; y < h; ++y) std::copy_n(rgba.data() + y * w, w, origin + y * width);
    } else {
      const std::vector<uint8_t>& mask = fRXData.Mask[id];
      VT_ASSERT(mask.size() == w * h, "Sprite " + std::to_string(id) + " holds no mask for its atlas");
      for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) origin[y * width + x] = uint32_t(mask[y * w + x]) << 24 | 0xFFFFFF;
    }
    // A one-pixel frame repeating the outermost pixels, so that sampling at
    // a sprite's edge never picks up its neighbour.
    if (fPad > 0) {
      for (size_t y = 0; y < h; ++y) {
        uint32_t* row = origin + y * width;
        row[-1] = row[0];
        row[w] = row[w - 1];
      }
      const uint32_t* first = origin;
      const uint32_t* last = origin + (h - 1) * width;
      std::copy(first - 1, first + w + 1, origin - width - 1);
      std::copy(last - 1, last + w + 1, origin + h * width - 1);
    }
    if (DrawSpriteBorders) {
      for (size_t x = 0; x < w; ++x) origin[x] = origin[(h - 1) * width + x] = BorderColor;
      for (size_t y = 0; y < h; ++y) origin[y * width] = origin[y * width + w - 1] = BorderColor;
    }
  }
  return pixels;
}

void TVTSpritePack::BuildAtlases(const TBinArray& aAtlases, TAtlasKind aKind, TTexFormat aFormat,
                                 uint16_t aStartingIndex, bool aFillGFXData, TAtlasCounters& aCounters) {
  for (const TBinItem& atlas : aAtlases)
    VT_ASSERT(IsPowerOfTwo(atlas.Width) && IsPowerOfTwo(atlas.Height), "Assertion failure");

  // The deferred mode keeps every atlas anyway, so they are drawn on all
  // cores at once; the direct mode draws one at a time, each going to the
  // renderer before the next is drawn.
  std::mutex progressLock;
  const auto drawnOne = [&](const TBinItem& aAtlas) {
    const std::lock_guard lock(progressLock);
    aCounters.SpritesDone += int32_t(aAtlas.Sprites.size());
    ReportProgress(aCounters.SpritesDone, aCounters.SpritesTotal);
  };
  std::vector<TVTCardinalArray> drawn(aFillGFXData ? 0 : aAtlases.size());
  if (!aFillGFXData) {
    std::vector<std::exception_ptr> errors(aAtlases.size());
    ForEachParallel(aAtlases.size(), [&](size_t i) {
      try {
        if (!aAtlases[i].Sprites.empty()) drawn[i] = DrawAtlas(aAtlases[i], aKind);
        drawnOne(aAtlases[i]);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
    for (const std::exception_ptr& error : errors)
      if (error) std::rethrow_exception(error);
  }

  for (size_t i = 0; i < aAtlases.size(); ++i) {
    const TBinItem& atlas = aAtlases[i];
    // The packer's corner case can open an atlas that gets no sprite.
    if (atlas.Sprites.empty()) {
      if (!aFillGFXData) gPendingAtlases[aKind][i] = {};
      continue;
    }
    (aKind == atlBase ? aCounters.ColorBytes : aCounters.MaskBytes) +=
        int64_t(atlas.Width) * atlas.Height * TexFormatSize[aFormat];
    aCounters.Textures++;
    if (aFillGFXData) {
      const TVTCardinalArray pixels = DrawAtlas(atlas, aKind);
      drawnOne(atlas);
      const uint32_t texture = SinkGenTexture(atlas.Width, atlas.Height, pixels.data(), aFormat);
      StoreAtlasCoords(texture, atlas, aKind, fRT, *this);
      SaveAtlasToPNG(atlas.Width, atlas.Height, pixels,
                     AtlasFileName(fRT, aKind, aStartingIndex + i));
    } else {
      gPendingAtlases[aKind][i] = {atlas, aFormat, std::move(drawn[i])};
    }
  }
}

std::string AtlasFileName(TRXType aRT, TAtlasKind aKind, size_t aNumber) {
  return std::string(RXInfoTable[aRT].FileName) + "_" + AtlasKindNames[aKind] + std::to_string(aNumber);
}

void StoreAtlasCoords(uint32_t aTexture, const TBinItem& aAtlas, TAtlasKind aKind, TRXType aPackKind,
                      TVTSpritePack& aPack) {
  std::vector<TSpriteTexEntry>& entries = gSpriteTex[aPackKind];
  const TRXData& data = aPack.RXData();
  const double W = aAtlas.Width, H = aAtlas.Height;
  for (const TBinItem::TSprite& s : aAtlas.Sprites) {
    VT_ASSERT(s.SpriteID < entries.size(), "Sprite " + std::to_string(s.SpriteID) + " is not in its pack");
    const uint16_t w = data.Size[s.SpriteID].X, h = data.Size[s.SpriteID].Y;
    TSpriteTexEntry& entry = entries[s.SpriteID];
    TVTTexCoords& coords = aKind == atlBase ? entry.Tex : entry.Alt;
    coords.ID = aTexture;
    coords.u1 = float(s.PosX / W);
    coords.v1 = float(s.PosY / H);
    coords.u2 = float((s.PosX + w) / W);
    coords.v2 = float((s.PosY + h) / H);
    if (aKind == atlBase) {
      entry.PxWidth = w;
      entry.PxHeight = h;
    }
  }
  // The texture just stored, also for a team-colour atlas.
  if (!aAtlas.Sprites.empty()) SinkFakeRender(aTexture);
}

void TVTSpritePack::SaveAtlasToPNG(uint16_t aWidth, uint16_t aHeight, const TVTCardinalArray& aPixels,
                                   const std::string& aName) const {
  if (!ExportGenTextures) return;
  const std::filesystem::path folder = EngineRootPath / "Export" / "GenTextures";
  std::filesystem::create_directories(folder);
  WritePngFile(aWidth, aHeight, aPixels, (folder / (aName + ".png")).string());
}

void TVTSpritePack::DeleteSpriteTexture(int32_t aIndex) {
  CheckSpriteIndex(aIndex);
  TSpriteTexEntry& entry = gSpriteTex[fRT][size_t(aIndex)];
  if (entry.Tex.ID != 0) SinkDeleteTexture(entry.Tex.ID);
  if (entry.Alt.ID != 0) SinkDeleteTexture(entry.Alt.ID);
  entry.Tex.ID = 0;
  entry.Alt.ID = 0;
}

// ---- The sprite resource set and its loader ----

TVTResSprites::TVTResSprites(TEvent aStepProgress, TUnicodeStringEvent aStepCaption)
    : fStepProgress(std::move(aStepProgress)), fStepCaption(std::move(aStepCaption)) {
  for (int rt = rxTrees; rt <= rxTiles; ++rt) {
    fSprites[rt] = std::make_unique<TVTSpritePack>(TRXType(rt));
    if (RXInfoTable[rt].Usage == ruGame) fGameRXTypes.push_back(std::to_string(rt));
  }
}

TVTResSprites::~TVTResSprites() {
  if (fGameResLoader) EndLoaderThread();
}

bool TVTResSprites::AllTilesInOneAtlas() { return gAllTilesInOneAtlas; }

void TVTResSprites::ClearTemp() {
  for (auto& pack : fSprites) pack->ClearTemp();
}

void TVTResSprites::ClearGameResGenTemp() {
  for (auto& atlases : gPendingAtlases) atlases.clear();
}

bool TVTResSprites::LoadSprites(TRXType aRT, bool aAlphaShadows) {
  const std::filesystem::path folder = EngineRootPath / "data" / "Sprites";
  const std::string base = FileName(aRT);
  std::optional<std::filesystem::path> archive;
  if (aAlphaShadows) archive = FindDataFile(folder, base + "_a.rxx");
  if (!archive) archive = FindDataFile(folder, base + ".rxx");
  if (!archive) return false;
  fSprites[aRT]->LoadFromRXXFile(*archive, 1);
  fSprites[aRT]->OverloadFromFolder((EngineRootPath / "Sprites" / "").string());
  return true;
}

void TVTResSprites::ExportToPNG(TRXType aRT) {
  if (!LoadSprites(aRT, false)) return;
  fSprites[aRT]->ExportAll((EngineRootPath / "Export" / (std::string(FileName(aRT)) + ".rx") / "").string());
  ClearTemp();
}

void TVTResSprites::LoadMenuResources() {
  for (int rt = rxTrees; rt <= rxTiles; ++rt) {
    if (RXInfoTable[rt].Usage != ruMenu) continue;
    const std::string caption = std::string("Reading ") + FileName(TRXType(rt)) + " ...";
    fStepCaption(std::u16string(caption.begin(), caption.end()));
    LoadSprites(TRXType(rt), rt == rxGui);
    fSprites[rt]->MakeGFX(rt == rxGui, 1, true);
    fStepProgress();
  }
}

void TVTResSprites::LoadGameResources(bool aAlphaShadows, bool aForceReload) {
  fAlphaShadows = aAlphaShadows;
  if (fGameResLoader) {
    if (!aForceReload) {
      // A failed loader raises out of ProcessLoaderState.
      while (!fGameResLoadCompleted) {
        ProcessLoaderState();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return;
    }
    EndLoaderThread();
  }
  if (!aForceReload) return;
  fGameResLoadCompleted = false;
  if (gEngineLog) gEngineLog->ThreadSafe = true;
  fGameResLoader = std::make_unique<TTGameResourceLoader>(*this, fAlphaShadows, TRXType(std::stoi(fGameRXTypes[0])));
}

void TVTResSprites::UpdateStateIdle() { ProcessLoaderState(); }

void TVTResSprites::ProcessLoaderState() {
  if (!fGameResLoader) return;
  if (fGameResLoader->Failed()) {
    // The thread body has returned: hand its error to the caller and leave
    // the set ready for another load.
    const std::exception_ptr error = fGameResLoader->Error();
    EndLoaderThread();
    std::rethrow_exception(error);
  }
  if (!fGameResLoader->LoadDone.load(std::memory_order_acquire)) return;
  const TRXType rt = fGameResLoader->RXType.load(std::memory_order_relaxed);
  try {
    GenerateAtlasTextures(rt);
    fStepCaption(gTexts.LookupText(RXInfoTable[rt].LoadingTextID));
  } catch (...) {
    // A hand-over that fails here ends the game phase as a loader error
    // does; taking the same atlases again would fail the same way.
    EndLoaderThread();
    throw;
  }
  fSprites[rt]->ClearTemp();
  ClearGameResGenTemp();
  const int32_t next = NextGameRXTypeIndex(rt);
  if (next == -1) {
    EndLoaderThread();
    fGameResLoadCompleted = true;
  } else {
    fGameResLoader->RXType.store(TRXType(std::stoi(fGameRXTypes[size_t(next)])), std::memory_order_relaxed);
    fGameResLoader->LoadDone.store(false, std::memory_order_release);
    fGameResLoader->Wake();
  }
}

void TVTResSprites::GenerateAtlasTextures(TRXType aRT) {
  // The textures the pack's sprites name now, and those made here. Whatever
  // no sprite names once this ends, also on an error, is deleted: the
  // textures that a reload replaces, and one made for an atlas whose
  // coordinates could not be stored. Every kind is looked at, because a
  // name left behind by DeleteSpriteTexture may have been handed out again.
  std::unordered_set<uint32_t> candidates;
  for (const TSpriteTexEntry& entry : gSpriteTex[aRT]) candidates.insert({entry.Tex.ID, entry.Alt.ID});
  auto deleteUnnamed = [&] {
    for (const std::vector<TSpriteTexEntry>& entries : gSpriteTex)
      for (const TSpriteTexEntry& entry : entries) {
        candidates.erase(entry.Tex.ID);
        candidates.erase(entry.Alt.ID);
      }
    candidates.erase(0);
    for (const uint32_t texture : candidates) SinkDeleteTexture(texture);
  };

  try {
    for (const TAtlasKind kind : {atlBase, atlMask}) {
      const std::vector<TPendingAtlas>& atlases = gPendingAtlases[kind];
      for (size_t i = 0; i < atlases.size(); ++i) {
        const TPendingAtlas& atlas = atlases[i];
        if (atlas.SpriteInfo.Sprites.empty()) continue;  // skipped by the builder
        const uint32_t texture =
            SinkGenTexture(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data.data(), atlas.TexType);
        candidates.insert(texture);
        StoreAtlasCoords(texture, atlas.SpriteInfo, kind, aRT, *fSprites[aRT]);
        fSprites[aRT]->SaveAtlasToPNG(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data,
                                      AtlasFileName(aRT, kind, i + 1));
      }
    }
  } catch (...) {
    deleteUnnamed();
    throw;
  }
  deleteUnnamed();
}

int32_t TVTResSprites::NextGameRXTypeIndex(TRXType aRT) const {
  for (size_t i = 0; i < fGameRXTypes.size(); ++i)
    if (fGameRXTypes[i] == std::to_string(int(aRT))) return i + 1 < fGameRXTypes.size() ? int32_t(i + 1) : -1;
  return -1;
}

void TVTResSprites::EndLoaderThread() {
  fGameResLoader->Terminate();
  fGameResLoader->WaitFor();
  fGameResLoader.reset();
  // What the stopped loader built belongs to no hand-over; left there, it
  // would be taken for the next pack's atlases.
  ClearGameResGenTemp();
  if (gEngineLog) gEngineLog->ThreadSafe = false;
}

bool TVTResSprites::LoaderWaiting() const {
  return fGameResLoader && fGameResLoader->LoadDone.load(std::memory_order_acquire);
}

TTGameResourceLoader::TTGameResourceLoader(TVTResSprites& aResSprites, bool aAlphaShadows, TRXType aRxType)
    : RXType(aRxType), fResSprites(aResSprites), fAlphaShadows(aAlphaShadows), fThread([this] { Execute(); }) {}

TTGameResourceLoader::~TTGameResourceLoader() {
  Terminate();
  WaitFor();
}

void TTGameResourceLoader::Wake() {
  // Taking the lock orders this after the loader's last look at the flags,
  // so the notification cannot fall between that look and its wait.
  { const std::lock_guard lock(fWakeLock); }
  fWakeUp.notify_one();
}

void TTGameResourceLoader::WaitFor() {
  if (fThread.joinable()) fThread.join();
}

void TTGameResourceLoader::Execute() {
  try {
    while (!TerminationRequested()) {
      if (!LoadDone.load(std::memory_order_acquire)) {
        const TRXType rt = RXType.load(std::memory_order_relaxed);
        fResSprites.LoadSprites(rt, fAlphaShadows);
        if (TerminationRequested()) return;
        fResSprites.Sprites(rt).MakeGFX(fAlphaShadows, 1, false, [this] { return TerminationRequested(); });
        LoadDone.store(true, std::memory_order_release);
      }
      // Polls every millisecond, and wakes at once when handed the next pack.
      std::unique_lock lock(fWakeLock);
      fWakeUp.wait_for(lock, std::chrono::milliseconds(1), [this] {
        return TerminationRequested() || !LoadDone.load(std::memory_order_acquire);
      });
    }
  } catch (...) {
    fError = std::current_exception();
    fFailed.store(true, std::memory_order_release);
  }
}

}  // namespace vt
