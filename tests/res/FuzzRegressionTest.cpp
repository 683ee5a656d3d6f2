/*
 * Replays saved fuzzer inputs from four subfolders, each through the reader it belongs to: sprite
 * archives, RX archives, palettes and PNG pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResPalettes.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;

// Inputs the fuzzers saved: each must load or raise one
// of the engine's errors, in every build (the asan preset included).
TEST(FuzzRegressions, SavedInputsFailCleanly) {
  const std::filesystem::path root = FUZZ_REGRESSIONS_DIR;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "rxx")) {
    SCOPED_TRACE(entry.path().string());
    for (TVTInflater inflater : {infZlib, infIsal}) {
      TVTResPalettes palettes;
      TVTSpritePackEdit pack(rxGui, palettes);
      try {
        // These two error types are the accepted refusals; an exception of another type escapes
        // the handlers and fails the test.
        pack.LoadFromRXXFile(entry.path(), 1, inflater);
      } catch (const EVTDecompressionError&) {
      } catch (const EVTStreamError&) {
      }
      TVTBitmap bmp, mask;
      // Runs after a failed load too, so the conversion must cope with a pack that was filled
      // partway.
      for (int32_t i = 1; i <= pack.RXData().Count; ++i) EXPECT_NO_THROW(pack.GetImageToBitmap(i, bmp, &mask));
    }
    ++seen;
  }
  for (const auto& entry : std::filesystem::directory_iterator(root / "rx")) {
    try {
      ReadRXArchive(entry.path());
    } catch (const EVTStreamError&) {
    }
    ++seen;
  }
  for (const auto& entry : std::filesystem::directory_iterator(root / "palette")) {
    TVTPaletteInfo palette;
    EXPECT_NO_THROW(palette.LoadFromFile(entry.path())) << entry.path();
    ++seen;
  }
  for (const auto& entry : std::filesystem::directory_iterator(root / "png")) {
    uint16_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    try {
      ReadPngFile(entry.path(), width, height, pixels, {});
    } catch (const EVTStreamError&) {
    }
    // Holds after a refusal as well: 0 x 0 with no pixels passes, a size without its pixels does
    // not.
    EXPECT_EQ(pixels.size(), size_t(width) * height) << entry.path();
    ++seen;
  }
  // An empty folder yields no entries and no failure, so the count guards against a run that
  // tested nothing.
  EXPECT_GT(seen, 0);
}
