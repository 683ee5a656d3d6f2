// vtres export and build, run as a modder runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameFolderBuilder.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"

using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;
using vttest::RunVtres;

namespace {

bool Exists(const std::filesystem::path& aPath) {
  // With the error_code overload a file system error gives false and no exception.
  std::error_code ec;
  return std::filesystem::exists(aPath, ec);
}

// Opaque colours that no pack kind treats as shadow.
TestSprite Opaque(uint16_t aWidth, uint16_t aHeight, uint32_t aFirst) {
  TestSprite s = CountingSprite(aWidth, aHeight, aFirst, false);
  // Spreads the counting values into distinct colours and forces alpha to 0xFF. A value of 1 gives
  // 0x010305 + 0x202020 = 0x212325, so the pixel is 0xFF212325. The mask keeps the sum out of the
  // alpha byte.
  for (uint32_t& p : s.rgba) p = 0xFF000000u | ((p * 0x010305u + 0x202020u) & 0xFFFFFF);
  s.pivotX = -3;
  s.pivotY = 7;
  return s;
}

// Reads a built archive back through the engine's own loader, so the tests check the file on disk
// and not just what the command reports. It loads as tiles, the kind of the Tileset.rxx sources it
// is used with.
std::unique_ptr<vt::TVTSpritePack> LoadBack(const std::filesystem::path& aPath) {
  auto pack = std::make_unique<vt::TVTSpritePack>(vt::rxTiles);
  pack->LoadFromRXXFile(aPath, 1);
  return pack;
}

}  // namespace

// Exports one archive in both forms. The mask of sprite 3 must come out as 4_0003m.png beside the
// manifest 4.json, or, with --painted, as 4_0003a.png and no manifest. The remaining files are the
// same in both.
TEST(ExportCommand, WritesPicturesMasksPivotsCountAndManifest) {
  ScratchFolder dir;
  TestSprite masked = CountingSprite(2, 2, 0xFF102030, true);
  WriteFile(dir / "GUI.rxx", Deflate(RXXContent({Opaque(3, 2, 1), EmptySlot(), masked})));
  struct Case {
    std::vector<std::string> extra;
    std::vector<const char*> written, notWritten;
  };
  for (const Case& c : {Case{{}, {"4_0003m.png", "4.json"}, {"4_0003a.png"}},
                        Case{{"--painted"}, {"4_0003a.png"}, {"4_0003m.png", "4.json"}}}) {
    SCOPED_TRACE(c.extra.empty() ? "exchange" : "painted");
    const auto out = dir / (c.extra.empty() ? "out" : "painted") / "deep";
    std::vector<std::string> args = {"export", (dir / "GUI.rxx").string(), out.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunVtres(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "exported 2 sprites\n");
    EXPECT_EQ(r.err, "");
    for (const char* name : {"4_0001.png", "4_0001.txt", "4_0003.png", "4_0003.txt", "4.txt"})
      EXPECT_TRUE(Exists(out / name)) << name;
    for (const char* name : c.written) EXPECT_TRUE(Exists(out / name)) << name;
    for (const char* name : c.notWritten) EXPECT_FALSE(Exists(out / name)) << name;
    // Absent in both forms: sprite 2 is an empty slot, and sprite 1 has no mask and so gets no
    // second picture.
    EXPECT_FALSE(Exists(out / "4_0002.png"));
    EXPECT_FALSE(Exists(out / "4_0001a.png"));
    EXPECT_FALSE(Exists(out / "4_0001m.png"));
    // The pivot file holds x, then y, on lines that end in CR LF. The count file says 3 although
    // two sprites were exported, because the empty slot keeps its number.
    EXPECT_EQ(vt::fixtures::ReadWholeFile(out / "4_0001.txt"), "-3\r\n7\r\n");
    EXPECT_EQ(vt::fixtures::ReadWholeFile(out / "4.txt"), "3\r\n");
  }
}

// The kind shows in the number that starts the picture's name, such as 4 for GUI and 2 for houses.
// Upper or lower case and a suffix as in gui_a.rxx do not matter, and --kind wins over the name.
// No kind, an unknown kind or a name that does not end in .rxx is exit 2, even though the content
// is a good archive in each case.
TEST(ExportCommand, KindComesFromTheNameOrTheOption) {
  struct Case {
    const char* file;
    std::vector<std::string> extra;
    int exitCode;
    const char* firstPicture;  // "" when nothing is written
  };
  for (const Case& c :
       {Case{"GUI.rxx", {}, 0, "4_0001.png"}, Case{"gui_a.rxx", {}, 0, "4_0001.png"},
        Case{"Tileset.rxx", {}, 0, "7_0001.png"}, Case{"TREES.RXX", {}, 0, "1_0001.png"},
        Case{"mine.rxx", {"--kind", "units"}, 0, "3_0001.png"}, Case{"GUI.rxx", {"--kind", "houses"}, 0, "2_0001.png"},
        Case{"mine.rxx", {}, 2, ""}, Case{"GUI.rxx", {"--kind", "castles"}, 2, ""}, Case{"gui.png", {}, 2, ""}}) {
    SCOPED_TRACE(std::string(c.file) + (c.extra.empty() ? "" : " " + c.extra.back()));
    // A new folder for each case, so that pictures from an earlier case cannot satisfy a later
    // one.
    ScratchFolder dir;
    WriteFile(dir / c.file, Deflate(RXXContent({Opaque(2, 2, 5)})));
    std::vector<std::string> args = {"export", (dir / c.file).string(), (dir / "out").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunVtres(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // An empty firstPicture marks the cases that must fail; its first character is then the
    // terminating zero.
    if (*c.firstPicture) {
      EXPECT_TRUE(Exists(dir / "out" / c.firstPicture));
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(r.err.starts_with("vtres: ")) << r.err;
    }
  }
}

// GUI.rxx exists with a broken zlib header, and Units.rxx was not written at all. Both names tell
// a kind, so the failure lies in reading the archive: exit 1, where a kind that cannot be told
// gives 2.
TEST(ExportCommand, MissingOrDamagedArchiveIsAnError) {
  ScratchFolder dir;
  std::vector<uint8_t> damaged = Deflate(RXXContent({Opaque(8, 8, 1)}));
  damaged[0] ^= 0xFF;  // the zlib header
  WriteFile(dir / "GUI.rxx", damaged);
  for (const char* name : {"GUI.rxx", "Units.rxx"}) {
    const auto r = RunVtres({"export", (dir / name).string(), (dir / "out").string()});
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("vtres: ")) << r.err;
  }
}

TEST(BuildCommand, ExportedFolderBuildsTheSamePack) {
  ScratchFolder dir;
  const std::vector<TestSprite> sprites = {Opaque(3, 2, 1), EmptySlot(), Opaque(1, 4, 90)};
  WriteFile(dir / "Tileset.rxx", Deflate(RXXContent(sprites)));
  ASSERT_EQ(RunVtres({"export", (dir / "Tileset.rxx").string(), (dir / "pictures").string()}).exitCode, 0);
  const auto r = RunVtres({"build", (dir / "pictures").string(), (dir / "new" / "Tileset.rxx").string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "count 3\n");
  const auto pack = LoadBack(dir / "new" / "Tileset.rxx");
  const vt::TRXData& d = pack->RXData();
  ASSERT_EQ(d.Count, 3);
  // The pack numbers its sprites from 1 while the vector starts at 0, hence i - 1. Slot 2 is left
  // to the check after the loop, which expects it to come back as an empty slot and not to be
  // closed up.
  for (int i : {1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.Flag[i], 1);
    EXPECT_EQ(d.Size[i], (vt::TVTPointW{sprites[i - 1].width, sprites[i - 1].height}));
    EXPECT_EQ(d.Pivot[i], (vt::TVTPoint{-3, 7}));
    EXPECT_EQ(d.RGBA[i], sprites[i - 1].rgba);
  }
  EXPECT_EQ(d.Flag[2], 0);
}

// The expected result depends on the order. Sprite 4 exists just after the overload, so deleting
// first would find a number above the count of 3, which build refuses. Trimming then cuts sprite 2
// from 4 by 3 to 1 by 1, which is 12 - 1 = 11 pixels; the opaque sprite 3 has nothing to trim.
TEST(BuildCommand, OverloadsDeletesAndTrimsInThatOrder) {
  ScratchFolder dir;
  TestSprite framed = Opaque(4, 3, 10);
  // Pixels run row by row, so in a picture 4 wide index 5 is row 5 / 4 = 1 and column 5 % 4 = 1.
  // Clear pixels surround it on all sides.
  for (size_t p = 0; p < framed.rgba.size(); ++p)
    if (p != 5) framed.rgba[p] = 0;  // one opaque pixel at column 1, row 1
  WriteFile(dir / "Tileset.rxx", Deflate(RXXContent({Opaque(2, 2, 1), framed, Opaque(1, 1, 3)})));
  // The overload folder replaces sprite 3 and adds sprite 4.
  std::filesystem::create_directories(dir / "over");
  vt::WritePngFile(2, 1, {0xFF0000FFu, 0xFF00FF00u}, (dir / "over" / "7_0003.png").string());
  vt::WritePngFile(1, 1, {0xFFFF0000u}, (dir / "over" / "7_0004.png").string());
  const auto r = RunVtres({"build", (dir / "Tileset.rxx").string(), (dir / "new.rxx").string(), "--overload",
                           (dir / "over").string(), "--delete", "1,4", "--trim"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "count 4\ntrimmed 11 pixels\n");
  const auto pack = LoadBack(dir / "new.rxx");
  const vt::TRXData& d = pack->RXData();
  // Element 0 of Flag belongs to no sprite and is skipped. Deleted sprites 1 and 4 keep their
  // places with flag 0, so the count stays 4.
  EXPECT_EQ(std::vector<uint8_t>(d.Flag.begin() + 1, d.Flag.end()), (std::vector<uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(d.Size[2], (vt::TVTPointW{1, 1}));
  EXPECT_EQ(d.Size[3], (vt::TVTPointW{2, 1}));
  EXPECT_EQ(d.RGBA[3], (std::vector<uint32_t>{0xFF0000FFu, 0xFF00FF00u}));
}

// Exit 2 is for arguments that cannot be understood: the list 1,x, the reversed range 2-1 and an
// output named .zip. Exit 1 is for well-formed requests that fail: sprites 0 and 3 of a pack of
// two, the range 1-3 that runs past its end, a picture 1025 pixels wide, a folder or archive that
// is absent, and a folder with nothing in it.
TEST(BuildCommand, RefusalsLeaveNoArchive) {
  ScratchFolder dir;
  WriteFile(dir / "Tileset.rxx", Deflate(RXXContent({Opaque(2, 2, 1), Opaque(1, 1, 2)})));
  std::filesystem::create_directories(dir / "wide");
  vt::WritePngFile(1025, 1, std::vector<uint32_t>(1025, 0xFF123456u), (dir / "wide" / "7_0001.png").string());
  std::filesystem::create_directories(dir / "nocount");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const std::string source = (dir / "Tileset.rxx").string(), out = (dir / "new.rxx").string();
  for (const Case& c :
       {Case{{source, out, "--delete", "3"}, 1}, Case{{source, out, "--delete", "0"}, 1},
        Case{{source, out, "--delete", "1,x"}, 2}, Case{{source, out, "--delete", "2-1"}, 2},
        Case{{source, out, "--delete", "1-3"}, 1}, Case{{source, out, "--overload", (dir / "wide").string()}, 1},
        Case{{source, out, "--overload", (dir / "nowhere").string()}, 1},
        Case{{(dir / "nocount").string(), out, "--kind", "tiles"}, 1},
        Case{{(dir / "absent.rxx").string(), out, "--kind", "tiles"}, 1},
        Case{{source, (dir / "new.zip").string()}, 2}}) {
    std::vector<std::string> args = {"build"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Index 3 is the first option after build, source and output. The last case has no option, so
    // the trace falls back to the source at index 1.
    SCOPED_TRACE(args[3 < args.size() ? 3 : 1]);
    const auto r = RunVtres(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("vtres: ")) << r.err;
    // The cases share this output path and it is not cleared between them, so an archive left by
    // one refusal would fail the later cases as well.
    EXPECT_FALSE(Exists(dir / "new.rxx"));
  }
}

// Slot 2 is empty and just sprite 1 has a mask, so the base atlas lists sprites 1 and 3 and the
// mask atlas sprite 1 alone. Sprite 3 starts at x 40, directly right of the 40 pixel wide sprite
// 1.
TEST(AtlasCommand, WritesEveryAtlasAndItsDescription) {
  ScratchFolder dir;
  WriteFile(
      dir / "Units.rxx",
      Deflate(RXXContent({CountingSprite(40, 30, 0xFF000000, true), EmptySlot(), CountingSprite(10, 5, 7, false)})));
  const auto out = dir / "deep" / "out";
  const auto r = RunVtres({"atlas", (dir / "Units.rxx").string(), out.string(), "--alpha-shadows"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "atlases 1 base, 1 mask\n");
  EXPECT_EQ(vt::fixtures::ReadWholeFile(out / "atlas.json"),
            "{\"maxAtlasSize\": 2048, \"allTilesInOneAtlas\": false, \"atlases\": ["
            "{\"kind\": \"Base\", \"index\": 1, \"width\": 2048, \"height\": 2048, \"format\": \"RGBA8\", "
            "\"sprites\": [{\"id\": 1, \"x\": 0, \"y\": 0}, {\"id\": 3, \"x\": 40, \"y\": 0}]}, "
            "{\"kind\": \"Mask\", \"index\": 1, \"width\": 2048, \"height\": 2048, \"format\": \"Alpha8\", "
            "\"sprites\": [{\"id\": 1, \"x\": 0, \"y\": 0}]}]}\n");
  uint16_t w = 0, h = 0;
  std::vector<uint32_t> pixels;
  vt::ReadPngFile(out / "Units_Base1.png", w, h, pixels);
  // ASSERT stops the test on a wrong size, before the pixels are indexed. In the top row, index 1
  // is the second pixel of sprite 1 and index 40 the first of sprite 3, matching the positions in
  // atlas.json.
  ASSERT_EQ(pixels.size(), size_t(2048) * 2048);
  EXPECT_EQ(pixels[1], 0xFF000001u);  // sprite 1, pixel 1
  EXPECT_EQ(pixels[40], 7u);          // sprite 3 as it is, alpha 0 included
  vt::ReadPngFile(out / "Units_Mask1.png", w, h, pixels);
  EXPECT_EQ(pixels[1], 0x07FFFFFFu);  // mask 7 as alpha over white
}

// In an atlas of 64 two sprites of 40 would need 80 pixels side by side or stacked, so the three
// sprites take three atlases. A size of 8192 is accepted, but the description shows the cap of
// 2048 in use.
TEST(AtlasCommand, MaxSizeIsAPowerOfTwoCappedAt2048) {
  ScratchFolder dir;
  std::vector<TestSprite> sprites(3, CountingSprite(40, 40, 1, false));
  WriteFile(dir / "mine.rxx", Deflate(RXXContent(sprites)));
  const std::string archive = (dir / "mine.rxx").string();
  const auto small = RunVtres({"atlas", archive, (dir / "a").string(), "--kind", "houses", "--max-size", "64"});
  ASSERT_EQ(small.exitCode, 0) << small.err;
  EXPECT_EQ(small.out, "atlases 3 base, 0 mask\n");
  EXPECT_TRUE(Exists(dir / "a" / "Houses_Base3.png"));
  const auto big = RunVtres({"atlas", archive, (dir / "b").string(), "--kind", "houses", "--max-size", "8192"});
  ASSERT_EQ(big.exitCode, 0) << big.err;
  EXPECT_TRUE(vt::fixtures::ReadWholeFile(dir / "b" / "atlas.json").starts_with("{\"maxAtlasSize\": 2048,"));

  // Not a number, not a power of two, zero, negative, and too large for 32 bits. They count as
  // wrong arguments, exit 2, and must be found before the output folder is made.
  for (const char* size : {"x", "100", "0", "-64", "99999999999"}) {
    const auto r = RunVtres({"atlas", archive, (dir / "c").string(), "--kind", "houses", "--max-size", size});
    EXPECT_EQ(r.exitCode, 2) << size;
    EXPECT_EQ(r.out, "") << size;
    EXPECT_TRUE(r.err.starts_with("vtres: --max-size")) << r.err;
  }
  EXPECT_FALSE(Exists(dir / "c"));
}

TEST(AtlasCommand, RefusesWhatItCannotRead) {
  ScratchFolder dir;
  // The first two bytes are a valid zlib header, but the 0xFF after them asks for a block type
  // that deflate reserves. The damage thus shows in the data, past the header check.
  WriteFile(dir / "Trees.rxx", {0x78, 0xDA, 0xFF, 0xFF, 0xFF});
  WriteFile(dir / "mine.rxx", Deflate(RXXContent({Opaque(2, 2, 1)})));
  WriteFile(dir / "Units.rx", {0, 0, 0, 0});
  for (const auto& [args, code] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"atlas", (dir / "Trees.rxx").string(), (dir / "o").string()}, 1},   // damaged
           {{"atlas", (dir / "Houses.rxx").string(), (dir / "o").string()}, 1},  // missing
           {{"atlas", (dir / "Units.rx").string(), (dir / "o").string()}, 2},    // not an .rxx
           {{"atlas", (dir / "mine.rxx").string(), (dir / "o").string()}, 2},    // kind unknown
           {{"atlas", (dir / "Trees.rxx").string()}, 2}}) {                      // no OUTDIR
    const auto r = RunVtres(args);
    EXPECT_EQ(r.exitCode, code) << args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("vtres: ")) << r.err;
  }
}

// A mistyped archive name is a missing file in every command, named as
// such, before any question of its kind (diff's trouble is exit 2, as cmp's).
TEST(SpritePackCommands, AMissingArchiveIsNamedBeforeItsKind) {
  ScratchFolder dir;
  // One letter short of Units.rxx, so the name tells no kind either. A command that asked for the
  // kind first would complain about that and hide the real mistake.
  const std::string missing = (dir / "Unit.rxx").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"export", missing, (dir / "o").string()}, 1},
      {{"build", missing, (dir / "t.rxx").string()}, 1},
      {{"atlas", missing, (dir / "a").string()}, 1},
      {{"info", missing}, 1},
      {{"diff", missing, missing}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const auto r = RunVtres(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "vtres: No such file: " + missing + "\n");
  }
  // A mistyped folder is as missing, whatever the commands would ask of a folder.
  WriteFile(dir / "Units.rxx", Deflate(RXXContent({Opaque(2, 2, 1)})));
  // The wording follows what the name can tell: with a trailing slash it must mean a folder,
  // without one it could be a file or a folder. The .rxx name above is reported as a file.
  const std::string folder = (dir / "unit").string();
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  } folderCases[] = {
      {{"build", folder + "/", (dir / "t.rxx").string()}, 1, "No such folder: " + folder + "/"},
      {{"build", folder, (dir / "t.rxx").string()}, 1, "No such file or folder: " + folder},
      {{"atlas", folder, (dir / "a").string()}, 1, "No such file or folder: " + folder},
      {{"diff", (dir / "Units.rxx").string(), folder}, 2, "No such file or folder: " + folder},
  };
  for (const auto& c : folderCases) {
    SCOPED_TRACE(c.args[1]);
    const auto r = RunVtres(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "vtres: " + c.err + "\n");
  }
}

// On a terminal the bar's line is cleared before the result on stdout and
// before any warning, so that neither shares a line with it.
TEST(SpritePackCommands, TheProgressBarLeavesNoSpoiledLine) {
#ifdef _WIN32
  GTEST_SKIP() << "runs vtres under a pseudo-terminal of script(1)";
#endif
  ScratchFolder dir;
  WriteFile(dir / "GUI.rxx", Deflate(RXXContent({Opaque(8, 8, 1), Opaque(4, 4, 2)})));
  const std::string vtres = VTRES_PATH;
  // One shell line provokes three messages. After the export, 4.txt is rewritten to say 1 and the
  // manifest is removed, so the build finds picture 2 above the count, warns, and ends with count
  // 2. The paths are in single quotes for the shell, and && lets a failing step fail the whole
  // line.
  const std::string line = "'" + vtres + "' export '" + (dir / "GUI.rxx").string() + "' '" + (dir / "u").string() +
                           "' && echo 1 > '" + (dir / "u" / "4.txt").string() + "' && rm '" +
                           (dir / "u" / "4.json").string() + "' && '" + vtres + "' build '" + (dir / "u").string() +
                           "' '" + (dir / "t.rxx").string() + "'";
  // script(1) runs the line under a pseudo-terminal.
  const auto r = vttest::RunProcess("/usr/bin/script", {"-qec", line, "/dev/null"});
  // The e in -qec makes script return the exit code of the line it ran, so this checks the
  // commands and not just script.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("\033[K["), std::string::npos) << "no bar was drawn: " << r.out;
  for (const char* printed : {"exported 2 sprites", "vtres: warning:", "count 2"}) {
    const size_t at = r.out.find(printed);
    ASSERT_NE(at, std::string::npos) << printed << " in " << r.out;
    // ESC [ K erases to the end of the line and is three bytes long, hence at - 3. The text must
    // come right after it, after a newline, or at the very start of the output; otherwise it
    // shares a line with the bar.
    EXPECT_TRUE(at == 0 || r.out.compare(at - 3, 3, "\033[K") == 0 || r.out[at - 1] == '\n')
        << printed << " shares its line: " << r.out.substr(at > 60 ? at - 60 : 0, 80);
  }
}

// A folder of pictures without a manifest or a count file, as a modder draws
// one: every command takes its kind from the pictures' names and counts it
// up to its highest picture, so build and diff agree on the same pack.
TEST(SpritePackCommands, AHandDrawnFolderIsTheSamePackEverywhere) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "hd");
  // The product wraps at 32 bits, which makes the three pictures differ in alpha as well:
  // 0xFF102030 doubled becomes 0xFE204060, and tripled 0xFD306090.
  for (int i = 1; i <= 3; ++i)
    vt::WritePngFile(2, 2, std::vector<uint32_t>(4, 0xFF102030u * uint32_t(i)),
                     dir / "hd" / vt::ExchangeFileName(vt::rxUnits, i, ".png"));
  const std::string hd = (dir / "hd").string(), archive = (dir / "hd.rxx").string();
  const auto built = RunVtres({"build", hd, archive});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.out, "count 3\n");
  const auto diff = RunVtres({"diff", hd, archive});
  EXPECT_EQ(diff.exitCode, 0) << diff.out << diff.err;
  // The archive's name tells no kind; the folder's atlases are the archive's.
  const auto fromFolder = RunVtres({"atlas", hd, (dir / "af").string()});
  const auto fromArchive = RunVtres({"atlas", archive, (dir / "aa").string(), "--kind", "units"});
  ASSERT_EQ(fromFolder.exitCode, 0) << fromFolder.err;
  ASSERT_EQ(fromArchive.exitCode, 0) << fromArchive.err;
  EXPECT_EQ(fromFolder.out, fromArchive.out);
  // Both runs must give the same bytes, in the description as well as in the picture, so where the
  // sprites came from may not show in the atlases.
  for (const char* file : {"atlas.json", "Units_Base1.png"})
    EXPECT_EQ(vt::fixtures::ReadWholeFile(dir / "af" / file), vt::fixtures::ReadWholeFile(dir / "aa" / file)) << file;
  // Pictures of two kinds tell none: the message names the folder.
  vt::WritePngFile(1, 1, {0xFF000000u}, dir / "hd" / "4_0001.png");
  // The new 4_0001.png stands beside three pictures that start with 3, and the name hd.rxx tells
  // no kind that could decide between them.
  const auto two = RunVtres({"build", hd, archive});
  EXPECT_EQ(two.exitCode, 2);
  EXPECT_TRUE(two.err.starts_with("vtres: cannot tell the kind of pack from '" + hd + "'")) << two.err;
  // An empty folder is more likely the wrong one than an empty pack.
  std::filesystem::create_directories(dir / "empty");
  const auto empty = RunVtres({"build", (dir / "empty").string(), archive, "--kind", "units"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_EQ(empty.err, "vtres: No count file 3.txt and no pictures of the kind: " + (dir / "empty").string() + "\n");
}

// --palettes takes the game's folder, as the calculator and the viewer do, or
// its palette folder; an .rx archive expanded with grey ramps says so.
TEST(SpritePackCommands, PalettesFromTheGameFolderOrItsPaletteFolder) {
  ScratchFolder dir;
  WriteGameFolder(dir / "g");
  TestSprite sprite;
  sprite.width = sprite.height = 2;
  sprite.indices = {10, 20, 30, 40};
  WriteFile(dir / "Houses.rx", RXContent({sprite}));
  const std::string rx = (dir / "Houses.rx").string();
  // The same export runs with the game's root folder and with data/gfx below it, into separate
  // output folders, and must find the same palettes both times.
  for (const auto& [palettes, out] :
       {std::pair{dir / "g", dir / "root"}, std::pair{dir / "g" / "data" / "gfx", dir / "gfx"}}) {
    const auto r = RunVtres({"export", rx, out.string(), "--palettes", palettes.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(vt::fixtures::ReadWholeFile(dir / "root" / "2_0001.png"),
            vt::fixtures::ReadWholeFile(dir / "gfx" / "2_0001.png"));
  const auto grey = RunVtres({"export", rx, (dir / "grey").string()});
  EXPECT_EQ(grey.exitCode, 0);
  EXPECT_EQ(grey.err, "vtres: warning: '" + rx +
                          "' holds palette indices and is expanded with grey ramps: give --palettes with the game's "
                          "folder for its colours\n");
  // Without this check the equality above could also hold if both runs had fallen back to grey.
  EXPECT_NE(vt::fixtures::ReadWholeFile(dir / "grey" / "2_0001.png"),
            vt::fixtures::ReadWholeFile(dir / "gfx" / "2_0001.png"));
  // A folder without palettes is the wrong one, not a reason for grey.
  const auto none = RunVtres({"export", rx, (dir / "none").string(), "--palettes", (dir / "g" / "data").string()});
  // data exists and holds the palette folder, but has no palette files directly inside. A folder
  // given by name must be right, so the command stops before it makes the output folder.
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err,
            "vtres: No palette files (pal0.bbm and the others) in the folder: " + (dir / "g" / "data").string() + "\n");
  EXPECT_FALSE(Exists(dir / "none"));
}

// Packs whose names tell two kinds differ in every sprite, which says nothing:
// diff refuses them unless --kind says to take them as one.
TEST(DiffCommand, PacksOfTwoKindsAreComparedOnlyWhenAsked) {
  ScratchFolder dir;
  const std::vector<uint8_t> content = Deflate(RXXContent({Opaque(2, 2, 1)}));
  WriteFile(dir / "Units.rxx", content);
  WriteFile(dir / "Trees.rxx", content);
  const std::string units = (dir / "Units.rxx").string(), trees = (dir / "Trees.rxx").string();
  // The two files hold the same bytes, so the refusal comes from their names alone; with --kind
  // units the same pair then compares as equal.
  const auto refused = RunVtres({"diff", units, trees});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vtres: '" + units + "' holds units sprites and '" + trees +
                             "' trees sprites: give --kind to compare them as one kind\n");
  const auto asked = RunVtres({"diff", units, trees, "--kind", "units"});
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
}

// --delete takes ranges; deleted sprites keep their numbers, so the count stays.
TEST(BuildCommand, DeleteTakesRanges) {
  ScratchFolder dir;
  WriteFile(dir / "Tileset.rxx", Deflate(RXXContent({Opaque(2, 2, 1), Opaque(1, 1, 2), Opaque(1, 1, 3)})));
  const auto r = RunVtres({"build", (dir / "Tileset.rxx").string(), (dir / "new.rxx").string(), "--delete", "1-2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "count 3\n");
  const auto pack = LoadBack(dir / "new.rxx");
  // The range takes in both of its ends. The vector has one element more than the count of 3, with
  // the unused element 0 in front, and sprite 3 is still sprite 3.
  EXPECT_EQ(pack->RXData().Flag, (std::vector<uint8_t>{0, 0, 0, 1}));
}
