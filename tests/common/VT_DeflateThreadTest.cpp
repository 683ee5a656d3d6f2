#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DeflateCheck.h"
#include "VT_Deflate.h"

using namespace vt;
using namespace deflate_check;

// Packs may be saved from loader threads: calls at the same time, each
// splitting its input across threads of its own.
TEST(DeflateBestThreads, ConcurrentCallsEachGiveTheirOwnStream) {
  constexpr size_t Piece = 64 * 1024;
  std::vector<std::vector<uint8_t>> inputs;
  for (unsigned i = 0; i < 3; ++i) inputs.push_back(SpriteLikeBytes(6 * Piece + i * 1000, 20 + i));
  std::vector<TVTDeflated> outputs(inputs.size());
  {
    std::vector<std::jthread> callers;
    for (size_t i = 0; i < inputs.size(); ++i)
      callers.emplace_back([&, i] { outputs[i] = DeflateBest(inputs[i], {.PieceSize = Piece}); });
  }
  for (size_t i = 0; i < inputs.size(); ++i) ExpectInflatesTo(outputs[i], inputs[i]);
}
