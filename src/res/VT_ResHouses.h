#pragma once
// Houses: the record that houses.dat holds per house, the built-in facts the
// file lacks, one specification per house type and the table that loads them.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "VT_CommonClasses.h"
#include "VT_Defaults.h"
#include "VT_ResWares.h"

namespace vt {

enum THouseType : uint8_t {
  ht_None,
  ht_Any,
  ht_ArmorSmithy,
  ht_ArmorWorkshop,
  ht_Bakery,
  ht_Barracks,
  ht_Butchers,
  ht_CoalMine,
  ht_Farm,
  ht_FisherHut,
  ht_GoldMine,
  ht_Inn,
  ht_IronMine,
  ht_IronSmithy,
  ht_Marketplace,
  ht_Metallurgists,
  ht_Mill,
  ht_Quary,
  ht_Sawmill,
  ht_School,
  ht_SiegeWorkshop,
  ht_Stables,
  ht_Store,
  ht_Swine,
  ht_Tannery,
  ht_TownHall,
  ht_WatchTower,
  ht_WeaponSmithy,
  ht_WeaponWorkshop,
  ht_Wineyard,
  ht_Woodcutters
};
inline constexpr THouseType HouseTypeFirst = ht_ArmorSmithy;
inline constexpr THouseType HouseTypeLast = ht_Woodcutters;
inline constexpr int HouseCount = HouseTypeLast - HouseTypeFirst + 1;  // 29

static_assert(std::endian::native == std::endian::little, "houses.dat is read as the records' memory image");

#pragma pack(push, 1)

// One animation loop. A picture number p names sprite p + 1; a negative one names none.
struct TVTAnimLoop {
  int16_t Step[30];  // Step[0] is step 1; only the first Count are used
  int16_t Count;
  int32_t MoveX;
  int32_t MoveY;
};
static_assert(sizeof(TVTAnimLoop) == 70);

// Picture numbers: 4 rows (one per ware slot) of 5 pictures, row-major.
using THouseSupply = std::array<std::array<int16_t, 5>, 4>;
static_assert(sizeof(THouseSupply) == 40);

// One loop per THouseActionType, in the order of the enumeration.
using THouseAnim = std::array<TVTAnimLoop, HouseActionCount>;
static_assert(sizeof(THouseAnim) == 1330);

struct TVTBuildSupplyPoint {
  int32_t MoveX;
  int32_t MoveY;
};
// 2 rows of 6 points, row-major.
using THouseBuildSupply = std::array<std::array<TVTBuildSupplyPoint, 6>, 2>;
static_assert(sizeof(THouseBuildSupply) == 96);

// The record of one house in houses.dat, stored and read as one block. Fields
// named a1, a5, sx2, sy2, BuildArea, ResInput, ResOutput, Foot1 and Foot2 are
// kept as read but not interpreted.
struct TVTHouseDat {
  int16_t StonePic;
  int16_t WoodPic;
  int16_t WoodPal;
  int16_t StonePal;
  THouseSupply SupplyIn;
  THouseSupply SupplyOut;
  THouseAnim Anim;
  uint16_t WoodPicSteps;
  uint16_t StonePicSteps;
  int16_t a1;
  int8_t EntranceOffsetX;
  int8_t EntranceOffsetY;
  int8_t EntranceOffsetXpx;
  int8_t EntranceOffsetYpx;
  uint8_t BuildArea[10][10];
  uint8_t WoodCost;
  uint8_t StoneCost;
  THouseBuildSupply BuildSupply;
  int16_t a5;
  int16_t SizeArea;
  int8_t SizeX;
  int8_t SizeY;
  int8_t sx2;
  int8_t sy2;
  int16_t WorkerWork;
  int16_t WorkerRest;
  uint8_t ResInput[4];
  uint8_t ResOutput[4];
  int8_t ResProductionX;
  int16_t MaxHealth;
  int16_t Sight;
  int8_t OwnerType;  // an owner number, see UnitDatOrder
  uint8_t Foot1[12];
  uint8_t Foot2[24];
};

#pragma pack(pop)

static_assert(sizeof(TVTHouseDat) == 1688);
static_assert(offsetof(TVTHouseDat, Anim) == 88);
static_assert(offsetof(TVTHouseDat, WoodPicSteps) == 1418);
static_assert(offsetof(TVTHouseDat, BuildArea) == 1428);
static_assert(offsetof(TVTHouseDat, BuildSupply) == 1530);
static_assert(offsetof(TVTHouseDat, SizeArea) == 1628);
static_assert(offsetof(TVTHouseDat, ResProductionX) == 1646);
static_assert(offsetof(TVTHouseDat, OwnerType) == 1651);
static_assert(offsetof(TVTHouseDat, Foot2) == 1664);

// Build area: 4 rows of 4 cells, row 1 first; 0 is outside the house, 1 and 2
// inside (2 marks the entrance cell).
using THouseArea = std::array<std::array<uint8_t, 4>, 4>;
// Up to 4 wares, the unused ones wt_None.
using THouseRes = std::array<TWareType, 4>;

struct THouseInfo {
  THouseArea BuildArea;
  bool DoesOrders;
  uint16_t GUIIcon;
  uint16_t TabletIcon;
  THouseRes ResInput;
  THouseRes ResOutput;
  THouseType ReleasedBy;
  int16_t SnowPic;  // -1: none
};

struct THouseTexts {
  int32_t HouseNameTextID;
  int16_t UnoccupiedMsgId;  // -1: none
};

inline constexpr int16_t UnoccupiedMsgBase = 966;

namespace houses_detail {

// "0110" per row, rows separated by one space.
constexpr THouseArea Area(const char (&aRows)[20]) {
  THouseArea area{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) area[size_t(r)][size_t(c)] = uint8_t(aRows[r * 5 + c] - '0');
  return area;
}

constexpr THouseRes Res(TWareType a = wt_None, TWareType b = wt_None, TWareType c = wt_None, TWareType d = wt_None) {
  return {a, b, c, d};
}

}  // namespace houses_detail

// The facts that houses.dat does not carry, indexed by house type - HouseTypeFirst.
inline constexpr std::array<THouseInfo, HouseCount> HouseInfoTable = [] {
  using houses_detail::Area;
  using houses_detail::Res;
  // clang-format off
  return std::array<THouseInfo, HouseCount>{{
      // BuildArea                       Orders  GUI  Tablet ResInput                                      ResOutput                                  ReleasedBy         SnowPic
      {Area("0000 0110 1111 1211"), true,  311, 261, Res(wt_Coal, wt_Steel),                      Res(wt_MetalShield, wt_MetalArmor),       ht_IronSmithy,     -1},    // ArmorSmithy
      {Area("0000 0110 0111 0211"), true,  321, 271, Res(wt_Wood, wt_Leather),                    Res(wt_Shield, wt_Armor),                 ht_Tannery,        2067},  // ArmorWorkshop
      {Area("0000 0111 0111 0112"), false, 308, 258, Res(wt_Flour),                               Res(wt_Bread),                            ht_Mill,           2054},  // Bakery
      {Area("1111 1111 1111 1211"), false, 322, 272, Res(wt_Warfare),                             Res(),                                    ht_Sawmill,        -1},    // Barracks
      {Area("0000 0110 0111 0112"), false, 325, 275, Res(wt_Pig),                                 Res(wt_Sausages),                         ht_Swine,          2066},  // Butchers
      {Area("0000 0000 1110 1210"), false, 304, 254, Res(),                                       Res(wt_Coal),                             ht_Sawmill,        -1},    // CoalMine
      {Area("0000 1111 1111 1211"), false, 309, 259, Res(),                                       Res(wt_Corn),                             ht_Sawmill,        2055},  // Farm
      {Area("0000 0000 0110 0211"), false, 307, 257, Res(),                                       Res(wt_Fish),                             ht_Sawmill,        2053},  // FisherHut
      {Area("0000 0000 0000 0120"), false, 306, 256, Res(),                                       Res(wt_GoldOre),                          ht_Sawmill,        -1},    // GoldMine
      {Area("0000 0111 1111 1211"), false, 328, 278, Res(wt_Bread, wt_Sausages, wt_Wine, wt_Fish), Res(),                                  ht_Store,          2063},  // Inn
      {Area("0000 0000 0000 0121"), false, 305, 255, Res(),                                       Res(wt_IronOre),                          ht_Sawmill,        2052},  // IronMine
      {Area("0000 0000 1111 1121"), false, 302, 252, Res(wt_IronOre, wt_Coal),                    Res(wt_Steel),                            ht_IronMine,       2051},  // IronSmithy
      {Area("0000 0111 1111 1112"), false, 327, 277, Res(),                                       Res(),                                    ht_Sawmill,        -1},    // Marketplace
      {Area("0000 1110 1110 1210"), false, 316, 266, Res(wt_GoldOre, wt_Coal),                    Res(wt_Gold),                             ht_GoldMine,       2068},  // Metallurgists
      {Area("0000 0000 0111 0121"), false, 323, 273, Res(wt_Corn),                                Res(wt_Flour),                            ht_Farm,           2062},  // Mill
      {Area("0000 0000 0111 0121"), false, 315, 265, Res(),                                       Res(wt_Stone),                            ht_School,         2058},  // Quary
      {Area("0000 0000 1111 1211"), false, 301, 251, Res(wt_Trunk),                               Res(wt_Wood),                             ht_Woodcutters,    2050},  // Sawmill
      {Area("0000 1110 1110 1210"), false, 314, 264, Res(wt_Gold),                                Res(),                                    ht_Store,          2059},  // School
      {Area("0000 0000 0111 0211"), true,  324, 274, Res(wt_Wood, wt_Steel),                      Res(),                                    ht_IronSmithy,     -1},    // SiegeWorkshop
      {Area("0000 1111 1111 1121"), false, 313, 263, Res(wt_Corn),                                Res(wt_Horse),                            ht_Farm,           -1},    // Stables
      {Area("0000 1110 1110 1210"), false, 312, 262, Res(wt_All),                                 Res(wt_All),                              ht_None,           2056},  // Store
      {Area("0000 0111 1111 1112"), false, 317, 267, Res(wt_Corn),                                Res(wt_Pig, wt_Skin),                     ht_Farm,           2064},  // Swine
      {Area("0000 0000 0111 0121"), false, 326, 276, Res(wt_Skin),                                Res(wt_Leather),                          ht_Swine,          -1},    // Tannery
      {Area("0000 1111 1111 1211"), false, 319, 269, Res(wt_Gold),                                Res(),                                    ht_Metallurgists,  -1},    // TownHall
      {Area("0000 0000 0110 0120"), false, 318, 268, Res(wt_Stone),                               Res(),                                    ht_Quary,          2060},  // WatchTower
      {Area("0000 0000 1111 1211"), true,  303, 253, Res(wt_Coal, wt_Steel),                      Res(wt_Sword, wt_Hallebard, wt_Arbalet),  ht_IronSmithy,     -1},    // WeaponSmithy
      {Area("0000 0000 1111 1211"), true,  320, 270, Res(wt_Wood),                                Res(wt_Axe, wt_Pike, wt_Bow),             ht_Sawmill,        2061},  // WeaponWorkshop
      {Area("0000 0000 0111 0112"), false, 329, 279, Res(),                                       Res(wt_Wine),                             ht_Sawmill,        2065},  // Wineyard
      {Area("0000 0000 1110 1120"), false, 310, 260, Res(),                                       Res(wt_Trunk),                            ht_School,         2057},  // Woodcutters
  }};
  // clang-format on
}();

// Name text number (the record position in houses.dat minus 1; the
// marketplace, which has no record, 29) and the "unoccupied" message number,
// indexed by house type - HouseTypeFirst.
inline constexpr std::array<THouseTexts, HouseCount> HouseTextsTable{{
    {10, 966},  // ArmorSmithy
    {20, 967},  // ArmorWorkshop
    {7, 968},   // Bakery
    {21, -1},   // Barracks
    {24, 969},  // Butchers
    {3, 970},   // CoalMine
    {8, 971},   // Farm
    {6, 972},   // FisherHut
    {5, 973},   // GoldMine
    {27, -1},   // Inn
    {4, 974},   // IronMine
    {1, 975},   // IronSmithy
    {29, -1},   // Marketplace
    {15, 976},  // Metallurgists
    {22, 977},  // Mill
    {14, 978},  // Quary
    {0, 979},   // Sawmill
    {13, -1},   // School
    {23, 980},  // SiegeWorkshop
    {12, 981},  // Stables
    {11, -1},   // Store
    {16, 982},  // Swine
    {25, 983},  // Tannery
    {18, -1},   // TownHall
    {17, 984},  // WatchTower
    {2, 985},   // WeaponSmithy
    {19, 986},  // WeaponWorkshop
    {28, 987},  // Wineyard
    {9, 988},   // Woodcutters
}};

// Owner numbers of houses.dat (0..40) as unit types.
inline constexpr std::array<TUnitType, 41> UnitDatOrder{{
    ut_Serf,           ut_Woodcutter, ut_Miner,      ut_AnimalBreeder, ut_Farmer,     ut_Lamberjack,
    ut_Baker,  // 0..6
    ut_Butcher,        ut_Fisher,     ut_Worker,     ut_StoneCutter,   ut_Smith,      ut_Metallurgist,
    ut_Recruit,                                                                                      // 7..13
    ut_Militia,        ut_AxeFighter, ut_Swordsman,  ut_Bowman,        ut_Arbaletman, ut_Pikeman,    // 14..19
    ut_Hallebardman,   ut_HorseScout, ut_Cavalry,    ut_Barbarian,     ut_Peasant,    ut_Slingshot,  // 20..25
    ut_MetalBarbarian, ut_Horseman,                                                                  // 26..27
    ut_None,           ut_None,                                                                      // 28..29
    ut_Wolf,           ut_Fish,       ut_Watersnake, ut_Seastar,       ut_Crab,       ut_Waterflower,
    ut_Waterleaf,                               // 30..36
    ut_Duck,                                    // 37
    ut_None,           ut_None,       ut_None,  // 38..40
}};

// The house stored at each record position of houses.dat (position 1 first);
// ht_None marks the record that is skipped.
inline constexpr std::array<THouseType, 29> HouseDatOrder{{
    ht_Sawmill,       ht_IronSmithy, ht_WeaponSmithy, ht_CoalMine,      ht_IronMine,        // 1..5
    ht_GoldMine,      ht_FisherHut,  ht_Bakery,       ht_Farm,          ht_Woodcutters,     // 6..10
    ht_ArmorSmithy,   ht_Store,      ht_Stables,      ht_School,        ht_Quary,           // 11..15
    ht_Metallurgists, ht_Swine,      ht_WatchTower,   ht_TownHall,      ht_WeaponWorkshop,  // 16..20
    ht_ArmorWorkshop, ht_Barracks,   ht_Mill,         ht_SiegeWorkshop, ht_Butchers,        // 21..25
    ht_Tannery,       ht_None,       ht_Inn,          ht_Wineyard,                          // 26..29
}};

class TVTPointList;

// One house type: its record from houses.dat and its built-in facts.
class TVTHouseSpec {
public:
  // aHouseType must be a house (HouseTypeFirst .. HouseTypeLast). The record stays zero.
  explicit TVTHouseSpec(THouseType aHouseType);

  // Reads the next 1688 bytes into the record; a shorter rest of the stream
  // fills the record only that far and leaves the rest as it was.
  void LoadFromStream(TVTMemoryStream& aStream);

  THouseType HouseType() const { return fHouseType; }
  // The whole record, as read and patched.
  const TVTHouseDat& Record() const { return fHouseDat; }

  int16_t StonePic() const { return fHouseDat.StonePic; }
  int16_t WoodPic() const { return fHouseDat.WoodPic; }
  int16_t WoodPal() const { return fHouseDat.WoodPal; }
  int16_t StonePal() const { return fHouseDat.StonePal; }
  THouseSupply SupplyIn() const { return fHouseDat.SupplyIn; }
  THouseSupply SupplyOut() const { return fHouseDat.SupplyOut; }
  THouseAnim Anim() const { return fHouseDat.Anim; }
  uint16_t WoodPicSteps() const { return fHouseDat.WoodPicSteps; }
  uint16_t StonePicSteps() const { return fHouseDat.StonePicSteps; }
  int8_t EntranceOffsetX() const { return fHouseDat.EntranceOffsetX; }
  int8_t EntranceOffsetXpx() const { return fHouseDat.EntranceOffsetXpx; }
  int8_t EntranceOffsetYpx() const { return fHouseDat.EntranceOffsetYpx; }
  uint8_t WoodCost() const { return fHouseDat.WoodCost; }
  uint8_t StoneCost() const { return fHouseDat.StoneCost; }
  THouseBuildSupply BuildSupply() const { return fHouseDat.BuildSupply; }
  int16_t WorkerRest() const { return fHouseDat.WorkerRest; }
  int8_t ResProductionX() const { return fHouseDat.ResProductionX; }
  int16_t Sight() const { return fHouseDat.Sight; }
  // ut_None for owner numbers outside 0..40.
  TUnitType OwnerType() const;
  THouseArea BuildArea() const { return Info().BuildArea; }
  bool DoesOrders() const { return Info().DoesOrders; }
  uint16_t GUIIcon() const { return Info().GUIIcon; }
  // The name text of HouseNameTextID in gTexts.
  std::u16string HouseName() const;
  int32_t HouseNameTextID() const { return fNameTextID; }
  THouseType ReleasedBy() const { return Info().ReleasedBy; }
  THouseRes ResInput() const { return Info().ResInput; }
  THouseRes ResOutput() const { return Info().ResOutput; }
  uint16_t TabletIcon() const { return Info().TabletIcon; }
  int16_t UnoccupiedMsgId() const { return HouseTextsTable[Slot()].UnoccupiedMsgId; }
  int16_t SnowPic() const { return Info().SnowPic; }

  bool AcceptsWares() const;
  bool ProducesWares() const;
  // (WoodCost + StoneCost) x 50; the record's own MaxHealth field is not used.
  uint16_t MaxHealth() const;
  // Clears aList and fills it with the build area's outline: grid corners in
  // area coordinates (0..4), a closed path of unit steps, counter-clockwise
  // with y growing downwards.
  void Outline(TVTPointList& aList) const;

private:
  friend class TVTResHouses;  // fills in the data the file lacks

  size_t Slot() const { return size_t(fHouseType - HouseTypeFirst); }
  const THouseInfo& Info() const { return HouseInfoTable[Slot()]; }

  THouseType fHouseType;
  int32_t fNameTextID;
  TVTHouseDat fHouseDat{};
};

// The table of all houses, filled from ROOT/data/defines/houses.dat.
class TVTResHouses {
public:
  // Loads houses.dat and applies the built-in data. A missing file is an
  // assertion failure; a file that cannot be read raises EVTFileError.
  TVTResHouses(const std::filesystem::path& aRoot = EngineRootPath);
  ~TVTResHouses();
  TVTResHouses(const TVTResHouses&) = delete;
  TVTResHouses& operator=(const TVTResHouses&) = delete;

  // Where houses.dat is read from. When the exact name is missing, a file
  // whose path differs only in case is taken.
  static std::filesystem::path HousesFilePath(const std::filesystem::path& aRoot = EngineRootPath);

  static bool IsValid(THouseType aType) { return aType >= HouseTypeFirst && aType <= HouseTypeLast; }
  // aType must be a house; anything else is an assertion failure.
  TVTHouseSpec& HouseDat(THouseType aType);
  const TVTHouseSpec& HouseDat(THouseType aType) const;
  // A copy of one animal loop of the swine farm, the stables or the
  // marketplace; aBeast 1..5, aAge 1..3. The marketplace has two animals: its
  // beasts 3..5 are all-zero loops and aAge selects nothing.
  TVTAnimLoop BeastAnim(THouseType aType, int aBeast, int aAge) const;
  // The checksum of every byte of houses.dat.
  uint32_t CRC() const { return fCRC; }
  // Writes the cost and build-area summary; raises EVTFileError when the
  // file cannot be written.
  void ExportCSV(const std::filesystem::path& aPath) const;

private:
  uint32_t LoadHousesFile(const std::filesystem::path& aPath);
  void PatchTannery();
  void PatchMarketplace();

  uint32_t fCRC = 0;
  std::array<std::unique_ptr<TVTHouseSpec>, HouseCount> fItems;
  std::array<std::array<std::array<TVTAnimLoop, 3>, 5>, 2> fBeastAnim{};  // [house][beast][age]
  std::array<TVTAnimLoop, 3> fMarketBeastAnim{};
};

}  // namespace vt
