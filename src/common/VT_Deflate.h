#pragma once
// Compression into the zlib format (RFC 1950) that the engine's archives use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace vt {

struct TVTDeflated {
  std::unique_ptr<uint8_t[]> Bytes;
  size_t Size = 0;
};

// One complete zlib stream of aData whose header declares maximum compression
// (FLEVEL 3). libdeflate at level 9: 1.5 to 2 times zlib's speed at level 9,
// its output within a few percent of zlib's (README, RXX writing).
TVTDeflated DeflateBest(std::span<const uint8_t> aData);

}  // namespace vt
