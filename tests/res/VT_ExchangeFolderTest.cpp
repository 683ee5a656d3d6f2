// The lossless exchange folder and the sprite comparison: what goes out comes
// back, an edit changes its own sprite, and a manifest from elsewhere cannot
// reach outside its folder or damage what is loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <set>
#include <string>

#include "BrelUtils.h"
#include "ExchangeFixtures.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VT_ResSpritesEdit.h"
#include "VT_SpriteDiff.h"

using namespace vt;
using namespace sprite_fixtures;
using exchange_fixtures::Manifest;
using exchange_fixtures::StreamErrorOf;
using ::testing::HasSubstr;
using ::testing::Not;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;

namespace {

// Writes the sprites as an archive and loads it with the pack's own reader, so the first sprite of
// the list gets id 1. Every call in the same folder writes over source.rxx; packs loaded earlier
// stay usable, and several tests hold two at once.
std::unique_ptr<TVTSpritePack> PackOf(const ScratchFolder& aDir, TRXType aKind,
                                      const std::vector<TestSprite>& aSprites) {
  WriteFile(aDir / "source.rxx", Deflate(RXXContent(aSprites)));
  auto pack = std::make_unique<TVTSpritePack>(aKind);
  pack->LoadFromRXXFile(aDir / "source.rxx", 1);
  return pack;
}

void WriteText(const std::filesystem::path& aFile, const std::string& aText) {
  WriteFile(aFile, std::vector<uint8_t>(aText.begin(), aText.end()));
}

// A PNG whose header claims aWidth x aHeight, followed by data that is not.
std::vector<uint8_t> PngClaiming(uint32_t aWidth, uint32_t aHeight) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Appends one PNG chunk: the length of the data, the four letters of the type, the data, and a
  // CRC that covers type and data but not the length. Numbers go out with the highest byte first,
  // as PNG wants them.
  const auto chunk = [&](const char* aType, std::vector<uint8_t> aData) {
    const auto put32 = [&](uint32_t aValue) {
      for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(aValue >> shift));
    };
    put32(uint32_t(aData.size()));
    std::vector<uint8_t> typed(aType, aType + 4);
    typed.insert(typed.end(), aData.begin(), aData.end());
    png.insert(png.end(), typed.begin(), typed.end());
    put32(uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
  };
  // After the two sides come bit depth 8, colour type 6 (RGBA), and zeros for compression, filter
  // and interlace: 13 bytes in all.
  chunk("IHDR",
        {uint8_t(aWidth >> 24), uint8_t(aWidth >> 16), uint8_t(aWidth >> 8), uint8_t(aWidth), uint8_t(aHeight >> 24),
         uint8_t(aHeight >> 16), uint8_t(aHeight >> 8), uint8_t(aHeight), 8, 6, 0, 0, 0});
  // Three bytes that are no zlib stream. A reader that went as far as the pixels would report
  // damage instead of the size, so the size error shows that the header was judged first.
  chunk("IDAT", {1, 2, 3});
  chunk("IEND", {});
  return png;
}

}  // namespace

// Exports a pack, reads the folder into an empty pack and compares the two, which must match in
// every sprite and in the count, without a warning.
TEST(ExchangeFolder, WhatIsExportedIsReadBackUnchanged) {
  ScratchFolder dir;
  const auto pack = PackOf(dir, rxHouses, HardToExchangeSprites());
  // The result counts the pictures written, not the slots: the ids go up to 10001 here, and five
  // sprites have a picture.
  EXPECT_EQ(ExportExchangeFolder(*pack, dir / "out", pack->RXData().Count), 5);
  // The number before the underscore stands for the pack's kind, 2 for rxHouses. Ids are padded to
  // four digits and grow to five when needed, as in 2_10001; an "m" marks a mask and .txt a pivot.
  // The two names without an id are the count file and the manifest.
  for (const char* name : {"2_0001.png", "2_0001m.png", "2_0001.txt", "2_0002.png", "2_0500m.png", "2_10001.png",
                           "2_10001m.png", "2_10001.txt", "2.txt", "2.json"})
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / name)) << name;
  // Sprite 2 gets a picture but no mask file.
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "2_0002m.png"));

  TVTSpritePack back(rxHouses);
  std::vector<std::string> warnings;
  // The three options are softening, a progress callback and a warning callback; an empty callback
  // is accepted.
  LoadExchangeFolder(back, dir / "out", {false, {}, [&](const std::string& aText) { warnings.push_back(aText); }});
  const TPackComparison result = ComparePacks(pack->RXData(), back.RXData());
  // Packs can differ with no sprite listed, when their counts alone differ, so the message must
  // not index an empty list.
  EXPECT_TRUE(result.Equal()) << (result.Sprites.empty() ? "counts" : DifferenceText(result.Sprites[0]));
  EXPECT_THAT(warnings, ::testing::IsEmpty());
}

TEST(ExchangeFolder, SofteningIsAskedFor) {
  ScratchFolder dir;
  const auto pack = PackOf(dir, rxTrees, HardToExchangeSprites());
  ExportExchangeFolder(*pack, dir / "out", pack->RXData().Count);
  // Two packs read the same folder, one with the default options and one with softening asked for,
  // so a difference between them can come from nothing but the softening.
  TVTSpritePack plain(rxTrees), softened(rxTrees);
  LoadExchangeFolder(plain, dir / "out");
  LoadExchangeFolder(softened, dir / "out", {true, {}, {}});
  EXPECT_TRUE(ComparePacks(pack->RXData(), plain.RXData()).Equal());
  const TPackComparison result = ComparePacks(plain.RXData(), softened.RXData());
  // The soft pixels and the dithered shadow; the other pictures hold no shadow.
  std::vector<std::string> changed;
  // Each line gives the id, then the changed pixels out of the sprite's total, so "1 of 256" is a
  // single pixel of the first sprite.
  for (const TSpriteDifference& d : result.Sprites) changed.push_back(std::to_string(d.ID) + " " + DifferenceText(d));
  EXPECT_THAT(changed, ::testing::ElementsAre("1 pixels (1 of 256)", "2 pixels (30 of 36)"));
}

// Each case changes one file of a fresh export, then checks that exactly one sprite differs from
// the pack, in exactly the expected fields, and which warning came.
TEST(ExchangeFolder, AnEditedPictureChangesItsOwnSpriteOnly) {
  ScratchFolder dir;
  const auto pack = PackOf(dir, rxUnits, HardToExchangeSprites());
  const auto out = dir / "out";
  ExportExchangeFolder(*pack, out, pack->RXData().Count);
  struct Case {
    const char* what;
    std::function<void()> edit;
    int32_t sprite;
    // A set of sd... bits compared as a whole, so an extra difference fails the case as much as a
    // missing one.
    uint8_t fields;
    std::string warning;  // "" for none
  };
  // Sprite 500 is 5 x 4 and keeps its size when recoloured, so its pixels alone differ. At 2 x 2
  // its old mask no longer fits: the mask is dropped with a warning, hence the mask flag, and
  // pixels of pictures of unequal size are not compared. A mask that the manifest names but the
  // folder lacks is no error either; the sprite loads without it.
  const Case cases[] = {
      {"recoloured", [&] { WritePngFile(5, 4, std::vector<uint32_t>(20, 0xFF00FF00u), out / "3_0500.png"); }, 500,
       sdPixels, ""},
      {"resized", [&] { WritePngFile(2, 2, std::vector<uint32_t>(4, 0xFF0000FFu), out / "3_0500.png"); }, 500,
       sdSize | sdMaskFlag, "is not the size of its picture"},
      {"pivot moved", [&] { WriteText(out / "3_10001.txt", "4\r\n-2\r\n"); }, 10001, sdPivot,
       "1 pivot file in '" + out.string() + "' differs"},
      {"mask edited", [&] { WriteGreyPngFile(3, 2, std::vector<uint8_t>(6, 9), out / "3_10001m.png"); }, 10001, sdMask,
       ""},
      {"mask removed", [&] { std::filesystem::remove(out / "3_10001m.png"); }, 10001, sdMaskFlag, "has gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exporting again puts back the files that the case before changed or removed; without this
    // the edits would pile up and more than one sprite would differ.
    ExportExchangeFolder(*pack, out, pack->RXData().Count);
    c.edit();
    TVTSpritePack back(rxUnits);
    std::string warnings;
    LoadExchangeFolder(back, out, {false, {}, [&](const std::string& aText) { warnings += aText; }});
    const TPackComparison result = ComparePacks(pack->RXData(), back.RXData());
    // Must stop the case when it fails, since the lines below read the first entry.
    ASSERT_EQ(result.Sprites.size(), 1u);
    EXPECT_EQ(result.Sprites[0].ID, c.sprite);
    EXPECT_EQ(result.Sprites[0].Fields, c.fields) << DifferenceText(result.Sprites[0]);
    // An empty text in the case means that no warning may come, not that warnings are ignored.
    if (!c.warning.empty())
      EXPECT_THAT(warnings, HasSubstr(c.warning));
    else
      EXPECT_EQ(warnings, "");
  }
}

// A modder adds a sprite by adding its picture (with its mask and pivot
// file); the other files of the kind's names that no sprite takes are named.
TEST(ExchangeFolder, PicturesTheManifestDoesNotNameAreAddedWithAWarning) {
  ScratchFolder dir;
  const auto pack = PackOf(dir, rxGui, {CountingSprite(2, 2, 0xFF000000, false)});
  ExportExchangeFolder(*pack, dir / "out", 1);
  // Picture, mask and pivot for sprite 3, while the manifest's count is 1 and nothing is given for
  // sprite 2.
  WritePngFile(1, 1, {0xFF0000FFu}, dir / "out" / "4_0003.png");
  WriteGreyPngFile(1, 1, std::vector<uint8_t>{77}, dir / "out" / "4_0003m.png");
  WriteText(dir / "out" / "4_0003.txt", "5\r\n6\r\n");
  WritePngFile(1, 1, {0xFF0000FFu}, dir / "out" / "3_0002.png");                 // another kind's
  WriteGreyPngFile(1, 1, std::vector<uint8_t>{9}, dir / "out" / "4_0009m.png");  // a mask without a picture
  TVTSpritePack back(rxGui);
  std::string warnings;
  LoadExchangeFolder(back, dir / "out", {false, {}, [&](const std::string& aText) { warnings += aText + "\n"; }});
  const TRXData& d = back.RXData();
  ASSERT_EQ(d.Count, 3);
  // The new picture raises the count to 3, and the slot it skipped is filled with an absent
  // sprite.
  EXPECT_EQ(d.Flag[2], 0);
  EXPECT_EQ(d.RGBA[3], std::vector<uint32_t>{0xFF0000FFu});
  EXPECT_EQ(d.Mask[3], std::vector<uint8_t>{77});
  EXPECT_EQ(d.Pivot[3], (TVTPoint{5, 6}));
  EXPECT_THAT(warnings, HasSubstr("1 picture in '" + (dir / "out").string() +
                                  "' not named in its manifest was added: 4_0003.png\n"));
  // Besides the stray mask, neither the other kind's 3_0002.png nor the mask and pivot of the
  // added sprite may be counted, which the "1 file" and the line end after the name make sure of.
  EXPECT_THAT(warnings, HasSubstr("1 file in '" + (dir / "out").string() +
                                  "' not named in its manifest was left out: 4_0009m.png\n"));
  EXPECT_THAT(warnings, Not(HasSubstr("4.txt")));  // the export's count, below the pack's now
  // A count file raised instead of a picture added is named, not followed.
  WriteText(dir / "out" / "4.txt", "7\r\n");
  // Both loads append to the same text, so it is emptied to judge the second one alone.
  warnings.clear();
  LoadExchangeFolder(back, dir / "out", {false, {}, [&](const std::string& aText) { warnings += aText + "\n"; }});
  EXPECT_EQ(back.RXData().Count, 3);
  EXPECT_THAT(warnings, HasSubstr("'" + (dir / "out" / "4.txt").string() +
                                  "' counts 7 sprites, more than its manifest's 3: the manifest's count is taken, "
                                  "and a sprite joins the pack by its picture\n"));
}

// The callbacks receive what is done and the total, and each call overwrites the pair, so the
// values of the last call are left for the check.
TEST(ExchangeFolder, ProgressReachesTheTotal) {
  ScratchFolder dir;
  const auto pack = PackOf(dir, rxGui, HardToExchangeSprites());
  // Done and total start at unequal values, so a callback that is never called fails the test.
  std::pair<int32_t, int32_t> exported{0, -1}, read{0, -1};
  ExportExchangeFolder(*pack, dir / "out", pack->RXData().Count, [&](int32_t aDone, int32_t aTotal) {
    exported = {aDone, aTotal};
  });
  TVTSpritePack back(rxGui);
  LoadExchangeFolder(back, dir / "out", {false, [&](int32_t aDone, int32_t aTotal) { read = {aDone, aTotal}; }, {}});
  EXPECT_EQ(exported, std::make_pair(5, 5));
  EXPECT_EQ(read, std::make_pair(8, 8));  // the manifest lists the three sprites without pictures too
}

// Damages an export in one way per case and loads it over a pack that already holds a sprite: the
// load must raise the expected message and the pack must keep its own contents.
TEST(ExchangeFolder, AFailedReadLeavesThePackAsItWas) {
  ScratchFolder dir;
  const auto pack =
      PackOf(dir, rxGui, {CountingSprite(2, 2, 0xFF000000, true), CountingSprite(3, 1, 0xFF0000FF, false)});
  const auto out = dir / "out";
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* error;
  };
  // The damaged picture or pivot belongs to sprite 2, while sprite 1 stays readable. A load that
  // stored sprites as it went would have replaced the pack's first sprite by the time the error
  // came.
  const Case cases[] = {
      {"picture gone", [&] { std::filesystem::remove(out / "4_0002.png"); }, "is missing"},
      {"picture damaged", [&] { WriteText(out / "4_0002.png", "not a png"); }, "not a readable PNG"},
      {"picture too large", [&] { WriteFile(out / "4_0002.png", PngClaiming(4097, 4096)); },
       "4097 x 4096 pixels; a picture takes at most 2048 a side"},
#ifndef _WIN32  // symbolic links need rights that Windows users lack
      {"picture a link",
       [&] {
         // The picture behind the link is whole, so the refusal is due to the link itself.
         std::filesystem::rename(out / "4_0002.png", dir / "elsewhere.png");
         std::filesystem::create_symlink(dir / "elsewhere.png", out / "4_0002.png");
       },
       "A link, not a plain file"},
#endif
      {"pivot damaged", [&] { WriteText(out / "4_0002.txt", "x\r\n"); }, "the pivot is not two integers"},
      {"manifest of a newer version",
       [&] {
         // The searched text, "version": 1 with its quotes, is 12 characters long, so exactly this
         // field is replaced and the rest of the manifest stays valid.
         std::string text = ReadWholeFile(out / "4.json");
         text.replace(text.find("\"version\": 1"), 12, "\"version\": 9");
         WriteText(out / "4.json", text);
       },
       "manifest version 9 is newer"},
      {"manifest of another kind", [&] { std::filesystem::rename(out / "4.json", out / "3.json"); }, "No manifest"},
      {"manifest too large",
       [&] { std::filesystem::resize_file(out / "4.json", TVTReadLimits{}.MaxManifestBytes + 1); },
       "is too large for a manifest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from an empty folder, because damage such as a link or a renamed manifest must not
    // reach the next case.
    std::filesystem::remove_all(out);
    ExportExchangeFolder(*pack, out, 2);
    c.damage();
    // One sprite of 4 x 4 against the folder's two of 2 x 2 and 3 x 1, so both count and size
    // would show if anything had been taken over.
    const auto target = PackOf(dir, rxGui, {CountingSprite(4, 4, 7, true)});
    // The cases are told apart by message and not by type, so any standard exception is caught
    // here.
    try {
      LoadExchangeFolder(*target, out);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
    EXPECT_EQ(target->RXData().Count, 1);
    EXPECT_EQ(target->RXData().Size[1], (TVTPointW{4, 4}));
  }
}

// A caller's lower limits hold for the manifest and the count file alike.
TEST(ExchangeFolder, ThePacksLimitsBoundTheCount) {
  // Two sprites are exported and the target may hold one, so the manifest goes beyond the limit by
  // the smallest step.
  ScratchFolder dir;
  const auto pack =
      PackOf(dir, rxGui, {CountingSprite(2, 2, 0xFF000000, true), CountingSprite(3, 1, 0xFF0000FF, false)});
  ExportExchangeFolder(*pack, dir / "out", 2);
  TVTReadLimits limits;
  limits.MaxSpriteCount = 1;
  const auto target = PackOf(dir, rxGui, {CountingSprite(4, 4, 7, true)});
  // Set after the target's own sprite was loaded, so the limit bears on the folder's read alone.
  target->SetLimits(limits);
  EXPECT_THAT(StreamErrorOf([&] { LoadExchangeFolder(*target, dir / "out"); }),
              HasSubstr("more sprites listed than a pack can hold"));
  EXPECT_EQ(target->RXData().Size[1], (TVTPointW{4, 4}));
  const std::string count = ReadWholeFile(dir / "out" / "4.txt");
  // The span points into the string above and copies nothing, so that string must live as long as
  // the span is used.
  const std::span text(reinterpret_cast<const uint8_t*>(count.data()), count.size());
  EXPECT_THAT(StreamErrorOf([&] { ParseSpriteCount(text, false, "4.txt", limits); }), HasSubstr("at most 1 sprites"));
  // The same bytes parse to 2 under the default limits, so the refusal above came from the lowered
  // limit and not from the text.
  EXPECT_EQ(ParseSpriteCount(text, false, "4.txt"), 2);
}

// A folder is built from its manifest or count file, so an export that breaks off must leave
// neither, not even the ones of the successful export before it.
TEST(ExchangeFolder, AnExportThatStopsHalfWayLeavesNoFolderThatBuilds) {
  ScratchFolder dir;
  const auto pack =
      PackOf(dir, rxGui, {CountingSprite(2, 2, 0xFF000000, true), CountingSprite(3, 1, 0xFF0000FF, false)});
  // Leaves a complete folder behind, so there is an old manifest and an old count file that could
  // survive the failed export.
  ExportExchangeFolder(*pack, dir / "out", 2);
  // A folder in the place of a picture stops the next export there.
  std::filesystem::remove(dir / "out" / "4_0002.png");
  // A file cannot be opened for writing under the name of a directory, which makes the second
  // export fail at sprite 2.
  std::filesystem::create_directory(dir / "out" / "4_0002.png");
  EXPECT_THROW(ExportExchangeFolder(*pack, dir / "out", 2), EVTFileError);
  // The files checked here were written by the first export. That they are gone shows that an
  // export takes them away before it writes pictures; otherwise the old manifest would describe a
  // mix of old and new ones.
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "4.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "4.txt"));
  EXPECT_FALSE(HasExchangeManifest(dir / "out", rxGui));
}

// The archive reader accepts a sprite that the export refuses, so the check belongs to the export
// and has to cover the whole pack before the first file is written.
TEST(ExchangeFolder, SpritesTooLargeForAPictureAreRefusedBeforeAnythingIsWritten) {
  ScratchFolder dir;
  // The argument is the sprite's flag: 1 makes the slot present, and its size and pixels are
  // filled in by hand.
  TestSprite wide = EmptySlot(1);
  wide.width = 16385;
  wide.height = 1;
  wide.rgba.assign(16385, 0xFF000000u);
  // The wide sprite comes second on purpose: if sizes were checked one sprite at a time during the
  // writing, 4_0001.png would already exist.
  const auto pack = PackOf(dir, rxGui, {CountingSprite(2, 2, 0xFF000000, true), wide});
  EXPECT_THROW(ExportExchangeFolder(*pack, dir / "out", 2), EVTDataError);
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / "4_0001.png"));
}

// The folder lists sprites 2 and 4 of four. Laid over a pack of two, it replaces sprite 2, adds
// sprite 4 and so raises the count to 4, while sprite 1 keeps its picture.
TEST(ExchangeFolder, OverloadReplacesAndAddsTheListedSpritesOnly) {
  ScratchFolder dir;
  const auto source = PackOf(
      dir, rxGui,
      {EmptySlot(), CountingSprite(2, 1, 0xFF00FF00, true), EmptySlot(), CountingSprite(1, 1, 0xFF0000FF, false)});
  ExportExchangeFolder(*source, dir / "out", 4);
  const auto pack = PackOf(dir, rxGui, {CountingSprite(3, 3, 0xFF111111, false), CountingSprite(5, 5, 1, false)});
  OverloadFromExchangeFolder(*pack, dir / "out");
  const TRXData& d = pack->RXData();
  ASSERT_EQ(d.Count, 4);
  EXPECT_EQ(d.Size[1], (TVTPointW{3, 3}));  // not listed: kept
  // Was 5 x 5 without a mask before; size and mask both come from the folder.
  EXPECT_EQ(d.Size[2], (TVTPointW{2, 1}));
  EXPECT_TRUE(d.HasMask[2]);
  EXPECT_EQ(d.RGBA[4], (std::vector<uint32_t>{0xFF0000FF}));
}

// Live reload reads the named sprites again, all or none: a picture still
// being written leaves the whole pack as it was, and once it is whole every
// change applies.
TEST(ExchangeFolder, ReloadingSomeSpritesAppliesAllOrNone) {
  ScratchFolder dir;
  std::vector<TestSprite> sprites;
  // Sprite 3 alone has a mask, which lets the end of the test check that a changed pivot leaves
  // the mask in place.
  for (uint32_t k = 0; k < 4; ++k) sprites.push_back(CountingSprite(4, 3, k * 100, k == 2));
  const auto pack = PackOf(dir, rxGui, sprites);
  const auto out = dir / "out";
  ExportExchangeFolder(*pack, out, pack->RXData().Count);
  // A copy and not a reference, as the pack is changed below and the old state is still needed.
  const TRXData before = pack->RXData();

  WritePngFile(4, 3, std::vector<uint32_t>(12, 0xFF00FF00u), out / "4_0001.png");
  WriteFile(out / "4_0002.png", {0x89, 'P', 'N', 'G'});  // half written
  WriteText(out / "4_0003.txt", "7\r\n8\r\n");
  // The entry is erased from the manifest in memory, while the file on disk still lists sprite 4.
  // The reload goes by the manifest it is handed, so asking for id 4 without an entry empties that
  // slot.
  TExchangeManifest manifest = ReadExchangeManifest(out, rxGui);
  manifest.Sprites.erase(manifest.Sprites.begin() + 3);  // sprite 4 taken out
  const std::vector<TExchangeReadFailure> failures = ReloadExchangeSprites(*pack, out, manifest, {1, 2, 3, 4});

  // Read failures come back as a list instead of an exception, and the other sprites are tried all
  // the same.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ID, 2);
  EXPECT_THAT(failures[0].Message, HasSubstr("4_0002.png"));
  // Sprites 1, 3 and 4 had readable changes, yet none is applied while sprite 2 fails.
  EXPECT_TRUE(ComparePacks(pack->RXData(), before).Equal());

  WritePngFile(4, 3, std::vector<uint32_t>(12, 0xFF0000FFu), out / "4_0002.png");
  // Same manifest and same ids as before; with the picture whole, the changes held back the first
  // time are now applied together.
  EXPECT_TRUE(ReloadExchangeSprites(*pack, out, manifest, {1, 2, 3, 4}).empty());
  const TRXData& after = pack->RXData();
  EXPECT_EQ(after.RGBA[1], std::vector<uint32_t>(12, 0xFF00FF00u));
  EXPECT_EQ(after.RGBA[2], std::vector<uint32_t>(12, 0xFF0000FFu));
  EXPECT_EQ(after.Pivot[3].X, 7);
  EXPECT_EQ(after.Mask[3], before.Mask[3]);
  EXPECT_EQ(after.Flag[4], 0);
  // Emptying the last sprite leaves its slot in place: the flag is 0, but the pack does not
  // shrink.
  EXPECT_EQ(after.Count, 4);
}

// The same for a folder read as the game reads its sprite folder, without a
// manifest: a marker or a picture that has gone empties the slot.
TEST(ExchangeFolder, ReloadingSomePicturesAppliesAllOrNone) {
  ScratchFolder dir;
  std::vector<TestSprite> sprites;
  for (uint32_t k = 0; k < 5; ++k) sprites.push_back(CountingSprite(4, 3, k * 100, k == 2));
  const auto pack = PackOf(dir, rxGui, sprites);
  const auto out = dir / "out";
  // The export writes a manifest too, but ReloadImages goes by the sprite files it finds, as the
  // cases below show.
  ExportExchangeFolder(*pack, out, pack->RXData().Count);
  const TRXData before = pack->RXData();

  WritePngFile(4, 3, std::vector<uint32_t>(12, 0xFF00FF00u), out / "4_0001.PNG");  // another case
#ifndef _WIN32  // on Windows both names are the one file just written
  std::filesystem::remove(out / "4_0001.png");
#endif
  // A file that is there but unreadable is a failure, whereas a missing one means an empty slot.
  // The second half of the test relies on this difference.
  WriteFile(out / "4_0002.png", {0x89, 'P', 'N', 'G'});  // half written
  WriteText(out / "4_0003.txt", "7\r\n8\r\n");
  WriteText(out / "4_0004", "");  // deletion marker
  // No marker here: the missing picture by itself has to empty slot 5.
  std::filesystem::remove(out / "4_0005.png");
  const auto failures = pack->ReloadImages(out, {1, 2, 3, 4, 5});

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, 2);
  EXPECT_THAT(failures[0].second, HasSubstr("4_0002.png"));
  // The new picture, the pivot, the marker and the removal all wait for sprite 2 to be readable.
  EXPECT_TRUE(ComparePacks(pack->RXData(), before).Equal());

  // Once the half-written file is gone nothing fails any more, so the whole set applies and sprite
  // 2 becomes an empty slot.
  std::filesystem::remove(out / "4_0002.png");
  EXPECT_TRUE(pack->ReloadImages(out, {1, 2, 3, 4, 5}).empty());
  const TRXData& after = pack->RXData();
  EXPECT_EQ(after.RGBA[1], std::vector<uint32_t>(12, 0xFF00FF00u));
  EXPECT_EQ(after.Flag[2], 0);
  EXPECT_EQ(after.Pivot[3].X, 7);
  EXPECT_EQ(after.Mask[3], before.Mask[3]);
  // The export's 4_0004.png is still in the folder, so the marker outranks the picture.
  EXPECT_EQ(after.Flag[4], 0);
  EXPECT_EQ(after.Flag[5], 0);
  EXPECT_TRUE(after.RGBA[5].empty());
  EXPECT_EQ(after.Count, 5);
}

// A name not found as written costs a lookup, not a read of the folder:
// without their pivot files, and with pictures named in another case, every
// way of reading a folder lists it once however many sprites it holds.
TEST(ExchangeFolder, EveryReadListsTheFolderOnce) {
  // Forty sprites make the cost visible: a lookup that listed the folder for each missing name
  // would count dozens of reads instead of one.
  ScratchFolder dir;
  std::vector<TestSprite> sprites;
  for (uint32_t k = 0; k < 40; ++k) sprites.push_back(CountingSprite(2, 2, k * 10, k % 2 == 0));
  const auto pack = PackOf(dir, rxGui, sprites);
  const auto out = dir / "out";
  ExportExchangeFolder(*pack, out, 40);
  std::vector<int32_t> all;
  for (int32_t i = 1; i <= 40; ++i) {
    all.push_back(i);
    std::filesystem::remove(out / ExchangeFileName(rxGui, i, ".txt"));
    // Every third id, 3 to 39, makes 13 pictures that are not found under the name in the
    // manifest.
    if (i % 3 == 0)
      std::filesystem::rename(out / ExchangeFileName(rxGui, i, ".png"), out / ExchangeFileName(rxGui, i, ".PNG"));
  }
  // FolderReads is a running count, so the difference around the call gives the reads of that call
  // alone.
  const auto readsOf = [](const std::function<void()>& aRead) {
    const uint64_t before = FolderReads();
    aRead();
    return FolderReads() - before;
  };
  TVTSpritePack back(rxGui);
  std::string warnings;
  EXPECT_EQ(readsOf([&] {
              LoadExchangeFolder(back, out, {false, {}, [&](const std::string& aText) { warnings += aText; }});
            }),
            1u);
  EXPECT_EQ(warnings, "");  // a name in another case is not "left out"
  // Equal although the pivot files are gone: the values then come from the manifest.
  EXPECT_TRUE(ComparePacks(pack->RXData(), back.RXData()).Equal());
  const TExchangeManifest manifest = ReadExchangeManifest(out, rxGui);
  EXPECT_EQ(readsOf([&] { EXPECT_TRUE(ReloadExchangeSprites(back, out, manifest, all).empty()); }), 1u);
  EXPECT_EQ(readsOf([&] { EXPECT_TRUE(back.ReloadImages(out, all).empty()); }), 1u);
  TVTSpritePack overloaded(rxGui);
  // Appending an empty part ends the path with a separator, the form in which this call is given
  // its folder.
  EXPECT_EQ(readsOf([&] { overloaded.OverloadFromFolder((out / "").string()); }), 1u);
  EXPECT_EQ(overloaded.RXData().Count, 40);
}

// Every limit of a folder's read holds before the pixels are taken, names
// the file and the limit, and leaves the pack as it was; the picture is 4 x 4.
TEST(ExchangeFolder, PicturesAndPacksBeyondTheLimitsAreRefused) {
  // Builds a folder by hand, lowers one limit per case and checks the message and the untouched
  // pack, then does the same for a folder without a manifest.
  ScratchFolder dir;
  const auto out = dir / "out";
  std::filesystem::create_directories(out);
  WritePngFile(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu), out / "4_0001.png");
  // Three sprites from one picture: 48 pixels in all.
  WriteText(out / "4.json", Manifest(R"({"id": 1, "picture": "4_0001.png"}, {"id": 2, "picture": "4_0001.png"},
                                        {"id": 3, "picture": "4_0001.png"})"));
  WriteText(out / "4.txt", "3\r\n");
  struct Case {
    const char* what;
    std::function<void(TVTReadLimits&)> limit;
    const char* error;
  };
  // Each value lies just where it is passed: two pictures make 32 pixels and the third 48, beyond
  // 40; one picture has 16 pixels against 15, a side of 4 against 3. Twenty bytes are fewer than a
  // PNG's signature and header chunk take, which is 33.
  const Case cases[] = {
      {"pack pixels", [](TVTReadLimits& l) { l.MaxPackPixels = 40; }, "takes the pack beyond 40 pixels in all"},
      {"picture pixels", [](TVTReadLimits& l) { l.MaxPicturePixels = 15; }, "a picture takes at most 15 pixels"},
      {"picture side", [](TVTReadLimits& l) { l.MaxExchangeSide = 3; }, "a picture takes at most 3 a side"},
      {"file size", [](TVTReadLimits& l) { l.MaxPictureBytes = 20; }, "is too large for a picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVTReadLimits limits;
    c.limit(limits);
    // The target is loaded before the limits are set, so its own sprite cannot trip them.
    const auto target = PackOf(dir, rxGui, {CountingSprite(2, 2, 7, true)});
    target->SetLimits(limits);
    const std::string error = StreamErrorOf([&] { LoadExchangeFolder(*target, out); });
    EXPECT_THAT(error, HasSubstr(c.error));
    EXPECT_THAT(error, HasSubstr("4_0001.png"));
    EXPECT_EQ(target->RXData().Count, 1);
  }
  // The folder without its manifest, read as the game reads it, under the same limits.
  std::filesystem::remove(out / "4.json");
  // Without a manifest one file cannot serve three ids, so the picture is copied to give each id
  // its own; the total is 48 pixels as before.
  for (int32_t i = 2; i <= 3; ++i)
    std::filesystem::copy_file(out / "4_0001.png", out / ExchangeFileName(rxGui, i, ".png"));
  TVTSpritePack counted(rxGui);
  TVTReadLimits limits;
  limits.MaxPackPixels = 40;
  counted.SetLimits(limits);
  // Pictures are read on all cores: whichever is counted third, any of the
  // three, passes the limit.
  EXPECT_THAT(StreamErrorOf([&] { counted.OverloadFromFolder((out / "").string()); }),
              ::testing::AnyOf(::testing::EndsWith("4_0001.png' takes the pack beyond 40 pixels in all"),
                               ::testing::EndsWith("4_0002.png' takes the pack beyond 40 pixels in all"),
                               ::testing::EndsWith("4_0003.png' takes the pack beyond 40 pixels in all")));
  // A sparse picture that claims gigabytes is refused by its size alone.
  std::filesystem::resize_file(out / "4_0002.png", uint64_t(2) << 30);
  // Growing the file fills it with zeros up to 2 x 2^30 = 2147483648 bytes. The default limits
  // apply here, and 33554432 is 32 x 2^20.
  TVTSpritePack sparse(rxGui);
  EXPECT_THAT(StreamErrorOf([&] { sparse.OverloadFromFolder((out / "").string()); }),
              HasSubstr("4_0002.png' is too large for a picture (2147483648 bytes, at most 33554432)"));
}

// An export takes away what an earlier export of its kind left, in either
// form, so that a build reads this export alone; nothing else is touched.
TEST(ExchangeFolder, AnExportRemovesWhatAnEarlierOneOfItsKindLeft) {
  ScratchFolder dir;
  const auto out = dir / "out";
  // Masks on sprites 1 and 3, so the export writes two mask files next to three pictures and three
  // pivots.
  const auto earlier = PackOf(
      dir, rxGui, {CountingSprite(2, 2, 1, true), CountingSprite(2, 1, 9, false), CountingSprite(1, 1, 5, true)});
  ExportExchangeFolder(*earlier, out, 3);
  // These three were not written by the export above, yet they have names of this kind and must go
  // too.
  WriteText(out / "4_0003a.png", "area of a painted export");
  WriteText(out / "4_0007", "");
  WriteText(out / "4_12345.png", "");
  // Near misses that must stay: a name without the kind's number, another kind's picture, an extra
  // suffix, and an id of two digits where four are the least.
  for (const char* kept : {"notes.txt", "3_0001.png", "4_0001.png.bak", "4_01.png"}) WriteText(out / kept, "mine");
#ifdef _WIN32
  const int links = 0;  // symbolic links need rights that Windows users lack
#else
  const int links = 1;
  // The target does not exist yet and is written just below, so that the test can tell the removal
  // of the link from the removal of what it points to.
  std::filesystem::create_symlink(dir / "elsewhere.png", out / "4_0004.png");
#endif
  WriteText(dir / "elsewhere.png", "theirs");

  // The manifest, the count file, 3 pictures, 2 masks, 3 pivots, the area,
  // the marker, the five-digit picture and the link.
  EXPECT_EQ(RemoveEarlierExport(out, rxGui), 13 + links);
  // A set, because the order in which a folder is listed is not defined.
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(out)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"notes.txt", "3_0001.png", "4_0001.png.bak", "4_01.png"}));
  EXPECT_EQ(ReadWholeFile(dir / "elsewhere.png"), "theirs");

  // The second half lets the export itself do the clearing: three sprites first, then one into the
  // same folder.
  ExportExchangeFolder(*earlier, out, 3);
  const auto later = PackOf(dir, rxGui, {CountingSprite(3, 3, 4, false)});
  ExportExchangeFolder(*later, out, 1);
  TVTSpritePack back(rxGui);
  LoadExchangeFolder(back, out);
  // A leftover 4_0002.png would be added as a picture that the manifest does not name, and the
  // packs would differ.
  EXPECT_TRUE(ComparePacks(later->RXData(), back.RXData()).Equal());
  EXPECT_FALSE(std::filesystem::exists(out / "4_0002.png"));
}

// Changes a copy of a pack in one way per sprite and checks the text for each, then that an absent
// extra slot makes two packs unequal without any sprite being named.
TEST(SpriteComparison, NamesWhatDiffersInEachSprite) {
  ScratchFolder dir;
  std::vector<TestSprite> a = {CountingSprite(2, 2, 10, true),
                               CountingSprite(2, 2, 20, true),
                               CountingSprite(1, 1, 0, false),
                               EmptySlot(),
                               EmptySlot(2),
                               CountingSprite(3, 1, 5, false)};
  std::vector<TestSprite> b = a;
  b[0].rgba[3] ^= 1;                      // 1: pixels
  b[1].mask[0] ^= 1;                      // 2: mask
  b[1].pivotX += 1;                       //    and pivot
  b[2] = EmptySlot();                     // 3: removed
  b[3] = CountingSprite(1, 1, 0, false);  // 4: added
  b[4] = EmptySlot(3);                    // 5: flag 2 to 3
  b[5] = CountingSprite(1, 3, 5, false);  // 6: size (pixels not compared)
  // Takes over the pivot of the 3 x 1 sprite, so that the size is the one thing that differs.
  b[5].pivotX = a[5].pivotX;
  b[5].pivotY = a[5].pivotY;
  b.push_back(EmptySlot());  // count 7, the extra sprite absent
  const auto packA = PackOf(dir, rxGui, a);
  const auto packB = PackOf(dir, rxGui, b);
  const TPackComparison result = ComparePacks(packA->RXData(), packB->RXData());
  std::vector<std::string> lines;
  for (const TSpriteDifference& d : result.Sprites) lines.push_back(std::to_string(d.ID) + " " + DifferenceText(d));
  // Each with what it was and what it is.
  EXPECT_THAT(lines, ::testing::ElementsAre("1 pixels (1 of 4)", "2 pivot -1,-2 -> 0,-2, mask (1 of 4)", "3 removed",
                                            "4 added", "5 flag 2 -> 3", "6 size 3x1 -> 1x3"));
  // The seventh slot of the second pack is absent and so appears in no line above; it shows in the
  // counts alone.
  EXPECT_EQ(result.CountA, 6);
  EXPECT_EQ(result.CountB, 7);
  EXPECT_FALSE(result.Equal());
  // A pack compared with itself guards against differences reported where there are none.
  EXPECT_TRUE(ComparePacks(packA->RXData(), packA->RXData()).Equal());

  // Only the count differs: still not equal, as the archives differ.
  a.push_back(EmptySlot());
  // The list now has seven entries against the six in packA, with the same six sprites in front.
  const auto longer = PackOf(dir, rxGui, a);
  const TPackComparison counts = ComparePacks(packA->RXData(), longer->RXData());
  EXPECT_TRUE(counts.Sprites.empty());
  EXPECT_FALSE(counts.Equal());
}

TEST(SpritePackLoad, AnArchiveCutInsideALargeSpriteKeepsWhatCameBefore) {
  ScratchFolder dir;
  // The large sprite takes 1100 x 1000 x 4 = 4400000 bytes of pixels after the small one.
  std::vector<uint8_t> content = RXXContent({CountingSprite(2, 2, 1, false), CountingSprite(1100, 1000, 7, false)});
  // The last byte is the mask flag, so 999 bytes of pixels are missing. The cut is made before
  // compression, so the stream itself is complete and the shortage shows in the content alone.
  content.resize(content.size() - 1000);
  WriteFile(dir / "short.rxx", Deflate(content));
  TVTSpritePack pack(rxGui);
  // Raises, while the small archives of the next test load without an exception; in both, the pack
  // says that the content ended early and which sprite was the last whole one.
  EXPECT_THROW(pack.LoadFromRXXFile(dir / "short.rxx", 1), EVTStreamError);
  EXPECT_TRUE(pack.EndedEarly());
  EXPECT_EQ(pack.LastWholeSprite(), 1);
  EXPECT_EQ(pack.RXData().Size[1], (TVTPointW{2, 2}));
}

TEST(SpritePackLoad, LastWholeSpriteTellsWhereAShortArchiveEnds) {
  ScratchFolder dir;
  const std::vector<TestSprite> sprites = {CountingSprite(4, 4, 1, true), EmptySlot(), CountingSprite(4, 4, 2, true),
                                           CountingSprite(4, 4, 3, false)};
  const std::vector<uint8_t> content = RXXContent(sprites);
  // The content has 8 + 93 + 93 + 77 = 271 bytes, as sprite 4 has no mask. One byte less takes the
  // mask flag of sprite 4, so 3 is the last whole one. At 8 + 93 + 10 the cut lies in the header
  // of sprite 3, and the answer is 2 because the empty slot needs no bytes and counts as whole. At
  // 6 the flags themselves are cut, which gives 0.
  struct Case {
    size_t keep;
    int32_t lastWhole;
  };
  // count 4, 4 flags, then each present sprite: 12 header, 64 pixels, 1 mask flag (+16 mask)
  for (const Case& c : {Case{content.size(), 4}, Case{content.size() - 1, 3}, Case{8 + 93 + 93, 3},
                        Case{8 + 93 + 10, 2}, Case{8 + 93, 2}, Case{8 + 50, 0}, Case{6, 0}}) {
    SCOPED_TRACE(c.keep);
    // Shortened first and compressed after, so each archive is a valid stream with too little in
    // it.
    WriteFile(dir / "short.rxx", Deflate(std::vector<uint8_t>(content.begin(), content.begin() + ptrdiff_t(c.keep))));
    TVTSpritePack pack(rxGui);
    pack.LoadFromRXXFile(dir / "short.rxx", 1);
    // Holds for all cases but the first, including the cut exactly between sprites 3 and 4.
    EXPECT_EQ(pack.EndedEarly(), c.keep < content.size());
    EXPECT_EQ(pack.LastWholeSprite(), c.lastWhole);
  }
}
