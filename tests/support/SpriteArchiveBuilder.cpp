#include "SpriteArchiveBuilder.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace sprite_fixtures {

namespace {

template <typename T>
void Put(std::vector<uint8_t>& aOut, T aValue) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &aValue, sizeof(T));  // the test hosts are little-endian, as the format
  aOut.insert(aOut.end(), bytes, bytes + sizeof(T));
}

void PutTag(std::vector<uint8_t>& aOut, const char* aTag, uint32_t aBigEndianLength) {
  aOut.insert(aOut.end(), aTag, aTag + 4);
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

std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites) {
  return RXXContent(aSprites, int32_t(aSprites.size()));
}

std::vector<uint8_t> RXXContent(const std::vector<TestSprite>& aSprites, int32_t aCount) {
  std::vector<uint8_t> out;
  Put(out, aCount);
  for (const TestSprite& s : aSprites) out.push_back(s.flag);
  for (const TestSprite& s : aSprites) {
    if (s.flag != 1) continue;
    PutHeader(out, s);
    for (uint32_t px : s.rgba) Put(out, px);
    out.push_back(s.hasMask);
    if (s.hasMask != 0) out.insert(out.end(), s.mask.begin(), s.mask.end());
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
    out.insert(out.end(), s.indices.begin(), s.indices.end());
  }
  return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& aData, int aLevel) {
  uLongf size = compressBound(uLong(aData.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, aData.data(), uLong(aData.size()), aLevel) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

std::vector<uint8_t> IFFPalette(const std::array<uint8_t, 768>& aColors) {
  std::vector<uint8_t> out;
  const std::vector<uint8_t> body(16, 0);
  PutTag(out, "FORM", 4 + 8 + 20 + 8 + 768 + 8 + uint32_t(body.size()));
  out.insert(out.end(), {'P', 'B', 'M', ' '});
  PutTag(out, "BMHD", 20);
  const uint8_t bmhd[20] = {0, 4, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 5, 6, 1, 64, 0, 200};
  out.insert(out.end(), bmhd, bmhd + 20);
  PutTag(out, "CMAP", 768);
  out.insert(out.end(), aColors.begin(), aColors.end());
  PutTag(out, "BODY", uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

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

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  fPath = std::filesystem::temp_directory_path() /
          ("vt_sprites_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(rd()));
  std::filesystem::create_directories(fPath);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(fPath, ec);
}

}  // namespace sprite_fixtures
