#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "StockwiseCosts.h"

using namespace vt;

namespace {

// Every storehouse cell starts at a marker, so a handler that touches cells
// of the other tab shows.
constexpr int64_t Untouched = -7;

TStorehouseCounts Marked() {
  TStorehouseCounts t;
  t.fill(Untouched);
  return t;
}

}  // namespace

TEST(StockwiseCosts, HouseTotals) {
  struct Case {
    std::map<int, int32_t> counts;
    int64_t stone, timber;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{{0, 2}}, 6, 8},
      {{{0, 2}, {26, 1}}, 12, 13},  // cell 26 costs more stone than timber
      {{{23, 50}}, 0, 0},           // cell 23 costs nothing
      {{{21, 1}}, 6, 6},
      {{{28, 150}}, 450, 600},  // a count typed beyond 100 is used as typed
      {{{0, -3}}, -9, -12},
  };
  for (const Case& c : cases) {
    std::array<int32_t, HouseCellCount> counts{};
    for (auto [cell, n] : c.counts) counts[cell] = n;
    TStorehouseCounts totals = Marked();
    ComputeHouseTotals(counts, totals);
    EXPECT_EQ(totals[sc_Stone], c.stone);
    EXPECT_EQ(totals[sc_Timber], c.timber);
    for (int cell = 0; cell < StorehouseCellCount; cell++) {
      if (cell != sc_Stone && cell != sc_Timber) {
        EXPECT_EQ(totals[cell], Untouched) << cell;
      }
    }
  }
}

TEST(StockwiseCosts, UnitTotals) {
  struct Case {
    std::map<int, int32_t> counts;
    std::map<int, int64_t> expected;  // unit cells not listed must be 0
  };
  const Case cases[] = {
      {{}, {}},
      {{{22, 3}},
       {{sc_Recruit, 3}, {sc_Gold, 3}, {sc_Horse, 3}, {sc_Longsword, 3}, {sc_LongShield, 3}, {sc_IronArmament, 3}}},
      {{{0, 1}, {13, 1}}, {{sc_Gold, 2}}},
      {{{23, 1}, {24, 1}, {25, 1}, {26, 1}, {27, 1}}, {{sc_Gold, 20}}},
      {{{15, 2}, {21, 1}},
       {{sc_Recruit, 3}, {sc_Gold, 3}, {sc_Handaxe, 3}, {sc_WoodenShield, 3}, {sc_LeatherArmor, 3}, {sc_Horse, 1}}},
      {{{17, 1}, {18, 1}, {19, 1}, {20, 1}},
       {{sc_Recruit, 4},
        {sc_Gold, 4},
        {sc_Longbow, 1},
        {sc_Crossbow, 1},
        {sc_Lance, 1},
        {sc_Pike, 1},
        {sc_LeatherArmor, 2},
        {sc_IronArmament, 2}}},
  };
  for (const Case& c : cases) {
    std::array<int32_t, UnitCellCount> counts{};
    for (auto [cell, n] : c.counts) counts[cell] = n;
    TStorehouseCounts totals = Marked();
    ComputeUnitTotals(counts, totals);
    for (int cell = 0; cell < StorehouseCellCount; cell++) {
      const bool computed = std::find(UnitTotalCells.begin(), UnitTotalCells.end(), cell) != UnitTotalCells.end();
      const int64_t expected = !computed ? Untouched : c.expected.contains(cell) ? c.expected.at(cell) : 0;
      EXPECT_EQ(totals[cell], expected) << "cell " << cell;
    }
  }
}

// Every row of both cost tables at once: cell i holds i + 1, so a wrong cost
// in any row, or two rows swapped, changes a total. The expected figures were
// worked out by hand from the game's costs, not from HouseCosts or
// UnitCosts: sum over cells i of (i + 1) * cost_i, per storehouse cell.
TEST(StockwiseCosts, WholeTablesWithCellIHoldingIPlus1) {
  std::array<int32_t, HouseCellCount> houses;
  for (int i = 0; i < HouseCellCount; i++) houses[i] = i + 1;
  TStorehouseCounts totals{};
  ComputeHouseTotals(houses, totals);
  EXPECT_EQ(totals[sc_Stone], 1494);
  EXPECT_EQ(totals[sc_Timber], 1829);

  std::array<int32_t, UnitCellCount> units;
  for (int i = 0; i < UnitCellCount; i++) units[i] = i + 1;
  totals = {};
  ComputeUnitTotals(units, totals);
  const std::pair<TStorehouseCell, int64_t> expected[] = {
      {sc_Gold, 796},    {sc_WoodenShield, 38}, {sc_LongShield, 40}, {sc_LeatherArmor, 76}, {sc_IronArmament, 80},
      {sc_Handaxe, 53},  {sc_Longsword, 40},    {sc_Lance, 20},      {sc_Pike, 21},         {sc_Longbow, 18},
      {sc_Crossbow, 19}, {sc_Horse, 45},        {sc_Recruit, 171},
  };
  static_assert(std::size(expected) == UnitTotalCells.size());
  for (auto [cell, total] : expected) EXPECT_EQ(totals[cell], total) << WareNames[cell];
}

TEST(StockwiseCosts, HugeTypedCountsDoNotWrap) {
  std::array<int32_t, HouseCellCount> houses;
  houses.fill(INT32_MAX);
  std::array<int32_t, UnitCellCount> units;
  units.fill(INT32_MAX);
  TStorehouseCounts totals{};
  ComputeHouseTotals(houses, totals);
  ComputeUnitTotals(units, totals);
  int64_t stoneCost = 0, goldCost = 0;
  for (const THouseCost& c : HouseCosts) stoneCost += c.Stone;
  for (const TUnitCost& row : UnitCosts)
    for (const TWareAmount& a : row)
      if (a.Cell == sc_Gold) goldCost += a.Amount;
  EXPECT_EQ(totals[sc_Stone], int64_t{INT32_MAX} * stoneCost);
  EXPECT_EQ(totals[sc_Gold], int64_t{INT32_MAX} * goldCost);
}

TEST(StockwiseCosts, CountFromText) {
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"0", 0},
      {"150", 150},
      {"007", 7},
      {"+7", 7},
      {"-3", -3},
      {"2147483647", INT32_MAX},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"12a", std::nullopt},
      {"1-2", std::nullopt},
      {"+-1", std::nullopt},
      {"++1", std::nullopt},
      {" 5", std::nullopt},
      // Too long for 32 bits: still a number, at the nearer end.
      {"2147483648", INT32_MAX},
      {"99999999999", INT32_MAX},
      {"-2147483649", INT32_MIN},
      {"1-99999999999", std::nullopt},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(CountFromText(text), expected) << '"' << text << '"';
}

TEST(StockwiseCosts, GreyedCellsPerPage) {
  for (int cell = 0; cell < StorehouseCellCount; cell++) {
    EXPECT_EQ(IsCellGreyed(HousePage, cell), cell != sc_Stone && cell != sc_Timber) << cell;
    const bool unitNormal = (cell >= 16 && cell <= 26) || cell == sc_Recruit;
    EXPECT_EQ(IsCellGreyed(UnitPage, cell), !unitNormal) << cell;
  }
  // Gold is computed by the units tab yet greyed there too; fish is never computed.
  for (int page : {HousePage, UnitPage}) {
    EXPECT_TRUE(IsCellGreyed(page, sc_Gold));
    EXPECT_TRUE(IsCellGreyed(page, sc_Fish));
  }
}

TEST(StockwiseCosts, TotalsTextListsWhatThePageComputes) {
  TStorehouseCounts totals{};
  totals[sc_Stone] = 6;
  totals[sc_Timber] = 8;
  totals[sc_Gold] = 3;
  totals[sc_Recruit] = 3;
  totals[sc_Fish] = 99;  // never computed, never listed
  EXPECT_EQ(StorehouseTotalsText(HousePage, totals), "Stone\t6\nTimber\t8\n");
  EXPECT_EQ(StorehouseTotalsText(UnitPage, totals),
            "Gold\t3\nWooden Shield\t0\nLong Shield\t0\nLeather Armor\t0\nIron Armament\t0\nHandaxe\t0\n"
            "Longsword\t0\nLance\t0\nPike\t0\nLongbow\t0\nCrossbow\t0\nHorse\t0\nRecruit\t3\n");
}

TEST(StockwiseCosts, CellNames) {
  const std::map<int, std::string_view> houses = {{0, "Sawmill"},   {9, "Woodcutter's"},    {11, "Storehouse"},
                                                  {21, "Barracks"}, {23, "Siege workshop"}, {26, "Marketplace"},
                                                  {28, "Vineyard"}};
  for (auto [cell, name] : houses) EXPECT_EQ(HouseCellName(cell), name) << cell;
  const std::map<int, std::string_view> units = {
      {0, "Serf"}, {13, "Recruit"}, {14, "Militia"}, {22, "Cavalry"}, {27, "Horseman"}};
  for (auto [cell, name] : units) EXPECT_EQ(UnitCellName(cell), name) << cell;

  // Every cell is named, and no two cells of a grid share a name.
  std::set<std::string_view> houseNames, unitNames;
  for (int i = 0; i < HouseCellCount; i++) EXPECT_TRUE(houseNames.insert(HouseCellName(i)).second) << i;
  for (int i = 0; i < UnitCellCount; i++) EXPECT_TRUE(unitNames.insert(UnitCellName(i)).second) << i;
  EXPECT_FALSE(houseNames.contains(""));
  EXPECT_FALSE(unitNames.contains(""));
  EXPECT_EQ(HouseCellName(HouseCellCount), "");
}
