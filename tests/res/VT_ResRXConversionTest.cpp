// The edit pack's conversion services: RX archives in, palette expansion with
// team colours, the count file of a sprite folder, trimming, deleting and RXX
// archives out.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_CommonUtils.h"
#include "VT_Deflate.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;

namespace {

// The number of indices is not compared with width times height here; callers must pass a matching
// list.
TestSprite Indexed(uint16_t aWidth, uint16_t aHeight, std::vector<uint8_t> aIndices, int32_t aPivotX = 0,
                   int32_t aPivotY = 0) {
  TestSprite s;
  s.width = aWidth;
  s.height = aHeight;
  s.pivotX = aPivotX;
  s.pivotY = aPivotY;
  s.indices = std::move(aIndices);
  return s;
}

// aCount sprites, all empty except aIndex, a 1 x 1 sprite of palette index aColor.
std::vector<TestSprite> OnlySprite(int32_t aCount, int32_t aIndex, uint8_t aColor) {
  std::vector<TestSprite> sprites(size_t(aCount), EmptySlot());
  // aIndex is a sprite number from 1 to aCount, so sprite 141 sits in element 140. Zero would wrap
  // to a huge position.
  sprites[size_t(aIndex) - 1] = Indexed(1, 1, {aColor});
  return sprites;
}

// Collects the engine's messages for one scope and restores the default after.
class CapturedMessages {
public:
  CapturedMessages() {
    // The handler holds a pointer to this object, so the object must stay where it was built until
    // the destructor has removed the handler.
    SetMessageHandler([this](const std::string&, const std::string& aText) { texts.push_back(aText); });
  }
  ~CapturedMessages() { SetMessageHandler({}); }
  std::vector<std::string> texts;
};

// Gives a test a scratch folder with a full set of palette files and the palettes loaded from it.
// Tests write their archives into the same folder, under names that differ from the palette files.
class RXConversion : public ::testing::Test {
protected:
  void SetUp() override {
    // Every palette file gets colours of its own, so the palette a sprite was
    // expanded with shows in its pixels; pal_lin is the generated grey ramp.
    for (int k = 0; k < PaletteCount; ++k) {
      // Kinds without a file name are generated by LoadPalettes, so there is nothing to write for
      // them.
      if (PaletteFileNames[k][0] == '\0') continue;
      std::array<uint8_t, 768> colors{};
      for (int i = 0; i < 256; ++i) {
        colors[size_t(i) * 3] = uint8_t(i);
        // Red tells the index and green the palette: k = 2 gives 81. Green wraps past 255 but
        // stays distinct for the first 32 palettes.
        colors[size_t(i) * 3 + 1] = uint8_t(40 * k + 1);
        colors[size_t(i) * 3 + 2] = uint8_t(255 - i);
      }
      WriteFile(fDir / PaletteFileNames[k], IFFPalette(colors));
    }
    // The trailing separator is required, since the file name is appended to the string as it
    // stands.
    fPalettes.LoadPalettes(fDir.Path().string() + "/");
  }

  // A second call with the same name overwrites the first archive. Returns the path as a string,
  // ready for LoadFromRXFile.
  std::string WriteRX(const std::vector<TestSprite>& aSprites, const std::string& aName = "in.rx") {
    WriteFile(fDir / aName, RXContent(aSprites));
    return (fDir / aName).string();
  }

  uint32_t PaletteColor(TVTPal aPal, uint8_t aIndex) const { return fPalettes[aPal].Color32(aIndex); }

  ScratchFolder fDir;
  // Declared after fDir, so it is destroyed before the folder is removed.
  TVTResPalettes fPalettes;
};

// One expansion to check: a single pixel of palette index `color` in sprite number `sprite` of an
// archive of this kind. `palette` is not looked at when teamColor is set.
struct ExpansionCase {
  const char* what;
  TRXType kind;
  int32_t sprite;
  uint8_t color;
  bool teamColor;  // else the colour of `palette`
  TVTPal palette;
};

// Joins the fixture's folder and palettes with gtest's parameter access, which the plain fixture
// lacks.
class PaletteExpansion : public RXConversion, public ::testing::WithParamInterface<ExpansionCase> {};

}  // namespace

TEST_P(PaletteExpansion, ChoosesPaletteAndTeamColour) {
  const ExpansionCase& c = GetParam();
  TVTSpritePackEdit pack(c.kind, fPalettes);
  // The sprite under test is also the last one, so its number doubles as the expected count.
  pack.LoadFromRXFile(WriteRX(OnlySprite(c.sprite, c.sprite, c.color)));
  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, c.sprite);
  ASSERT_EQ(d.RGBA[c.sprite].size(), 1u);
  ASSERT_EQ(d.Mask[c.sprite].size(), 1u);
  if (c.teamColor) {
    // The table starts at the first team colour, so the index is rebased before the lookup.
    EXPECT_EQ(d.RGBA[c.sprite][0], TeamColorPixels[c.color - FirstTeamColorIndex].RGBA);
    EXPECT_EQ(d.Mask[c.sprite][0], TeamColorPixels[c.color - FirstTeamColorIndex].Mask);
    EXPECT_TRUE(d.HasMask[c.sprite]);
  } else {
    EXPECT_EQ(d.RGBA[c.sprite][0], PaletteColor(c.palette, c.color));
    // Without team colour the mask still has one byte per pixel, set to 0; HasMask is what tells
    // the two kinds of sprite apart.
    EXPECT_EQ(d.Mask[c.sprite][0], 0);
    EXPECT_FALSE(d.HasMask[c.sprite]);
  }
}

// The cases sit on both sides of the limits: houses 400 and 401, interface sprites 140, 141, 154,
// 155, 550 and 551. House 665 lies above 400 yet index 30 stays a plain colour of pal_lin. GuiMain
// takes its palette from a table up to sprite 40, and 41 falls back to pal_0. The names become
// parts of test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PaletteExpansion,
                         ::testing::Values(ExpansionCase{"UnitsTeamWhite", rxUnits, 1, 27, true, pal_0},
                                           ExpansionCase{"TreesHaveNoTeamColour", rxTrees, 1, 27, false, pal_0},
                                           ExpansionCase{"HousesUpTo400HaveNone", rxHouses, 399, 24, false, pal_lin},
                                           ExpansionCase{"House400", rxHouses, 400, 24, false, pal_lin},
                                           ExpansionCase{"House401", rxHouses, 401, 24, true, pal_0},
                                           ExpansionCase{"House402DefaultPalette", rxHouses, 402, 31, false, pal_0},
                                           ExpansionCase{"House665IsLinear", rxHouses, 665, 30, false, pal_lin},
                                           ExpansionCase{"Gui141", rxGui, 141, 25, true, pal_0},
                                           ExpansionCase{"Gui154", rxGui, 154, 26, true, pal_0},
                                           ExpansionCase{"Gui155", rxGui, 155, 25, false, pal_0},
                                           ExpansionCase{"Gui140", rxGui, 140, 25, false, pal_0},
                                           ExpansionCase{"Gui521", rxGui, 521, 28, true, pal_0},
                                           ExpansionCase{"Gui550", rxGui, 550, 29, true, pal_0},
                                           ExpansionCase{"Gui551", rxGui, 551, 29, false, pal_0},
                                           ExpansionCase{"GuiMain1", rxGuiMain, 1, 5, false, pal2_setup},
                                           ExpansionCase{"GuiMain9", rxGuiMain, 9, 5, false, pal_set2},
                                           ExpansionCase{"GuiMain16", rxGuiMain, 16, 5, false, pal_map},
                                           ExpansionCase{"GuiMain24", rxGuiMain, 24, 5, false, pal2_mapgold},
                                           ExpansionCase{"GuiMain25", rxGuiMain, 25, 5, false, pal2_setup},
                                           ExpansionCase{"GuiMain30", rxGuiMain, 30, 5, false, pal_map},
                                           ExpansionCase{"GuiMain38", rxGuiMain, 38, 27, false, pal_lin},
                                           ExpansionCase{"GuiMain40", rxGuiMain, 40, 5, false, pal_lin},
                                           ExpansionCase{"GuiMainBeyondTable", rxGuiMain, 41, 5, false, pal_0},
                                           ExpansionCase{"IndexZeroIsTransparent", rxUnits, 1, 0, false, pal_0}),
                         [](const auto& aInfo) { return std::string(aInfo.param.what); });

TEST_F(RXConversion, TeamColourTableAndPixelOrder) {
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  // Runs through indices 24 to 31 in one sprite. The empty slot in front shows that numbering
  // follows slots, and the pivot has one negative part to check its sign.
  pack.LoadFromRXFile(WriteRX({EmptySlot(), Indexed(4, 2, {24, 25, 26, 27, 28, 29, 30, 31}, -5, 7)}));
  const TRXData& d = pack.RXData();
  ASSERT_EQ(d.Count, 2);
  EXPECT_EQ(d.Flag[1], 0);
  EXPECT_EQ(d.Pivot[2].X, -5);
  EXPECT_EQ(d.Pivot[2].Y, 7);
  // Indices 24 to 26 become dark grey and 27 to 30 white, all opaque; 31 is past the team range
  // and comes from the palette.
  const std::vector<uint32_t> rgba = {0xFF101010, 0xFF101010, 0xFF101010, 0xFFFFFFFF,
                                      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, PaletteColor(pal_0, 31)};
  // The mask rises to 255 at index 27 and falls again evenly, so 24 and 30 share 96 and differ in
  // RGBA alone.
  const std::vector<uint8_t> mask = {96, 144, 192, 255, 192, 144, 96, 0};
  EXPECT_EQ(d.RGBA[2], rgba);
  EXPECT_EQ(d.Mask[2], mask);
  EXPECT_TRUE(d.HasMask[2]);
}

TEST_F(RXConversion, EmptyArchiveGivesAnEmptyPack) {
  TVTSpritePackEdit pack(rxGui, fPalettes);
  pack.LoadFromRXFile(WriteRX({}));
  EXPECT_EQ(pack.RXData().Count, 0);
  // A pack that read an archive of no sprites counts as not loaded, although the load itself
  // raised nothing.
  EXPECT_FALSE(pack.IsLoaded());
}

TEST_F(RXConversion, MissingArchiveShowsAMessageAndChangesNothing) {
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(1, 1, {27})}));
  const std::string missing = (fDir / "nothing.rx").string();
  // Capturing starts after the good load, so the expected list holds the message of the failed one
  // alone.
  CapturedMessages messages;
  pack.LoadFromRXFile(missing);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"File not found: " + missing});
  EXPECT_EQ(pack.RXData().Count, 1);
  EXPECT_TRUE(pack.RXData().HasMask[1]);
}

TEST_F(RXConversion, DamagedArchiveRaisesAndKeepsThePack) {
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(2, 1, {27, 3})}));
  // A full copy, not a reference: the comparison below needs the state from before the failed
  // load.
  const TRXData before = pack.RXData();

  std::vector<uint8_t> shortArchive = RXContent({Indexed(1, 1, {4}), Indexed(3, 3, std::vector<uint8_t>(9, 5))});
  // The missing byte belongs to the second sprite, so the first record is complete. A loader that
  // filled the pack while reading would already have replaced sprite 1 here.
  shortArchive.resize(shortArchive.size() - 1);
  WriteFile(fDir / "short.rx", shortArchive);
  EXPECT_THROW(pack.LoadFromRXFile((fDir / "short.rx").string()), EVTStreamError);

  const TRXData& after = pack.RXData();
  EXPECT_EQ(after.Count, before.Count);
  EXPECT_EQ(after.RGBA, before.RGBA);
  EXPECT_EQ(after.Mask, before.Mask);
}

TEST_F(RXConversion, CountBeyondTheLoaderLimitIsRefused) {
  TVTSpritePackEdit pack(rxTrees, fPalettes);
  // Four count bytes plus one zero flag for each claimed sprite make the archive complete. It is
  // therefore refused for its count and not for being short.
  std::vector<uint8_t> rx(4 + size_t(TVTReadLimits{}.MaxSpriteCount) + 1, 0);
  const int32_t count = TVTReadLimits{}.MaxSpriteCount + 1;
  std::memcpy(rx.data(), &count, 4);
  WriteFile(fDir / "huge.rx", rx);
  EXPECT_THROW(pack.LoadFromRXFile((fDir / "huge.rx").string()), EVTStreamError);
  EXPECT_EQ(pack.RXData().Count, 0);
}

// A second archive loaded into the same pack must not inherit the first one's masks.
TEST_F(RXConversion, ReloadingReplacesMasksAndMaskFlags) {
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(2, 1, {27, 24}), Indexed(1, 1, {26})}, "first.rx"));
  // Sprite 1 keeps its 2 x 1 size but loses its team colours, so mask bytes left from the first
  // archive would fit and go unnoticed without the checks below. Slot 2 goes from a masked sprite
  // to none.
  pack.LoadFromRXFile(WriteRX({Indexed(2, 1, {5, 6}), EmptySlot()}, "second.rx"));
  const TRXData& d = pack.RXData();
  EXPECT_FALSE(d.HasMask[1]);
  EXPECT_EQ(d.Mask[1], (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(d.RGBA[1], (std::vector<uint32_t>{PaletteColor(pal_0, 5), PaletteColor(pal_0, 6)}));
  EXPECT_EQ(d.Flag[2], 0);
  EXPECT_TRUE(d.RGBA[2].empty());
  EXPECT_FALSE(d.HasMask[2]);
}

// ---------------------------------------------------------------------------
// Trimming and deleting

namespace {

// A w x h sprite of transparent pixels, opaque where aOpaque lists (x, y),
// each opaque pixel numbered in its alpha-less bits, with a mask of the same number.
std::vector<TestSprite> TransparentSprite(uint16_t aW, uint16_t aH, std::vector<std::pair<int, int>> aOpaque) {
  // The pixels are numbered from 0 row by row, which lets a test see where a kept pixel came from.
  TestSprite s = CountingSprite(aW, aH, 0, true);
  // Clears alpha and keeps the number, so a transparent pixel still carries its position in the
  // lower bits.
  for (auto& px : s.rgba) px &= 0x00FFFFFF;
  // (3, 5) in a sprite 10 wide is pixel 5 * 10 + 3 = 53. The coordinates must lie inside the
  // sprite.
  for (auto [x, y] : aOpaque) s.rgba[size_t(y) * aW + x] |= 0xFF000000;
  s.pivotX = -10;
  s.pivotY = 20;
  s.hasMask = 1;
  // One byte per pixel, so numbers repeat in sprites of more than 256 pixels.
  for (size_t p = 0; p < s.mask.size(); ++p) s.mask[p] = uint8_t(p);
  return {s};
}

// Feeds sprites in as an RXX archive, because the RX form holds palette indices and could not
// carry chosen alpha values and masks.
class Trimming : public RXConversion {
protected:
  void Load(const std::vector<TestSprite>& aSprites) {
    // RXX content is stored compressed, so it is deflated before it is written. A further Load in
    // the same test replaces the file.
    WriteFile(fDir / "in.rxx", Deflate(RXXContent(aSprites)));
    fPack.LoadFromRXXFile(fDir / "in.rxx", 1);
  }
  // Member initialisers run before SetUp, so the pack is built while fPalettes is still unloaded.
  TVTSpritePackEdit fPack{rxUnits, fPalettes};
};

}  // namespace

TEST_F(Trimming, OneOpaquePixelLeavesOnePixelAndMovesThePivot) {
  Load(TransparentSprite(10, 10, {{3, 5}}));
  // The return value counts the pixels removed: 100 before, 1 kept.
  EXPECT_EQ(fPack.TrimSprites(), 99);
  const TRXData& d = fPack.RXData();
  EXPECT_EQ(d.Size[1].X, 1);
  EXPECT_EQ(d.Size[1].Y, 1);
  // The pivot moves by the columns and rows cut from the left and top; what is cut on the right
  // and bottom does not enter.
  EXPECT_EQ(d.Pivot[1].X, -10 + 3);
  EXPECT_EQ(d.Pivot[1].Y, 20 + 5);
  EXPECT_EQ(d.RGBA[1], std::vector<uint32_t>{0xFF000000u | 53});
  EXPECT_EQ(d.Mask[1], std::vector<uint8_t>{53});
}

TEST_F(Trimming, FullyTransparentSpriteBecomesOnePixelAndCountsNothing) {
  Load(TransparentSprite(10, 10, {}));
  // The sprite shrinks from 100 pixels to 1, but this is not added to the count of removed pixels,
  // and the pivot stays because no edge was found to measure from.
  EXPECT_EQ(fPack.TrimSprites(), 0);
  const TRXData& d = fPack.RXData();
  EXPECT_EQ(d.Size[1].X, 1);
  EXPECT_EQ(d.Size[1].Y, 1);
  EXPECT_EQ(d.Pivot[1].X, -10);
  EXPECT_EQ(d.RGBA[1], std::vector<uint32_t>{0});
}

// Rows move forward in place: the kept block's rows must come out in order, with their masks.
TEST_F(Trimming, KeptBlockMovesRowByRowWithItsMask) {
  // The opaque pixels span columns 1 to 3 and rows 1 to 3, a 3 x 3 block that also takes in
  // transparent pixels between them.
  std::vector<TestSprite> sprites = TransparentSprite(5, 4, {{1, 1}, {3, 1}, {2, 3}});
  sprites.push_back(EmptySlot());
  // Present but without pixels: there is no first pixel to keep, so trimming must pass over it, as
  // over the empty slot before it. Neither adds to the result.
  sprites.push_back(CountingSprite(0, 3, 0, false));
  Load(sprites);
  EXPECT_EQ(fPack.TrimSprites(), 20 - 9);
  const TRXData& d = fPack.RXData();
  ASSERT_EQ(d.Size[1].X, 3);
  ASSERT_EQ(d.Size[1].Y, 3);
  EXPECT_EQ(d.Pivot[1].X, -9);
  EXPECT_EQ(d.Pivot[1].Y, 21);
  // The kept rows start at pixels 6, 11 and 16 and move to 0, 3 and 6. Each goes to a lower
  // position, so copying from the first row on overwrites nothing still to be read.
  const std::vector<uint8_t> mask = {6, 7, 8, 11, 12, 13, 16, 17, 18};
  EXPECT_EQ(d.Mask[1], mask);
  ASSERT_EQ(d.RGBA[1].size(), 9u);
  // Colour and mask were given the same numbers, so this catches a mask moved differently from its
  // pixels.
  for (size_t p = 0; p < 9; ++p) EXPECT_EQ(d.RGBA[1][p] & 0xFF, mask[p]) << p;
  // The first kept pixel is (1, 1), which was opaque; its alpha must survive the move.
  EXPECT_EQ(d.RGBA[1][0] >> 24, 0xFFu);
  EXPECT_EQ(d.Size[3].Y, 3) << "a sprite without pixels is left alone";
}

TEST_F(Trimming, DeleteMarksTheSpriteAbsentAndChecksItsNumber) {
  Load({CountingSprite(2, 2, 1, false), CountingSprite(1, 1, 1, false)});
  // Sprite 1 is checked afterwards as well, so a deletion that hits the wrong slot is noticed.
  fPack.Delete(2);
  EXPECT_EQ(fPack.RXData().Flag[2], 0);
  EXPECT_EQ(fPack.RXData().Flag[1], 1);
  EXPECT_THROW(fPack.Delete(0), EVTAssertionFailed);
  // Valid numbers run from 1 to the count; 0 is the unused entry and 3 is one past the end of this
  // pack.
  EXPECT_THROW(fPack.Delete(3), EVTAssertionFailed);
}

// ---------------------------------------------------------------------------
// RXX writing

namespace {

// Expands one zlib stream and checks that it ends properly and exactly at the end of the input.
// Takes the file as the string ReadWholeFile returns and gives bytes that compare directly with
// RXXContent.
std::vector<uint8_t> Inflated(const std::string& aCompressed) {
  // Zeroed fields make zlib use its own allocator and start without input.
  z_stream z{};
  inflateInit(&z);
  std::vector<uint8_t> out;
  uint8_t buffer[4096];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aCompressed.data()));
  z.avail_in = uInt(aCompressed.size());
  int rc = Z_OK;
  // Runs until zlib reports the end or an error. Input that stops early gives no more progress and
  // returns a code other than Z_OK, so the loop ends then too.
  while (rc == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    // Appends the filled part of the buffer alone; the last round usually leaves some of it
    // unused.
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
  }
  // EXPECT rather than ASSERT, so that a failure still reaches inflateEnd and the state is
  // released.
  EXPECT_EQ(rc, Z_STREAM_END);
  EXPECT_EQ(z.avail_in, 0u) << "nothing may follow the stream";
  inflateEnd(&z);
  return out;
}

}  // namespace

TEST_F(RXConversion, SavedArchiveIsOneZlibStreamDeclaringBestCompression) {
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(2, 1, {27, 3}, 4, -6), EmptySlot(2), Indexed(1, 2, {0, 9})}));
  // Neither folder exists yet, so saving has to create both.
  const std::string target = (fDir / "new" / "deeper" / "Units.rxx").string();
  pack.SaveToRXXFile(target);

  const std::string file = ReadWholeFile(target);
  // Two header bytes and four of checksum are the least a zlib stream can have.
  ASSERT_GE(file.size(), 6u);
  const uint8_t cmf = uint8_t(file[0]), flg = uint8_t(file[1]);
  // The low half, 8, is the deflate method; the high half, 7, means a window of 2 to the power 7 +
  // 8 bytes.
  EXPECT_EQ(cmf, 0x78) << "deflate with a 32 KB window";
  EXPECT_EQ(flg >> 6, 3) << "FLEVEL: maximum compression";
  // The header check of zlib: 0x78DA is 30938, which is 31 * 998.
  EXPECT_EQ((cmf * 256 + flg) % 31, 0);

  // Index 27 became opaque white with mask 255, and index 3 a palette colour with mask 0. One team
  // colour is enough for the whole mask to be stored.
  TestSprite first{1, 2, 1, 4, -6, {0xFFFFFFFF, PaletteColor(pal_0, 3)}, 1, {255, 0}, {}};
  // Without team colours the record says so and carries no mask bytes, although the pack holds
  // zeros in memory.
  TestSprite third{1, 1, 2, 0, 0, {PaletteColor(pal_0, 0), PaletteColor(pal_0, 9)}, 0, {}, {}};
  EXPECT_EQ(Inflated(file), RXXContent({first, EmptySlot(2), third}));
}

TEST_F(RXConversion, RoundTripThroughRXXKeepsEverything) {
  TVTSpritePackEdit pack(rxGui, fPalettes);
  // Sprite 141 is the first of the team colour range and 160 slots reach past its end at 154.
  std::vector<TestSprite> sprites = OnlySprite(160, 141, 27);
  sprites[0] = Indexed(3, 2, {0, 1, 2, 3, 4, 5}, -1, -2);
  sprites[1] = Indexed(0, 4, {});
  sprites[2] = EmptySlot(2);
  sprites[154] = Indexed(2, 2, {24, 25, 26, 255}, 100, 200);
  pack.LoadFromRXFile(WriteRX(sprites));
  // Deleting before the save checks that the removed sprite is written as an absent slot.
  pack.Delete(1);
  pack.SaveToRXXFile((fDir / "GUI.rxx").string());

  // Read back with the plain pack, which needs no palettes since the saved pixels are already
  // colours.
  TVTSpritePack back(rxGui);
  back.LoadFromRXXFile(fDir / "GUI.rxx", 1);
  EXPECT_FALSE(back.EndedEarly());
  const TRXData& a = pack.RXData();
  const TRXData& b = back.RXData();
  ASSERT_EQ(b.Count, a.Count);
  for (int32_t i = 1; i <= a.Count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.Flag[i], a.Flag[i]);
    // A slot with another flag has no record in the file, so data the deleted sprite may still
    // hold in memory has no counterpart to compare.
    if (a.Flag[i] != 1) continue;
    EXPECT_EQ(b.Size[i].X, a.Size[i].X);
    EXPECT_EQ(b.Size[i].Y, a.Size[i].Y);
    EXPECT_EQ(b.Pivot[i].X, a.Pivot[i].X);
    EXPECT_EQ(b.Pivot[i].Y, a.Pivot[i].Y);
    EXPECT_EQ(b.RGBA[i], a.RGBA[i]);
    EXPECT_EQ(b.HasMask[i], a.HasMask[i]);
    EXPECT_EQ(b.Mask[i], a.Mask[i]);
  }
  EXPECT_TRUE(b.HasMask[141]);
  EXPECT_FALSE(b.HasMask[155]) << "indices 24 to 26 are team colour only in sprites 141 to 154 and 521 to 550";
}

// An archive larger than the compressor's piece is saved as several pieces
// joined into one stream; the default inflater reads it back whole.
TEST_F(RXConversion, ArchiveOfSeveralPiecesReadsBackWithTheDefaultInflater) {
  std::vector<TestSprite> sprites;
  for (uint8_t k = 0; k < 3; ++k) {  // 4 MiB of pixels each
    std::vector<uint8_t> indices(1024 * 1024);
    // The remainder keeps indices at 0 to 22, below the team colours. The factor k makes the three
    // sprites differ.
    for (size_t p = 0; p < indices.size(); ++p) indices[p] = uint8_t((p / 61 + p % 7 * k) % 23);
    // Negating k gives a plain int, so the pivots are (0, 0), (1, -1) and (2, -2) and not wrapped
    // bytes.
    sprites.push_back(Indexed(1024, 1024, std::move(indices), k, -k));
  }
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX(sprites));
  // Guards the premise: 12 MiB of pixels exceed two pieces, so at least three are needed. If the
  // piece size grows, this fails and the sprites must grow too.
  ASSERT_GT(3 * size_t(4 << 20), 2 * TVTDeflatePlan{}.PieceSize);
  pack.SaveToRXXFile((fDir / "Units.rxx").string());

  TVTSpritePack back(rxUnits);
  back.LoadFromRXXFile(fDir / "Units.rxx", 1);
  EXPECT_FALSE(back.EndedEarly());
  const TRXData& a = pack.RXData();
  const TRXData& b = back.RXData();
  ASSERT_EQ(b.Count, 3);
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b.Size[i], a.Size[i]);
    EXPECT_EQ(b.Pivot[i], a.Pivot[i]);
    // Compared inside EXPECT_TRUE so that a mismatch does not make gtest print from lists of a
    // million values.
    EXPECT_TRUE(b.RGBA[i] == a.RGBA[i]);
    EXPECT_TRUE(b.Mask[i] == a.Mask[i]);
  }
}

TEST_F(RXConversion, SavingReplacesALongerFileWhole) {
  const auto target = fDir / "pack.rxx";
  // Far longer than the new archive, so bytes left over from it would follow the stream and be
  // caught by Inflated.
  WriteFile(target, std::vector<uint8_t>(100000, 0xAB));
  TVTSpritePackEdit pack(rxTrees, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(1, 1, {7})}));
  pack.SaveToRXXFile(target.string());
  EXPECT_EQ(Inflated(ReadWholeFile(target)), RXXContent({{1, 1, 1, 0, 0, {PaletteColor(pal_0, 7)}, 0, {}, {}}}));
}

namespace {

std::vector<std::string> FolderEntries(const std::filesystem::path& aFolder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(aFolder)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// A save that fails leaves whatever was there, and no temporary file beside it.
TEST_F(RXConversion, FailedSaveLeavesTheOldFile) {
  const auto folder = fDir / "out";
  std::filesystem::create_directory(folder);
  const auto target = folder / "pack.rxx";
  // Three known bytes stand for the earlier archive; they must still be there after the failures
  // below.
  WriteFile(target, {1, 2, 3});
  TVTSpritePackEdit pack(rxUnits, fPalettes);
  pack.LoadFromRXFile(WriteRX({Indexed(2, 2, {27, 1, 2, 3})}));

  pack.ClearTemp();  // pixels gone: the save must stop before it writes anything
  // Capacity is checked because a cleared vector has size 0 but may keep its memory.
  EXPECT_EQ(pack.RXData().Data[1].capacity(), 0u) << "the palette indices' memory goes back too";
  EXPECT_EQ(pack.RXData().RGBA[1].capacity(), 0u);
  EXPECT_THROW(pack.SaveToRXXFile(target.string()), EVTAssertionFailed);
  EXPECT_EQ(ReadWholeFile(target), std::string("\1\2\3", 3));

  // ClearTemp took the pixels away, so the pack is filled again; otherwise the next saves would
  // stop at the same assertion and never reach the file system.
  pack.LoadFromRXFile(WriteRX({Indexed(2, 2, {27, 1, 2, 3})}));
  const auto folderInPlace = folder / "taken.rxx";
  // The target name is taken by a folder that is not empty, so a finished file cannot be put in
  // its place.
  std::filesystem::create_directories(folderInPlace / "inside");
  EXPECT_THROW(pack.SaveToRXXFile(folderInPlace.string()), EVTFileError);
  EXPECT_TRUE(std::filesystem::is_directory(folderInPlace / "inside"));

  // The parent path runs through a regular file, so the folder for the archive cannot be created.
  const auto underAFile = target / "sub" / "pack.rxx";
  EXPECT_THROW(pack.SaveToRXXFile(underAFile.string()), EVTFileError);
  // Looked at once after all failures: a temporary file left by one of them would show as a
  // further name.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"pack.rxx", "taken.rxx"}));
}

// ---------------------------------------------------------------------------
// The count file of a sprite folder

namespace {

// moreFollows tells the parser that the given text is only the start of a longer file.
struct CountCase {
  const char* text;
  bool moreFollows;
  int32_t count;  // -1: refused
};

class CountText : public ::testing::TestWithParam<CountCase> {};

}  // namespace

TEST_P(CountText, ParsesOrRefuses) {
  const CountCase& c = GetParam();
  const std::string text = c.text;
  // The span points into `text` and leaves out the closing zero, so the parser must stop by
  // length. `text` has to outlive it.
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (c.count >= 0) {
    EXPECT_EQ(ParseSpriteCount(bytes, c.moreFollows, "4.txt"), c.count);
  } else {
    try {
      ParseSpriteCount(bytes, c.moreFollows, "4.txt");
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EVTStreamError& e) {
      // Checks that the message names the file and leaves the rest of its wording open.
      EXPECT_NE(std::string(e.what()).find("'4.txt'"), std::string::npos) << e.what();
    }
  }
}

// A number must end at white space or at the real end of the file. "12" with more to follow is
// therefore refused, as its next digit may lie beyond the text, while "007" and a newline is
// complete. 1048576 is the largest count accepted, and the run of twenty nines must be refused and
// not wrap into range.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountText,
    ::testing::Values(CountCase{"12", false, 12}, CountCase{" \t\r\n  12\r\nrest of the line", false, 12},
                      CountCase{"+3 sprites", false, 3}, CountCase{"0\n", false, 0}, CountCase{"-0", false, 0},
                      CountCase{"007\n", true, 7}, CountCase{"1048576", false, 1048576},
                      CountCase{"1048577", false, -1}, CountCase{"99999999999999999999", false, -1},
                      CountCase{"-1", false, -1}, CountCase{"", false, -1}, CountCase{" \r\n ", false, -1},
                      CountCase{"abc", false, -1}, CountCase{"12abc", false, -1}, CountCase{"1.5", false, -1},
                      CountCase{"+", false, -1}, CountCase{"12", true, -1}, CountCase{"   ", true, -1}),
    [](const auto& aInfo) { return "Text" + std::to_string(aInfo.index); });

TEST_F(RXConversion, CountFileMissingOrDamagedChangesNothing) {
  TVTSpritePackEdit pack(rxGui, fPalettes);
  // One loaded sprite serves as the state that the calls below must leave alone.
  pack.LoadFromRXFile(WriteRX({Indexed(1, 1, {5})}));
  const auto folder = fDir / "sprites";
  std::filesystem::create_directory(folder);
  const std::string path = folder.string() + "/";

  pack.LoadFromFolder((fDir / "no such folder").string() + "/");
  pack.LoadFromFolder(path);           // no 4.txt
  // The count file carries the number of the sprite kind, 4 for this pack, so a valid 3.txt must
  // not be picked up.
  WriteFile(folder / "3.txt", {'2'});  // another kind's count
  pack.LoadFromFolder(path);
  EXPECT_EQ(pack.RXData().Count, 1);

  // No number, a negative one, one above 1048576, and a good digit that lies just past the first
  // CountFileHead characters, so that part holds blanks alone.
  for (const std::string& text :
       std::vector<std::string>{"lots", "-4", "2000000", std::string(CountFileHead, ' ') + "5"}) {
    // The last text is mostly blanks, so a short piece is enough to name the case.
    SCOPED_TRACE(text.substr(0, 10));
    WriteFile(folder / "4.txt", std::vector<uint8_t>(text.begin(), text.end()));
    // A damaged count raises, unlike a missing folder or file, which returned quietly above.
    EXPECT_THROW(pack.LoadFromFolder(path), EVTStreamError);
    EXPECT_EQ(pack.RXData().Count, 1);
    // The pixels are checked besides the count, since a load that cleared them first could leave
    // the count at 1.
    EXPECT_EQ(pack.RXData().RGBA[1].size(), 1u);
  }
}
