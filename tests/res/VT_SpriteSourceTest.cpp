// The one reader of sprite sources: every form a modder hands a tool reads
// into the same sprites, says which form it was, and fails as its own
// reader does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_SpriteDiff.h"
#include "VT_SpriteSource.h"

using namespace vt;
using namespace sprite_fixtures;
using ::testing::HasSubstr;
using vt::fixtures::ScratchFolder;

namespace {

// Copies the characters into bytes, since WriteFile takes a byte vector.
void WriteText(const std::filesystem::path& aFile, const std::string& aText) {
  WriteFile(aFile, std::vector<uint8_t>(aText.begin(), aText.end()));
}

struct SourceFolder {
  ScratchFolder dir;
  // Members are initialised in the order they are declared, so the palettes have to stand before
  // the archive that is constructed with them.
  TVTResPalettes palettes;
  TVTSpritePackEdit archive{rxUnits, palettes};

  // An archive of the units, its lossless export and a painted folder with its count file.
  SourceFolder() {
    palettes.UseGreyRamps();
    // The empty second slot makes sure that each form keeps the gap instead of moving sprite 3
    // down to 2.
    const std::vector<TestSprite> sprites = {CountingSprite(3, 2, 0xFF000010, false), EmptySlot(),
                                             CountingSprite(2, 2, 0xFF000100, false)};
    WriteFile(dir / "Units.rxx", Deflate(RXXContent(sprites)));
    // The archive goes through the same reader that the tests check, and both folders are exported
    // from the result, so all three forms share one source.
    ReadSpriteSource(archive, dir / "Units.rxx");
    ExportExchangeFolder(archive, dir / "manifest", archive.RXData().Count);
    std::filesystem::create_directories(dir / "painted");
    archive.ExportAll((dir / "painted" / "").string());
    // The count includes the empty slot, for which there is no sprite to export.
    WriteText(dir / "painted" / CountFileName(rxUnits), "3\r\n");
  }
};

TEST(SpriteSource, EveryFormReadsTheSameSpritesAndSaysWhichItWas) {
  SourceFolder f;
  const struct {
    const char* name;
    TSpriteSourceForm form;
  } cases[] = {{"Units.rxx", TSpriteSourceForm::RXXArchive},
               {"manifest", TSpriteSourceForm::ManifestFolder},
               {"painted", TSpriteSourceForm::PictureFolder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind can be told from the path alone, before any pack is filled.
    EXPECT_EQ(SpriteSourceKind(f.dir / c.name), rxUnits);
    TVTSpritePackEdit pack(rxUnits, f.palettes);
    std::vector<std::string> warnings;
    TSpriteSourceOptions options;
    options.OnWarning = [&](const std::string& aText) { warnings.push_back(aText); };
    const TSpriteSourceReport report = ReadSpriteSource(pack, f.dir / c.name, options);
    EXPECT_EQ(report.Form, c.form);
    EXPECT_EQ(report.Manifest.has_value(), c.form == TSpriteSourceForm::ManifestFolder);
    // This is a sprite number, not a tally: two sprites hold pixels, but the last is number 3.
    EXPECT_EQ(report.LastWholeSprite, 3);
    EXPECT_TRUE(ComparePacks(f.archive.RXData(), pack.RXData()).Equal());
    EXPECT_THAT(warnings, ::testing::IsEmpty());
  }
}

TEST(SpriteSource, WhatTheFormsReadersRefuseIsRefusedBeforeThePackChanges) {
  SourceFolder f;
  WriteText(f.dir / "notes.txt", "not a pack");
  // Replaces the valid count file, so the pictures are intact and only the count can cause the
  // refusal.
  WriteText(f.dir / "painted" / CountFileName(rxUnits), "many");
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"missing.rxx", "No such file"}, {"notes.txt", "Not a sprite archive"}, {"painted", "count"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TVTSpritePackEdit pack(rxUnits, f.palettes);
    // Loading a good archive first gives the failed read something it could damage; the comparison
    // at the end shows that the old sprites survive.
    ReadSpriteSource(pack, f.dir / "Units.rxx");
    try {
      ReadSpriteSource(pack, f.dir / c.name);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
    EXPECT_TRUE(ComparePacks(f.archive.RXData(), pack.RXData()).Equal());
  }
}

TEST(SpriteSource, AnArchiveWithBytesAfterItWarnsAndOneThatEndsEarlySaysWhere) {
  ScratchFolder dir;
  const std::vector<TestSprite> sprites = {CountingSprite(3, 2, 0xFF000010, false), CountingSprite(2, 2, 7, false)};
  std::vector<uint8_t> trailing = Deflate(RXXContent(sprites));
  // The extra bytes follow the complete compressed data, so the sprites can still be read and a
  // warning is enough.
  trailing.insert(trailing.end(), {1, 2, 3});
  WriteFile(dir / "trailing.rxx", trailing);
  const std::vector<uint8_t> whole = Deflate(RXXContent(sprites));
  // Half of the compressed bytes are missing, so the data stops in the middle.
  WriteFile(dir / "short.rxx", std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(whole.size() / 2)));

  TVTResPalettes palettes;
  TVTSpritePackEdit pack(rxGui, palettes);
  std::vector<std::string> warnings;
  TSpriteSourceOptions options;
  options.OnWarning = [&](const std::string& aText) { warnings.push_back(aText); };
  ReadSpriteSource(pack, dir / "trailing.rxx", options);
  EXPECT_THAT(warnings, ::testing::ElementsAre(HasSubstr("holds 3 bytes after its archive")));

  // A cut archive is reported, not thrown. With two sprites written, the last whole one must be
  // below 2.
  const TSpriteSourceReport report = ReadSpriteSource(pack, dir / "short.rxx", options);
  EXPECT_TRUE(report.EndedEarly);
  EXPECT_LT(report.LastWholeSprite, 2);
}

}  // namespace
