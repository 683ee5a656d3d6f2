/*
 * Checks how TVTResPalettes fills its palettes from a folder and what it falls back on. The tests
 * put palette files in a scratch folder, or leave them out, then load and compare colours through
 * Color32 or the raw bytes of Data. A lookup that finds no file leaves a grey ramp, which
 * IsGreyRamp recognises, so it shows as colours and not as an error. A path that exists but cannot
 * be read raises instead and stops the load midway.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResPalettes.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

bool IsGreyRamp(const TVTPaletteInfo& aPal) {
  // Entry 0 must be 0 with no alpha, the rest opaque grey: entry 5 is 0xFF050505.
  for (int i = 0; i < 256; ++i)
    if (aPal.Color32(uint8_t(i)) != ((i == 0 ? 0u : 0xFF000000u) | uint32_t(i) * 0x010101u)) return false;
  return true;
}

}  // namespace

TEST(Palettes, MissingFilesGiveGreyRampsAndGeneratedKindsAreMade) {
  ScratchFolder dir;
  TVTResPalettes pals;
  pals.LoadPalettes(dir.Path().string() + "/");
  for (TVTPal p : {pal_map, pal_0, pal_set, pal_set2, pal_lin, pal2_mapgold, pal2_setup})
    EXPECT_TRUE(IsGreyRamp(pals[p])) << int(p);
  EXPECT_EQ(pals[pal_lin].Color32(255), 0xFFFFFFFFu);
  EXPECT_EQ(pals[pal_bw].Color32(0), 0x00000000u);
  for (int i = 1; i < 256; ++i) EXPECT_EQ(pals[pal_bw].Color32(uint8_t(i)), 0xFFFFFFFFu) << i;
  EXPECT_EQ(TVTResPalettes::PalFile(pal_bw), "");
  EXPECT_EQ(TVTResPalettes::PalFile(pal_lin), "");
  EXPECT_EQ(TVTResPalettes::PalFile(pal2_mapgold), "mapgold.lbm");
}

TEST(Palettes, EachKindIsReadFromItsOwnFileAtOffset48) {
  ScratchFolder dir;
  // Every file gets its own colour in entry 1, so a swapped name shows.
  for (int k = 0; k < PaletteCount; ++k) {
    if (*PaletteFileNames[k] == 0) continue;
    auto colors = DistinctColors();
    // Byte 3 is the red of entry 1. The value stays below 256, as the comparison further down
    // needs, while k is at most 14.
    colors[3] = uint8_t(16 * (k + 1));
    WriteFile(dir / PaletteFileNames[k], IFFPalette(colors));
  }
  TVTResPalettes pals;
  pals.LoadPalettes(dir.Path().string() + "/");
  for (int k = 0; k < PaletteCount; ++k) {
    if (*PaletteFileNames[k] == 0) continue;
    const TVTPaletteInfo& pal = pals[TVTPal(k)];
    // Color32 keeps red in the low byte and blue in bits 16 to 23, so the file's bytes (red, 254,
    // 3) appear in reverse order.
    EXPECT_EQ(pal.Color32(1), 0xFF000000u | (3u << 16) | (254u << 8) | uint32_t(16 * (k + 1))) << k;
    EXPECT_EQ(pal.Color32(0) >> 24, 0u) << "entry 0 is transparent whatever its colour";
    EXPECT_EQ(pal.Color32(200), 0xFF000000u | (uint32_t(uint8_t(600)) << 16) | (55u << 8) | 200u);
  }
  EXPECT_EQ(&pals.DefaultPalette(), &pals[pal_0]);
  EXPECT_TRUE(IsGreyRamp(pals[pal_lin]));
}

TEST(Palettes, ShortFileChangesOnlyTheEntriesItHolds) {
  struct Case {
    size_t fileSize;
    int changedEntries;
  };
  // The colours start at byte 48. 51 bytes hold one whole entry; 53 also hold red 1 and green 254
  // of entry 1, and that green already differs from grey.
  for (const Case c : {Case{10, 0}, {48, 0}, {51, 1}, {53, 2}, {816, 256}}) {
    ScratchFolder dir;
    std::vector<uint8_t> file = IFFPalette(DistinctColors());
    file.resize(c.fileSize);
    WriteFile(dir / "pal0.bbm", file);
    TVTPaletteInfo pal;
    // The ramp is the baseline: d[i * 3] == i marks an untouched entry only after it has been laid
    // down.
    pal.LoadFromFile(dir / "missing.bbm");  // grey ramp
    pal.LoadFromFile(dir / "pal0.bbm");
    for (int i = 0; i < 256; ++i) {
      const auto& d = pal.Data();
      const bool changed = d[i * 3] != i || d[i * 3 + 1] != i || d[i * 3 + 2] != i;
      // Entry 0 of the distinct colours is (0, 255, 0): it differs from grey.
      EXPECT_EQ(changed, i < c.changedEntries) << "size " << c.fileSize << " entry " << i;
    }
  }
}

TEST(Palettes, FolderWithoutTrailingSeparatorFindsNoFile) {
  ScratchFolder dir;
  WriteFile(dir / "pal0.bbm", IFFPalette(DistinctColors()));
  TVTResPalettes pals;
  // The folder string is used as a plain prefix, so without the separator the joined name points
  // beside the folder and the ramp stays.
  pals.LoadPalettes(dir.Path().string());
  EXPECT_TRUE(IsGreyRamp(pals.DefaultPalette()));
  pals.LoadDefaultPalette(dir.Path().string() + "/");
  EXPECT_FALSE(IsGreyRamp(pals.DefaultPalette()));
}

TEST(Palettes, FileNameCaseIsIgnoredWhenTheExactNameIsMissing) {
  ScratchFolder dir;
  WriteFile(dir / "GFX" / "PAL0.BBM", IFFPalette(DistinctColors()));
  TVTResPalettes pals;
  pals.LoadPalettes((dir / "gfx").string() + "/");
  EXPECT_EQ(pals.DefaultPalette().Color32(1), 0xFF03FE01u);
}

TEST(Palettes, UnreadableFileRaisesAndKeepsWhatWasLoadedBefore) {
  ScratchFolder dir;
  WriteFile(dir / "map.bbm", IFFPalette(DistinctColors()));
  std::filesystem::create_directory(dir / "pal0.bbm");  // exists, but cannot be read as a file
  TVTResPalettes pals;
  EXPECT_THROW(pals.LoadPalettes(dir.Path().string() + "/"), EVTFileError);
  EXPECT_EQ(pals[pal_map].Color32(1), 0xFF03FE01u);
  const auto& later = pals[pal_set].Data();
  // A palette that was never loaded is all zero bytes, not a grey ramp, which tells "not reached"
  // from "file missing".
  EXPECT_TRUE(std::all_of(later.begin(), later.end(), [](uint8_t b) { return b == 0; }))
      << "later palettes are not reached";
}
