#pragma once
// Two packs side by side: the shown source's pack (A) against the same kind
// of pack from another archive or exchange folder (B), what differs sprite
// by sprite, and a picture of the pixels that differ in one sprite.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "SpriteSource.h"
#include "VT_SpriteDiff.h"

namespace vtview {

struct TComparison {
  vt::TRXType Kind = vt::rxTrees;
  std::unique_ptr<TSpriteSource> B;
  // A's pack read again with its pixels, when the shown source keeps none
  // (a game folder's packs); else none, and A is the shown pack.
  std::unique_ptr<TSpriteSource> PixelsOfA;
  vt::TPackComparison Result;

  // What A holds, with its pixels: aA's pack of Kind, or PixelsOfA's.
  const vt::TRXData& DataA(const TSpriteSource& aA) const;

  // What differs in sprite aNumber, if anything.
  const vt::TSpriteDifference* Difference(int32_t aNumber) const;
  // The first differing sprite after (aForward) or before aNumber, if any.
  std::optional<int32_t> NextDifference(int32_t aNumber, bool aForward) const;
  // Compares again with aA's pack of Kind, after aA or B changed.
  void Refresh(const TSpriteSource& aA);
  // The higher of the two packs' counts.
  int32_t Count() const { return std::max(Result.CountA, Result.CountB); }
};

// The archive of kind aKind in the game folder aGame, as the viewer loads a
// game folder: K_a.rxx, else K.rxx. None when it has neither.
std::optional<std::filesystem::path> GameArchive(const std::filesystem::path& aGame, vt::TRXType aKind);

// Compares aA's pack of kind aKind (or aPixelsOfA's, when given) with aB's
// (its own kind is ignored).
TComparison ComparePackSources(const TSpriteSource& aA, vt::TRXType aKind, std::unique_ptr<TSpriteSource> aB,
                               std::unique_ptr<TSpriteSource> aPixelsOfA = nullptr);

// The pixels of sprite aNumber that differ between the two packs, as a
// picture as large as both: a differing pixel opaque white, an equal one
// clear. Sizes are set to 0 when neither side has the sprite.
struct TDiffPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> RGBA;
  int32_t Changed = 0;  // pixels that differ
};
TDiffPicture DiffPicture(const vt::TRXData& aA, const vt::TRXData& aB, int32_t aNumber);

}  // namespace vtview
