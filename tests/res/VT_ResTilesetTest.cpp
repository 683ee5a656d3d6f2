/*
 * Checks the tile classifications, the reading of a pattern file and its export as text. The
 * classification tests call static functions by tile number and need no file. The others build a
 * file image in PatternFileBuilder, save it to a scratch folder, construct a TVTResTileset from it
 * and compare flags, tables and checksum with the bytes put in. The export tests go one step
 * further and read the written text back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BrelUtils.h"
#include "PatternFileBuilder.h"
#include "ScratchFolder.h"
#include "VT_Errors.h"
#include "VT_ResTileset.h"

using namespace vt;
using vt::fixtures::PatternFileBuilder;
using vt::fixtures::ScratchFolder;

namespace {

struct TClassification {
  const char* name;
  // Holds yes/no tests and staged ones alike: a bool result converts to 0 or 1, while stone, coal,
  // iron and gold return a stage such as 4 for coal tile 155.
  std::function<int(uint8_t)> test;
  std::vector<std::pair<int, int>> cases;  // tile, expected
};

}  // namespace

TEST(Tileset, ClassificationsAtTheirEdgesAndOverlaps) {
  using T = TVTResTileset;
  const TClassification table[] = {
      {"water",
       T::TileIsWater,
       {{47, 0}, {48, 1}, {49, 0}, {114, 1}, {119, 1}, {195, 0}, {211, 1}, {212, 0}, {244, 1}, {255, 0}, {0, 0}}},
      {"ice", T::TileIsIce, {{3, 0}, {4, 1}, {10, 1}, {22, 1}, {23, 1}, {24, 0}, {44, 1}, {45, 0}}},
      {"sand", T::TileIsSand, {{30, 0}, {31, 1}, {33, 1}, {34, 0}, {101, 0}, {117, 1}, {189, 1}, {190, 0}}},
      {"stone", T::TileIsStone, {{127, 0}, {128, 1}, {132, 5}, {133, 1}, {134, 2}, {136, 4}, {137, 5}, {138, 0}}},
      {"snow", T::TileIsSnow, {{44, 0}, {45, 1}, {47, 1}, {48, 0}, {49, 1}, {65, 1}, {66, 0}, {220, 1}, {221, 0}}},
      {"coal", T::TileIsCoal, {{151, 0}, {152, 1}, {155, 4}, {156, 0}}},
      {"iron", T::TileIsIron, {{147, 0}, {148, 1}, {151, 4}, {152, 0}}},
      {"gold", T::TileIsGold, {{143, 0}, {144, 1}, {147, 4}, {148, 0}}},
      {"soil", T::TileIsSoil, {{0, 1},  {3, 1},  {4, 0},   {7, 0},   {16, 1},  {21, 1}, {22, 0},
                               {47, 1}, {49, 1}, {55, 1},  {59, 0},  {64, 1},  {69, 1}, {70, 0},
                               {98, 1}, {99, 0}, {220, 1}, {247, 1}, {248, 0}, {255, 0}}},
      {"corn field", T::TileIsCornField, {{58, 0}, {59, 1}, {63, 1}, {64, 0}}},
      {"wine field", T::TileIsWineField, {{54, 0}, {55, 1}, {56, 0}}},
      {"factorable",
       T::TileIsFactorable,
       {{0, 1},
        {7, 0},
        {8, 1},
        {143, 1},
        {144, 0},
        {151, 0},
        {152, 1},
        {155, 1},
        {156, 0},
        {165, 0},
        {166, 1},
        {206, 0},
        {207, 1},
        {208, 1},
        {255, 1}}},
  };
  for (const auto& c : table)
    for (const auto& [tile, expected] : c.cases) EXPECT_EQ(c.test(uint8_t(tile)), expected) << c.name << " " << tile;
}

// Every classification over all 256 tiles, as sum over t of (t + 1) * value:
// a tile wrongly in or out of a set, a range one tile too long or short, or a
// wrong stage inside a range changes the sum. The expected figures were worked
// out from the game's tile lists by a separate script, not from this code.
TEST(Tileset, EveryClassificationOverAllTiles) {
  using T = TVTResTileset;
  const struct {
    const char* name;
    std::function<int(uint8_t)> test;
    int64_t expected;
  } table[] = {
      {"water", T::TileIsWater, 3181},        {"ice", T::TileIsIce, 121},
      {"sand", T::TileIsSand, 2047},          {"stone", T::TileIsStone, 4025},
      {"snow", T::TileIsSnow, 1977},          {"coal", T::TileIsCoal, 1550},
      {"iron", T::TileIsIron, 1510},          {"gold", T::TileIsGold, 1470},
      {"soil", T::TileIsSoil, 4628},          {"corn field", T::TileIsCornField, 310},
      {"wine field", T::TileIsWineField, 56}, {"factorable", T::TileIsFactorable, 29130},
  };
  // Worked for coal, whose tiles 152 to 155 give 1 to 4: 153 * 1 + 154 * 2 + 155 * 3 + 156 * 4 =
  // 1550. The weight is t + 1 because with t alone a wrong answer for tile 0 would add nothing to
  // the sum.
  for (const auto& c : table) {
    int64_t sum = 0;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int t = 0; t < 256; ++t) sum += (t + 1) * c.test(uint8_t(t));
    EXPECT_EQ(sum, c.expected) << c.name;
  }
}

// A missing file is no error: the constructor returns normally, the checksum stays 0 and no tile
// can be walked or built on.
TEST(Tileset, MissingFileLeavesEmptyTables) {
  ScratchFolder folder;
  const TVTResTileset tileset(folder / "pattern.dat");
  EXPECT_EQ(tileset.CRC(), 0u);
  for (int t = 0; t < 256; ++t) {
    EXPECT_FALSE(tileset.TileIsWalkable(uint8_t(t)));
    EXPECT_FALSE(tileset.TileIsRoadable(uint8_t(t)));
  }
  tileset.ExportPatternDat(folder / "Pattern.csv");
  const std::string csv = fixtures::ReadWholeFile(folder / "Pattern.csv");
  // The export works on empty tables too and numbers tiles from 1, so tile 0 appears as "1 0;".
  // The header with its line end takes 12 characters and the two entries 8, hence 20.
  EXPECT_EQ(csv.substr(0, 20), "PatternDAT\r\n1 0;2 0;");
}

TEST(Tileset, ReadsWalkableAndRoadableFromTheFile) {
  ScratchFolder folder;
  PatternFileBuilder b;
  // SetEntry takes tile, byte and value; byte 1 decides walkable and byte 2 roadable, each
  // independently of the other.
  b.SetEntry(0, 1, 1);  // walkable
  b.SetEntry(0, 2, 0);
  b.SetEntry(255, 1, 0);
  b.SetEntry(255, 2, 7);  // roadable: any non-zero byte
  b.SetEntry(100, 0, 9);  // bytes 0, 4 and 5 mean nothing
  b.SetEntry(100, 4, 9);
  b.Save(folder / "pattern.dat");
  const TVTResTileset tileset(folder / "pattern.dat");
  EXPECT_TRUE(tileset.TileIsWalkable(0));
  EXPECT_FALSE(tileset.TileIsRoadable(0));
  EXPECT_FALSE(tileset.TileIsWalkable(255));
  EXPECT_TRUE(tileset.TileIsRoadable(255));
  EXPECT_FALSE(tileset.TileIsWalkable(100));
  EXPECT_EQ(tileset.PatternDAT[100][4], 9);
  EXPECT_EQ(tileset.CRC(), StreamChecksum(b.Bytes().data(), b.Bytes().size()));
}

TEST(Tileset, RowSeparatorsAreSkipped) {
  ScratchFolder folder;
  PatternFileBuilder b;
  // The builder counts rows and columns from 1, the loaded table from 0, so (1, 30) is read back
  // as [0][29]. The first two entries lie on either side of a row's end: a reader that took the
  // separator for data would shift the second one. The third shows that no shift has built up by
  // the last row.
  b.SetTableEntry(1, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  b.SetTableEntry(2, 1, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  b.SetTableEntry(30, 30, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  b.Save(folder / "zero.dat");
  b.SetSeparators(255);
  b.Save(folder / "full.dat");
  const TVTResTileset zero(folder / "zero.dat"), full(folder / "full.dat");
  EXPECT_EQ(zero.TileTable, full.TileTable);
  EXPECT_EQ(zero.PatternDAT, full.PatternDAT);
  // The checksum is taken over the raw file, so it differs even where the loaded tables are equal.
  EXPECT_NE(zero.CRC(), full.CRC());
  EXPECT_EQ(full.TileTable[0][29][9], 10);
  EXPECT_EQ(full.TileTable[1][0][0], 11);
  EXPECT_EQ(full.TileTable[29][29][9], 30);
}

TEST(Tileset, LongerFilesAreAcceptedShorterOnesAreErrors) {
  ScratchFolder folder;
  PatternFileBuilder b;
  // One byte too many is accepted, and the checksum includes it.
  b.Bytes().push_back(42);
  b.Save(folder / "long.dat");
  EXPECT_EQ(TVTResTileset(folder / "long.dat").CRC(), StreamChecksum(b.Bytes().data(), b.Bytes().size()));

  // The sizes cover an empty file, a cut far from the end and a file just one byte short.
  for (const size_t size : {size_t(0), size_t(1000), PatternFileBuilder::FileSize - 1}) {
    b.Bytes().resize(size);
    b.Save(folder / "short.dat");
    try {
      TVTResTileset tileset(folder / "short.dat");
      ADD_FAILURE() << size;
    } catch (const EVTFileError& e) {
      EXPECT_EQ(e.Path(), folder / "short.dat");
    }
  }
  // A folder exists but cannot be read as a file, so it is an error, unlike a path where nothing
  // exists.
  std::filesystem::create_directory(folder / "folder.dat");
  EXPECT_THROW(TVTResTileset(folder / "folder.dat"), EVTFileError);
}

TEST(Tileset, ExportIsByteExact) {
  ScratchFolder folder;
  PatternFileBuilder b;
  // Values repeat every seven tiles, so a shifted entry shows up; the last tile gets 200 to check
  // a three-digit number at the very end.
  for (int t = 0; t < 256; ++t) b.SetEntry(t, 3, uint8_t(t == 255 ? 200 : t % 7));
  b.SetEntry(0, 2, 99);  // only byte 3 is reported
  b.SetTableEntry(1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  b.SetTableEntry(30, 30, {255, 0, 17, 0, 0, 100, 0, 0, 0, 255});
  b.Save(folder / "pattern.dat");
  const TVTResTileset tileset(folder / "pattern.dat");
  tileset.ExportPatternDat(folder / "Pattern.csv");
  const std::string csv = fixtures::ReadWholeFile(folder / "Pattern.csv");

  std::vector<std::string> lines;
  // Splits at each CR LF. Text after the last one would be dropped silently, which is why the end
  // of the file is checked separately below.
  for (size_t at = 0, next; (next = csv.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(csv.substr(at, next - at));
  // One header, 16 lines of 16 tiles, a second header and 30 table rows make 48.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  EXPECT_EQ(lines[0], "PatternDAT");
  EXPECT_EQ(lines[1], "1 0;2 1;3 2;4 3;5 4;6 5;7 6;8 0;9 1;10 2;11 3;12 4;13 5;14 6;15 0;16 1;");
  EXPECT_TRUE(lines[16].starts_with("241 2;242 3;")) << lines[16];
  EXPECT_TRUE(lines[16].ends_with(";255 2;256 200;")) << lines[16];
  EXPECT_EQ(lines[17], "TileTable");

  std::string zeros;
  for (int i = 0; i < 29; ++i) zeros += "0_0_0 0000000;";
  // Three numbers are joined by underscores, then seven follow a space with nothing between them
  // and no padding: 4, 5, 6, 7, 8, 9, 10 become "45678910".
  EXPECT_EQ(lines[18], "1_2_3 45678910;" + zeros);
  EXPECT_EQ(lines[19], "0_0_0 0000000;" + zeros);
  EXPECT_EQ(lines[47], zeros + "255_0_17 00100000255;");
  for (size_t i = 1; i < lines.size(); ++i)
    if (i != 17) {
      EXPECT_EQ(lines[i].back(), ';') << i;
    }
}

TEST(Tileset, ExportIntoAMissingFolderIsAFileError) {
  ScratchFolder folder;
  // Constructing from a missing file succeeds, so the error can only come from the export, which
  // does not create the folder.
  const TVTResTileset tileset(folder / "none.dat");
  EXPECT_THROW(tileset.ExportPatternDat(folder / "missing" / "Pattern.csv"), EVTFileError);
}
