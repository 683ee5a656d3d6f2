#pragma once
// Compression into the zlib format (RFC 1950) that the engine's archives use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vt {

struct TVTDeflated {
  std::unique_ptr<uint8_t[]> Bytes;
  size_t Size = 0;
};

// How a large input is split across threads. Piece i is compressed at
// Levels[i % Levels.size()]; every level must be 8 or more, so that the
// header's FLEVEL 3 stays true. Other plans than the default are for tests and
// for measuring (README, RXX writing).
struct TVTDeflatePlan {
  size_t PieceSize = size_t(4) << 20;
  std::vector<int> Levels = {9};
  unsigned Threads = 2;
};

// One complete zlib stream of aData whose header declares maximum compression
// (FLEVEL 3). Inputs of more than one piece are compressed piece by piece on
// aPlan.Threads threads (the caller's among them) and joined into one stream;
// smaller ones in one call at aPlan.Levels[0]. Reentrant; an error on any
// thread is raised to the caller.
TVTDeflated DeflateBest(std::span<const uint8_t> aData, const TVTDeflatePlan& aPlan = {});

}  // namespace vt
