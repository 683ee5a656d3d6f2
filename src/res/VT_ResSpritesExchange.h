#pragma once
// What a sprite pack reads from outside, and the files of its exchange
// folders: the limits of a read, the reader of pictures within them, and the
// names of pictures, masks, pivot and count files. Implemented in
// VT_ResSpritesExchange.cpp.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VT_Pics.h"
#include "VT_Points.h"

namespace vt {

struct TRXData;

// What a pack takes from outside input at most, set per pack at run time.
// The defaults are the product's; fuzz targets set lower ones.
struct TVTReadLimits {
  // The highest sprite number a pack takes from an archive. Every sprite
  // number costs some 130 bytes of arrays, so a count of a few hundred
  // million in a small, highly compressed archive would exhaust memory; the
  // game's packs hold tens of thousands at most.
  int32_t MaxSpriteCount = 1 << 20;
  // A sprite's pixels up to this size are allocated whole before they are
  // read, as the archive describes, even when the archive ends before them.
  // A larger claim grows only as its data arrives, so a damaged size in a
  // short archive cannot make the reader reserve memory that it does not back.
  size_t TrustedPixelBytes = size_t(4) << 20;  // a 1024 x 1024 sprite
  // The largest side of a picture that import takes, as the game's does.
  int32_t MaxImportSide = 1024;
  // The largest side of a picture read through a manifest: the largest
  // sprite that an atlas takes, so that any sprite the game can draw makes
  // the round trip.
  int32_t MaxExchangeSide = 2048;
  // The pixels of one picture read from a folder.
  uint64_t MaxPicturePixels = uint64_t(1) << 22;
  // The size of one picture's file: the largest picture stored without any
  // compression takes some 16 MiB, so a much larger file holds something else.
  uint64_t MaxPictureBytes = uint64_t(32) << 20;
  // The pixels of all the sprites of one read of a folder or an archive
  // (134 million, some 670 MB with their masks): the game's largest packs
  // hold a fraction of that, while pictures named many times, or an archive
  // of large empty sprites, could otherwise claim gigabytes from a few bytes.
  uint64_t MaxPackPixels = uint64_t(1) << 27;
  // A manifest beyond this is not one that export writes for any game pack
  // (a 20,000-sprite pack takes some 2 MiB); it is refused before it is parsed.
  uint64_t MaxManifestBytes = uint64_t(32) << 20;
};

// Reads the pictures of one read of a folder within a pack's limits, counting
// their pixels towards MaxPackPixels. Several threads may read at once.
class TVTPictureReader {
public:
  // Which side limit applies: the import's, whose refusal is the game's
  // assertion, or the manifest's.
  enum TSource : uint8_t { psImport, psManifest };
  // aHeldPixels: what the pack keeps of sprites that this read leaves alone.
  TVTPictureReader(const TVTReadLimits& aLimits, TSource aSource, uint64_t aHeldPixels = 0)
      : fLimits(aLimits), fSource(aSource), fPixels(aHeldPixels) {}
  // Reads aFile's pixels. A file, a side, a picture or a pack beyond the
  // limits raises EVTStreamError naming the file and the limit (a side beyond
  // the import's: EVTAssertionFailed), before the pixels are allocated;
  // unreadable files raise as ReadPngFile does.
  void ReadPicture(const std::filesystem::path& aFile, uint16_t& aWidth, uint16_t& aHeight,
                   std::vector<uint32_t>& aPixels);
  // Reads a mask or area picture that belongs to an aWidth x aHeight picture:
  // false, with nothing read, when it is another size.
  bool ReadCompanion(const std::filesystem::path& aFile, uint16_t aWidth, uint16_t aHeight,
                     std::vector<uint32_t>& aPixels);

private:
  void CheckFileSize(const std::filesystem::path& aFile) const;

  const TVTReadLimits fLimits;
  const TSource fSource;
  std::atomic<uint64_t> fPixels;
};

// Exchange folders, for the units that read and write them beside the pack's
// own import and export.
// "k_nnnn" + aSuffix, k = aRT + 1, nnnn aIndex with at least four digits.
std::string ExchangeFileName(TRXType aRT, int32_t aIndex, const char* aSuffix);
// The text file of a picture folder that holds the pack's count: "4.txt" for gui.
std::string CountFileName(TRXType aRT);
// The pixels that aData's sprites hold, but for those numbered in aLeftOut
// (each once): what a read that replaces them keeps beside it.
uint64_t HeldPixels(const TRXData& aData, const std::vector<int32_t>& aLeftOut = {});
// What a file of an exchange folder holds for its sprite.
enum TExchangeFileRole : uint8_t { efPicture, efMask, efArea, efPivot, efMarker };
struct TExchangeFile {
  int32_t Number = 0;
  int32_t Digits = 0;  // as written: export writes at least four
  TExchangeFileRole Role = efPicture;
};
// The sprite and role of a name that follows the exchange pattern of aRT
// ("3_0042.png", "3_0042m.png", "3_0042a.png", "3_0042.txt", "3_0042"; four
// to nine digits; any case), or nothing.
std::optional<TExchangeFile> ParseExchangeFileName(std::string_view aName, TRXType aRT);
// The names that a folder's import takes: four digits, a number from 1.
std::optional<TExchangeFile> ImportedFile(std::string_view aName, TRXType aRT);
inline constexpr int32_t MaxImportedNumber = 9999;
// A pivot file: line 1 the x value, line 2 the y value. A file that is not
// two integers, or is far too long for them, raises EVTStreamError.
TVTPoint ReadPivotFile(const std::filesystem::path& aFile);
// The text of a pivot file, each line ended by CR LF.
std::string PivotFileText(TVTPoint aPivot);

}  // namespace vt
