#pragma once
// Generated sprites that the benchmarks share.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vt::bench {

// Appends one RXX sprite record to aRecords: an opaque shaded blob of 16 to
// 256 pixels a side with per-pixel noise on transparent corners, half of them
// with a team-colour band as mask. Returns its pixel count.
size_t AppendBlobSprite(std::mt19937& aRng, std::vector<uint8_t>& aRecords);

}  // namespace vt::bench
