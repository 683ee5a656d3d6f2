// Export and import spread their sprites over threads: a pack large enough to
// fill several batches on every core comes back as it went out.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "VT_ResSprites.h"

using namespace vt;
using vt::fixtures::ScratchFolder;

namespace {

class FilledPack : public TVTSpritePack {
public:
  explicit FilledPack(int32_t aCount) : TVTSpritePack(rxTiles) {
    SetSpriteCount(aCount);
    for (int32_t i = 1; i <= aCount; ++i) {
      const uint16_t w = uint16_t(1 + i % 7), h = uint16_t(1 + i % 5);
      fRXData.Flag[i] = i % 11 == 0 ? 0 : 1;
      fRXData.Size[i] = {w, h};
      fRXData.Pivot[i] = {-i, i % 13};
      for (uint32_t p = 0; p < uint32_t(w) * h; ++p) fRXData.RGBA[i].push_back(0xFF000000u | (uint32_t(i) * 977u + p * 31u));
      fRXData.Mask[i].assign(size_t(w) * h, 0);
    }
  }
};

}  // namespace

TEST(SpriteExchangeThreads, ManySpritesGoOutAndComeBackWhole) {
  constexpr int32_t Count = 700;
  FilledPack source(Count);
  ScratchFolder dir;
  const std::string folder = (dir.Path() / "").string();
  source.ExportAll(folder);
  TVTSpritePack target(rxTiles);
  target.OverloadFromFolder(folder);
  const TRXData& a = source.RXData();
  const TRXData& b = target.RXData();
  ASSERT_EQ(b.Count, Count);  // 700 is not a multiple of 11: the last sprite is present
  for (int32_t i = 1; i <= Count; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(b.Flag[i], a.Flag[i]);
    if (a.Flag[i] == 0) continue;
    ASSERT_EQ(b.Size[i], a.Size[i]);
    ASSERT_EQ(b.Pivot[i], a.Pivot[i]);
    ASSERT_EQ(b.RGBA[i], a.RGBA[i]);
  }
}
