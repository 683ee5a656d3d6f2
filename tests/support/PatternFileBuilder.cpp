/*
 * Sets single fields in a zero-filled pattern file image and writes it out whole.
 */
#include "PatternFileBuilder.h"

#include <algorithm>

#include "ScratchFolder.h"

namespace vt::fixtures {

void PatternFileBuilder::SetTableEntry(int aRow, int aColumn, const std::array<uint8_t, 10>& aValue) {
  // Rows and columns count from 1, and RowSize includes the separator: row 2, column 3 is at 1536
  // + 301 + 20 = 1857.
  const size_t at = EntriesSize + size_t(aRow - 1) * RowSize + size_t(aColumn - 1) * 10;
  std::copy(aValue.begin(), aValue.end(), fBytes.begin() + std::ptrdiff_t(at));
}

void PatternFileBuilder::SetSeparators(uint8_t aValue) {
  for (size_t row = 0; row < 30; ++row) fBytes.at(EntriesSize + row * RowSize + RowSize - 1) = aValue;
}

void PatternFileBuilder::Save(const std::filesystem::path& aPath) const { WriteWholeFile(aPath, fBytes); }

}  // namespace vt::fixtures
