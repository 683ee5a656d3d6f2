// The modder's round trip on the command line: export, edit, build, diff;
// and archives that end early.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"

using namespace sprite_fixtures;
using ::testing::HasSubstr;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;
using vttest::RunVtres;

namespace {

// The archive's content, inflated with zlib itself.
std::vector<uint8_t> Inflated(const std::filesystem::path& aArchive) {
  const std::string packed = ReadWholeFile(aArchive);
  // The braces zero the stream, so zalloc, zfree and opaque are null and zlib uses its own
  // allocator; inflateInit reads these fields, so they must be set before it.
  z_stream z{};
  EXPECT_EQ(inflateInit(&z), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = uInt(packed.size());
  std::vector<uint8_t> out;
  int result = Z_OK;
  // Runs until zlib returns something other than Z_OK. A stream cut short ends the loop too: with
  // no input left and no progress possible, inflate returns Z_BUF_ERROR, and the check after the
  // loop fails.
  while (result == Z_OK) {
    uint8_t chunk[1 << 16];
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  EXPECT_EQ(result, Z_STREAM_END) << aArchive;
  inflateEnd(&z);
  return out;
}

bool Exists(const std::filesystem::path& aPath) {
  // The error_code overload does not throw on a file system error but gives false, so a path that
  // cannot be examined counts as absent.
  std::error_code ec;
  return std::filesystem::exists(aPath, ec);
}

std::string S(const std::filesystem::path& aPath) { return aPath.string(); }

}  // namespace

// Export, then build from the folder: the same archive content, byte for
// byte, for every kind (each kind paints, softens and masks differently).
TEST(RoundTripCommands, ExportThenBuildGivesBackTheSameBytes) {
  ScratchFolder dir;
  const std::vector<uint8_t> content = RXXContent(HardToExchangeSprites());
  // The three commands get no --kind, so the pack's kind must be found from the file names. Five
  // sprites have pictures, yet the count to bring back is 10002.
  for (int kind = 0; kind < vt::RXTypeCount; ++kind) {
    const std::string name = std::string(vt::RXInfoTable[size_t(kind)].FileName) + ".rxx";
    SCOPED_TRACE(name);
    WriteFile(dir / name, Deflate(content));
    const auto folder = dir / ("export" + std::to_string(kind));
    const auto exported = RunVtres({"export", S(dir / name), S(folder)});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported 5 sprites\n");
    EXPECT_EQ(exported.err, "");
    const auto built = RunVtres({"build", S(folder), S(dir / "built" / name)});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(built.out, "count 10002\n");
    EXPECT_EQ(built.err, "");
    // The inflated content is compared and not the file, since equal content may be packed into
    // different deflate bytes.
    EXPECT_TRUE(Inflated(dir / "built" / name) == content);

    const auto same = RunVtres({"diff", S(dir / name), S(folder)});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "the packs are equal (10002 sprites)\n");
  }
}

TEST(RoundTripCommands, AnEditedPictureShowsInDiffAndInTheBuiltPack) {
  ScratchFolder dir;
  WriteFile(dir / "Units.rxx", Deflate(RXXContent(HardToExchangeSprites())));
  ASSERT_EQ(RunVtres({"export", S(dir / "Units.rxx"), S(dir / "pics")}).exitCode, 0);
  // 5 by 4 is the size sprite 500 already has, so just its pixels differ, 20 of 20. File numbers
  // are padded to four digits, while 10001 runs to five.
  vt::WritePngFile(5, 4, std::vector<uint32_t>(20, 0xFF00FF00u), dir / "pics" / "3_0500.png");
  // Sprite 10001 was 3 by 2 with a mask. The exported 3_10001m.png stays 3 by 2 beside the new 2
  // by 2 picture, so build must warn and drop it, and diff reports both the size and the mask
  // flag.
  vt::WritePngFile(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu), dir / "pics" / "3_10001.png");

  const auto built = RunVtres({"build", S(dir / "pics"), S(dir / "new.rxx"), "--kind", "units"});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.err, "vtres: warning: '" + S(dir / "pics" / "3_10001m.png") + "' is not the size of its picture '" +
                           S(dir / "pics" / "3_10001.png") + "': the mask is dropped\n");

  for (const std::string& b : {S(dir / "pics"), S(dir / "new.rxx")}) {
    SCOPED_TRACE(b);
    const auto text = RunVtres({"diff", S(dir / "Units.rxx"), b});
    EXPECT_EQ(text.exitCode, 1) << text.err;
    EXPECT_EQ(text.out,
              "sprite 500: pixels (20 of 20)\n"
              "sprite 10001: size 3x2 -> 2x2, mask flag yes -> no\n"
              "2 sprites differ (2 changed, 0 added, 0 removed)\n");
    const auto json = RunVtres({"diff", S(dir / "Units.rxx"), b, "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["equal"], false);
    EXPECT_EQ(parsed["changed"], 2);
    // The array lists the differing sprites in rising number and is not indexed by sprite number:
    // index 0 is sprite 500, index 1 is sprite 10001.
    EXPECT_EQ(parsed["sprites"][1]["id"], 10001);
    EXPECT_EQ(parsed["sprites"][1]["fields"], nlohmann::json({"size", "mask flag"}));
    EXPECT_EQ(parsed["sprites"][1]["a"]["width"], 3);
    EXPECT_EQ(parsed["sprites"][1]["b"]["width"], 2);
    EXPECT_EQ(parsed["sprites"][1]["b"]["hasMask"], false);
    EXPECT_EQ(parsed["sprites"][0]["pixelsDiffering"], 20);
  }
}

TEST(RoundTripCommands, SofteningAndOverloadFromAnExchangeFolder) {
  ScratchFolder dir;
  WriteFile(dir / "Trees.rxx", Deflate(RXXContent(HardToExchangeSprites())));
  ASSERT_EQ(RunVtres({"export", S(dir / "Trees.rxx"), S(dir / "pics")}).exitCode, 0);
  ASSERT_EQ(RunVtres({"build", S(dir / "pics"), S(dir / "soft.rxx"), "--soften-shadows"}).exitCode, 0);
  // The diff against the untouched archive counts the pixels that softening rewrote: 1 of 256 in
  // sprite 1 and 30 of 36 in sprite 2, with no size or mask changed.
  const auto softened = RunVtres({"diff", S(dir / "Trees.rxx"), S(dir / "soft.rxx")});
  EXPECT_EQ(softened.exitCode, 1);
  EXPECT_EQ(
      softened.out,
      "sprite 1: pixels (1 of 256)\nsprite 2: pixels (30 of 36)\n2 sprites differ (2 changed, 0 added, 0 removed)\n");

  // An exchange folder as overload replaces the sprites it lists.
  WriteFile(dir / "Small.rxx", Deflate(RXXContent({CountingSprite(2, 2, 0xFF000000, false)})));
  // Neither Small.rxx nor over.rxx names a kind, hence --kind. The overload replaces the one
  // sprite and lifts the count from 1 to 10002, after which the result must equal the full pack.
  const auto over =
      RunVtres({"build", S(dir / "Small.rxx"), S(dir / "over.rxx"), "--kind", "trees", "--overload", S(dir / "pics")});
  ASSERT_EQ(over.exitCode, 0) << over.err;
  EXPECT_EQ(over.out, "count 10002\n");
  EXPECT_EQ(RunVtres({"diff", S(dir / "Trees.rxx"), S(dir / "over.rxx")}).exitCode, 0);
}

// The content is cut before it is compressed, so the zlib stream is complete while the sprite data
// inside stops in the middle of sprite 21 of 40. Export goes on with what arrived; build refuses
// unless told otherwise.
TEST(RoundTripCommands, ArchivesThatEndEarly) {
  ScratchFolder dir;
  std::vector<TestSprite> sprites;
  // A sprite has 64 pixels and the first values lie 64 apart, so no two sprites share a pixel
  // value. Even i, which is sprites 1, 3, 5 and so on, has a mask.
  for (uint32_t i = 0; i < 40; ++i) sprites.push_back(CountingSprite(8, 8, 0xFF000000u + i * 64, i % 2 == 0));
  std::vector<uint8_t> content = RXXContent(sprites);
  // Sprite k (from 1) takes 12 + 256 + 1 bytes, and 64 more with a mask.
  size_t cut = 4 + 40;
  // k counts from 0 as i does above, so even k has the mask. 20 times 269 is 5380, and 10 masks
  // add 640: cut becomes 44 + 6020 = 6064, where sprite 21 begins.
  for (int k = 0; k < 20; ++k) cut += 269 + (k % 2 == 0 ? 64 : 0);
  // Of the 333 bytes of sprite 21, 100 remain: its 12 leading bytes and 88 of its 256 pixel bytes.
  content.resize(cut + 100);  // sprite 21 arrives in part
  WriteFile(dir / "GUI.rxx", Deflate(content));
  const std::string warning =
      "vtres: warning: '" + S(dir / "GUI.rxx") + "' ends early; sprites from 21 on did not arrive";

  const auto exported = RunVtres({"export", S(dir / "GUI.rxx"), S(dir / "pics")});
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_EQ(exported.out, "exported 20 sprites\n");
  EXPECT_EQ(exported.err, warning + "; they are left out\n");
  EXPECT_TRUE(Exists(dir / "pics" / "4_0020.png"));
  EXPECT_FALSE(Exists(dir / "pics" / "4_0021.png"));

  // Refused: no archive, and an old one stays as it was.
  WriteFile(dir / "out.rxx", {1, 2, 3});
  const auto refused = RunVtres({"build", S(dir / "GUI.rxx"), S(dir / "out.rxx")});
  // The refusal has to come before the output is touched: the three bytes written to out.rxx above
  // must still be its whole content.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vtres: '" + S(dir / "GUI.rxx") +
                             "' ends early; sprites from 21 on did not arrive; nothing was written "
                             "(--allow-damaged builds from what arrived)\n");
  EXPECT_EQ(ReadWholeFile(dir / "out.rxx"), std::string("\1\2\3"));

  const auto allowed = RunVtres({"build", S(dir / "GUI.rxx"), S(dir / "out.rxx"), "--allow-truncated"});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
  EXPECT_EQ(allowed.err, warning + "; they are left out\n");
  // The lost sprites are absent, not present and empty; the rest is what the folder holds.
  const auto info = RunVtres({"diff", S(dir / "pics"), S(dir / "out.rxx"), "--json"});
  EXPECT_EQ(info.exitCode, 0) << info.out;
  // The pack is also read directly, because both sides of the diff lack sprites 21 to 40. The
  // count must still be 40. Flag is indexed by sprite number with element 0 unused, so begin() +
  // 21 is sprite 21.
  vt::TVTSpritePack pack(vt::rxGui);
  pack.LoadFromRXXFile(dir / "out.rxx", 1);
  EXPECT_EQ(pack.RXData().Count, 40);
  EXPECT_EQ(std::count(pack.RXData().Flag.begin() + 21, pack.RXData().Flag.end(), 1), 0);
}

// Sprite 2 has 4,400,000 bytes of pixels and loses its last 1000 bytes: the single byte after the
// pixels and 999 of the pixels. Though nearly complete, it must count as not arrived, which leaves
// sprite 1 alone to export.
TEST(RoundTripCommands, AnArchiveCutInsideALargeSpriteIsExportedAsFarAsItArrived) {
  ScratchFolder dir;
  std::vector<uint8_t> content = RXXContent({CountingSprite(2, 2, 1, false), CountingSprite(1100, 1000, 7, false)});
  content.resize(content.size() - 1000);
  WriteFile(dir / "GUI.rxx", Deflate(content));
  const auto r = RunVtres({"export", S(dir / "GUI.rxx"), S(dir / "pics")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "exported 1 sprites\n");
  EXPECT_EQ(r.err, "vtres: warning: '" + S(dir / "GUI.rxx") +
                       "' ends early; sprites from 2 on did not arrive; they are left out\n");
}

// The exit code keeps three outcomes apart: 0 for equal packs, 1 for packs that differ, 2 when no
// comparison could be made.
TEST(RoundTripCommands, DiffExitCodes) {
  ScratchFolder dir;
  WriteFile(dir / "a.rxx", Deflate(RXXContent({CountingSprite(2, 2, 1, false)})));
  WriteFile(dir / "b.rxx", Deflate(RXXContent({CountingSprite(2, 2, 1, false), CountingSprite(1, 1, 9, false)})));
  std::vector<uint8_t> damaged = Deflate(RXXContent({CountingSprite(2, 2, 1, false)}));
  damaged[0] ^= 0xFF;
  WriteFile(dir / "damaged.rxx", damaged);
  std::filesystem::create_directories(dir / "empty");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out;
    const char* err;
  };
  // The pair a, b and its reverse fix the direction: the first pack is A, so a sprite found just
  // in B is added. Two archives need no kind, but a folder without pictures does, and even with
  // --kind an empty folder is trouble.
  const Case cases[] = {
      {{S(dir / "a.rxx"), S(dir / "a.rxx")}, 0, "the packs are equal (1 sprite)\n", ""},
      {{S(dir / "a.rxx"), S(dir / "b.rxx")},
       1,
       "sprite 2: added\n1 sprite differs (0 changed, 1 added, 0 removed); the count is 1 in A and 2 in B\n",
       ""},
      {{S(dir / "b.rxx"), S(dir / "a.rxx")},
       1,
       "sprite 2: removed\n1 sprite differs (0 changed, 0 added, 1 removed); the count is 2 in A and 1 in B\n",
       ""},
      {{S(dir / "a.rxx"), S(dir / "missing.rxx")}, 2, "", "vtres: "},
      {{S(dir / "damaged.rxx"), S(dir / "a.rxx")}, 2, "", "vtres: "},
      {{S(dir / "a.rxx"), S(dir / "empty"), "--kind", "gui"}, 2, "", "vtres: "},
      {{S(dir / "a.rxx"), S(dir / "empty")}, 2, "", "vtres: cannot tell the kind of pack"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"diff"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto r = RunVtres(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    EXPECT_THAT(r.err, ::testing::StartsWith(c.err));
  }
  // Output that cannot be written is trouble, not a difference.
  const auto full = vttest::RunWithUnwritableOutput(VTRES_PATH, {"diff", S(dir / "a.rxx"), S(dir / "a.rxx")});
  // The packs are equal, so the code would be 0 if the result could be written; a lost result must
  // not pass for an answer.
  EXPECT_EQ(full.exitCode, 2);
  EXPECT_THAT(full.err, ::testing::StartsWith("vtres: "));
}

// Damage that only the check value shows is named by every command: info
// warns, build refuses unless told, diff cannot say "equal", and bytes after
// the stream are a warning.
TEST(RoundTripCommands, ArchivesWhoseCheckValueIsWrong) {
  ScratchFolder dir;
  const std::vector<uint8_t> content = RXXContent({CountingSprite(4, 4, 1, true), CountingSprite(2, 2, 90, false)});
  // Level 0 stores the bytes uncompressed, so the position of a pixel byte can be computed. In a
  // compressed stream a flipped bit could upset the decoding itself.
  std::vector<uint8_t> damaged = Deflate(content, 0);
  // The 7 is the 2 byte zlib header and the 5 byte head of a stored block; 4 bytes, a flag for
  // each of the 2 sprites and the 12 leading bytes of sprite 1 follow. Index 25 is thus its first
  // pixel byte, and flipping it leaves the layout whole while the Adler-32 sum no longer fits.
  damaged[7 + 4 + 2 + 12] ^= 0x01;  // a pixel byte of a stored stream
  WriteFile(dir / "GUI.rxx", damaged);
  WriteFile(dir / "good.rxx", Deflate(content));
  std::vector<uint8_t> trailing = Deflate(content);
  trailing.insert(trailing.end(), 3, 0);
  WriteFile(dir / "trailing.rxx", trailing);
  const std::string damage = "vtres: warning: '" + S(dir / "GUI.rxx") + "' is damaged after its last sprite (";

  const auto info = RunVtres({"info", S(dir / "GUI.rxx")});
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_THAT(info.err, HasSubstr(damage));
  EXPECT_THAT(info.err, HasSubstr("; its sprites are listed as they read\n"));

  const auto refused = RunVtres({"build", S(dir / "GUI.rxx"), S(dir / "out.rxx")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.err, HasSubstr("nothing was written (--allow-damaged builds from its sprites as they read)"));
  EXPECT_FALSE(Exists(dir / "out.rxx"));
  const auto allowed = RunVtres({"build", S(dir / "GUI.rxx"), S(dir / "out.rxx"), "--allow-damaged"});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
  EXPECT_THAT(allowed.err, HasSubstr(damage));

  // Exit 2 and not 1: a pixel does differ, but once a pack fails its check diff must report
  // trouble and not a result.
  EXPECT_EQ(RunVtres({"diff", S(dir / "GUI.rxx"), S(dir / "good.rxx")}).exitCode, 2);
  const auto extra = RunVtres({"info", S(dir / "trailing.rxx")});
  EXPECT_EQ(extra.exitCode, 0);
  EXPECT_EQ(extra.err,
            "vtres: warning: '" + S(dir / "trailing.rxx") + "' holds 3 bytes after its archive, which are ignored\n");
  EXPECT_EQ(RunVtres({"diff", S(dir / "trailing.rxx"), S(dir / "good.rxx")}).exitCode, 0);

  // Two empty files are equal as bytes, yet diff must not call them equal packs.
  WriteFile(dir / "a.rxx", {});
  WriteFile(dir / "b.rxx", {});
  const auto empty = RunVtres({"diff", S(dir / "a.rxx"), S(dir / "b.rxx")});
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_THAT(empty.err, HasSubstr("holds no sprite archive: it is empty"));
}

// One export never mixes into another: an export takes away what an
// earlier export of its kind left, in either form, and a build names the
// files that neither the manifest nor the count file accounts for.
TEST(RoundTripCommands, ExportsNeverMix) {
  ScratchFolder dir;
  WriteFile(dir / "GUI.rxx", Deflate(RXXContent({CountingSprite(2, 2, 1, true), CountingSprite(3, 1, 5, true),
                                                 CountingSprite(1, 1, 9, false)})));
  WriteFile(dir / "small" / "GUI.rxx", Deflate(RXXContent({CountingSprite(2, 2, 50, false)})));
  ASSERT_EQ(RunVtres({"export", S(dir / "GUI.rxx"), S(dir / "pics")}).exitCode, 0);
  WriteFile(dir / "pics" / "notes.txt", {'m', 'i', 'n', 'e'});

  const auto painted = RunVtres({"export", S(dir / "small" / "GUI.rxx"), S(dir / "pics"), "--painted"});
  EXPECT_EQ(painted.exitCode, 0) << painted.err;
  // Sprites 1 and 2 left a picture, a mask and a pivot file, sprite 3 a picture and a pivot file:
  // 8 files, and 4.txt and 4.json make 10. notes.txt comes from no export and must stay.
  EXPECT_EQ(painted.out, "removed 10 files of an earlier export\nexported 1 sprites\n");
  EXPECT_FALSE(Exists(dir / "pics" / "4.json"));
  EXPECT_TRUE(Exists(dir / "pics" / "notes.txt"));
  const auto built = RunVtres({"build", S(dir / "pics"), S(dir / "back.rxx"), "--kind", "gui"});
  EXPECT_EQ(built.out, "count 1\n");

  // A picture the count file does not account for is taken, and named.
  vt::WritePngFile(1, 1, {0xFF0000FFu}, dir / "pics" / "4_0003.png");
  // 4.txt still says 1. The build takes picture 3, raises the count to 3 although number 2 has no
  // picture, and warns, since a leftover file would look the same as a new one.
  const auto above = RunVtres({"build", S(dir / "pics"), S(dir / "back.rxx"), "--kind", "gui"});
  EXPECT_EQ(above.out, "count 3\n");
  EXPECT_EQ(above.err, "vtres: warning: 1 file in '" + S(dir / "pics") +
                           "' numbered above the count in 4.txt (1) raised the count: 4_0003.png\n");
}

// A name in a message cannot drive the terminal.
TEST(RoundTripCommands, ControlCharactersInNamesAreEscaped) {
  ScratchFolder dir;
  // ESC ]0; up to BEL sets a terminal's window title. The file does not exist, so its name comes
  // back in the error message, where both control characters must appear as visible text.
  const auto r = RunVtres({"info", S(dir / "a\x1b]0;title\x07.rxx")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("a\\x1b]0;title\\x07.rxx"));
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

// Every form of source reads through the engine's one reader: each command
// takes an archive, its lossless export and its painted export (of opaque
// sprites without masks, which painting keeps) alike.
TEST(RoundTripCommands, EveryFormOfSourceReadsAlikeInEveryCommand) {
  ScratchFolder dir;
  // The empty slot between the sprites checks that numbers hold: sprite 3 must not move up to 2 in
  // a form that has no picture for the slot.
  WriteFile(dir / "Units.rxx", Deflate(RXXContent({CountingSprite(3, 2, 0xFF000010, false), EmptySlot(),
                                                   CountingSprite(2, 2, 0xFF000700, false)})));
  ASSERT_EQ(RunVtres({"export", S(dir / "Units.rxx"), S(dir / "lossless")}).exitCode, 0);
  ASSERT_EQ(RunVtres({"export", S(dir / "Units.rxx"), S(dir / "painted"), "--painted"}).exitCode, 0);
  for (const char* source : {"Units.rxx", "lossless", "painted"}) {
    SCOPED_TRACE(source);
    const auto diff = RunVtres({"diff", S(dir / source), S(dir / "Units.rxx")});
    EXPECT_EQ(diff.exitCode, 0) << diff.out << diff.err;
    const auto build = RunVtres({"build", S(dir / source), S(dir / (std::string(source) + ".out.rxx"))});
    EXPECT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(RunVtres({"diff", S(dir / (std::string(source) + ".out.rxx")), S(dir / "Units.rxx")}).exitCode, 0);
  }
}
