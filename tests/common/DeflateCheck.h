#pragma once
// Checks shared by the deflate tests: the stream is one zlib stream declaring
// maximum compression that inflates to exactly the input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "VT_Deflate.h"

namespace deflate_check {

inline void ExpectInflatesTo(const vt::TVTDeflated& aStream, const std::vector<uint8_t>& aData) {
  ASSERT_GE(aStream.Size, 6u);
  EXPECT_EQ(aStream.Bytes[0], 0x78);
  EXPECT_EQ(aStream.Bytes[1], 0xDA);
  const uLong adler = adler32(adler32(0, nullptr, 0), aData.data(), uInt(aData.size()));
  const uint8_t* trailer = aStream.Bytes.get() + aStream.Size - 4;
  EXPECT_EQ(uLong(trailer[0]) << 24 | uLong(trailer[1]) << 16 | uLong(trailer[2]) << 8 | trailer[3], adler);
  // One byte of room more than the input: a stream that gives more fails.
  std::vector<uint8_t> back(aData.size() + 1);
  uLongf size = uLongf(back.size());
  ASSERT_EQ(uncompress(back.data(), &size, aStream.Bytes.get(), uLong(aStream.Size)), Z_OK);
  back.resize(size);
  EXPECT_TRUE(back == aData) << "inflated " << size << " bytes of " << aData.size();
}

// Like sprite rows: runs of a few values with noise, so blocks end at any bit.
inline std::vector<uint8_t> SpriteLikeBytes(size_t aSize, unsigned aSeed) {
  std::mt19937 random(aSeed);
  std::vector<uint8_t> data(aSize);
  for (size_t i = 0; i < aSize; ++i) data[i] = (i / 97) % 4 == 0 ? uint8_t(random()) : uint8_t(32 + random() % 6);
  return data;
}

}  // namespace deflate_check
