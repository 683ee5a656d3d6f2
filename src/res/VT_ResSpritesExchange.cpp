// Sprite exchange with folders of PNG pictures: import, export, and the names of
// the kinds and files that modders use.
#include "VT_ResSprites.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "BrelUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_CommonUtils.h"
#include "VT_PNG.h"

namespace vt {

namespace {

constexpr uint32_t DarkTeamColor = 0xFF101010;  // (16, 16, 16, 255)

// k of the exchange file names.
int KindNumber(TRXType aRT) { return int(aRT) + 1; }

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

// The regular files of aFolder, lower case to as stored. Names are matched
// without regard to case, as on the artists' systems; the folder is read once,
// so that looking up companions costs no folder scan.
std::unordered_map<std::string, std::string> ListFolder(const std::filesystem::path& aFolder) {
  std::unordered_map<std::string, std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(aFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    names.emplace(LowerCase(name), std::move(name));
  }
  if (ec) throw EVTFileError("Cannot list the folder (" + ec.message() + ")", aFolder);
  return names;
}

TVTFileLookup LookupIn(const std::filesystem::path& aFolder,
                       const std::unordered_map<std::string, std::string>& aNames) {
  return [&aFolder, &aNames](const std::string& aName) -> std::optional<std::filesystem::path> {
    const auto found = aNames.find(LowerCase(aName));
    if (found == aNames.end()) return std::nullopt;
    return aFolder / found->second;
  };
}

TVTStagedImage StageImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex,
                          const TVTFileLookup& aFind, int32_t aMaxSide) {
  VT_ASSERT(LowerCase(std::filesystem::path(aFilename).extension().string()) == ".png",
            "Not a PNG file: " + aFolder + aFilename);
  VT_ASSERT(aIndex >= 1, "Sprites are numbered from 1: " + aFolder + aFilename);

  TVTStagedImage image;
  image.index = aIndex;
  ReadPngFile(aFolder + aFilename, image.width, image.height, image.pixels, [&](uint32_t aWidth, uint32_t aHeight) {
    const std::string side = std::to_string(aMaxSide);
    VT_ASSERT(aWidth <= uint32_t(std::max(aMaxSide, 0)) && aHeight <= uint32_t(std::max(aMaxSide, 0)),
              "Image size should be less than " + side + "x" + side + " pixels: " + aFolder + aFilename);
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
  }, fLimits.MaxImportSide);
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

  const std::string prefix = std::to_string(KindNumber(fRT)) + "_";
  const std::unordered_map<std::string, std::string> names = ListFolder(aFolder);
  std::vector<std::string> pictures, markers;
  for (const auto& [lower, name] : names) {
    if (!lower.starts_with(prefix)) continue;
    if (lower.size() == prefix.size() + 8 && lower.ends_with(".png")) pictures.push_back(name);
    if (lower.size() == prefix.size() + 4) markers.push_back(name);
  }
  // Listing order differs between file systems; name order makes imports repeatable.
  std::sort(pictures.begin(), pictures.end());
  std::sort(markers.begin(), markers.end());

  const std::string folder = (aFolder / "").string();
  const TVTFileLookup find = LookupIn(aFolder, names);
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
        staged[k] = StageImage(folder, jobs[first + k].first, jobs[first + k].second, find, fLimits.MaxImportSide);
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

std::vector<std::pair<int32_t, std::string>> TVTSpritePack::ReloadImages(const std::filesystem::path& aFolder,
                                                                         const std::vector<int32_t>& aIDs) {
  const std::unordered_map<std::string, std::string> names = ListFolder(aFolder);
  const TVTFileLookup find = LookupIn(aFolder, names);
  const std::string folder = (aFolder / "").string();
  std::vector<std::pair<int32_t, std::string>> failures;
  std::vector<std::string> added;
  for (const int32_t id : aIDs) {
    if (id < 1) continue;
    const std::optional<std::filesystem::path> picture = find(ExchangeFileName(fRT, id, ".png"));
    if (find(ExchangeFileName(fRT, id, "")) || !picture) {
      if (id <= fRXData.Count) fRXData.ClearSprite(size_t(id));
      continue;
    }
    try {
      TVTStagedImage image = StageImage(folder, picture->filename().string(), id, find, fLimits.MaxImportSide);
      CommitImage(image);
      added.push_back(std::to_string(id));
    } catch (const std::exception& e) {
      failures.emplace_back(id, e.what());
    }
  }
  SoftenShadows(added);
  return failures;
}

void TVTSpritePack::ExportAll(const std::string& aFolder) {
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", aFolder);

  // Sprites are independent; the first error stops the others and goes on
  // to the caller.
  ForEachParallelOrFail(
      size_t(std::max(fRXData.Count, 0)), [&](size_t k) { ExportFullImageData(aFolder, int32_t(k) + 1); }, fOnProgress);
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

}  // namespace vt
