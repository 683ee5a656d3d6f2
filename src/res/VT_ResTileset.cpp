/*
 * Reads the pattern file into PatternDAT and TileTable, and sorts tile numbers into kinds with
 * tables built at compile time. The constructor runs the load once: tables first, then the
 * checksum, then the report if ExportPatternOnLoad is set. The static tile tests work without a
 * loaded file, whereas walkable and roadable come from PatternDAT and are false for every tile
 * while it is zero.
 */
#include "VT_ResTileset.h"

#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>

#include "BrelUtils.h"
#include "VT_CommonClasses.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"

namespace vt {

namespace {

// A tile number or an inclusive range of them.
struct TTileRange {
  int First, Last;
  // Not explicit on purpose of use: a list such as {{0, 3}, 5} can mix ranges with plain tile
  // numbers.
  constexpr TTileRange(int aTile) : First(aTile), Last(aTile) {}
  constexpr TTileRange(int aFirst, int aLast) : First(aFirst), Last(aLast) {}
};

using TTileSet = std::array<bool, 256>;

// Starts with every tile false and sets the listed ones. Tile numbers must be 0..255; in the
// constexpr tables below, one outside would not compile.
constexpr TTileSet Tiles(std::initializer_list<TTileRange> aRanges) {
  TTileSet set{};
  for (const TTileRange& r : aRanges)
    for (int t = r.First; t <= r.Last; ++t) set[size_t(t)] = true;
  return set;
}

constexpr TTileSet WaterTiles =
    Tiles({48, 114, 115, 119, 192, 193, 194, 196, 200, 208, 209, 210, 211, 235, 236, 240, 244});
constexpr TTileSet IceTiles = Tiles({4, 10, 12, 22, 23, 44});
constexpr TTileSet SandTiles =
    Tiles({31, 32, 33, 70, 71, 99, 100, 102, 103, 108, 109, 112, 113, 116, 117, 169, 173, 181, 189});
constexpr TTileSet SnowTiles = Tiles({45, 46, 47, 49, 52, 64, 65, 166, 171, 203, 204, 205, 212, 213, 220});
// The kinds are not exclusive. Tiles 47, 49, 64 and 65 are snow as well as soil, and tile 55 is
// also the wine field.
constexpr TTileSet SoilTiles =
    Tiles({{0, 3},   5,        6,        8,        9,        11,  13,  14,  {16, 21}, {26, 28}, {34, 39}, 47,  49,
           {55, 58}, {64, 69}, {72, 80}, {84, 89}, {93, 98}, 180, 182, 183, 188,      190,      191,      220, 247});
// 144..151 takes in the gold and iron tiles, but the coal tiles 152..155 lie between two ranges
// and stay factorable.
constexpr TTileSet UnfactorableTiles = Tiles({7, 15, 24, 50, 53, {144, 151}, {156, 165}, 198, 199, 202, 206});

// 1-based place of aTile in First..First + Count - 1, else 0.
uint8_t PlaceIn(uint8_t aTile, int aFirst, int aCount) {
  // With aFirst 148 and aCount 4, tile 150 gives 3, while 147 and 152 give 0. The result can thus
  // serve as a yes or no as well as a stage.
  return aTile >= aFirst && aTile < aFirst + aCount ? uint8_t(aTile - aFirst + 1) : 0;
}

}  // namespace

// The result of the load is dropped: a file that is not found is no error here and leaves the
// tables zero.
TVTResTileset::TVTResTileset(const std::filesystem::path& aPatternPath) { LoadPatternFile(aPatternPath); }

bool TVTResTileset::LoadPatternFile(const std::filesystem::path& aPatternPath) {
  const std::optional<std::filesystem::path> found = FindDataFile({}, aPatternPath);
  if (!found) return false;
  const std::filesystem::path& path = *found;

  std::ifstream file(path, std::ios::binary);
  if (!file) throw EVTFileError("Cannot open file", path);
  // A short read throws, so the tables are never taken as loaded when only partly filled.
  auto readExactly = [&](void* aBuffer, size_t aCount) {
    if (!file.read(static_cast<char*>(aBuffer), std::streamsize(aCount)))
      throw EVTFileError("Pattern file is shorter than " + std::to_string(PatternFileSize) + " bytes", path);
  };
  readExactly(PatternDAT.data(), sizeof(PatternDAT));
  // Row by row, because each row of 30 * 10 = 300 bytes is followed by one byte that has no place
  // in TileTable. With the 256 * 6 = 1536 bytes before it, the file needs 1536 + 30 * 301 = 10566
  // bytes.
  for (auto& row : TileTable) {
    readExactly(row.data(), sizeof(row));
    uint8_t separator;
    readExactly(&separator, 1);
  }
  // Our own stream is closed before FileChecksum gets the path.
  file.close();
  fCRC = FileChecksum(path);

  if constexpr (ExportPatternOnLoad) {
    const std::filesystem::path report = EngineRootPath / "Export" / "Pattern.csv";
    std::error_code ec;
    // A folder that already exists sets no error code, so repeated exports pass.
    std::filesystem::create_directories(report.parent_path(), ec);
    if (ec) throw EVTFileError("Cannot create folder (" + ec.message() + ")", report.parent_path());
    ExportPatternDat(report);
  }
  return true;
}

// The whole report is built in memory and then saved in one go.
void TVTResTileset::ExportPatternDat(const std::filesystem::path& aFilename) const {
  std::string text = "PatternDAT\r\n";
  for (int i = 0; i < 16; ++i) {
    for (int j = 1; j <= 16; ++j) {
      // For i = 1 and j = 1 the label is 17 and the value comes from entry 16.
      const int k = i * 16 + j;  // labels run 1..256, tiles 0..255
      text += std::to_string(k) + " " + std::to_string(PatternDAT[size_t(k - 1)][3]) + ";";
    }
    text += "\r\n";
  }
  text += "TileTable\r\n";
  for (const auto& row : TileTable) {
    for (const auto& e : row) {
      // The first three bytes are joined by underscores. The other seven follow a space with
      // nothing between them, so 1, 0, 12 appears as 1012.
      text += std::to_string(e[0]) + "_" + std::to_string(e[1]) + "_" + std::to_string(e[2]) + " ";
      for (size_t b = 3; b < TileTableEntrySize; ++b) text += std::to_string(e[b]);
      text += ";";
    }
    text += "\r\n";
  }
  TVTMemoryStream report;
  report.Write(text.data(), text.size());
  report.SaveToFile(aFilename);
}

bool TVTResTileset::TileIsWater(uint8_t aTile) { return WaterTiles[aTile]; }
bool TVTResTileset::TileIsIce(uint8_t aTile) { return IceTiles[aTile]; }
bool TVTResTileset::TileIsSand(uint8_t aTile) { return SandTiles[aTile]; }

uint8_t TVTResTileset::TileIsStone(uint8_t aTile) {
  // Two runs of five stone stages: 128..132 and 133..137.
  if (const uint8_t p = PlaceIn(aTile, 128, 5)) return p;
  // Both runs give the same stages: tile 130 and tile 135 are each stage 3.
  return PlaceIn(aTile, 133, 5);
}

bool TVTResTileset::TileIsSnow(uint8_t aTile) { return SnowTiles[aTile]; }
uint8_t TVTResTileset::TileIsCoal(uint8_t aTile) { return PlaceIn(aTile, 152, 4); }
uint8_t TVTResTileset::TileIsIron(uint8_t aTile) { return PlaceIn(aTile, 148, 4); }
uint8_t TVTResTileset::TileIsGold(uint8_t aTile) { return PlaceIn(aTile, 144, 4); }
bool TVTResTileset::TileIsSoil(uint8_t aTile) { return SoilTiles[aTile]; }
bool TVTResTileset::TileIsCornField(uint8_t aTile) { return aTile >= 59 && aTile <= 63; }
bool TVTResTileset::TileIsWineField(uint8_t aTile) { return aTile == 55; }
bool TVTResTileset::TileIsFactorable(uint8_t aTile) { return !UnfactorableTiles[aTile]; }

}  // namespace vt
