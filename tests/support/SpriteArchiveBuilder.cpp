/*
 * Turns sprite values and colours into the bytes of archives and palette files. Sprites go through
 * RXXContent or RXContent to uncompressed content, which Deflate or DeflateSplit can compress and
 * WriteFile can store. The content and palette builders append to one growing vector, so the order
 * of their calls is the file layout. No state is kept between calls.
 */
#include "SpriteArchiveBuilder.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace sprite_fixtures {

namespace {

// resize and memcpy: GCC 12 at -O3 warns falsely about vector::insert here.
void Append(std::vector<uint8_t>& aOut, const void* aData, size_t aSize) {
  // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
  if (aSize == 0) return;
  const size_t at = aOut.size();
  aOut.resize(at + aSize);
  std::memcpy(aOut.data() + at, aData, aSize);
}

// The argument's type sets the field's width, so callers cast where the format needs 4 bytes, as
// for the sprite count.
template <typename T>
void Put(std::vector<uint8_t>& aOut, T aValue) {
  Append(aOut, &aValue, sizeof(T));  // the test hosts are little-endian, as the format
}

// Chunk lengths are big-endian, unlike the fields from Put: 20 becomes 00 00 00 14.
void PutTag(std::vector<uint8_t>& aOut, const char* aTag, uint32_t aBigEndianLength) {
  Append(aOut, aTag, 4);
  for (int shift = 24; shift >= 0; shift -= 8) aOut.push_back(uint8_t(aBigEndianLength >> shift));
}

void PutHeader(std::vector<uint8_t>& aOut, const TestSprite& s) {
  Put(aOut, s.width);
  Put(aOut, s.height);
  Put(aOut, s.pivotX);
  Put(aOut, s.pivotY);
}

}  // namespace

TestSprite CountingSprite(uint16_t aWidth, uint16_t aHeight, uint32_t aFirst, bool aWithMask) {
  TestSprite s;
  s.width = aWidth;
  s.height = aHeight;
  // The minus applies before the division, which rounds toward zero: width 5 gives -2.
  s.pivotX = -int32_t(aWidth) / 2;
  s.pivotY = -int32_t(aHeight);
  const size_t n = size_t(aWidth) * aHeight;
  for (size_t p = 0; p < n; ++p) s.rgba.push_back(aFirst + uint32_t(p));
  if (aWithMask) {
    s.hasMask = 1;
    for (size_t p = 0; p < n; ++p) s.mask.push_back(uint8_t(p * 7));
  }
  return s;
}

TestSprite EmptySlot(uint8_t aFlag) {
  TestSprite s;
  s.flag = aFlag;
  return s;
}

std::vector<TestSprite> HardToExchangeSprites() {
  // Slots count from 0 here but sprite numbers from 1, so sprites[499] is sprite 500.
  std::vector<TestSprite> sprites(10002, EmptySlot());
  TestSprite& everyMask = sprites[0];
  everyMask = CountingSprite(16, 16, 0, true);
  for (uint32_t p = 0; p < 256; ++p) {
    everyMask.mask[p] = uint8_t(p);
    const uint32_t alpha = (p * 97) & 0xFF;  // every alpha once, in another order than the mask
    const uint32_t rgb = p % 3 == 0 ? 0x101010u : p % 3 == 1 ? 0xFFFFFFu : (p * 0x2F4D1Bu) & 0xFFFFFF;
    everyMask.rgba[p] = alpha << 24 | rgb;
  }
  everyMask.rgba[255] = 0x74243FA8u;  // (168, 63, 36, 116) under mask 255
  TestSprite& shadow = sprites[1];
  shadow = CountingSprite(6, 6, 0, false);
  // A checkerboard of opaque black; the cells between are half-transparent in the top two rows and
  // clear below. Pixel 1 (row 0, column 1) gets 0x6F000000, pixel 13 (row 2, column 1) gets 0.
  for (uint32_t p = 0; p < 36; ++p)
    shadow.rgba[p] = (p / 6 + p % 6) % 2 == 0 ? 0xFF000000u : p < 12 ? 0x6F000000u : 0x00000000u;
  // Its record is the 12-byte header and the mask flag, with no pixel or mask bytes after them.
  sprites[2] = EmptySlot(1);
  sprites[2].height = 3;
  sprites[2].pivotX = 5;
  sprites[2].pivotY = -9;
  sprites[2].hasMask = 1;
  sprites[3] = EmptySlot(2);
  sprites[4] = EmptySlot(1);
  sprites[5] = CountingSprite(1025, 1, 0xFF203040u, false);
  sprites[499] = CountingSprite(5, 4, 0xC0A86324u, true);
  sprites[10000] = CountingSprite(3, 2, 0x80FF0000u, true);
  return sprites;
}

std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites) {
  return RXXContent(aSprites, int32_t(aSprites.size()));
}

// All flags come before the first record, which thus starts at byte 4 + the number of sprites.
// Flags and records follow aSprites even when aCount differs.
std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites, int32_t aCount) {
  std::vector<uint8_t> out;
  Put(out, aCount);
  for (const TestSprite& s : aSprites) out.push_back(s.flag);
  for (const TestSprite& s : aSprites) {
    if (s.flag != 1) continue;
    PutHeader(out, s);
    for (uint32_t px : s.rgba) Put(out, px);
    out.push_back(s.hasMask);
    if (s.hasMask != 0) Append(out, s.mask.data(), s.mask.size());
  }
  return out;
}

std::vector<uint8_t> RXContent(const std::vector<TestSprite>& aSprites) {
  std::vector<uint8_t> out;
  Put(out, int32_t(aSprites.size()));
  for (const TestSprite& s : aSprites) out.push_back(s.flag);
  for (const TestSprite& s : aSprites) {
    if (s.flag != 1) continue;
    PutHeader(out, s);
    Append(out, s.indices.data(), s.indices.size());
  }
  return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& aData, int aLevel) {
  // compressBound gives the worst case, so one call is enough; compress2 then sets size to the
  // bytes really written.
  uLongf size = compressBound(uLong(aData.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, aData.data(), uLong(aData.size()), aLevel) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

// aSplit must not exceed the size of aData, or the length of the second part wraps around.
SplitStream DeflateSplit(const std::vector<uint8_t>& aData, size_t aSplit) {
  z_stream z{};
  if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("deflateInit failed");
  SplitStream out;
  out.bytes.resize(compressBound(uLong(aData.size())) + 64);
  z.next_in = const_cast<Bytef*>(aData.data());
  z.next_out = out.bytes.data();
  z.avail_out = uInt(out.bytes.size());
  z.avail_in = uInt(aSplit);
  // A full flush ends on a byte boundary and resets the dictionary, so the second part never
  // refers back to the first. The bytes written so far are then the offset of the second part.
  int rc = deflate(&z, Z_FULL_FLUSH);
  out.secondPartAt = out.bytes.size() - z.avail_out;
  z.avail_in = uInt(aData.size() - aSplit);
  if (rc == Z_OK) rc = deflate(&z, Z_FINISH);
  deflateEnd(&z);
  // Checked after deflateEnd, so that zlib's state is freed before the throw.
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.bytes.resize(out.bytes.size() - z.avail_out);
  return out;
}

std::vector<uint8_t> IFFPalette(const std::array<uint8_t, 768>& aColors) {
  std::vector<uint8_t> out;
  const std::vector<uint8_t> body(16, 0);
  // The FORM length leaves out its own 8-byte header: 4 + 28 + 776 + 24 = 832 in a file of 840
  // bytes.
  PutTag(out, "FORM", 4 + 8 + 20 + 8 + 768 + 8 + uint32_t(body.size()));
  Append(out, "PBM ", 4);
  PutTag(out, "BMHD", 20);
  const uint8_t bmhd[20] = {0, 4, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 5, 6, 1, 64, 0, 200};
  Append(out, bmhd, 20);
  PutTag(out, "CMAP", 768);
  Append(out, aColors.data(), aColors.size());
  PutTag(out, "BODY", uint32_t(body.size()));
  Append(out, body.data(), body.size());
  return out;
}

// The first byte alone makes each entry unique; entry 100 is (100, 155, 44), as 300 wraps to 44.
std::array<uint8_t, 768> DistinctColors() {
  std::array<uint8_t, 768> c{};
  for (int i = 0; i < 256; ++i) {
    c[i * 3] = uint8_t(i);
    c[i * 3 + 1] = uint8_t(255 - i);
    c[i * 3 + 2] = uint8_t(i * 3);
  }
  return c;
}

void WriteFile(const std::filesystem::path& aPath, const std::vector<uint8_t>& aBytes) {
  std::filesystem::create_directories(aPath.parent_path());
  std::ofstream f(aPath, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(aBytes.data()), std::streamsize(aBytes.size()));
  if (!f) throw std::runtime_error("cannot write " + aPath.string());
}

}  // namespace sprite_fixtures
