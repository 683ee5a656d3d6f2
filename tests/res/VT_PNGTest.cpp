/*
 * Checks reading and writing PNG files by way of real files in a scratch folder. The reading tests
 * describe a picture as a TestPng, have BuildPng turn it into bytes, write those to disk and
 * compare what ReadPngFile returns with pixels spelled out through Rgba. A table covers the colour
 * formats, and separate tests cover interlacing, refused tRNS chunks, damaged input and the size
 * callback. Bad contents are expected to raise EVTStreamError, a path that cannot be opened
 * EVTFileError. The writer is checked by reading its output back, so a failure there can come from
 * either side.
 */
#include <gtest/gtest.h>

#include <string>

#include "PngBuilder.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_PNG.h"

using namespace vt;
using namespace png_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

struct ReadCase {
  // Becomes part of the GoogleTest test name, so it must be unique and hold nothing but letters,
  // digits and underscores.
  const char* name;
  // The rows fill this in the order width, height, bit depth, colour type, interlaced, samples,
  // palette, tRNS bytes. Samples are one number per channel, not packed: the 9 x 1 picture of
  // depth 1 lists nine of them.
  TestPng png;
  std::vector<uint32_t> want;
};

// A tRNS key is stored high byte first, so 0x1234 becomes {0x12, 0x34}.
std::vector<uint8_t> Grey16(uint16_t aKey) { return {uint8_t(aKey >> 8), uint8_t(aKey)}; }

// A palette of four colours; entries 1 and 2 carry alpha, entry 3 has none in tRNS.
const std::vector<uint8_t> FourColors = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};

// FourColors must stay above this table: both are built during static initialisation, in the order
// they are written, and the rows copy the palette. Grey below 8 bits is stretched to the full
// range: at depth 2 sample 1 gives 1 * 255 / 3 = 85, at depth 4 sample 6 gives 6 * 17 = 102.
const std::vector<ReadCase> ReadCases = {
    // The standard reading of tRNS: one alpha per palette entry, partial alphas
    // included; entries beyond tRNS are opaque. Comparing each index with the
    // first tRNS byte (255 here) would make every pixel opaque.
    {"palette8_partial_alphas",
     {2, 2, 8, pngPalette, false, {0, 1, 2, 3}, FourColors, {255, 0, 128}},
     {Rgba(10, 20, 30), Rgba(40, 50, 60, 0), Rgba(70, 80, 90, 128), Rgba(100, 110, 120)}},
    {"palette4",
     {3, 1, 4, pngPalette, false, {3, 0, 1}, FourColors, {}},
     {Rgba(100, 110, 120), Rgba(10, 20, 30), Rgba(40, 50, 60)}},
    {"palette2_interlaced",
     {3, 3, 2, pngPalette, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}, FourColors, {0}},
     {Rgba(10, 20, 30, 0), Rgba(40, 50, 60), Rgba(70, 80, 90), Rgba(100, 110, 120), Rgba(10, 20, 30, 0),
      Rgba(40, 50, 60), Rgba(70, 80, 90), Rgba(100, 110, 120), Rgba(10, 20, 30, 0)}},
    {"palette1",
     {9, 1, 1, pngPalette, false, {1, 0, 1, 1, 0, 0, 1, 0, 1}, {0, 0, 0, 255, 255, 255}, {}},
     {Rgba(255, 255, 255), Rgba(0, 0, 0), Rgba(255, 255, 255), Rgba(255, 255, 255), Rgba(0, 0, 0), Rgba(0, 0, 0),
      Rgba(255, 255, 255), Rgba(0, 0, 0), Rgba(255, 255, 255)}},
    {"grey1", {2, 1, 1, pngGrey, false, {0, 1}, {}, {}}, {Rgba(0, 0, 0), Rgba(255, 255, 255)}},
    {"grey2", {2, 1, 2, pngGrey, false, {1, 3}, {}, {}}, {Rgba(85, 85, 85), Rgba(255, 255, 255)}},
    {"grey4_key",
     {3, 1, 4, pngGrey, false, {5, 6, 15}, {}, {0, 6}},
     {Rgba(85, 85, 85), Rgba(102, 102, 102, 0), Rgba(255, 255, 255)}},
    {"grey8_key",
     {3, 1, 8, pngGrey, false, {7, 8, 200}, {}, {0, 8}},
     {Rgba(7, 7, 7), Rgba(8, 8, 8, 0), Rgba(200, 200, 200)}},
    // The key is compared at 16 bits: 0x1235 shares its high byte with the key.
    {"grey16_key",
     {3, 1, 16, pngGrey, false, {0x1234, 0x1235, 0xFFFF}, {}, Grey16(0x1234)},
     {Rgba(0x12, 0x12, 0x12, 0), Rgba(0x12, 0x12, 0x12), Rgba(255, 255, 255)}},
    {"grey_alpha8",
     {2, 1, 8, pngGreyAlpha, false, {9, 0, 250, 77}, {}, {}},
     {Rgba(9, 9, 9, 0), Rgba(250, 250, 250, 77)}},
    {"grey_alpha16", {1, 1, 16, pngGreyAlpha, false, {0x8080, 0xFFFF}, {}, {}}, {Rgba(128, 128, 128, 255)}},
    {"rgb8_key",
     {2, 1, 8, pngRGB, false, {1, 2, 3, 1, 2, 4}, {}, {0, 1, 0, 2, 0, 3}},
     {Rgba(1, 2, 3, 0), Rgba(1, 2, 4)}},
    {"rgb16", {1, 1, 16, pngRGB, false, {0xFFFF, 0x8080, 0}, {}, {}}, {Rgba(255, 128, 0)}},
    // Scaled to 8 bits and rounded (v / 257), not cut to the high byte:
    // every sample's low byte moves it by one.
    {"rgba16_rounded",
     {1, 1, 16, pngRGBA, false, {0x12FF, 0x40F0, 0xF000, 0x70FF}, {}, {}},
     {Rgba(0x13, 0x41, 0xEF, 0x71)}},
    {"rgba8",
     {2, 1, 8, pngRGBA, false, {1, 2, 3, 4, 250, 251, 252, 253}, {}, {}},
     {Rgba(1, 2, 3, 4), Rgba(250, 251, 252, 253)}},
    {"rgba16_interlaced",
     {2,
      2,
      16,
      pngRGBA,
      true,
      {0xFFFF, 0, 0, 0xFFFF, 0, 0xFFFF, 0, 0x8080, 0, 0, 0xFFFF, 0, 0x8080, 0x8080, 0x8080, 0xFFFF},
      {},
      {}},
     {Rgba(255, 0, 0), Rgba(0, 255, 0, 128), Rgba(0, 0, 255, 0), Rgba(128, 128, 128)}},
};

// GoogleTest finds this through the namespace of ReadCase and prints the case name in failure
// messages instead of a dump of the struct's bytes.
void PrintTo(const ReadCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }

// Carries the parameter for the table-driven test, which registers as Formats/PngRead. The plain
// TEST cases further down share the name but not this class, so GetParam is not available to them.
class PngRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PngRead, GivesStandardColoursAndAlpha) {
  const ReadCase& c = GetParam();
  ScratchFolder dir;
  sprite_fixtures::WriteFile(dir / "p.png", BuildPng(c.png));
  uint16_t w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ReadPngFile(dir / "p.png", w, h, pixels);
  EXPECT_EQ(w, c.png.width);
  EXPECT_EQ(h, c.png.height);
  EXPECT_EQ(pixels, c.want);
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRead, ::testing::ValuesIn(ReadCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The small interlaced rows of the table leave some Adam7 passes empty; at 13 x 11 all seven
// passes hold pixels, and neither side is a multiple of 8.
TEST(PngRead, LargerInterlacedPictureMatchesPlainOne) {
  TestPng plain{13, 11, 8, pngRGBA, false, {}, {}, {}};
  // Stepping by 37 modulo 256 makes neighbouring samples differ, so a pixel put in the wrong place
  // shows up.
  for (size_t i = 0; i < size_t(13) * 11 * 4; ++i) plain.samples.push_back(uint16_t(i * 37 % 256));
  TestPng interlaced = plain;
  interlaced.interlaced = true;
  ScratchFolder dir;
  sprite_fixtures::WriteFile(dir / "a.png", BuildPng(plain));
  sprite_fixtures::WriteFile(dir / "b.png", BuildPng(interlaced));
  uint16_t w, h;
  std::vector<uint32_t> a, b;
  ReadPngFile(dir / "a.png", w, h, a);
  ReadPngFile(dir / "b.png", w, h, b);
  EXPECT_EQ(a, b);
  // Pins one pixel to known numbers, since two equally wrong results would still match each other.
  // Pixel 1 uses samples 4 to 7: 148, 185, 222 and 259 % 256 = 3.
  EXPECT_EQ(a[1], Rgba(148, 185, 222, 3));
}

// tRNS forms that are neither alphas per palette entry nor one key colour.
TEST(PngRead, OtherTransparencyFormsAreUnknown) {
  struct Case {
    const char* name;
    TestPng png;
  };
  // The first two formats have their own alpha channel, the third gives two alphas for a palette
  // of one colour, and the last has 2 key bytes where RGB needs 6.
  const std::vector<Case> cases = {
      {"rgba_with_trns", {1, 1, 8, pngRGBA, false, {1, 2, 3, 4}, {}, {0, 1, 0, 2, 0, 3}}},
      {"grey_alpha_with_trns", {1, 1, 8, pngGreyAlpha, false, {1, 2}, {}, {0, 1}}},
      {"more_alphas_than_colours", {1, 1, 8, pngPalette, false, {0}, {1, 2, 3}, {0, 0}}},
      {"rgb_key_too_short", {1, 1, 8, pngRGB, false, {1, 2, 3}, {}, {0, 1}}},
  };
  ScratchFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sprite_fixtures::WriteFile(dir / c.name, BuildPng(c.png));
    uint16_t w, h;
    std::vector<uint32_t> pixels;
    try {
      ReadPngFile(dir / c.name, w, h, pixels);
      ADD_FAILURE() << "read without error";
    } catch (const EVTStreamError& e) {
      // Damaged files raise the same exception type, so the message is what shows that the tRNS
      // check refused the file.
      EXPECT_NE(std::string(e.what()).find("Unknown PNG transparency mode"), std::string::npos) << e.what();
    }
  }
}

// Damaged or hostile files give the engine's errors and leave the output alone.
TEST(PngRead, DamagedFilesRaiseStreamErrors) {
  const std::vector<uint8_t> good = BuildPng({4, 4, 8, pngRGB, false, std::vector<uint16_t>(48, 9), {}, {}});
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
  cases.emplace_back("empty", std::vector<uint8_t>{});
  cases.emplace_back("not_png", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0});
  // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 bytes of the
  // chunk before it.
  cases.emplace_back("cut", std::vector<uint8_t>(good.begin(), good.end() - 20));
  auto badCrc = good;
  // The signature fills bytes 0 to 7 and the IHDR chunk bytes 8 to 32, the last four being its
  // CRC. Byte 30 is therefore part of the stored checksum, and the width and height stay readable.
  badCrc[30] ^= 0xFF;  // inside IHDR
  cases.emplace_back("bad_crc", badCrc);
  // 20000 x 1: refused before the pixels are allocated.
  cases.emplace_back("huge", BuildPng({20000, 1, 1, pngGrey, false, std::vector<uint16_t>(20000, 0), {}, {}}));
  ScratchFolder dir;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    sprite_fixtures::WriteFile(dir / name, bytes);
    uint16_t w = 7, h = 7;
    // Marker values: they must still be there after the throw, which shows that a failed read did
    // not touch the caller's variables.
    std::vector<uint32_t> pixels = {1};
    EXPECT_THROW(ReadPngFile(dir / name, w, h, pixels), EVTStreamError);
    EXPECT_EQ(pixels, std::vector<uint32_t>{1});
    EXPECT_EQ(w, 7);
  }
  uint16_t w, h;
  std::vector<uint32_t> pixels;
  EXPECT_THROW(ReadPngFile(dir / "missing.png", w, h, pixels), EVTFileError);
}

TEST(PngRead, SizeCheckSeesTheSizeBeforeDecoding) {
  ScratchFolder dir;
  sprite_fixtures::WriteFile(dir / "p.png", BuildPng({3, 2, 8, pngGrey, false, std::vector<uint16_t>(6, 1), {}, {}}));
  uint16_t w, h;
  std::vector<uint32_t> pixels;
  uint32_t seenW = 0, seenH = 0;
  ReadPngFile(dir / "p.png", w, h, pixels, [&](uint32_t aW, uint32_t aH) { seenW = aW, seenH = aH; });
  EXPECT_EQ(seenW, 3u);
  EXPECT_EQ(seenH, 2u);
}

TEST(PngWrite, RoundTripsEveryByteAndLeavesNoTemporaryFile) {
  std::vector<uint32_t> pixels;
  // The unsigned product wraps modulo 2^32. As the factor is odd, different indices give different
  // pixels, with varied bits in all four bytes.
  for (uint32_t i = 0; i < 37 * 5; ++i) pixels.push_back(i * 2654435761u);
  ScratchFolder dir;
  WritePngFile(37, 5, pixels, dir / "out.png");
  WritePngFile(37, 5, pixels, dir / "out.png");  // over an existing file
  uint16_t w, h;
  std::vector<uint32_t> back;
  ReadPngFile(dir / "out.png", w, h, back);
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(back, pixels);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  // Both writes went to the same name, so a second entry in the folder would be something the
  // writer left behind.
  EXPECT_EQ(files, 1u);
}

TEST(PngWrite, RefusesEmptyPicturesAndMissingFolders) {
  ScratchFolder dir;
  // A zero side is refused as bad content although the folder exists; the last check makes sure
  // that no file was created by then.
  EXPECT_THROW(WritePngFile(0, 3, std::vector<uint32_t>{}, dir / "e.png"), EVTStreamError);
  EXPECT_THROW(WritePngFile(1, 1, {0}, dir / "no" / "e.png"), EVTFileError);
  EXPECT_FALSE(std::filesystem::exists(dir / "e.png"));
}

}  // namespace
