/*
 * Checks how house data is loaded from houses.dat, combined with built-in tables and exported.
 * Most tests patch bytes in a HousesDatBuilder, save the file under a scratch root, construct
 * TVTResHouses on that root and read the result through TVTHouseSpec. Tests of purely built-in
 * data construct a TVTHouseSpec from the house type and need no file. The marketplace is the
 * exception among the houses: its data is built in, so it is checked apart from the file's
 * records. The text library gTexts is shared by the whole process, and the fixture clears it after
 * each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BrelUtils.h"
#include "HousesDatBuilder.h"
#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_ResHouses.h"
#include "VT_ResTexts.h"

using namespace vt;
using vt::fixtures::HousesDatBuilder;
using vt::fixtures::ScratchFolder;
using F = HousesDatBuilder::Field;

namespace {

// The file has 29 records and there are 29 house types, but the marketplace takes no record. That
// leaves 28 houses for 29 records, and this is the one that is passed over.
constexpr int SkippedPosition = 27;

// 1-based record position of every house in houses.dat (0: none).
int PositionOf(THouseType aHouse) {
  // The array index counts from 0 and record positions from 1: ht_Sawmill at index 0 gives
  // position 1.
  for (size_t i = 0; i < HouseDatOrder.size(); ++i)
    if (HouseDatOrder[i] == aHouse) return int(i) + 1;
  return 0;
}

std::vector<THouseType> AllHouses() {
  std::vector<THouseType> all;
  // Both ends are included, which gives the 29 real houses; ht_None and ht_Any lie outside the
  // range. The counter is an int because the enumeration has no increment.
  for (int t = HouseTypeFirst; t <= HouseTypeLast; ++t) all.push_back(THouseType(t));
  return all;
}

// Every record carries its position in a few fields; the skipped record is
// filled with 0x3C, which no loaded house may show.
HousesDatBuilder NumberedFile() {
  HousesDatBuilder b;
  for (int pos = 1; pos <= 29; ++pos) {
    b.Put16(pos, F::StonePic, 1000 + pos);
    b.Put8(pos, F::WoodCost, pos);
    // At positions 28 and 29 this is 128 and 129, which come back right only if the byte is read
    // as unsigned.
    b.Put8(pos, F::StoneCost, 100 + pos);
    // Negative on purpose: this byte has to be read as signed.
    b.Put8(pos, F::ResProductionX, -pos);
    b.Put16(pos, F::Sight, 2000 + pos);
    b.Put16(pos, F::Foot2 + 22, 3000 + pos);  // the record's last bytes
  }
  // Has to follow the loop, which also writes its numbers into record 27 and would break up the
  // filler. None of the loop's numbers contains a 0x3C byte; keep it so when adding fields,
  // because a test counts that byte in the loaded records.
  b.FillRecord(SkippedPosition, 0x3C);
  return b;
}

class ResHouses : public ::testing::Test {
protected:
  // A language added by one test would otherwise stay in the global library and change the names
  // seen by the next one.
  void TearDown() override { gTexts.Clear(); }

  ScratchFolder fRoot;
  // Must be declared after fRoot, because members are initialised in order of declaration and this
  // one calls fRoot.Path().
  const std::filesystem::path fRootPath = fRoot.Path();
};

}  // namespace

// The header's compile-time checks cover the sizes; here the field offsets
// meet an independently built file.
TEST_F(ResHouses, ReadsEveryRecordIntoItsHouseAndSkipsPosition27) {
  NumberedFile().SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  // PositionOf takes its answer from HouseDatOrder, a table of the engine. This literal ties a
  // house to a position without going through that table.
  EXPECT_EQ(houses.HouseDat(ht_Sawmill).StonePic(), 1001);  // position 1
  for (const THouseType house : AllHouses()) {
    if (house == ht_Marketplace) continue;
    const int pos = PositionOf(house);
    SCOPED_TRACE(pos);
    const TVTHouseSpec& spec = houses.HouseDat(house);
    EXPECT_EQ(spec.StonePic(), 1000 + pos);
    EXPECT_EQ(spec.WoodCost(), pos);
    EXPECT_EQ(spec.StoneCost(), 100 + pos);
    EXPECT_EQ(spec.ResProductionX(), -pos);
    EXPECT_EQ(spec.Sight(), 2000 + pos);
    // The last two bytes are copied out with memcpy, which works whatever the alignment and
    // element type of Foot2.
    int16_t last;
    std::memcpy(&last, spec.Record().Foot2 + 22, 2);
    EXPECT_EQ(last, 3000 + pos);
  }
  // This pass takes in the marketplace too, as nothing of the skipped record may end up there
  // either.
  for (const THouseType house : AllHouses()) {
    const auto& dat = houses.HouseDat(house).Record();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&dat);
    EXPECT_EQ(std::count(bytes, bytes + sizeof(dat), 0x3C), 0) << int(house);
  }
}

// Each field gets its own value at its documented offset, so that two fields
// of the same size swapped in the struct show up.
TEST_F(ResHouses, EveryFieldComesFromItsOffset) {
  using Spec = const TVTHouseSpec&;
  // Offsets into arrays follow from the element sizes. SupplyIn has rows of five 2-byte numbers,
  // so [3][4] lies at (3 * 5 + 4) * 2 = 38. BuildSupply has rows of six 8-byte entries, so
  // [1][5].MoveY lies at 48 + 40 + 4 = 92. BuildArea in the record is 10 x 10 bytes, so [9][9]
  // lies at 99.
  const struct {
    size_t offset;
    int size;
    // No two rows share a value, so a read from a neighbour's offset cannot pass by chance. The
    // signs and the 60000, which is above 32767, also test whether a field is read as signed or
    // unsigned.
    int value;
    std::function<int(Spec)> read;
  } fields[] = {
      {F::WoodPic, 2, -2, [](Spec s) { return s.WoodPic(); }},
      {F::WoodPal, 2, 3, [](Spec s) { return s.WoodPal(); }},
      {F::StonePal, 2, 4, [](Spec s) { return s.StonePal(); }},
      {F::SupplyIn + 38, 2, 5, [](Spec s) { return s.SupplyIn()[3][4]; }},
      {F::SupplyOut, 2, 6, [](Spec s) { return s.SupplyOut()[0][0]; }},
      {F::SupplyOut + 12, 2, 7, [](Spec s) { return s.SupplyOut()[1][1]; }},
      {F::WoodPicSteps, 2, 60000, [](Spec s) { return s.WoodPicSteps(); }},
      {F::StonePicSteps, 2, 9, [](Spec s) { return s.StonePicSteps(); }},
      {F::A1, 2, 10, [](Spec s) { return s.Record().a1; }},
      {F::EntranceOffsetX, 1, -11, [](Spec s) { return s.EntranceOffsetX(); }},
      {F::EntranceOffsetY, 1, 12, [](Spec s) { return s.Record().EntranceOffsetY; }},
      {F::EntranceOffsetXpx, 1, 13, [](Spec s) { return s.EntranceOffsetXpx(); }},
      {F::EntranceOffsetYpx, 1, -14, [](Spec s) { return s.EntranceOffsetYpx(); }},
      {F::BuildArea + 99, 1, 15, [](Spec s) { return s.Record().BuildArea[9][9]; }},
      {F::BuildSupply + 4, 4, -16, [](Spec s) { return s.BuildSupply()[0][0].MoveY; }},
      {F::BuildSupply + 48, 4, 17, [](Spec s) { return s.BuildSupply()[1][0].MoveX; }},
      {F::BuildSupply + 92, 4, 18, [](Spec s) { return s.BuildSupply()[1][5].MoveY; }},
      {F::A5, 2, 19, [](Spec s) { return s.Record().a5; }},
      {F::SizeArea, 2, 20, [](Spec s) { return s.Record().SizeArea; }},
      {F::SizeX, 1, 21, [](Spec s) { return s.Record().SizeX; }},
      {F::SizeY, 1, 22, [](Spec s) { return s.Record().SizeY; }},
      {F::Sx2, 1, 23, [](Spec s) { return s.Record().sx2; }},
      {F::Sy2, 1, 24, [](Spec s) { return s.Record().sy2; }},
      {F::WorkerWork, 2, 25, [](Spec s) { return s.Record().WorkerWork; }},
      {F::WorkerRest, 2, -26, [](Spec s) { return s.WorkerRest(); }},
      {F::ResInput + 3, 1, 27, [](Spec s) { return s.Record().ResInput[3]; }},
      {F::ResOutput, 1, 28, [](Spec s) { return s.Record().ResOutput[0]; }},
      {F::MaxHealth, 2, 29, [](Spec s) { return s.Record().MaxHealth; }},
      {F::Foot1, 1, 30, [](Spec s) { return s.Record().Foot1[0]; }},
  };
  HousesDatBuilder b;
  const int farm = PositionOf(ht_Farm);
  // All fields go into one record before it is loaded, so every value is present when the fields
  // are compared.
  for (const auto& f : fields) {
    if (f.size == 1) b.Put8(farm, f.offset, f.value);
    if (f.size == 2) b.Put16(farm, f.offset, f.value);
    if (f.size == 4) b.Put32(farm, f.offset, f.value);
  }
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  for (const auto& f : fields) EXPECT_EQ(f.read(houses.HouseDat(ht_Farm)), f.value) << "offset " << f.offset;
}

TEST_F(ResHouses, TextNumbersFollowTheRecordOrder) {
  for (const THouseType house : AllHouses()) {
    const TVTHouseSpec spec(house);
    // The text number is the record position minus 1, so ht_Sawmill has text 0. The marketplace
    // has no record to take it from and uses 29, the number after those of the 29 records.
    const int expected = house == ht_Marketplace ? 29 : PositionOf(house) - 1;
    EXPECT_EQ(spec.HouseNameTextID(), expected) << int(house);
  }
  // The first and the last house type pin the two ends of the message numbers; ht_Inn gives -1
  // instead.
  EXPECT_EQ(TVTHouseSpec(ht_ArmorSmithy).UnoccupiedMsgId(), UnoccupiedMsgBase);
  EXPECT_EQ(TVTHouseSpec(ht_Woodcutters).UnoccupiedMsgId(), 988);
  EXPECT_EQ(TVTHouseSpec(ht_Inn).UnoccupiedMsgId(), -1);
}

// Every column of the built-in tables, read through the house's own
// accessors, folded into one weighted sum per column. House i (0 for
// ht_ArmorSmithy .. 28 for ht_Woodcutters) weighs i + 1, so a wrong entry, two
// houses swapped or two neighbouring fields swapped all change a sum. Wares
// weigh 4i + slot + 1 and build-area cells 16i + 4row + column + 1 (slots,
// rows and columns from 0); enumerations count by their declared position
// (ht_None 0, ht_Any 1, ht_ArmorSmithy 2 ...; wt_None 0, wt_Trunk 1 ...).
// The expected sums were worked out from the game's house facts by a
// separate script, not from HouseInfoTable or HouseTextsTable.
TEST(HouseTables, EveryColumnSumsToItsPinnedFigure) {
  using Spec = const TVTHouseSpec&;
  // No file is loaded here. When a table entry is changed on purpose, its sum moves by weight
  // times change: raising GUIIcon of ht_Woodcutters by 1 raises the GUIIcon sum by 29.
  const struct {
    const char* column;
    std::function<int64_t(Spec, int64_t)> weighted;  // (house, weight i + 1)
    int64_t expected;
  } columns[] = {
      {"DoesOrders", [](Spec s, int64_t w) { return w * s.DoesOrders(); }, 75},
      {"GUIIcon", [](Spec s, int64_t w) { return w * s.GUIIcon(); }, 137341},
      {"TabletIcon", [](Spec s, int64_t w) { return w * s.TabletIcon(); }, 115591},
      {"ReleasedBy", [](Spec s, int64_t w) { return w * s.ReleasedBy(); }, 6878},
      {"SnowPic", [](Spec s, int64_t w) { return w * s.SnowPic(); }, 597030},
      {"HouseNameTextID", [](Spec s, int64_t w) { return w * s.HouseNameTextID(); }, 6445},
      {"UnoccupiedMsgId", [](Spec s, int64_t w) { return w * s.UnoccupiedMsgId(); }, 338306},
      {"ResInput",
       [](Spec s, int64_t w) {
         int64_t sum = 0;
         // Since w is i + 1, the four slots of the first house weigh 1 to 4 and those of the last
         // one 4 * 28 + 1 = 113 to 116. No two slots share a weight.
         for (size_t k = 0; k < 4; ++k) sum += (4 * (w - 1) + int64_t(k) + 1) * s.ResInput()[k];
         return sum;
       },
       14211},
      {"ResOutput",
       [](Spec s, int64_t w) {
         int64_t sum = 0;
         for (size_t k = 0; k < 4; ++k) sum += (4 * (w - 1) + int64_t(k) + 1) * s.ResOutput()[k];
         return sum;
       },
       27847},
      {"BuildArea",
       [](Spec s, int64_t w) {
         int64_t sum = 0;
         // The last cell of the last house weighs 16 * 28 + 15 + 1 = 464.
         for (size_t r = 0; r < 4; ++r)
           for (size_t c = 0; c < 4; ++c) sum += (16 * (w - 1) + int64_t(4 * r + c) + 1) * s.BuildArea()[r][c];
         return sum;
       },
       60290},
  };
  for (const auto& col : columns) {
    int64_t sum = 0;
    for (const THouseType house : AllHouses()) sum += col.weighted(TVTHouseSpec(house), house - HouseTypeFirst + 1);
    // A mismatch names the column but not the house, so the wrong entry has to be looked up in the
    // table.
    EXPECT_EQ(sum, col.expected) << col.column;
  }
}

TEST_F(ResHouses, EveryBuildAreaHasOneEntranceInItsLowestRow) {
  for (const THouseType house : AllHouses()) {
    // This is the built-in 4 x 4 grid, present without a file, and not the 10 x 10 BuildArea of
    // the file record.
    const THouseArea area = TVTHouseSpec(house).BuildArea();
    int twos = 0, lowestRow = -1, entranceRow = -1;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        // Rows are visited from top to bottom, so the last row with a filled cell remains as the
        // lowest.
        if (area[size_t(r)][size_t(c)] != 0) lowestRow = r;
        if (area[size_t(r)][size_t(c)] == 2) ++twos, entranceRow = r;
      }
    // Needed beside the row check: for an empty grid both rows would stay at -1 and compare equal.
    EXPECT_EQ(twos, 1) << int(house);
    EXPECT_EQ(entranceRow, lowestRow) << int(house);
  }
}

TEST_F(ResHouses, TanneryFlag3IsSwitchedOffButKeepsItsSteps) {
  HousesDatBuilder b;
  const int tannery = PositionOf(ht_Tannery);
  // The arguments after the offset are the steps, their count, MoveX and MoveY, as the checks
  // below show.
  b.PutLoop(HousesDatBuilder::AnimOffset(tannery, ha_Flag3), {11, 12, 13}, 3, -5, 6);
  // A second loop of the same house serves as the control: it must keep its count of 2, so the
  // change is limited to ha_Flag3.
  b.PutLoop(HousesDatBuilder::AnimOffset(tannery, ha_Flag2), {21, 22}, 2, 7, 8);
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  const THouseAnim anim = houses.HouseDat(ht_Tannery).Anim();
  // The file says 3. Just the count becomes 0, while the steps and the offsets keep what the file
  // gave them.
  EXPECT_EQ(int(anim[ha_Flag3].Count), 0);
  EXPECT_EQ(int(anim[ha_Flag3].Step[2]), 13);
  EXPECT_EQ(int(anim[ha_Flag3].MoveX), -5);
  EXPECT_EQ(int(anim[ha_Flag3].MoveY), 6);
  EXPECT_EQ(int(anim[ha_Flag2].Count), 2);
  EXPECT_EQ(int(anim[ha_Flag2].MoveY), 8);
}

TEST_F(ResHouses, MarketplaceCarriesOnlyItsBuiltInData) {
  HousesDatBuilder b;
  // Fills every record, so that a marketplace field taken from any of them would show 0x11 bytes.
  for (int pos = 1; pos <= 29; ++pos) b.FillRecord(pos, 0x11);
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  const TVTHouseSpec& m = houses.HouseDat(ht_Marketplace);
  EXPECT_EQ(m.HouseType(), ht_Marketplace);
  EXPECT_EQ(m.OwnerType(), ut_None);
  // The raw owner byte is -1, which OwnerType() turns into ut_None.
  EXPECT_EQ(int(m.Record().OwnerType), -1);
  EXPECT_EQ((std::array{m.StonePic(), m.WoodPic(), m.WoodPal(), m.StonePal()}),
            (std::array<int16_t, 4>{150, 151, 152, 153}));
  EXPECT_EQ(m.SupplyIn()[0], (std::array<int16_t, 5>{154, 155, 156, 157, 158}));
  EXPECT_EQ(m.SupplyIn()[1], (std::array<int16_t, 5>{}));
  EXPECT_EQ(m.WoodPicSteps(), 23);
  EXPECT_EQ(m.StonePicSteps(), 140);
  EXPECT_EQ(m.EntranceOffsetX(), 1);
  EXPECT_EQ(int(m.Record().EntranceOffsetY), 0);
  EXPECT_EQ(m.EntranceOffsetXpx(), 4);
  EXPECT_EQ(m.EntranceOffsetYpx(), 10);
  EXPECT_EQ(m.WoodCost(), 5);
  EXPECT_EQ(m.StoneCost(), 6);
  // Agrees with 50 * (WoodCost + StoneCost) = 50 * (5 + 6).
  EXPECT_EQ(m.MaxHealth(), 550);
  EXPECT_EQ(m.Sight(), 10);
  EXPECT_EQ(int(m.Record().SizeArea), 11);
  EXPECT_EQ(int(m.Record().SizeX), 4);
  EXPECT_EQ(int(m.Record().SizeY), 3);
  const THouseBuildSupply supply = m.BuildSupply();
  EXPECT_EQ(int(supply[0][0].MoveX), -55);
  EXPECT_EQ(int(supply[0][5].MoveY), 11);
  EXPECT_EQ(int(supply[1][3].MoveX), 21);
  EXPECT_EQ(int(supply[1][5].MoveY), 16);

  const THouseAnim anim = m.Anim();
  EXPECT_EQ(int(anim[ha_Flag1].Count), 5);
  EXPECT_EQ(int(anim[ha_Flag1].MoveX), -80);
  EXPECT_EQ(int(anim[ha_Flag1].Step[0]), 1165);
  // The loop has five steps, so index 5 is the first unused one and stays 0.
  EXPECT_EQ(int(anim[ha_Flag1].Step[5]), 0);
  EXPECT_EQ(int(anim[ha_Fire8].Count), 6);
  EXPECT_EQ(int(anim[ha_Fire8].MoveY), -40);
  EXPECT_EQ(int(anim[ha_Fire8].Step[5]), 1620);
  const TVTAnimLoop none{};
  // Comparing all bytes with a value-initialised loop covers the steps and offsets as well as the
  // count.
  EXPECT_EQ(std::memcmp(&anim[ha_Work1], &none, sizeof none), 0);
  EXPECT_EQ(std::memcmp(&anim[ha_Idle], &none, sizeof none), 0);

  // Nothing of the file (0x11 everywhere) reached it.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&m.Record());
  // This also relies on no built-in number containing a 0x11 byte. A new value such as 17 or 273
  // (0x0111) would fail here although nothing came from the file.
  EXPECT_EQ(std::count(bytes, bytes + sizeof(TVTHouseDat), 0x11), 0);
  EXPECT_EQ(int(m.Record().WorkerWork), 0);
  EXPECT_EQ(int(m.Record().MaxHealth), 550);
}

TEST_F(ResHouses, BeastAnimReadsTheAnimalBlock) {
  HousesDatBuilder b;
  // The first argument picks the house, 1 for swine and 2 for stables; beast and age follow,
  // counted from 1 as in BeastAnim.
  b.PutLoop(HousesDatBuilder::BeastOffset(1, 2, 3), {5, 6, 7}, 3, -1, -2);  // swine
  b.PutLoop(HousesDatBuilder::BeastOffset(2, 5, 1), {8}, 1, 30, 40);        // stables
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);

  const TVTAnimLoop pig = houses.BeastAnim(ht_Swine, 2, 3);
  EXPECT_EQ(int(pig.Count), 3);
  EXPECT_EQ(int(pig.Step[2]), 7);
  EXPECT_EQ(int(pig.MoveY), -2);
  const TVTAnimLoop horse = houses.BeastAnim(ht_Stables, 5, 1);
  EXPECT_EQ(int(horse.Step[0]), 8);
  EXPECT_EQ(int(horse.MoveX), 30);
  // The file has a loop for beast 5 at age 1, but under the stables. An empty result here shows
  // that the two houses' blocks are kept apart.
  EXPECT_EQ(int(houses.BeastAnim(ht_Swine, 5, 1).Count), 0);

  const TVTAnimLoop market1 = houses.BeastAnim(ht_Marketplace, 1, 1);
  // None of the marketplace loops were put into the file, so these figures are built in.
  EXPECT_EQ(int(market1.Count), 30);
  EXPECT_EQ(int(market1.MoveX), -93);
  EXPECT_EQ(int(market1.MoveY), -88);
  EXPECT_EQ(int(market1.Step[0]), 2001);
  EXPECT_EQ(int(market1.Step[29]), 2002);
  EXPECT_EQ(int(houses.BeastAnim(ht_Marketplace, 2, 1).Step[9]), 1980);
  const TVTAnimLoop market1Age2 = houses.BeastAnim(ht_Marketplace, 1, 2);
  // For the marketplace the age makes no difference: ages 1 and 2 give the same bytes.
  EXPECT_EQ(std::memcmp(&market1Age2, &market1, sizeof market1), 0);
}

// The marketplace keeps three animal entries; beasts 4 and 5 lie past them
// and are empty loops like beast 3.
TEST_F(ResHouses, MarketplaceBeastsBeyondItsEntriesAreEmpty) {
  // A file without any data put in is enough, but it has to exist, because loading asserts when it
  // is missing.
  HousesDatBuilder().SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  const TVTAnimLoop none{};
  for (const int beast : {3, 4, 5}) {
    const TVTAnimLoop loop = houses.BeastAnim(ht_Marketplace, beast, 3);
    EXPECT_EQ(std::memcmp(&loop, &none, sizeof none), 0) << beast;
  }
}

TEST_F(ResHouses, InvalidArgumentsAreAssertions) {
  HousesDatBuilder().SaveUnder(fRoot.Path());
  TVTResHouses houses(fRootPath);
  const struct {
    THouseType type;
    // Beasts run from 1 to 5 and ages from 1 to 3. The rows step just outside each end, and the
    // first two use types that have no animals at all, ht_Store being an ordinary house.
    int beast, age;
  } badBeasts[] = {{ht_Store, 1, 1},   {ht_None, 1, 1},  {ht_Swine, 0, 1},      {ht_Swine, 6, 1},
                   {ht_Stables, 1, 0}, {ht_Swine, 1, 4}, {ht_Marketplace, 1, 4}};
  for (const auto& c : badBeasts) {
    try {
      houses.BeastAnim(c.type, c.beast, c.age);
      ADD_FAILURE() << int(c.type) << " " << c.beast << " " << c.age;
    } catch (const EVTAssertionFailed& e) {
      // The type alone would not tell where the assertion arose; the unit path shows that it came
      // from the house code and not from a helper.
      EXPECT_EQ(e.Message(), "Assertion failure");
      EXPECT_EQ(e.UnitPath(), "src/res/VT_ResHouses");
    }
  }
  // Covers values below the first house, the one right after the last, and 255.
  for (const int bad : {int(ht_None), int(ht_Any), ht_Woodcutters + 1, 255})
    EXPECT_THROW(houses.HouseDat(THouseType(bad)), EVTAssertionFailed) << bad;
  EXPECT_THROW(TVTHouseSpec{ht_Any}, EVTAssertionFailed);
  EXPECT_FALSE(TVTResHouses::IsValid(ht_None));
  EXPECT_FALSE(TVTResHouses::IsValid(ht_Any));
  EXPECT_TRUE(TVTResHouses::IsValid(ht_ArmorSmithy));
  EXPECT_TRUE(TVTResHouses::IsValid(ht_Woodcutters));
}

TEST_F(ResHouses, CrcCoversTrailingBytes) {
  HousesDatBuilder b = NumberedFile();
  // Three bytes after the last record belong to no field, but they must still count in the
  // checksum.
  b.Bytes().insert(b.Bytes().end(), {1, 2, 3});
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  EXPECT_EQ(houses.CRC(), StreamChecksum(b.Bytes().data(), b.Bytes().size()));
  // Without this check, a builder file that had not really grown would pass unnoticed.
  EXPECT_NE(houses.CRC(), StreamChecksum(b.Bytes().data(), HousesDatBuilder::FileSize));
}

TEST_F(ResHouses, ShortFileLeavesZeros) {
  HousesDatBuilder b = NumberedFile();
  // The animal block and the first 1000 bytes of record 1.
  b.Bytes().resize(HousesDatBuilder::BeastBlockSize + 1000);
  b.SaveUnder(fRoot.Path());
  const TVTResHouses houses(fRootPath);
  // StonePic lies within the 1000 bytes that remain, so it is still read. WoodCost of the same
  // record lies behind the cut and gives 0 although 1 had been written, and ht_IronSmithy's whole
  // record is gone.
  EXPECT_EQ(houses.HouseDat(ht_Sawmill).StonePic(), 1001);
  EXPECT_EQ(houses.HouseDat(ht_Sawmill).WoodCost(), 0);
  EXPECT_EQ(houses.HouseDat(ht_IronSmithy).StonePic(), 0);
  EXPECT_EQ(houses.HouseDat(ht_Marketplace).WoodCost(), 5);  // the built-in data still applies
  EXPECT_EQ(houses.CRC(), StreamChecksum(b.Bytes().data(), b.Bytes().size()));
}

TEST_F(ResHouses, MissingFileIsAnAssertion) {
  try {
    TVTResHouses houses(fRootPath);
    // FAIL returns from the test when no exception came. An exception of another type would leave
    // the try block and fail the test too.
    FAIL();
  } catch (const EVTAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Assertion failure");
    EXPECT_EQ(e.UnitPath(), "src/res/VT_ResHouses");
  }
}

TEST_F(ResHouses, FolderInPlaceOfTheFileIsAFileError) {
  // The path exists, so the assertion for a missing file does not apply; the error comes from
  // using a folder as a file.
  std::filesystem::create_directories(fRoot / "data" / "defines" / "houses.dat");
  EXPECT_THROW(TVTResHouses{fRootPath}, EVTFileError);
}

TEST_F(ResHouses, FileNamesMayDifferInCase) {
  const std::vector<uint8_t> bytes = NumberedFile().Bytes();
  fixtures::WriteWholeFile(fRoot / "Data" / "DEFINES" / "Houses.dat", bytes);
#ifdef _WIN32
  // The file system itself finds the file in any case.
  EXPECT_TRUE(
      std::filesystem::equivalent(TVTResHouses::HousesFilePath(fRootPath), fRoot / "Data" / "DEFINES" / "Houses.dat"));
#else
  // Here the returned path must carry the spelling found on disk, both for the folders and for the
  // file.
  EXPECT_EQ(TVTResHouses::HousesFilePath(fRootPath), fRoot / "Data" / "DEFINES" / "Houses.dat");
#endif
  const TVTResHouses houses(fRootPath);
  EXPECT_EQ(houses.HouseDat(ht_Sawmill).StonePic(), 1001);
}

TEST_F(ResHouses, TheRootDefaultsToTheEngineRootAndAnEmptyOneIsTheCurrentFolder) {
  fixtures::WriteWholeFile(fRoot / "data" / "defines" / "houses.dat", NumberedFile().Bytes());
  {
    // The block bounds the life of this guard, so the changed engine root does not reach beyond
    // the check inside it.
    const fixtures::ScopedGlobal<std::filesystem::path> root(EngineRootPath, fRootPath);
    EXPECT_EQ(TVTResHouses().HouseDat(ht_Sawmill).StonePic(), 1001);
  }
  // The result is a relative path without a leading separator.
  EXPECT_EQ(TVTResHouses::HousesFilePath({}), std::filesystem::path("data/defines/houses.dat"));
}

TEST_F(ResHouses, DerivedValues) {
  const struct {
    THouseType house;
    bool accepts, produces;
  } wares[] = {
      {ht_Marketplace, true, false}, {ht_Store, true, false}, {ht_Farm, false, true},
      {ht_Barracks, true, false},    {ht_Swine, true, true},  {ht_Inn, true, false},
  };
  for (const auto& c : wares) {
    // Built from the type alone, so what a house accepts and produces does not depend on the file.
    const TVTHouseSpec spec(c.house);
    EXPECT_EQ(spec.AcceptsWares(), c.accepts) << int(c.house);
    EXPECT_EQ(spec.ProducesWares(), c.produces) << int(c.house);
  }

  // The rows test the ends of the two ranges that give a unit, 0 to 27 and 30 to 37, and numbers
  // beside them. The gap at 28 and 29, everything tested from 38 up, and -1 give ut_None.
  const struct {
    int owner;
    TUnitType unit;
  } owners[] = {{0, ut_Serf},  {27, ut_Horseman}, {28, ut_None}, {29, ut_None}, {30, ut_Wolf}, {37, ut_Duck},
                {38, ut_None}, {40, ut_None},     {41, ut_None}, {-1, ut_None}, {127, ut_None}};
  for (const auto& c : owners) {
    HousesDatBuilder b;
    b.Put8(PositionOf(ht_Farm), F::OwnerType, c.owner);
    b.Put8(PositionOf(ht_Farm), F::WoodCost, 255);
    b.Put8(PositionOf(ht_Farm), F::StoneCost, 255);
    b.Put16(PositionOf(ht_Farm), F::MaxHealth, 7);
    // Each round saves over the previous file in the same root and loads it again.
    b.SaveUnder(fRoot.Path());
    const TVTResHouses houses(fRootPath);
    EXPECT_EQ(houses.HouseDat(ht_Farm).OwnerType(), c.unit) << c.owner;
    // Worked out from the costs as 50 * (255 + 255) = 25500; the 7 in the file's own MaxHealth
    // field has no influence.
    EXPECT_EQ(houses.HouseDat(ht_Farm).MaxHealth(), 25500);
  }
}

TEST_F(ResHouses, HouseNameComesFromTheTextLibrary) {
  std::vector<std::u16string> defaults(30);
  defaults[10] = u"Armour smithy";
  gTexts.SetDefaultIndex(gTexts.AddLanguage(defaults));
  // The current language has no texts, so the name has to come from the default language set
  // before it.
  gTexts.SetLangIndex(gTexts.AddLanguage({}));
  EXPECT_EQ(TVTHouseSpec(ht_ArmorSmithy).HouseName(), u"Armour smithy");
  // The list of defaults reaches index 29, but no text was set there, and the placeholder is what
  // comes back.
  EXPECT_EQ(TVTHouseSpec(ht_Marketplace).HouseName(), u"~~~String 29 out of range!~~~");
}

// ---------------------------------------------------------------------------
// Outlines

namespace {

// Cell sides between a house cell and a cell outside the house.
int PerimeterOf(const THouseArea& aArea) {
  // The bounds are tested before the cell is read, so an index of -1 or 4 counts as outside and
  // never reaches the array.
  auto in = [&](int r, int c) { return r >= 0 && r < 4 && c >= 0 && c < 4 && aArea[size_t(r)][size_t(c)] != 0; };
  // A side between two house cells is not counted. Two cells next to each other have 2 * 4 - 2 = 6
  // sides, which is the number of outline points of ht_GoldMine.
  int sides = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (in(r, c)) sides += !in(r - 1, c) + !in(r + 1, c) + !in(r, c - 1) + !in(r, c + 1);
  return sides;
}

std::vector<TVTPoint> OutlineOf(THouseType aHouse) {
  TVTPointList list;
  TVTHouseSpec(aHouse).Outline(list);
  std::vector<TVTPoint> points;
  for (int32_t i = 0; i < list.Count(); ++i) points.push_back(list[i]);
  return points;
}

}  // namespace

TEST(HouseOutline, EveryBuildAreaIsOneClosedPathAroundIt) {
  for (const THouseType house : AllHouses()) {
    SCOPED_TRACE(int(house));
    const std::vector<TVTPoint> points = OutlineOf(house);
    // The outline has one point per unit side, so the point count must equal the perimeter. An
    // inner hole or a skipped side would break the match.
    ASSERT_EQ(int(points.size()), PerimeterOf(TVTHouseSpec(house).BuildArea()));
    for (size_t i = 0; i < points.size(); ++i) {
      const TVTPoint a = points[i], b = points[(i + 1) % points.size()];  // the last joins the first
      // Neighbouring points differ by one step along a single axis, which rules out diagonals,
      // jumps and repeated points.
      EXPECT_EQ(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), 1);
      // Points are cell corners, not cells, so a grid of 4 cells has coordinates from 0 to 4.
      EXPECT_TRUE(a.X >= 0 && a.X <= 4 && a.Y >= 0 && a.Y <= 4);
    }
  }
}

TEST(HouseOutline, GoldMineAndBarracksPointByPoint) {
  // The start and the direction are pinned too. Both outlines begin one step below the upper left
  // corner of the first filled cell, run down, right, up and left, and end at that corner without
  // repeating the first point.
  EXPECT_EQ(OutlineOf(ht_GoldMine), (std::vector<TVTPoint>{{1, 4}, {2, 4}, {3, 4}, {3, 3}, {2, 3}, {1, 3}}));
  EXPECT_EQ(OutlineOf(ht_Barracks), (std::vector<TVTPoint>{{0, 1},
                                                           {0, 2},
                                                           {0, 3},
                                                           {0, 4},
                                                           {1, 4},
                                                           {2, 4},
                                                           {3, 4},
                                                           {4, 4},
                                                           {4, 3},
                                                           {4, 2},
                                                           {4, 1},
                                                           {4, 0},
                                                           {3, 0},
                                                           {2, 0},
                                                           {1, 0},
                                                           {0, 0}}));
}

TEST(HouseOutline, ClearsTheListFirst) {
  TVTPointList list;
  list.Add({9, 9});
  const TVTHouseSpec mine(ht_GoldMine);
  mine.Outline(list);
  // If points were appended, the list would hold 1 + 6 + 6 = 13 entries by now.
  mine.Outline(list);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_EQ(list[0], (TVTPoint{1, 4}));
}

// ---------------------------------------------------------------------------
// CSV summary

TEST_F(ResHouses, ExportCsvIsByteExact) {
  HousesDatBuilder b;
  b.Put8(PositionOf(ht_ArmorSmithy), F::WoodCost, 4);
  b.Put8(PositionOf(ht_ArmorSmithy), F::StoneCost, 2);
  b.Put8(PositionOf(ht_ArmorSmithy), F::ResProductionX, -3);
  b.Put8(PositionOf(ht_Woodcutters), F::WoodCost, 255);
  b.Put8(PositionOf(ht_Woodcutters), F::ResProductionX, 127);
  b.SaveUnder(fRoot.Path());
  std::vector<std::u16string> names(30);
  names[10] = u"Armour smithy";
  names[20] = u"Atelier d\u2019armure";  // not ASCII: written as UTF-8
  // Just the entries 10 and 20 have a text, so the other houses show the placeholder with their
  // text number in the file.
  gTexts.SetLangIndex(gTexts.AddLanguage(names));

  const TVTResHouses houses(fRootPath);
  houses.ExportCSV(fRoot / "houses.csv");
  const std::string csv = fixtures::ReadWholeFile(fRoot / "houses.csv");

  // Houses are listed by type and not by record, which is why the text numbers go 10, 20, 7. A
  // house takes a line of figures, four lines of its build area and an empty line. The UTF-8 name
  // is split into two literals because the "a" after \x99 would be taken as another hex digit.
  const std::string head =
      "House name;WoodCost;StoneCost;ResProductionX\r\n"
      "Armour smithy;4;2;-3;\r\n"
      "0;0;0;0;\r\n"
      "0;1;1;0;\r\n"
      "1;1;1;1;\r\n"
      "1;2;1;1;\r\n"
      "\r\n"
      "Atelier d\xE2\x80\x99"
      "armure;0;0;0;\r\n"
      "0;0;0;0;\r\n"
      "0;1;1;0;\r\n"
      "0;1;1;1;\r\n"
      "0;2;1;1;\r\n"
      "\r\n"
      "~~~String 7 out of range!~~~;0;0;0;\r\n";
  // The last house, with the largest wood cost and production offset its fields are given here:
  // 255 is written as unsigned, 127 as signed.
  const std::string tail =
      "~~~String 9 out of range!~~~;255;0;127;\r\n"
      "0;0;0;0;\r\n"
      "0;0;0;0;\r\n"
      "1;1;1;0;\r\n"
      "1;1;2;0;\r\n"
      "\r\n";
  EXPECT_EQ(csv.substr(0, head.size()), head);
  // Stops the test for a file that is too short; otherwise the subtraction below would wrap around
  // and substr would throw.
  ASSERT_GE(csv.size(), tail.size());
  EXPECT_EQ(csv.substr(csv.size() - tail.size()), tail);

  // 175 lines, each ended by CR LF; every non-empty data line ends with ";".
  size_t lines = 0;
  // Each turn takes the text up to the next CR LF and goes on two characters behind it, so the
  // count is the number of ended lines.
  for (size_t at = 0, next; (next = csv.find("\r\n", at)) != std::string::npos; at = next + 2, ++lines) {
    const std::string line = csv.substr(at, next - at);
    // A line feed inside a line would be one written without its carriage return.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The heading is left out because it has no closing semicolon.
    if (lines > 0 && !line.empty()) {
      EXPECT_EQ(line.back(), ';') << line;
    }
  }
  // One heading plus 29 houses with 6 lines each: 1 + 29 * 6 = 175.
  EXPECT_EQ(lines, 175u);
  EXPECT_EQ(csv.substr(csv.size() - 4), "\r\n\r\n");
}

TEST_F(ResHouses, ExportCsvIntoAMissingFolderIsAFileError) {
  HousesDatBuilder().SaveUnder(fRoot.Path());
  // Loading happens outside EXPECT_THROW, so the expected error can only come from the export.
  const TVTResHouses houses(fRootPath);
  EXPECT_THROW(houses.ExportCSV(fRoot / "no such folder" / "houses.csv"), EVTFileError);
}
