#pragma once
// houses.dat written byte by byte at its documented offsets, independent of
// the engine's record structs, so that a wrong struct layout shows.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vt::fixtures {

class HousesDatBuilder {
public:
  static constexpr size_t LoopSize = 70;
  static constexpr size_t BeastBlockSize = 2100;
  static constexpr size_t RecordSize = 1688;
  static constexpr size_t RecordCount = 29;
  static constexpr size_t FileSize = BeastBlockSize + RecordCount * RecordSize;

  // Offsets inside one record.
  enum Field : size_t {
    StonePic = 0,
    WoodPic = 2,
    WoodPal = 4,
    StonePal = 6,
    SupplyIn = 8,
    SupplyOut = 48,
    Anim = 88,
    WoodPicSteps = 1418,
    StonePicSteps = 1420,
    A1 = 1422,
    EntranceOffsetX = 1424,
    EntranceOffsetY = 1425,
    EntranceOffsetXpx = 1426,
    EntranceOffsetYpx = 1427,
    BuildArea = 1428,
    WoodCost = 1528,
    StoneCost = 1529,
    BuildSupply = 1530,
    A5 = 1626,
    SizeArea = 1628,
    SizeX = 1630,
    SizeY = 1631,
    Sx2 = 1632,
    Sy2 = 1633,
    WorkerWork = 1634,
    WorkerRest = 1636,
    ResInput = 1638,
    ResOutput = 1642,
    ResProductionX = 1646,
    MaxHealth = 1647,
    Sight = 1649,
    OwnerType = 1651,
    Foot1 = 1652,
    Foot2 = 1664
  };

  HousesDatBuilder() : fBytes(FileSize, 0) {}

  // aPos is the 1-based record position.
  static size_t RecordStart(int aPos) { return BeastBlockSize + size_t(aPos - 1) * RecordSize; }
  // File offset of animal loop (house 1..2, beast 1..5, age 1..3).
  static size_t BeastOffset(int aHouse, int aBeast, int aAge) {
    return size_t((aHouse - 1) * 15 + (aBeast - 1) * 3 + (aAge - 1)) * LoopSize;
  }
  // File offset of animation aAction (0-based, in the enumeration's order) of record aPos.
  static size_t AnimOffset(int aPos, int aAction) { return RecordStart(aPos) + Anim + size_t(aAction) * LoopSize; }

  void Put8(int aPos, size_t aField, int aValue) { PutAt(RecordStart(aPos) + aField, aValue, 1); }
  void Put16(int aPos, size_t aField, int aValue) { PutAt(RecordStart(aPos) + aField, aValue, 2); }
  void Put32(int aPos, size_t aField, int aValue) { PutAt(RecordStart(aPos) + aField, aValue, 4); }
  // A loop at a file offset: the steps from step 1 on, then Count, MoveX, MoveY.
  void PutLoop(size_t aOffset, const std::vector<int16_t>& aSteps, int aCount, int aMoveX, int aMoveY);
  void FillRecord(int aPos, uint8_t aByte);

  std::vector<uint8_t>& Bytes() { return fBytes; }
  // Writes aRoot/data/defines/houses.dat, creating the folders.
  std::filesystem::path SaveUnder(const std::filesystem::path& aRoot) const;

private:
  void PutAt(size_t aOffset, int64_t aValue, int aSize);

  std::vector<uint8_t> fBytes;
};

}  // namespace vt::fixtures
