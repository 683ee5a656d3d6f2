/*
 * Patches integers, lowest byte first, into a zero-filled image of houses.dat whose size is fixed
 * at construction, then saves it.
 */
#include "HousesDatBuilder.h"

#include <algorithm>

#include "ScratchFolder.h"

namespace vt::fixtures {

// Negative values come out in two's complement: -2 in two bytes is FE FF. An offset past the end
// throws through at().
void HousesDatBuilder::PutAt(size_t aOffset, int64_t aValue, int aSize) {
  for (int i = 0; i < aSize; ++i) fBytes.at(aOffset + size_t(i)) = uint8_t(uint64_t(aValue) >> (8 * i));
}

void HousesDatBuilder::PutLoop(size_t aOffset, const std::vector<int16_t>& aSteps, int aCount, int aMoveX, int aMoveY) {
  // The 60 bytes before Count hold 30 steps; more would be overwritten by the fields below.
  for (size_t i = 0; i < aSteps.size(); ++i) PutAt(aOffset + 2 * i, aSteps[i], 2);
  PutAt(aOffset + 60, aCount, 2);
  PutAt(aOffset + 62, aMoveX, 4);
  PutAt(aOffset + 66, aMoveY, 4);
}

void HousesDatBuilder::FillRecord(int aPos, uint8_t aByte) {
  std::fill_n(fBytes.begin() + std::ptrdiff_t(RecordStart(aPos)), RecordSize, aByte);
}

std::filesystem::path HousesDatBuilder::SaveUnder(const std::filesystem::path& aRoot) const {
  const std::filesystem::path path = aRoot / "data" / "defines" / "houses.dat";
  WriteWholeFile(path, fBytes);
  return path;
}

}  // namespace vt::fixtures
