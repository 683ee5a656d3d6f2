/*
 * Checks how dithered shadows in sprites are turned into smooth, half-transparent ones. The first
 * tests run TVTSoftShadowConverter directly on a 5 x 5 sprite and compare every pixel with figures
 * written out as grids. The later ones go through TVTSpritePack, which picks the mode from its
 * kind and the sprite number, and converts a list, a range or the sprites it has just imported.
 * For unit packs that choice also depends on the global gUnitSpecs, so tests either require it to
 * be null or set it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResUnits.h"
#include "VT_SoftShadows.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScopedGlobal;
using vt::fixtures::ScratchFolder;

namespace {

// Alpha is the top byte and red the lowest. Opaque black is what the converter takes for shadow;
// any colour in the lower 24 bits makes a pixel part of the figure.
constexpr uint32_t Black = 0xFF000000;

// A record holding one 5 x 5 sprite, pixel (x, y) at y * 5 + x.
TRXData FiveByFive(const std::vector<uint32_t>& aPixels) {
  // Sprites are numbered from 1, so every array carries an unused element 0 and Count is 1
  // although the arrays hold two.
  TRXData rx;
  rx.Count = 1;
  rx.Flag = {0, 1};
  rx.Size = {{0, 0}, {5, 5}};
  rx.Pivot = {{0, 0}, {0, 0}};
  rx.RGBA = {{}, aPixels};
  rx.Mask = {{}, std::vector<uint8_t>(25, 7)};
  rx.HasMask = {false, true};
  return rx;
}

using Grid = std::array<std::array<uint32_t, 5>, 5>;  // [y][x]

// Rows are joined top to bottom, which gives the same y * 5 + x order that the record uses.
std::vector<uint32_t> Flatten(const Grid& aGrid) {
  std::vector<uint32_t> pixels;
  for (const auto& row : aGrid) pixels.insert(pixels.end(), row.begin(), row.end());
  return pixels;
}

// Reads sprite 1 only. Shifting by 24 leaves the alpha as 0 to 255 and drops the colour, so tests
// that use it check the colour separately.
Grid Alphas(const TRXData& aRX) {
  Grid alphas{};
  for (size_t i = 0; i < 25; ++i) alphas[i / 5][i % 5] = aRX.RGBA[1][i] >> 24;
  return alphas;
}

}  // namespace

TEST(SoftShadows, CheckerboardBecomesEvenShadowFadingAtTheEdges) {
  std::vector<uint32_t> pixels(25, 0);
  // Row plus column is even for 13 of the 25 pixels: pixel 0 is black, 5 (row 1, column 0) is not,
  // 6 (row 1, column 1) is again.
  for (size_t i = 0; i < 25; ++i)
    if ((i / 5 + i % 5) % 2 == 0) pixels[i] = Black;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  // Black and transparent pixels inside the sprite end at the same 150, so the dither is gone.
  // Border pixels have fewer neighbours and come out lighter, 111 on the sides and 82 in the
  // corners.
  const Grid expected = {{{82, 111, 111, 111, 82},
                          {111, 150, 150, 150, 111},
                          {111, 150, 150, 150, 111},
                          {111, 150, 150, 150, 111},
                          {82, 111, 111, 111, 82}}};
  EXPECT_EQ(Alphas(rx), expected);
  for (uint32_t p : rx.RGBA[1]) EXPECT_EQ(p & 0xFFFFFF, 0u) << "shadows are black";
}

TEST(SoftShadows, SinglePixelSpreadsInScanOrder) {
  std::vector<uint32_t> pixels(25, 0);
  pixels[2 * 5 + 2] = Black;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  // The input is symmetric but the result is not: 36 left of the centre and 57 right of it, 11 at
  // the upper left and 46 at the lower right. An even spread computed from the unchanged pixels
  // could not give this, so a change in the order of the scan, or working from a copy, breaks
  // these figures.
  const Grid expected = {
      {{0, 0, 0, 0, 0}, {0, 11, 46, 29, 0}, {0, 36, 93, 57, 0}, {0, 29, 46, 46, 0}, {0, 0, 0, 0, 0}}};
  EXPECT_EQ(Alphas(rx), expected);
  for (uint32_t p : rx.RGBA[1]) EXPECT_EQ(p & 0xFFFFFF, 0u);
}

TEST(SoftShadows, SolidBlockStaysAndOnlyTransparentPixelsAreCleared) {
  Grid grid{};
  for (auto& row : grid) row.fill(0x00123456);  // transparent with colour left in it
  for (size_t y = 1; y <= 3; ++y)
    for (size_t x = 1; x <= 3; ++x) grid[y][x] = Black;
  TRXData rx = FiveByFive(Flatten(grid));
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);

  Grid expected{};
  for (size_t y = 1; y <= 3; ++y)
    for (size_t x = 1; x <= 3; ++x) expected[y][x] = Black;
  // Whole pixels are compared, not just alphas: the block must keep its full opacity, and the
  // colour left in the transparent pixels must become 0, which an alpha grid would not show.
  EXPECT_EQ(rx.RGBA[1], Flatten(expected));
}

TEST(SoftShadows, ObjectPixelsNeverChangeInOnlyShadowsMode) {
  // A checkerboard of a coloured figure: not shadow, so nothing is a pattern.
  std::vector<uint32_t> pixels(25, 0);
  // The same pattern as in the checkerboard test above, so the colour alone makes the difference.
  for (size_t i = 0; i < 25; ++i)
    if ((i / 5 + i % 5) % 2 == 0) pixels[i] = 0xFF2040A0;
  TRXData rx = FiveByFive(pixels);
  TVTSoftShadowConverter(rx).ConvertShadows(1, true);
  EXPECT_EQ(rx.RGBA[1], pixels);
}

TEST(SoftShadows, BothModeTakesTheMeanColourOfVisibleNeighbours) {
  // A solid coloured block: no pattern, so the pixels around it keep alpha 0
  // but take the colour of the visible pixels among their eight neighbours.
  Grid grid{};
  // The grid is indexed [y][x], while the comments below give positions as (x, y).
  grid[1][1] = 0xFF000010;
  grid[1][2] = 0xFF000030;
  grid[2][1] = 0xFF002000;
  grid[2][2] = 0xFF002000;
  TRXData rx = FiveByFive(Flatten(grid));
  TVTSoftShadowConverter(rx).ConvertShadows(1, false);

  EXPECT_EQ(rx.RGBA[1][1 * 5 + 1], 0xFF000010u) << "visible pixels away from a pattern are skipped";
  // The alpha stays 0 although a colour is filled in, so the pixel remains invisible.
  EXPECT_EQ(rx.RGBA[1][0], 0x00000010u) << "(0,0) sees only (1,1)";
  // (1,0) sees (1,1) and (2,1): red (0x10 + 0x30) / 2.
  EXPECT_EQ(rx.RGBA[1][1], 0x00000020u);
  // (0,1) sees (1,1) and (1,2) and, clamped, nothing else visible: red 0x10 / 2, green 0x20 / 2.
  EXPECT_EQ(rx.RGBA[1][5], 0x00001008u);
  // The visible block ends at row and column 2, so the corner has no visible neighbour to average
  // and becomes plain 0.
  EXPECT_EQ(rx.RGBA[1][4 * 5 + 4], 0u) << "nothing visible around";
}

TEST(SoftShadows, SpritesOutsideThePackOrWithoutPixelsAreRefused) {
  TRXData rx = FiveByFive(std::vector<uint32_t>(25, 0));
  TVTSoftShadowConverter converter(rx);
  EXPECT_THROW(converter.ConvertShadows(0, true), EVTAssertionFailed);
  EXPECT_THROW(converter.ConvertShadows(2, true), EVTAssertionFailed);
  // The converter was built before this line and must still notice the change: it works on the
  // caller's record, not on a copy, so the record has to outlive it.
  rx.RGBA[1].clear();  // released
  EXPECT_THROW(converter.ConvertShadows(1, true), EVTAssertionFailed);
}

// ---------------------------------------------------------------------------
// The pack's soft-shadow operations

namespace {

// Index 12. It is set both in the single pixel and in the checkerboard, so its alpha is 255 before
// a conversion in either sprite.
constexpr size_t Centre = 2 * 5 + 2;

TestSprite SingleBlackPixel() {
  TestSprite s;
  s.width = s.height = 5;
  s.rgba.assign(25, 0);
  s.rgba[Centre] = Black;
  return s;
}

// A dithered figure without any shadow: it changes only when the figure is softened as well, which
// tells the two modes apart.
TestSprite ColouredCheckerboard() {
  TestSprite s;
  s.width = s.height = 5;
  s.rgba.assign(25, 0);
  for (size_t i = 0; i < 25; ++i)
    if ((i / 5 + i % 5) % 2 == 0) s.rgba[i] = 0xFF2040A0;
  return s;
}

class PackSoftShadows : public ::testing::Test {
protected:
  // aSprites land at 1, 2, ...; empty slots pad them to aCount.
  void Load(TVTSpritePack& aPack, std::vector<TestSprite> aSprites, size_t aCount = 0) {
    // Taking the larger of the two sizes means padding can add empty slots but never cut off
    // sprites that were passed in.
    aSprites.resize(std::max(aCount, aSprites.size()), EmptySlot());
    WriteFile(fDir / "pack.rxx", Deflate(RXXContent(aSprites)));
    aPack.LoadFromRXXFile(fDir / "pack.rxx", 1);
  }
  // For a single black pixel this gives 255 while it is untouched and 93 after one conversion, the
  // middle value of the scan-order grid above.
  static uint32_t CentreAlpha(const TVTSpritePack& aPack, int32_t aID) {
    return aPack.RXData().RGBA[size_t(aID)][Centre] >> 24;
  }

  ScratchFolder fDir;
  TVTSpritePack fTrees{rxTrees};
};

}  // namespace

TEST(SoftenShadowType, ByPackKindAndSpriteNumber) {
  // The cases sit on both sides of the range edges, for instance 888 and 889, then 892 and 893 for
  // houses. The same number in another kind shows that ranges belong to one kind: 889 is sstBoth
  // for houses but sstNone for tiles.
  const struct {
    TRXType kind;
    int32_t id;
    TSoftenShadowType expected;
  } cases[] = {
      {rxTrees, 1, sstOnlyShadow},     {rxTrees, 70000, sstOnlyShadow}, {rxHouses, 888, sstOnlyShadow},
      {rxHouses, 889, sstBoth},        {rxHouses, 892, sstBoth},        {rxHouses, 893, sstOnlyShadow},
      {rxHouses, 1614, sstOnlyShadow}, {rxHouses, 1615, sstBoth},       {rxHouses, 1638, sstBoth},
      {rxHouses, 1639, sstOnlyShadow}, {rxUnits, 6250, sstOnlyShadow},  {rxUnits, 6251, sstBoth},
      {rxUnits, 6314, sstBoth},        {rxUnits, 6315, sstOnlyShadow},  {rxGui, 104, sstNone},
      {rxGui, 105, sstOnlyShadow},     {rxGui, 128, sstOnlyShadow},     {rxGui, 129, sstNone},
      {rxGui, 249, sstOnlyShadow},     {rxGui, 281, sstOnlyShadow},     {rxGui, 282, sstNone},
      {rxGui, 461, sstOnlyShadow},     {rxGui, 468, sstOnlyShadow},     {rxGui, 469, sstNone},
      {rxGui, 659, sstNone},           {rxGui, 660, sstOnlyShadow},     {rxGui, 661, sstNone},
      {rxGuiMain, 660, sstNone},       {rxCustom, 1, sstNone},          {rxTiles, 1, sstNone},
      {rxTiles, 889, sstNone},
  };
  // With unit data loaded, further unit sprites could count as dithered, so the expectations for
  // rxUnits hold only while the global is null.
  ASSERT_EQ(gUnitSpecs, nullptr) << "without unit data";
  for (const auto& c : cases) {
    // Nothing is loaded into the pack: the answer comes from kind and number alone, and the sprite
    // need not exist.
    const TVTSpritePack pack(c.kind);
    EXPECT_EQ(pack.GetSoftenShadowType(c.id), c.expected) << "kind " << int(c.kind) << ", sprite " << c.id;
  }
}

TEST(SoftenShadowType, UnitSpritesOfTheDitheredActionWithUnitData) {
  auto specs = std::make_unique<TVTUnitSpecs>();
  // Steps count from 0 and sprites from 1, so a step left at 0 would name sprite 1. Filling all of
  // them with -1 leaves just the steps set below.
  for (auto& spec : *specs)
    for (auto& action : spec.Anim)
      for (auto& loop : action) std::fill(std::begin(loop.Step), std::end(loop.Step), int16_t(-1));
  TVTAnimLoop& horseman = (*specs)[ut_Horseman].Anim[123 - UnitActionFirst][dir_NW - dir_N];
  horseman.Count = 1;
  horseman.Step[0] = 9;                                            // sprite 10
  horseman.Step[29] = 99;                                          // sprite 100, beyond Count: still tested
  (*specs)[ut_Serf].Anim[122 - UnitActionFirst][0].Step[0] = 199;  // another action
  (*specs)[ut_Wolf].Anim[123 - UnitActionFirst][0].Step[0] = 299;  // not among ut_Serf .. ut_Horseman
  // The pack looks the animations up through the global, so the finished specs have to be there
  // before the first question is asked.
  ScopedGlobal units(gUnitSpecs, std::move(specs));

  const TVTSpritePack pack(rxUnits);
  EXPECT_EQ(pack.GetSoftenShadowType(10), sstBoth);
  EXPECT_EQ(pack.GetSoftenShadowType(100), sstBoth);
  EXPECT_EQ(pack.GetSoftenShadowType(200), sstOnlyShadow);
  EXPECT_EQ(pack.GetSoftenShadowType(300), sstOnlyShadow);
  EXPECT_EQ(pack.GetSoftenShadowType(0), sstOnlyShadow) << "a step of -1 names no sprite";
  // The fixed number range still applies beside the unit data: 6300 is in no animation here but
  // lies within 6251 to 6314.
  EXPECT_EQ(pack.GetSoftenShadowType(6300), sstBoth);
}

TEST(UnitActionAnim, ReturnsTheLoopOfActionAndDirectionAndRefusesOthers) {
  TVTUnitSpec spec;
  // Actions run from 120 to 133, and the array starts at UnitActionFirst and dir_N. Setting the
  // first and last action in the first and last direction catches an offset that is wrong by one.
  spec.Anim[133 - UnitActionFirst][dir_NW - dir_N].Step[3] = 77;
  spec.Anim[120 - UnitActionFirst][dir_N - dir_N].Count = 5;
  EXPECT_EQ(UnitActionAnim(spec, 133, dir_NW).Step[3], 77);
  EXPECT_EQ(UnitActionAnim(spec, 120, dir_N).Count, 5);
  EXPECT_THROW(UnitActionAnim(spec, 123, dir_NA), EVTAssertionFailed);
  EXPECT_THROW(UnitActionAnim(spec, 123, TVTDirection(9)), EVTAssertionFailed);
  EXPECT_THROW(UnitActionAnim(spec, 119, dir_N), EVTAssertionFailed);
  EXPECT_THROW(UnitActionAnim(spec, 134, dir_N), EVTAssertionFailed);
}

TEST_F(PackSoftShadows, ListStopsAtAnEntryThatIsNoNumberKeepingTheSpritesBefore) {
  // A lenient parser such as strtol would read " 3", "3 " and "3x" as 3; here the entire entry
  // must be a number. The last one has only digits but does not fit into 32 bits.
  for (const char* bad : {"x", "", " 3", "3 ", "3x", "0x3", "99999999999"}) {
    // Each round needs a fresh pack, since sprite 1 is converted before the error and is not put
    // back.
    TVTSpritePack pack(rxTrees);
    Load(pack, {SingleBlackPixel(), SingleBlackPixel(), SingleBlackPixel()});
    try {
      pack.SoftenShadows(std::vector<std::string>{"1", bad, "3"});
      ADD_FAILURE() << "'" << bad << "' was taken";
    } catch (const EVTDataError& e) {
      EXPECT_NE(std::string(e.what()).find("'" + std::string(bad) + "'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(CentreAlpha(pack, 1), 93u) << "converted before the bad entry";
    EXPECT_EQ(CentreAlpha(pack, 3), 255u) << "not reached";
  }
}

TEST_F(PackSoftShadows, ListConvertsEachAsItsTypeSaysAndSkipsEmptySlots) {
  TVTSpritePack houses(rxHouses);
  // Sprite n is element n - 1 of this list, because loading places the first element at number 1.
  std::vector<TestSprite> sprites(889, EmptySlot());
  sprites[888 - 1] = ColouredCheckerboard();
  sprites[889 - 1] = ColouredCheckerboard();
  Load(houses, sprites);
  // Sprite 5 is an empty slot. The converter itself refuses sprites without pixels, so the pack
  // has to skip them before calling it.
  houses.SoftenShadows(std::vector<std::string>{"888", "889", "5"});
  EXPECT_EQ(houses.RXData().RGBA[888], ColouredCheckerboard().rgba) << "figure pixels are no shadow";
  // Alpha 0x96 is 150, the same middle value as for the black checkerboard, and the colour is
  // kept.
  EXPECT_EQ(houses.RXData().RGBA[889][Centre], 0x962040A0u) << "the dithered figure is softened too";

  TVTSpritePack gui(rxGui);
  Load(gui, {SingleBlackPixel()});
  gui.SoftenShadows(std::vector<std::string>{"1"});
  EXPECT_EQ(CentreAlpha(gui, 1), 255u) << "sstNone";
}

TEST_F(PackSoftShadows, RangeRunsToCountForMinusOneAndNothingWhenEmpty) {
  Load(fTrees, {SingleBlackPixel(), SingleBlackPixel(), EmptySlot(), SingleBlackPixel()});
  // A range whose end lies before its start does nothing and is no error.
  fTrees.SoftenShadows(3, 2, true);
  EXPECT_EQ(CentreAlpha(fTrees, 2), 255u);
  // The end of -1 stands for the pack's count, here 4. The empty slot 3 inside the range is passed
  // over.
  fTrees.SoftenShadows(2, -1, true);
  EXPECT_EQ(CentreAlpha(fTrees, 1), 255u);
  EXPECT_EQ(CentreAlpha(fTrees, 2), 93u);
  EXPECT_EQ(CentreAlpha(fTrees, 4), 93u);
}

TEST_F(PackSoftShadows, NumbersOutsideThePackAreRefusedBeforeAnyChange) {
  Load(fTrees, {SingleBlackPixel(), SingleBlackPixel()});
  EXPECT_THROW(fTrees.SoftenShadows(0, true), EVTAssertionFailed);
  EXPECT_THROW(fTrees.SoftenShadows(3, true), EVTAssertionFailed);
  EXPECT_THROW(fTrees.SoftenShadows(0, 2, true), EVTAssertionFailed);
  // The range begins with a valid sprite, yet sprite 1 must stay at 255: both ends are checked
  // before the first conversion.
  EXPECT_THROW(fTrees.SoftenShadows(1, 3, true), EVTAssertionFailed);
  // "-1" is a proper number, so it passes the parser and fails as a sprite outside the pack, with
  // a different exception than "x" gives.
  EXPECT_THROW(fTrees.SoftenShadows(std::vector<std::string>{"-1"}), EVTAssertionFailed);
  EXPECT_EQ(CentreAlpha(fTrees, 1), 255u);
  EXPECT_EQ(CentreAlpha(fTrees, 2), 255u);
  fTrees.SoftenShadows(2, true);
  EXPECT_EQ(CentreAlpha(fTrees, 2), 93u);
}

// ---- Overloading softens what it imports ----

namespace {

class ImportPack : public TVTSpritePack {
public:
  using TVTSpritePack::TVTSpritePack;
  // Sprite aIndex of 5 x 5, as an archive would have left it.
  void Put(int32_t aIndex, const std::vector<uint32_t>& aPixels) {
    // The arrays must be long enough before they are indexed. The check also keeps a lower number
    // from shrinking the pack.
    if (fRXData.Count < aIndex) SetSpriteCount(aIndex);
    fRXData.Flag[aIndex] = 1;
    fRXData.Size[aIndex] = {5, 5};
    fRXData.RGBA[aIndex] = aPixels;
    fRXData.Mask[aIndex].assign(aPixels.size(), 0);
  }
};

}  // namespace

// Each scan softens the sprites it imported, as their kind and number ask,
// once: not the pack's other sprites, not those of the other scan.
TEST(SpriteOverload, SoftensTheImportedSpritesThatAskForIt) {
  // Dithered: a shadow (opaque black) and a figure's edge (a colour).
  std::vector<uint32_t> checker(25, 0);
  // Every second index makes a checkerboard because the width is odd: the row end shifts the
  // pattern by one. Indices divisible by 4 become shadow, the other even ones figure.
  for (size_t i = 0; i < 25; i += 2) checker[i] = i % 4 == 0 ? 0xFF000000 : 0xFF3070B0;
  auto softened = [&](bool aBoth) {
    TRXData rx;
    rx.Count = 1;
    rx.Flag = {0, 1};
    rx.Size = {{0, 0}, {5, 5}};
    rx.Pivot = {{0, 0}, {0, 0}};
    rx.RGBA = {{}, checker};
    rx.Mask = {{}, std::vector<uint8_t>(25, 0)};
    rx.HasMask = {false, false};
    // Sprites of type sstBoth get two passes, the figure first and then the shadows alone; the
    // other type gets only the second.
    if (aBoth) TVTSoftShadowConverter(rx).ConvertShadows(1, false);
    TVTSoftShadowConverter(rx).ConvertShadows(1, true);
    return rx.RGBA[1];
  };
  const std::vector<uint32_t> shadow = softened(false), both = softened(true);
  // If the results were equal, the cases below would pass even when the pack chose the wrong mode
  // or did nothing.
  ASSERT_NE(shadow, checker);
  ASSERT_NE(both, shadow);

  struct Case {
    TRXType kind;
    std::vector<int32_t> folder, subfolder;
    // Its number lies in a range that asks for softening, 106 for the interface and 890 for
    // houses, so it stays unchanged only if the pack limits itself to what it imported.
    int32_t fromArchive;  // in the pack before, not imported
    std::vector<std::pair<int32_t, std::vector<uint32_t>>> expected;
  };
  const Case cases[] = {
      // Interface sprites 105 to 128 have shadows; 104 has none.
      {rxGui, {104, 105}, {110}, 106, {{104, checker}, {105, shadow}, {110, shadow}, {106, checker}}},
      // Houses 889 to 892 are dithered all over; 888 only in its shadow.
      {rxHouses, {888, 889}, {}, 890, {{888, shadow}, {889, both}, {890, checker}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    ScratchFolder dir;
    // Both the file names and the subfolder start from the kind's value plus one; sprite 104 is
    // stored as that number followed by "_0104.png".
    const std::string k = std::to_string(int(c.kind) + 1);
    std::filesystem::create_directory(dir / k);
    char name[16];
    for (const int32_t id : c.folder) {
      std::snprintf(name, sizeof(name), "%s_%04d.png", k.c_str(), int(id));
      WritePngFile(5, 5, checker, dir / name);
    }
    for (const int32_t id : c.subfolder) {
      std::snprintf(name, sizeof(name), "%s_%04d.png", k.c_str(), int(id));
      WritePngFile(5, 5, checker, dir / k / name);
    }
    ImportPack pack(c.kind);
    pack.Put(c.fromArchive, checker);
    // Appending an empty path adds the closing separator to the folder name.
    pack.OverloadFromFolder((dir.Path() / "").string());
    for (const auto& [id, pixels] : c.expected) EXPECT_EQ(pack.RXData().RGBA[id], pixels) << "sprite " << id;
  }
}
