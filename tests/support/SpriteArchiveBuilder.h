#pragma once
// Builds RXX and RX sprite archives and IFF palette files from plain values,
// so that each test shows the bytes it feeds in.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sprite_fixtures {

struct TestSprite {
  uint8_t flag = 1;  // a record is written only for flag 1
  uint16_t width = 0, height = 0;
  int32_t pivotX = 0, pivotY = 0;
  std::vector<uint32_t> rgba;  // RXX pixels, width * height
  uint8_t hasMask = 0;
  std::vector<uint8_t> mask;     // written when hasMask != 0
  std::vector<uint8_t> indices;  // RX palette indices, width * height
};

// A w x h sprite whose pixel p is aFirst + p (so every pixel differs), with a
// mask of (p * 7) & 0xFF when aWithMask.
TestSprite CountingSprite(uint16_t aWidth, uint16_t aHeight, uint32_t aFirst, bool aWithMask);
TestSprite EmptySlot(uint8_t aFlag = 0);

// A pack of 10002 sprites that holds what a picture folder finds hard to
// carry: sprite 1 has every mask value 0 to 255 over pixels of every alpha
// (dark and light team colour among them); 2 a dithered shadow beside soft
// pixels; 3 is present with a size of 0 x 3 and a mask flag; 4 has flag 2;
// 5 is present with no pixels at all; 6 is wider than the hand-drawn import
// takes (1025 x 1); 500 is a masked sprite (a house sprite
// whose picture keeps its own colours); 10001 a masked sprite with a
// five-digit number. The others are empty slots.
std::vector<TestSprite> HardToExchangeSprites();

// Uncompressed RXX content; aCount overrides the count field when given.
std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites);
std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites, int32_t aCount);
// RX content: the same layout with palette indices instead of RGBA and no mask.
std::vector<uint8_t> RXContent(const std::vector<TestSprite>& aSprites);
// A zlib stream (RFC 1950) of aData.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& aData, int aLevel = 9);
// A zlib stream of aData whose first aSplit bytes end with a full flush, so
// that the rest starts a new block at byte secondPartAt: damage put there
// leaves everything before it decodable.
struct SplitStream {
  std::vector<uint8_t> bytes;
  size_t secondPartAt;
};
SplitStream DeflateSplit(const std::vector<uint8_t>& aData, size_t aSplit);

// An IFF picture whose colour map starts at byte 48: FORM header, BMHD, CMAP
// header, the 768 colour bytes and a small BODY.
std::vector<uint8_t> IFFPalette(const std::array<uint8_t, 768>& aColors);
// Colour map where entry i is (i, 255 - i, i * 3 mod 256).
std::array<uint8_t, 768> DistinctColors();

void WriteFile(const std::filesystem::path& aPath, const std::vector<uint8_t>& aBytes);

}  // namespace sprite_fixtures
