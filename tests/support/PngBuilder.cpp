/*
 * Turns a TestPng's samples into a complete PNG file in memory. BuildPng lays the picture out as
 * filtered rows, in one go or in seven interlaced passes, compresses them with zlib and wraps the
 * result in chunks. Samples are written as given, without conversion, so they must already suit
 * the colour type and bit depth.
 */
#include "PngBuilder.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace png_fixtures {

namespace {

// PNG stores its integers highest byte first.
void PutU32(std::vector<uint8_t>& aOut, uint32_t aValue) {
  for (int shift = 24; shift >= 0; shift -= 8) aOut.push_back(uint8_t(aValue >> shift));
}

// The length counts only the data, whereas the CRC covers the type and the data; that is why the
// two are joined before the checksum is taken.
void PutChunk(std::vector<uint8_t>& aOut, const char* aType, const std::vector<uint8_t>& aData) {
  PutU32(aOut, uint32_t(aData.size()));
  std::vector<uint8_t> typed(aType, aType + 4);
  typed.insert(typed.end(), aData.begin(), aData.end());
  aOut.insert(aOut.end(), typed.begin(), typed.end());
  PutU32(aOut, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

int Channels(PngColorType aType) {
  switch (aType) {
    case pngGrey:
    case pngPalette: return 1;
    case pngGreyAlpha: return 2;
    case pngRGB: return 3;
    case pngRGBA: return 4;
  }
  return 1;
}

// Filter byte 0, then the samples of the given pixels packed at the depth.
void PutRow(std::vector<uint8_t>& aRaw, const TestPng& aPng, uint32_t aY, uint32_t aX0, uint32_t aStep) {
  const int channels = Channels(aPng.colorType);
  aRaw.push_back(0);
  uint32_t bits = 0, acc = 0;
  for (uint32_t x = aX0; x < aPng.width; x += aStep) {
    for (int c = 0; c < channels; ++c) {
      const uint16_t s = aPng.samples[(size_t(aY) * aPng.width + x) * channels + c];
      if (aPng.bitDepth == 16) {
        aRaw.push_back(uint8_t(s >> 8));
        aRaw.push_back(uint8_t(s));
      } else if (aPng.bitDepth == 8) {
        aRaw.push_back(uint8_t(s));
      } else {
        // Samples below 8 bits are packed from the high bits down: 0xA and 0x3 at depth 4 give
        // 0xA3. A sample must fit its depth, or it spills into its neighbour. Depths 1, 2 and 4
        // divide 8, so bits reaches exactly 8.
        acc = acc << aPng.bitDepth | s;
        bits += aPng.bitDepth;
        if (bits == 8) {
          aRaw.push_back(uint8_t(acc));
          acc = bits = 0;
        }
      }
    }
  }
  // Each row starts on a new byte, so a partly filled one is padded with zeros on the right: 1, 0,
  // 1 at depth 1 becomes 0xA0.
  if (bits > 0) aRaw.push_back(uint8_t(acc << (8 - bits)));
}

}  // namespace

std::vector<uint8_t> BuildPng(const TestPng& aPng) {
  if (aPng.samples.size() != size_t(aPng.width) * aPng.height * Channels(aPng.colorType))
    throw std::invalid_argument("BuildPng: sample count does not match the size");
  std::vector<uint8_t> raw;
  if (!aPng.interlaced) {
    for (uint32_t y = 0; y < aPng.height; ++y) PutRow(raw, aPng, y, 0, 1);
  } else {
    // Adam7: x0, y0, x step, y step of the seven passes; empty passes have no rows.
    const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // A pass that starts right of the picture must be skipped as a whole, because PutRow would
    // still write a filter byte for each of its rows. At width 1 this drops the passes starting at
    // x 4, 2 and 1.
    for (const auto& p : passes)
      if (p[0] < aPng.width)
        for (uint32_t y = p[1]; y < aPng.height; y += p[3]) PutRow(raw, aPng, y, p[0], p[2]);
  }
  // compress2 reads packedSize as the room available and replaces it with the length used, to
  // which the buffer is then cut.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK)
    throw std::runtime_error("BuildPng: compress2 failed");
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, aPng.width);
  PutU32(ihdr, aPng.height);
  // After depth and colour type come compression method 0, filter method 0 and the interlace flag,
  // which completes the 13 bytes.
  ihdr.insert(ihdr.end(), {aPng.bitDepth, uint8_t(aPng.colorType), 0, 0, uint8_t(aPng.interlaced ? 1 : 0)});
  PutChunk(out, "IHDR", ihdr);
  // The order matters: PLTE has to precede tRNS, and both have to precede IDAT.
  if (!aPng.palette.empty()) PutChunk(out, "PLTE", aPng.palette);
  if (!aPng.trns.empty()) PutChunk(out, "tRNS", aPng.trns);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

uint32_t Rgba(uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA) {
  return uint32_t(aR) | uint32_t(aG) << 8 | uint32_t(aB) << 16 | uint32_t(aA) << 24;
}

}  // namespace png_fixtures
