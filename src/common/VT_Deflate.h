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
// (FLEVEL 3). libdeflate at level 9: about twice zlib's speed at level 9 for
// an output within about one percent of zlib's size.
TVTDeflated DeflateBest(std::span<const uint8_t> aData);

}  // namespace vt
