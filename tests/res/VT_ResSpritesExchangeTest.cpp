// Sprite exchange with folders: import, export, round trips, average colours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "PngBuilder.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using namespace png_fixtures;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;

namespace {

// A pack whose arrays a test fills directly.
class TestPack : public TVTSpritePack {
public:
  using TVTSpritePack::TVTSpritePack;
  // Sprite aIndex of w x h with the given pixels (mask when not empty).
  void Put(int32_t aIndex, uint16_t aW, uint16_t aH, std::vector<uint32_t> aPixels, std::vector<uint8_t> aMask = {},
           TVTPoint aPivot = {0, 0}) {
    // Grows the arrays only when the slot is beyond them, so sprites may be put in any order.
    // Slots skipped on the way keep Flag 0 and count as empty, as slot 3 does in the round trip
    // test.
    if (fRXData.Count < aIndex) SetSpriteCount(aIndex);
    fRXData.Flag[aIndex] = 1;
    fRXData.Size[aIndex] = {aW, aH};
    fRXData.Pivot[aIndex] = aPivot;
    // Must be read before the next step, which gives an empty mask one zero per pixel; after that
    // the mask would no longer look absent.
    fRXData.HasMask[aIndex] = !aMask.empty();
    if (aMask.empty()) aMask.resize(aPixels.size());
    fRXData.RGBA[aIndex] = std::move(aPixels);
    fRXData.Mask[aIndex] = std::move(aMask);
  }
};

// Appending an empty path element leaves a trailing separator. The pack calls take the folder as a
// plain string, and tests append names such as "new/deeper/" straight to it.
std::string Folder(const ScratchFolder& aDir) { return (aDir.Path() / "").string(); }

std::vector<uint32_t> ReadPixels(const std::filesystem::path& aFile) {
  uint16_t w, h;
  std::vector<uint32_t> pixels;
  ReadPngFile(aFile, w, h, pixels);
  return pixels;
}

void WritePng(const std::filesystem::path& aFile, uint16_t aW, uint16_t aH, const std::vector<uint32_t>& aPixels) {
  WritePngFile(aW, aH, aPixels, aFile);
}

void WriteText(const std::filesystem::path& aFile, const std::string& aText) {
  sprite_fixtures::WriteFile(aFile, std::vector<uint8_t>(aText.begin(), aText.end()));
}

// Returns the text of the assertion that aCall raises. The fallback text contains none of the
// expected parts, so a call that passes quietly fails the match; an exception of another type goes
// through to the test.
std::string AssertionMessage(const std::function<void()>& aCall) {
  try {
    aCall();
  } catch (const EVTAssertionFailed& e) {
    return e.what();
  }
  return "no assertion";
}

// The two colours that import stores for a team colour pixel: White for the light half of the
// range, Dark for the lower half. The mask value beside them carries the strength.
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Dark = 0xFF101010;

// ---------------------------------------------------------------------------
// Export

TEST(SpriteExport, WritesPictureAreaAndPivotUnderExchangeNames) {
  TestPack gui(rxGui);
  gui.Put(141, 2, 1, {Rgba(1, 2, 3), Rgba(4, 5, 6, 7)}, {0, 9}, {-12, 7});
  gui.Put(142, 1, 1, {Rgba(1, 2, 3)});
  TestPack units(rxUnits);
  units.Put(12345, 1, 1, {Rgba(1, 2, 3)});
  ScratchFolder dir;
  // Neither folder level exists yet, so the export has to create both.
  const std::string out = Folder(dir) + "new/deeper/";
  gui.ExportAll(out);
  units.ExportAll(out);
  // X comes first, then Y, each on its own line with CR LF, the last one included.
  EXPECT_EQ(ReadWholeFile(out + "4_0141.txt"), "-12\r\n7\r\n");
  // The area picture is only black or white: mask 0 gives opaque black, and a value as small as 9
  // already gives full white.
  EXPECT_EQ(ReadPixels(out + "4_0141a.png"), (std::vector<uint32_t>{0xFF000000, White}));
  EXPECT_TRUE(std::filesystem::exists(out + "4_0142.png"));
  EXPECT_FALSE(std::filesystem::exists(out + "4_0142a.png"));  // no mask
  EXPECT_FALSE(std::filesystem::exists(out + "4_0001.png"));   // empty slot
  // The number is padded to four digits but never cut, so 12345 keeps all five.
  EXPECT_TRUE(std::filesystem::exists(out + "3_12345.png"));
}

// One pixel to export: its colour and mask value in a pack of kind rt at slot index, and the
// colour expected in the file.
struct PaintCase {
  const char* name;
  TRXType rt;
  int32_t index;
  uint32_t color;
  uint8_t mask;
  uint32_t want;
};

class SpriteExportPaint : public ::testing::TestWithParam<PaintCase> {};

// ExportImage takes the full file name and writes a single sprite, so the slot number can be
// chosen freely to probe the limits that depend on it.
TEST_P(SpriteExportPaint, PaintsTeamColourForTheAreaCompanion) {
  const PaintCase& c = GetParam();
  TestPack pack(c.rt);
  pack.Put(c.index, 1, 1, {c.color}, {c.mask});
  ScratchFolder dir;
  pack.ExportImage((dir / "p.png").string(), c.index);
  EXPECT_EQ(ReadPixels(dir / "p.png"), std::vector<uint32_t>{c.want});
}

// A light pixel becomes (255, 255 - mask, 255 - mask): 144 gives 111. A dark one becomes (mask, 0,
// 0): 96 gives (96, 0, 0). The stored colour (9, 9, 9) is still painted light, so being nearly
// black does not make a pixel dark. Alpha passes through. In the houses pack, slots 679 and 1657
// stay unpainted while their successors 680 and 1658 are painted; units slot 5 shows that the low
// limit does not hold for other kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteExportPaint,
    ::testing::Values(PaintCase{"light", rxGui, 1, White, 144, Rgba(255, 111, 111, 255)},
                      PaintCase{"light_keeps_alpha", rxGui, 1, Rgba(9, 9, 9, 40), 144, Rgba(255, 111, 111, 40)},
                      PaintCase{"dark", rxGui, 1, Dark, 96, Rgba(96, 0, 0, 255)},
                      PaintCase{"no_mask_value", rxGui, 1, Rgba(9, 8, 7), 0, Rgba(9, 8, 7)},
                      PaintCase{"house_below_680", rxHouses, 679, White, 144, White},
                      PaintCase{"house_680", rxHouses, 680, White, 144, Rgba(255, 111, 111, 255)},
                      PaintCase{"house_1657", rxHouses, 1657, White, 144, White},
                      PaintCase{"house_1658", rxHouses, 1658, White, 144, Rgba(255, 111, 111, 255)},
                      PaintCase{"units_below_680", rxUnits, 5, White, 144, Rgba(255, 111, 111, 255)}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(SpriteExport, RefusesSpritesWhosePixelsWereFreed) {
  TestPack pack(rxGui);
  pack.Put(1, 2, 2, {1, 2, 3, 4});
  // Frees the pixels while the slot remains in use, so the export meets a sprite it should write
  // but has no data for.
  pack.ClearTemp();
  ScratchFolder dir;
  EXPECT_THROW(pack.ExportAll(Folder(dir)), EVTAssertionFailed);
}

TEST(SpriteExport, FolderThatCannotBeMadeRaisesFileError) {
  ScratchFolder dir;
  // A plain file stands where the path needs a folder, so creating "file/sub/" fails whatever
  // rights the user running the test has.
  WriteText(dir / "file", "x");
  TestPack pack(rxGui);
  pack.Put(1, 1, 1, {1});
  EXPECT_THROW(pack.ExportAll(Folder(dir) + "file/sub/"), EVTFileError);
}

// A PNG reader other than ours sees the same pixels.
std::string FindTool(const std::string& aName) {
  // An unset PATH becomes an empty string, for which the loop does not run. The result is then
  // empty, just as for a tool that is not found, and the caller skips its test.
  std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');)
    if (::access((dir + "/" + aName).c_str(), X_OK) == 0) return dir + "/" + aName;
  return {};
}

TEST(SpriteExport, ImageMagickReadsTheExportedFiles) {
  const std::string identify = FindTool("identify"), convert = FindTool("convert");
  if (identify.empty() || convert.empty()) GTEST_SKIP() << "ImageMagick is not installed";
  TestPack pack(rxGui);
  // Covers an opaque pixel, a fully transparent one, both kinds of team colour, a half transparent
  // one and opaque black. Only the third and fourth have a mask, so only they are painted.
  pack.Put(3, 3, 2, {Rgba(1, 2, 3), Rgba(250, 128, 0, 0), White, Dark, Rgba(7, 8, 9, 99), Rgba(0, 0, 0, 255)},
           {0, 0, 144, 96, 0, 0});
  ScratchFolder dir;
  pack.ExportAll(Folder(dir));
  const auto info = vttest::RunProcess(identify, {"-format", "%w %h %m", (dir / "4_0003.png").string()});
  EXPECT_EQ(info.out, "3 2 PNG");
  // Asks for bare RGBA bytes on standard output, four per pixel and without a header, so the size
  // check below can be exact.
  const auto raw = vttest::RunProcess(convert, {(dir / "4_0003.png").string(), "-depth", "8", "rgba:-"});
  ASSERT_EQ(raw.exitCode, 0) << raw.err;
  const std::vector<uint32_t> want = {Rgba(1, 2, 3),  Rgba(250, 128, 0, 0), Rgba(255, 111, 111),
                                      Rgba(96, 0, 0), Rgba(7, 8, 9, 99),    Rgba(0, 0, 0, 255)};
  ASSERT_EQ(raw.out.size(), want.size() * 4);
  for (size_t p = 0; p < want.size(); ++p) {
    uint32_t got;
    // Copies the bytes as they lie in memory. Red comes first in the stream and is the low byte of
    // a pixel value, so the two agree on a little-endian machine.
    std::memcpy(&got, raw.out.data() + p * 4, 4);
    // A fully transparent pixel's colour is the writer's to keep or drop.
    if ((want[p] >> 24) == 0)
      EXPECT_EQ(got >> 24, 0u) << "pixel " << p;
    else
      EXPECT_EQ(got, want[p]) << "pixel " << p;
  }
  const auto area = vttest::RunProcess(convert, {(dir / "4_0003a.png").string(), "-depth", "8", "gray:-"});
  // The explicit length is needed: the text starts with a zero byte, and without the length the
  // string would be empty.
  EXPECT_EQ(area.out, std::string("\x00\x00\xFF\xFF\x00\x00", 6));
}

// ---------------------------------------------------------------------------
// Import

TEST(SpriteImport, ReadsPictureAndPivot) {
  ScratchFolder dir;
  WritePng(dir / "4_0009.png", 2, 1, {Rgba(1, 2, 3), Rgba(4, 5, 6, 0)});
  WriteText(dir / "4_0009.txt", "-5\r\n17\r\n");
  TestPack pack(rxGui);
  // Slot 1 is filled first, so that importing slot 9 has to grow the pack and must keep what is
  // already there.
  pack.Put(1, 1, 1, {1});
  pack.AddImage(Folder(dir), "4_0009.png", 9);
  const TRXData& d = pack.RXData();
  EXPECT_EQ(d.Count, 9);
  EXPECT_EQ(d.Flag[9], 1);
  EXPECT_EQ(d.Size[9], (TVTPointW{2, 1}));
  EXPECT_EQ(d.RGBA[9], (std::vector<uint32_t>{Rgba(1, 2, 3), Rgba(4, 5, 6, 0)}));
  EXPECT_EQ(d.Pivot[9], (TVTPoint{-5, 17}));
  EXPECT_FALSE(d.HasMask[9]);
  // Without a companion the mask still gets one zero per pixel, so its length matches the picture
  // even while HasMask is false.
  EXPECT_EQ(d.Mask[9], (std::vector<uint8_t>{0, 0}));
  EXPECT_EQ(d.RGBA[1], std::vector<uint32_t>{1});
}

TEST(SpriteImport, IntensityMaskTakesRedAndWinsOverArea) {
  ScratchFolder dir;
  WritePng(dir / "4_0001.png", 2, 1, {Rgba(1, 2, 3), Rgba(4, 5, 6)});
  // Only red counts: the second pixel has 9 in green and blue and still gives mask 0.
  WritePng(dir / "4_0001m.png", 2, 1, {Rgba(200, 1, 1), Rgba(0, 9, 9)});
  WritePng(dir / "4_0001a.png", 2, 1, {White, White});
  TestPack pack(rxGui);
  pack.AddImage(Folder(dir), "4_0001.png", 1);
  EXPECT_TRUE(pack.RXData().HasMask[1]);
  EXPECT_EQ(pack.RXData().Mask[1], (std::vector<uint8_t>{200, 0}));
  // The colours are untouched, which shows that the area picture was not applied: it would have
  // turned both pixels into team colour.
  EXPECT_EQ(pack.RXData().RGBA[1], (std::vector<uint32_t>{Rgba(1, 2, 3), Rgba(4, 5, 6)}));
}

// Lightness decides dark team colour or white, and the mask strength.
TEST(SpriteImport, AreaMaskRestoresTeamColourFromLightness) {
  ScratchFolder dir;
  // With L as lightness, a light pixel gets (1 - L) * 510 and a dark one L * 510: (96, 0, 0) has L
  // = 96 / 510 and gets 96 back. For (255, 111, 111) the float lies slightly high, the product
  // falls just below 144, and cutting off the fraction leaves 143.
  const std::vector<uint32_t> picture = {Rgba(255, 111, 111, 255), Rgba(96, 0, 0, 200), Rgba(255, 0, 0), Rgba(5, 6, 7)};
  WritePng(dir / "4_0002.png", 4, 1, picture);
  // Red 1 is enough to mark the third pixel as area, while the black fourth pixel keeps its colour
  // and gets mask 0.
  WritePng(dir / "4_0002a.png", 4, 1, {White, White, Rgba(1, 0, 0), Rgba(0, 0, 0)});
  TestPack pack(rxGui);
  // The second pixel goes in with alpha 200 and comes out as Dark, which is opaque: restoring team
  // colour replaces the whole pixel, alpha included.
  pack.AddImage(Folder(dir), "4_0002.png", 2);
  // (255, 111, 111): lightness 0.71764708 as a float, mask 143 not 144.
  // (255, 0, 0): lightness exactly 0.5, white at full strength.
  EXPECT_EQ(pack.RXData().RGBA[2], (std::vector<uint32_t>{White, Dark, White, Rgba(5, 6, 7)}));
  EXPECT_EQ(pack.RXData().Mask[2], (std::vector<uint8_t>{143, 96, 255, 0}));
}

TEST(SpriteImport, CompanionOfAnotherSizeIsIgnoredAndMaskKeepsItsValues) {
  ScratchFolder dir;
  WritePng(dir / "4_0001.png", 2, 1, {Rgba(1, 2, 3), Rgba(4, 5, 6)});
  WritePng(dir / "4_0001m.png", 1, 1, {Rgba(200, 1, 1)});
  TestPack pack(rxGui);
  // The old one-pixel mask is what must survive: the picture grows to two pixels, so 77 stays in
  // front, a zero is added, and HasMask remains set.
  pack.Put(1, 1, 1, {9}, {77});
  pack.AddImage(Folder(dir), "4_0001.png", 1);
  EXPECT_TRUE(pack.RXData().HasMask[1]);
  EXPECT_EQ(pack.RXData().Mask[1], (std::vector<uint8_t>{77, 0}));
}

TEST(SpriteImport, SizeLimitAndNamesAreAssertionsNamingTheFile) {
  ScratchFolder dir;
  // Exactly 1024 in both directions is still accepted; the next picture is one pixel too wide and
  // is refused although it is only one pixel high.
  WritePng(dir / "4_0001.png", 1024, 1024, std::vector<uint32_t>(1024 * 1024, Rgba(1, 2, 3)));
  WritePng(dir / "4_0002.png", 1025, 1, std::vector<uint32_t>(1025, Rgba(1, 2, 3)));
  // The content is a valid PNG, so only the ending of the name can be the reason for the refusal.
  WritePng(dir / "4_0003.bmp", 1, 1, {1});
  TestPack pack(rxGui);
  pack.AddImage(Folder(dir), "4_0001.png", 1);
  EXPECT_EQ(pack.RXData().Size[1], (TVTPointW{1024, 1024}));
  EXPECT_THAT(AssertionMessage([&] { pack.AddImage(Folder(dir), "4_0002.png", 2); }),
              ::testing::AllOf(::testing::HasSubstr("Image size should be less than 1024x1024 pixels"),
                               ::testing::HasSubstr("4_0002.png"), ::testing::HasSubstr("src/res/VT_ResSprites")));
  EXPECT_THAT(AssertionMessage([&] { pack.AddImage(Folder(dir), "4_0003.bmp", 3); }),
              ::testing::HasSubstr("4_0003.bmp"));
  EXPECT_THAT(AssertionMessage([&] { pack.AddImage(Folder(dir), "4_0001.png", 0); }),
              ::testing::HasSubstr("numbered from 1"));
  // The refused imports for slots 2 and 3 did not grow the pack.
  EXPECT_EQ(pack.RXData().Count, 1);
}

// One pivot text; want is compared only when ok is true.
struct PivotCase {
  const char* name;
  std::string text;
  bool ok;
  TVTPoint want;
};

class SpriteImportPivot : public ::testing::TestWithParam<PivotCase> {};

// On an error nothing of the sprite changes.
TEST_P(SpriteImportPivot, ReadsTwoIntegersOrLeavesTheSpriteAlone) {
  const PivotCase& c = GetParam();
  ScratchFolder dir;
  WritePng(dir / "4_0001.png", 1, 1, {Rgba(1, 2, 3)});
  WriteText(dir / "4_0001.txt", c.text);
  TestPack pack(rxGui);
  // The old pivot and colour differ from anything in the files, so a partial import would show in
  // either of them.
  pack.Put(1, 1, 1, {5}, {}, {3, 4});
  if (c.ok) {
    pack.AddImage(Folder(dir), "4_0001.png", 1);
    EXPECT_EQ(pack.RXData().Pivot[1], c.want);
  } else {
    // The picture itself is valid. The pivot therefore has to be read and checked before the new
    // pixels are stored, or the old colour 5 would be lost.
    EXPECT_THROW(pack.AddImage(Folder(dir), "4_0001.png", 1), EVTStreamError);
    EXPECT_EQ(pack.RXData().Pivot[1], (TVTPoint{3, 4}));
    EXPECT_EQ(pack.RXData().RGBA[1], std::vector<uint32_t>{5});
  }
}

// Each number is the first word of a line that is not blank: "5 99" gives 5, and the 99 is
// dropped. A number must end at white space, so "5px" is refused, and it must fit 32 bits. The
// "huge" text holds two good numbers and is refused all the same, because of the 10000 spaces
// before them.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteImportPivot,
                         ::testing::Values(PivotCase{"crlf", "-12\r\n7\r\n", true, {-12, 7}},
                                           PivotCase{"lf_no_end", "5\n-3", true, {5, -3}},
                                           PivotCase{"rest_of_line_skipped", "5 99\n6\n", true, {5, 6}},
                                           PivotCase{"blank_lines_skipped", "\n 5\n\n+6\n", true, {5, 6}},
                                           PivotCase{"one_value", "5\n", false, {}},
                                           PivotCase{"words", "left\nup\n", false, {}},
                                           PivotCase{"trailing_letters", "5px\n6\n", false, {}},
                                           PivotCase{"overflow", "99999999999\n1\n", false, {}},
                                           PivotCase{"huge", std::string(10000, ' ') + "1\n2\n", false, {}}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(SpriteImport, DamagedPictureLeavesTheSpriteAlone) {
  ScratchFolder dir;
  std::vector<uint16_t> noise;
  // The product wraps at 32 bits and its top byte is taken: 0, 158, 60 and so on. Such values
  // hardly compress, so the image data makes up nearly the whole file and the cut at half its
  // length falls inside it.
  for (uint32_t i = 0; i < 64 * 64 * 3; ++i) noise.push_back(uint16_t(i * 2654435761u >> 24));
  auto bytes = BuildPng({64, 64, 8, pngRGB, false, noise, {}, {}});
  bytes.resize(bytes.size() / 2);  // inside the image data
  sprite_fixtures::WriteFile(dir / "4_0001.png", bytes);
  TestPack pack(rxGui);
  pack.Put(1, 1, 1, {5});
  EXPECT_THROW(pack.AddImage(Folder(dir), "4_0001.png", 1), EVTStreamError);
  EXPECT_EQ(pack.RXData().RGBA[1], std::vector<uint32_t>{5});
  // Size is checked along with the pixels: the damaged file announces 64 x 64, and a size taken
  // from it early would no longer match the single old pixel.
  EXPECT_EQ(pack.RXData().Size[1], (TVTPointW{1, 1}));
}

// ---------------------------------------------------------------------------
// Overloading from a folder

TEST(SpriteOverload, FolderThenSubfolderThenMarkers) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir / "4");
  WritePng(dir / "4_0002.png", 1, 1, {Rgba(2, 0, 0)});
  // The ending is matched without regard to case, so this picture is loaded as slot 3 before the
  // subfolder's marker clears it.
  WritePng(dir / "4_0003.PNG", 1, 1, {Rgba(3, 0, 0)});
  WritePng(dir / "4_0007.png", 1, 1, {Rgba(7, 0, 0)});
  WriteText(dir / "4_0007", "");                               // wins over the picture of its scan
  WritePng(dir / "4" / "4_0002.png", 1, 1, {Rgba(22, 0, 0)});  // the subfolder comes second
  WriteText(dir / "4" / "4_0003", "");
  WritePng(dir / "3_0004.png", 1, 1, {Rgba(4, 0, 0)});   // another pack kind
  WritePng(dir / "4_0005x.png", 1, 1, {Rgba(5, 0, 0)});  // not four digits then .png
  WriteText(dir / "4_0002.txt", "1\n2\n");
  TestPack pack(rxGui);
  pack.Put(1, 1, 1, {Rgba(1, 0, 0)});
  pack.OverloadFromFolder(Folder(dir));
  const TRXData& d = pack.RXData();
  // Slot 7 was loaded before its marker was applied, so the pack has grown to 7 although that slot
  // ends up empty.
  EXPECT_EQ(d.Count, 7);
  EXPECT_EQ(d.Flag, (std::vector<uint8_t>{0, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.RGBA[2], std::vector<uint32_t>{Rgba(22, 0, 0)});
  EXPECT_EQ(d.Pivot[2], (TVTPoint{1, 2}));  // without a pivot file in the subfolder it stays
  // A marker only clears Flag; the pixels loaded earlier stay in the slot.
  EXPECT_EQ(d.RGBA[3], std::vector<uint32_t>{Rgba(3, 0, 0)});
  EXPECT_EQ(d.RGBA[7], std::vector<uint32_t>{Rgba(7, 0, 0)});
}

// Names that would reach slot 0, negative slots or slots beyond the arrays
// are skipped.
TEST(SpriteOverload, NumbersOutsideThePackAreSkipped) {
  ScratchFolder dir;
  // Each name has four characters between "4_" and ".png", so the length alone would let it pass.
  // All four must be digits, and 0000 fails because slots start at 1.
  for (const char* name : {"4_0000.png", "4_-001.png", "4_+001.png", "4_ 001.png", "4_$00A.png"})
    WritePng(dir / name, 1, 1, {Rgba(9, 9, 9)});
  // Markers never grow the pack: 99 lies beyond its single slot and is skipped instead of making
  // room for it.
  for (const char* name : {"4_0000", "4_0099", "4_-001"}) WriteText(dir / name, "");
  TestPack pack(rxGui);
  pack.Put(1, 1, 1, {Rgba(1, 0, 0)});
  pack.OverloadFromFolder(Folder(dir));
  EXPECT_EQ(pack.RXData().Count, 1);
  EXPECT_EQ(pack.RXData().Flag, (std::vector<uint8_t>{0, 1}));
  EXPECT_EQ(pack.RXData().RGBA[1], std::vector<uint32_t>{Rgba(1, 0, 0)});
}

TEST(SpriteOverload, MissingFolderChangesNothing) {
  TestPack pack(rxGui);
  pack.Put(1, 1, 1, {1});
  // A folder that does not exist counts as one without sprites: no exception, no change.
  pack.OverloadFromFolder("/nonexistent/folder/");
  EXPECT_EQ(pack.RXData().Count, 1);
}

// The import stops at the refused file; what came before it stays.
TEST(SpriteOverload, RefusedPictureStopsTheScanAtThatFile) {
  ScratchFolder dir;
  WritePng(dir / "4_0001.png", 1, 1, {Rgba(1, 0, 0)});
  WritePng(dir / "4_0002.png", 1025, 1, std::vector<uint32_t>(1025, 1));
  WritePng(dir / "4_0003.png", 1, 1, {Rgba(3, 0, 0)});
  TestPack pack(rxGui);
  EXPECT_THAT(AssertionMessage([&] { pack.OverloadFromFolder(Folder(dir)); }), ::testing::HasSubstr("4_0002.png"));
  // Neither the refused slot 2 nor slot 3 was added, so files are handled in the order of their
  // numbers and nothing after the refusal is read.
  EXPECT_EQ(pack.RXData().Count, 1);
  EXPECT_EQ(pack.RXData().RGBA[1], std::vector<uint32_t>{Rgba(1, 0, 0)});
}

// ---------------------------------------------------------------------------
// Round trip: the tiles pack, whose shadows are never converted.

TEST(SpriteRoundTrip, ExportThenOverloadGivesBackColoursMasksAndPivots) {
  TestPack source(rxTiles);
  std::vector<uint32_t> colours;
  // The factors keep each channel within a byte (at most 220 for red) and alpha between 3 and 234,
  // so no pixel is fully transparent.
  for (uint32_t p = 0; p < 12; ++p)
    colours.push_back(Rgba(uint8_t(p * 20), uint8_t(255 - p), uint8_t(p * 7), uint8_t(p * 21 + 3)));
  source.Put(1, 4, 3, colours, {}, {-12, 7});
  // Team colour: white with 144 loses one step; dark keeps 96; 255 stays.
  source.Put(2, 3, 1, {White, Dark, Rgba(30, 60, 90)}, {144, 96, 0}, {5, -6});
  // Slot 3 is left out on purpose: the export writes nothing for it, and the target must show a
  // gap with Flag 0 there.
  source.Put(4, 1, 1, {White}, {255}, {0, 0});
  ScratchFolder dir;
  source.ExportAll(Folder(dir));

  TestPack target(rxTiles);
  target.OverloadFromFolder(Folder(dir));
  const TRXData& d = target.RXData();
  ASSERT_EQ(d.Count, 4);
  EXPECT_EQ(d.Flag, (std::vector<uint8_t>{0, 1, 1, 0, 1}));
  EXPECT_EQ(d.RGBA[1], colours);
  EXPECT_FALSE(d.HasMask[1]);
  EXPECT_EQ(d.Pivot[1], (TVTPoint{-12, 7}));
  EXPECT_EQ(d.RGBA[2], (std::vector<uint32_t>{White, Dark, Rgba(30, 60, 90)}));
  EXPECT_TRUE(d.HasMask[2]);
  // 144 was exported as (255, 111, 111), which reads back as 143; 96 and 0 return unchanged.
  EXPECT_EQ(d.Mask[2], (std::vector<uint8_t>{143, 96, 0}));
  EXPECT_EQ(d.Pivot[2], (TVTPoint{5, -6}));
  EXPECT_EQ(d.Mask[4], std::vector<uint8_t>{255});
  EXPECT_EQ(d.RGBA[4], std::vector<uint32_t>{White});
}

// ---------------------------------------------------------------------------
// Average colours

TEST(SpriteColors, AveragesRoundHalvesToEvenAndCountEveryPixel) {
  TestPack pack(rxGui);
  pack.Put(1, 2, 1, {Rgba(10, 11, 0), Rgba(11, 12, 1)});
  // 65536 pixels: a 16-bit count would be 0.
  std::vector<uint32_t> big(65536, Rgba(200, 100, 50));
  // The red sum is 65536 * 200 - 65, or 199.999 per pixel: cutting off the fraction would give
  // 199.
  big[0] = Rgba(200 - 65, 100, 50);  // sum short by 65: 199.999 rounds to 200
  pack.Put(2, 256, 256, big);
  pack.Put(4, 1, 1, {Rgba(7, 8, 9)});
  // The argument limits how many slots are reported, and entry 0 belongs to sprite 1. Asking for
  // 200 below gives only the 4 slots that exist.
  const TRGBArray colors = pack.GetSpriteColors(3);
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors[0].R, 10);  // 10.5 to even
  EXPECT_EQ(colors[0].G, 12);  // 11.5 to even
  EXPECT_EQ(colors[0].B, 0);   // 0.5 to even
  EXPECT_EQ(colors[1].R, 200);
  EXPECT_EQ(colors[1].G, 100);
  EXPECT_EQ(colors[2].R, 0);  // sprite 3 has no pixels: black
  EXPECT_EQ(pack.GetSpriteColors(200).size(), 4u);
}

}  // namespace

// A folder from someone else leads nowhere outside itself: a picture or
// pivot file that is a link is refused, naming it, as through a manifest.
TEST(SpriteOverload, LinksAreRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need rights that Windows users lack";
#endif
  ScratchFolder elsewhere;
  WritePng(elsewhere / "secret.png", 1, 1, {Rgba(6, 6, 6)});
  WriteText(elsewhere / "secret.txt", "5\r\n5\r\n");
  std::filesystem::create_directories(elsewhere / "kind");
  WritePng(elsewhere / "kind" / "4_0002.png", 1, 1, {Rgba(6, 6, 6)});
  // Each a link to a file or folder outside, in place of one of the folder's own.
  const struct {
    // linked is the name replaced in the folder, target the file or folder outside that it leads
    // to, and what the start of the expected message.
    const char* linked;
    const char* target;
    const char* what;
  } cases[] = {
      {"4_0002.png", "secret.png", "A link, not a plain file"},
      {"4_0002.txt", "secret.txt", "A link, not a plain file"},
      {"4.txt", "secret.txt", "A link, not a plain file"},
      {"4", "kind", "A link, not a plain folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.linked);
    ScratchFolder dir;
    WritePng(dir / "4_0001.png", 1, 1, {Rgba(1, 0, 0)});
    WritePng(dir / "4_0002.png", 1, 1, {Rgba(2, 0, 0)});
    // Does nothing for names that are not there, such as "4.txt" and "4", so the same step serves
    // all cases.
    std::filesystem::remove(dir / c.linked);
    std::filesystem::create_symlink(elsewhere / c.target, dir / c.linked);
    // Declared before the pack, which refers to it and must be destroyed first.
    const TVTResPalettes palettes;
    TVTSpritePackEdit pack(rxGui, palettes);
    try {
      pack.LoadPictureFolder(dir.Path());
      ADD_FAILURE() << "a link was taken";
    } catch (const EVTFileError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string(c.what) +
                                                 "; a shared folder holds plain files: " + (dir / c.linked).string()));
    }
    // The load may stop before slot 2 exists, so its pixels are read only when the pack is large
    // enough. Whatever the slot holds, it must not be the colour (6, 6, 6) from the other folder.
    EXPECT_NE(pack.RXData().Count >= 2 ? pack.RXData().RGBA[2] : std::vector<uint32_t>{},
              std::vector<uint32_t>{Rgba(6, 6, 6)});
  }
}
