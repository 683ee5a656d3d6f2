/*
 * Feeds small generated sprite archives and palettes to the info and palette commands and compares
 * the output, mostly to the last character. Archives are built in memory, compressed if they are
 * RXX, and written to a scratch folder; Entry and Sum then put together the expected text from the
 * same sprites. Other tests cut or damage the input and check the exit code and message. The last
 * one has Python read an archive and print the same JSON.
 */
#include <gtest/gtest.h>

#include "BrelUtils.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"

using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;
using vttest::RunVtres;

namespace {

// Sums the pixels as the bytes they occupy in memory, four to a pixel, so the value depends on the
// machine's byte order.
uint32_t Sum(const std::vector<uint32_t>& aPixels) {
  return vt::StreamChecksum(reinterpret_cast<const uint8_t*>(aPixels.data()), aPixels.size() * 4);
}
uint32_t Sum(const std::vector<uint8_t>& aBytes) { return vt::StreamChecksum(aBytes.data(), aBytes.size()); }

// Key order, spacing and lower-case booleans all matter, because the JSON is compared as text. The
// layout is also what Python's json.dumps writes by default, which the independent reader relies
// on.
std::string Entry(int aId, int aFlag, int aWidth, int aHeight, int aPivotX, int aPivotY, bool aHasMask, uint32_t aRgba,
                  uint32_t aMask) {
  return "{\"id\": " + std::to_string(aId) + ", \"flag\": " + std::to_string(aFlag) +
         ", \"width\": " + std::to_string(aWidth) + ", \"height\": " + std::to_string(aHeight) +
         ", \"pivotX\": " + std::to_string(aPivotX) + ", \"pivotY\": " + std::to_string(aPivotY) +
         ", \"hasMask\": " + (aHasMask ? "true" : "false") + ", \"rgbaChecksum\": " + std::to_string(aRgba) +
         ", \"maskChecksum\": " + std::to_string(aMask) + "}";
}

// The checksum of no bytes: A stays 1 in the upper half and B stays 0.
constexpr uint32_t EmptySum = 65536;

}  // namespace

TEST(InfoCommand, RXXAsJsonListsEverySpriteNumber) {
  ScratchFolder dir;
  const TestSprite a = CountingSprite(3, 2, 0x80FF0000, true), c = CountingSprite(2, 5, 7, false);
  WriteFile(dir / "GUI.rxx", Deflate(RXXContent({a, EmptySlot(), c})));
  const auto r = RunVtres({"info", "--json", (dir / "GUI.rxx").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Numbers start at 1, and an empty slot keeps its own with zero fields. The pivots expected of
  // CountingSprite are half the width, rounded down, and the height, both negated: 3 by 2 gives -1
  // and -2.
  EXPECT_EQ(r.out, "{\"count\": 3, \"sprites\": [" + Entry(1, 1, 3, 2, -1, -2, true, Sum(a.rgba), Sum(a.mask)) + ", " +
                       Entry(2, 0, 0, 0, 0, 0, false, EmptySum, EmptySum) + ", " +
                       Entry(3, 1, 2, 5, -1, -5, false, Sum(c.rgba), EmptySum) + "]}\n");
  EXPECT_EQ(r.err, "");
}

TEST(InfoCommand, RXAsJsonSumsThePaletteIndices) {
  ScratchFolder dir;
  TestSprite s;
  s.width = 2;
  s.height = 3;
  s.pivotX = 4;
  s.pivotY = -6;
  s.indices = {0, 24, 25, 200, 255, 1};
  WriteFile(dir / "old.RX", RXContent({EmptySlot(), s}));
  // Named in another case: found as the engine finds its data files.
  const auto r = RunVtres({"info", (dir / "OLD.rx").string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // An RX sprite has one palette index per pixel and no mask, so rgbaChecksum covers the 2 * 3 = 6
  // index bytes.
  EXPECT_EQ(r.out, "{\"count\": 2, \"sprites\": [" + Entry(1, 0, 0, 0, 0, 0, false, EmptySum, EmptySum) + ", " +
                       Entry(2, 1, 2, 3, 4, -6, false, Sum(s.indices), EmptySum) + "]}\n");
}

TEST(InfoCommand, TextTableHasOneRowPerSprite) {
  ScratchFolder dir;
  const TestSprite a = CountingSprite(1, 1, 5, true);
  const std::string path = (dir / "a.rxx").string();
  WriteFile(path, Deflate(RXXContent({a, EmptySlot()})));
  const auto r = RunVtres({"info", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Checksums are right-aligned in 12 columns, so the padding depends on the number of digits. The
  // mask sum is that of a single zero byte: A = 1 and B = 1 give 65536 + 1 = 65537.
  EXPECT_EQ(r.out, path +
                       ": 2 sprites\n"
                       "     id flag  width height  pivotX  pivotY mask rgbaChecksum maskChecksum\n"
                       "      1    1      1      1       0      -1  yes " +
                       std::string(12 - std::to_string(Sum(a.rgba)).size(), ' ') + std::to_string(Sum(a.rgba)) +
                       "        65537\n"
                       "      2    0      0      0       0       0   no        65536        65536\n");
}

// What arrived is listed as for a whole archive; one warning line says the
// rest did not.
TEST(InfoCommand, AnArchiveThatEndsEarlyIsListedWithAWarning) {
  ScratchFolder dir;
  const TestSprite first = CountingSprite(2, 2, 5, true);
  std::vector<uint8_t> content = RXXContent({first, CountingSprite(3, 1, 9, false), CountingSprite(1, 4, 1, true)});
  // Of these 40 bytes, 16 are the 2 * 2 pixels, 1 the mask marker and 4 the mask. The cut comes
  // before Deflate, so the compressed stream is complete and only its content is short.
  content.resize(4 + 3 + 12 + 16 + 1 + 4);  // the count, the flags and the first sprite
  const std::string path = (dir / "cut.rxx").string();
  WriteFile(path, Deflate(content));
  const auto r = RunVtres({"info", path});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.starts_with(path + ": 3 sprites\n")) << r.out;
  EXPECT_NE(r.out.find("\n      1    1      2      2      -1      -2  yes "), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "vtres: warning: '" + path + "' ends early; sprites that did not arrive are listed as empty\n");

  const auto json = RunVtres({"info", path, "--json"});
  EXPECT_EQ(json.exitCode, 0);
  EXPECT_TRUE(json.out.starts_with("{\"count\": 3, \"sprites\": [" +
                                   Entry(1, 1, 2, 2, -1, -2, true, Sum(first.rgba), Sum(first.mask))))
      << json.out;
  EXPECT_EQ(json.err, r.err);
}

TEST(InfoCommand, BadInputPrintsNothingAndExplainsWhy) {
  ScratchFolder dir;
  WriteFile(dir / "damaged.rxx", {0x78, 0xDA, 0xFF, 0xFF, 0xFF});  // a block of the reserved type
  WriteFile(dir / "negative.rxx", Deflate(RXXContent({}, -3)));
  std::vector<uint8_t> shortRX = RXContent({CountingSprite(4, 4, 0, false)});
  WriteFile(dir / "short.rx", shortRX);  // no palette indices at all
  // A little-endian count of 2147483647 with one byte after it: the command must answer with an
  // error instead of listing that many sprites.
  std::vector<uint8_t> hugeCount = {0xFF, 0xFF, 0xFF, 0x7F, 1};
  WriteFile(dir / "hugecount.rx", hugeCount);
  WriteFile(dir / "picture.png", {1, 2, 3});
  std::filesystem::create_directory(dir / "folder.rxx");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const auto at = [&](const char* aName) { return (dir / aName).string(); };
  // Exit code 1 means the named file could not be read as an archive, 2 that the arguments were
  // wrong. The .png file falls in the second group, and the unknown option takes precedence over
  // the damaged short.rx.
  for (const Case& c :
       {Case{{"info", at("damaged.rxx"), "--json"}, 1}, Case{{"info", at("negative.rxx")}, 1},
        Case{{"info", at("short.rx")}, 1}, Case{{"info", at("hugecount.rx")}, 1}, Case{{"info", at("none.rxx")}, 1},
        Case{{"info", at("folder.rxx")}, 1}, Case{{"info", at("picture.png")}, 2}, Case{{"info"}, 2},
        Case{{"info", at("short.rx"), "--xml"}, 2}}) {
    const auto r = RunVtres(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("vtres: ", 0), 0u) << r.err;
  }
}

TEST(PaletteCommand, PrintsTheColourMapAsRead) {
  ScratchFolder dir;
  WriteFile(dir / "pal0.bbm", IFFPalette(DistinctColors()));
  std::vector<uint8_t> cut = IFFPalette(DistinctColors());
  // Four colour bytes remain: 0, 255, 0 for entry 0 and the red value of entry 1. Missing bytes
  // read as 0, so entry 1 prints as 1 0 0 instead of 1 254 3, and the command still succeeds.
  cut.resize(52);
  WriteFile(dir / "cut.lbm", cut);
  const auto full = RunVtres({"palette", (dir / "pal0.bbm").string()});
  ASSERT_EQ(full.exitCode, 0) << full.err;
  std::string expected;
  // Entry 100, for example, gives the line "100 100 155 44", as 300 modulo 256 is 44.
  for (int i = 0; i < 256; ++i)
    expected += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(255 - i) + " " +
                std::to_string((i * 3) % 256) + "\n";
  EXPECT_EQ(full.out, expected);
  const auto r = RunVtres({"palette", (dir / "cut.lbm").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 24), "0 0 255 0\n1 1 0 0\n2 0 0 ");
}

TEST(PaletteCommand, MissingFileAndWrongArgumentsAreErrors) {
  ScratchFolder dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // The first path was never written, hence 1; the other two cases fail on the number of
  // arguments, hence 2.
  for (const Case& c : {Case{{"palette", (dir / "pal0.bbm").string()}, 1}, Case{{"palette"}, 2},
                        Case{{"palette", "a.bbm", "b.bbm"}, 2}}) {
    const auto r = RunVtres(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("vtres: ", 0), 0u) << r.err;
  }
}

// Python's zlib and struct read the same archive on their own; below 16 MiB
// the engine checksum is Adler-32 with its halves swapped.
TEST(InfoCommand, RXXMatchesAnIndependentReader) {
  ScratchFolder dir;
  std::vector<TestSprite> sprites;
  // Sizes run from 1 by 13 to 12 by 2. The slots for k = 3 and k = 8 are empty with flags 2 and 0,
  // so a flag above 1 is covered too: it is listed as it stands, with no sprite data behind it.
  for (uint16_t k = 0; k < 12; ++k)
    sprites.push_back(k % 5 == 3 ? EmptySlot(uint8_t(k % 2 * 2))
                                 : CountingSprite(uint16_t(k + 1), uint16_t(13 - k), k * 977u, k % 2 == 0));
  const std::string path = (dir / "mixed.rxx").string();
  WriteFile(path, Deflate(RXXContent(sprites)));
#ifdef _WIN32
  GTEST_SKIP() << "the independent reader is Python on Linux";
#endif
  // The script reads a 32-bit count, one flag byte per slot, then for flag 1 alone a 12-byte
  // header, w * h * 4 pixel bytes, a mask marker and, if that is not 0, w * h mask bytes. The
  // offset p must advance by exactly these sizes, or the sprites after it are read from the wrong
  // place.
  const auto expected = vttest::RunProcess("/usr/bin/python3", {"-c", R"(
import json, struct, sys, zlib
d = zlib.decompress(open(sys.argv[1], 'rb').read())
def s(b):
    a = zlib.adler32(b)
    return ((a & 0xffff) << 16) | (a >> 16)
n = struct.unpack_from('<i', d)[0]; p = 4 + n; out = []
for i in range(n):
    f = d[4 + i]; e = dict(id=i + 1, flag=f, width=0, height=0, pivotX=0, pivotY=0, hasMask=False, rgbaChecksum=s(b''), maskChecksum=s(b''))
    if f == 1:
        w, h, x, y = struct.unpack_from('<HHii', d, p); p += 12
        px = d[p:p + w * h * 4]; p += w * h * 4; m = d[p] != 0; p += 1
        mask = d[p:p + w * h] if m else b''; p += w * h if m else 0
        e.update(width=w, height=h, pivotX=x, pivotY=y, hasMask=m, rgbaChecksum=s(px), maskChecksum=s(mask))
    out.append(e)
print(json.dumps(dict(count=n, sprites=out)))
)",
                                                                path});
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  const auto r = RunVtres({"info", path, "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, expected.out);
}
