#pragma once
// Whole pictures to and from PNG files. Pixels as everywhere in the engine:
// red in bits 0-7, green 8-15, blue 16-23, alpha 24-31, rows from the top.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace vt {

// Refused before anything is allocated, whatever the caller checks: the
// sides come back as 16-bit values, and no sprite or atlas comes near it.
// What a read of outside input takes is the caller's run-time limit
// (TVTReadLimits through TVTPictureReader).
inline constexpr uint32_t MaxPngSide = 16384;

// Zlib level of the files the engine writes, with the Sub row filter alone:
// libpng's defaults (level 6, every filter tried per row) take three times as
// long for sprite files some 10% smaller.
inline constexpr int PngWriteLevel = 3;

// Writes an 8-bit RGBA PNG atomically. An empty picture (a side of 0) cannot be
// a PNG and raises EVTStreamError; a file error raises EVTFileError.
void WritePngFile(uint16_t aWidth, uint16_t aHeight, std::span<const uint32_t> aPixels,
                  const std::filesystem::path& aFile);
// The same for a list of pixels written in place.
inline void WritePngFile(uint16_t aWidth, uint16_t aHeight, const std::vector<uint32_t>& aPixels,
                         const std::filesystem::path& aFile) {
  WritePngFile(aWidth, aHeight, std::span<const uint32_t>(aPixels), aFile);
}

// Writes 8-bit grey samples, one byte per pixel, as WritePngFile does.
void WriteGreyPngFile(uint16_t aWidth, uint16_t aHeight, std::span<const uint8_t> aSamples,
                      const std::filesystem::path& aFile);

// Called with the picture's size before its pixels are allocated; may raise.
using TVTPngSizeCheck = std::function<void(uint32_t aWidth, uint32_t aHeight)>;

// Reads any standard PNG: palette, grey, grey with alpha, RGB, RGBA, 1 to 16
// bits per sample (16 scaled to 8), interlaced or not. Transparency as the PNG
// standard gives it: per palette entry, or one key colour. A file that cannot
// be opened raises EVTFileError; damaged data, a side above MaxPngSide or an
// unknown transparency form raise EVTStreamError naming the file.
void ReadPngFile(const std::filesystem::path& aFile, uint16_t& aWidth, uint16_t& aHeight,
                 std::vector<uint32_t>& aPixels, const TVTPngSizeCheck& aCheckSize = {});

}  // namespace vt
