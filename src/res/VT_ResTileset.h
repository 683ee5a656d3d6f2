#pragma once
// The 256 terrain tiles: the pattern file's tables and the built-in
// classifications of tile numbers.
#include <array>
#include <cstdint>
#include <filesystem>

#include "VT_CommonTypes.h"

namespace vt {

class TVTResTileset {
public:
  static constexpr size_t PatternEntrySize = 6;
  static constexpr size_t TileTableSide = 30;
  static constexpr size_t TileTableEntrySize = 10;
  // PatternDAT, then 30 rows of TileTable each followed by one skipped byte.
  static constexpr size_t PatternFileSize =
      256 * PatternEntrySize + TileTableSide * (TileTableSide * TileTableEntrySize + 1);

  // Loads the pattern file. A missing file leaves every table zero and CRC 0;
  // a shorter or unreadable one raises EVTFileError.
  explicit TVTResTileset(const std::filesystem::path& aPatternPath);

  // Checksum of the pattern file, 0 when none was read.
  uint32_t CRC() const { return fCRC; }

  // Writes the "Pattern.csv" report: byte 3 of every PatternDAT entry and the
  // whole TileTable. Raises EVTFileError when the file cannot be written.
  void ExportPatternDat(const std::filesystem::path& aFilename) const;

  static bool TileIsWater(uint8_t aTile);
  static bool TileIsIce(uint8_t aTile);
  static bool TileIsSand(uint8_t aTile);
  static uint8_t TileIsStone(uint8_t aTile);  // 1..5 for stone tiles, else 0
  static bool TileIsSnow(uint8_t aTile);
  static uint8_t TileIsCoal(uint8_t aTile);  // 1..4 for coal tiles, else 0
  static uint8_t TileIsIron(uint8_t aTile);  // 1..4 for iron tiles, else 0
  static uint8_t TileIsGold(uint8_t aTile);  // 1..4 for gold tiles, else 0
  static bool TileIsSoil(uint8_t aTile);
  bool TileIsWalkable(uint8_t aTile) const { return PatternDAT[aTile][1] != 0; }
  bool TileIsRoadable(uint8_t aTile) const { return PatternDAT[aTile][2] != 0; }
  static bool TileIsCornField(uint8_t aTile);
  static bool TileIsWineField(uint8_t aTile);
  static bool TileIsFactorable(uint8_t aTile);

  // Stored and exported as read, not interpreted. TileTable[i][j] is row i + 1,
  // column j + 1.
  std::array<std::array<std::array<uint8_t, TileTableEntrySize>, TileTableSide>, TileTableSide> TileTable{};
  // Entry t belongs to tile t: byte 1 walkable, byte 2 roadable, byte 3 the value the report shows.
  std::array<std::array<uint8_t, PatternEntrySize>, 256> PatternDAT{};
  TRGBArray TileColor;  // never filled by this library

private:
  bool LoadPatternFile(const std::filesystem::path& aPatternPath);

  uint32_t fCRC = 0;
};

}  // namespace vt
