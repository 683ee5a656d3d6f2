#pragma once
// A tileset pattern file built from bytes: 256 entries of 6 bytes, then 30
// rows of 30 entries of 10 bytes, each row followed by one separator byte.
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vt::fixtures {

class PatternFileBuilder {
public:
  static constexpr size_t EntriesSize = 256 * 6;
  static constexpr size_t RowSize = 30 * 10 + 1;
  static constexpr size_t FileSize = EntriesSize + 30 * RowSize;

  PatternFileBuilder() : fBytes(FileSize, 0) {}

  // Byte aByte (0..5) of tile aTile's entry.
  void SetEntry(int aTile, int aByte, uint8_t aValue) { fBytes.at(size_t(aTile) * 6 + size_t(aByte)) = aValue; }
  // Tile table entry of row aRow and column aColumn (both 1..30).
  void SetTableEntry(int aRow, int aColumn, const std::array<uint8_t, 10>& aValue);
  // The byte after every table row.
  void SetSeparators(uint8_t aValue);

  std::vector<uint8_t>& Bytes() { return fBytes; }
  void Save(const std::filesystem::path& aPath) const;

private:
  std::vector<uint8_t> fBytes;
};

}  // namespace vt::fixtures
