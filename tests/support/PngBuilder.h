#pragma once
// Builds PNG files from plain sample values with zlib alone, so that each
// test shows exactly which colour type, depth, interlacing and tRNS it reads.
#include <cstdint>
#include <vector>

namespace png_fixtures {

enum PngColorType : uint8_t { pngGrey = 0, pngRGB = 2, pngPalette = 3, pngGreyAlpha = 4, pngRGBA = 6 };

struct TestPng {
  uint32_t width = 0, height = 0;
  uint8_t bitDepth = 8;
  PngColorType colorType = pngRGBA;
  bool interlaced = false;
  // Channel samples of every pixel, rows from the top: 1 (grey, palette
  // index), 2 (grey, alpha), 3 (RGB) or 4 (RGBA) per pixel.
  std::vector<uint16_t> samples;
  std::vector<uint8_t> palette;  // PLTE bytes, RGB per entry
  std::vector<uint8_t> trns;     // tRNS bytes, written when not empty
};

std::vector<uint8_t> BuildPng(const TestPng& aPng);

// The 8-bit RGBA pixels a reader must give, in the engine's packing.
uint32_t Rgba(uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA = 255);

}  // namespace png_fixtures
