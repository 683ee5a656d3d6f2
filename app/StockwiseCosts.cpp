/*
 * Turns the counts typed into the house and unit grids into storehouse totals, and supplies the
 * names and type numbers the cells show. Field text goes through CountFromText, the resulting
 * counts through one of the two Compute functions into a totals array the caller owns, and
 * StorehouseTotalsText formats that array for copying. Both tabs share the array, but their cell
 * lists do not overlap, so recomputing one tab keeps the other's results.
 */
#include "StockwiseCosts.h"

#include <charconv>
#include <cstdint>

#include "VT_ResHouses.h"

namespace vt {

namespace {

// By house type, from the armor smithy to the woodcutter's.
// clang-format off
constexpr std::array<std::string_view, HouseCount> HouseTypeNames = {
  VT_TRANSLATE_NOOP("Houses", "Armor smithy"),
  VT_TRANSLATE_NOOP("Houses", "Armor workshop"),
  VT_TRANSLATE_NOOP("Houses", "Bakery"),
  VT_TRANSLATE_NOOP("Houses", "Barracks"),
  VT_TRANSLATE_NOOP("Houses", "Butcher's"),
  VT_TRANSLATE_NOOP("Houses", "Coal mine"),
  VT_TRANSLATE_NOOP("Houses", "Farm"),
  VT_TRANSLATE_NOOP("Houses", "Fisher hut"),
  VT_TRANSLATE_NOOP("Houses", "Gold mine"),
  VT_TRANSLATE_NOOP("Houses", "Inn"),
  VT_TRANSLATE_NOOP("Houses", "Iron mine"),
  VT_TRANSLATE_NOOP("Houses", "Iron smithy"),
  VT_TRANSLATE_NOOP("Houses", "Marketplace"),
  VT_TRANSLATE_NOOP("Houses", "Metallurgist's"),
  VT_TRANSLATE_NOOP("Houses", "Mill"),
  VT_TRANSLATE_NOOP("Houses", "Quarry"),
  VT_TRANSLATE_NOOP("Houses", "Sawmill"),
  VT_TRANSLATE_NOOP("Houses", "School"),
  VT_TRANSLATE_NOOP("Houses", "Siege workshop"),
  VT_TRANSLATE_NOOP("Houses", "Stables"),
  VT_TRANSLATE_NOOP("Houses", "Storehouse"),
  VT_TRANSLATE_NOOP("Houses", "Swine farm"),
  VT_TRANSLATE_NOOP("Houses", "Tannery"),
  VT_TRANSLATE_NOOP("Houses", "Town hall"),
  VT_TRANSLATE_NOOP("Houses", "Watch tower"),
  VT_TRANSLATE_NOOP("Houses", "Weapon smithy"),
  VT_TRANSLATE_NOOP("Houses", "Weapon workshop"),
  VT_TRANSLATE_NOOP("Houses", "Vineyard"),
  VT_TRANSLATE_NOOP("Houses", "Woodcutter's"),
};
// clang-format on

// By unit type, from the serf to the horseman.
// clang-format off
constexpr std::array<std::string_view, UnitCellCount> UnitTypeNames = {
  VT_TRANSLATE_NOOP("Units", "Serf"),
  VT_TRANSLATE_NOOP("Units", "Woodcutter"),
  VT_TRANSLATE_NOOP("Units", "Miner"),
  VT_TRANSLATE_NOOP("Units", "Animal breeder"),
  VT_TRANSLATE_NOOP("Units", "Farmer"),
  VT_TRANSLATE_NOOP("Units", "Lumberjack"),
  VT_TRANSLATE_NOOP("Units", "Baker"),
  VT_TRANSLATE_NOOP("Units", "Butcher"),
  VT_TRANSLATE_NOOP("Units", "Fisher"),
  VT_TRANSLATE_NOOP("Units", "Worker"),
  VT_TRANSLATE_NOOP("Units", "Stone cutter"),
  VT_TRANSLATE_NOOP("Units", "Smith"),
  VT_TRANSLATE_NOOP("Units", "Metallurgist"),
  VT_TRANSLATE_NOOP("Units", "Recruit"),
  VT_TRANSLATE_NOOP("Units", "Militia"),
  VT_TRANSLATE_NOOP("Units", "Axe fighter"),
  VT_TRANSLATE_NOOP("Units", "Swordsman"),
  VT_TRANSLATE_NOOP("Units", "Bowman"),
  VT_TRANSLATE_NOOP("Units", "Crossbowman"),
  VT_TRANSLATE_NOOP("Units", "Pikeman"),
  VT_TRANSLATE_NOOP("Units", "Halberdier"),
  VT_TRANSLATE_NOOP("Units", "Horse scout"),
  VT_TRANSLATE_NOOP("Units", "Cavalry"),
  VT_TRANSLATE_NOOP("Units", "Barbarian"),
  VT_TRANSLATE_NOOP("Units", "Peasant"),
  VT_TRANSLATE_NOOP("Units", "Slingshot"),
  VT_TRANSLATE_NOOP("Units", "Metal barbarian"),
  VT_TRANSLATE_NOOP("Units", "Horseman"),
};
// clang-format on

}  // namespace

std::string_view HouseCellName(int aCell) {
  // House cell i shows the interface sprite 301 + i.
  for (int t = 0; t < HouseCount; t++)
    if (HouseInfoTable[t].GUIIcon == 301 + aCell) return HouseTypeNames[t];
  // No house uses this cell's icon; the empty name leaves the cell without a hint.
  return {};
}

std::string_view UnitCellName(int aCell) {
  return aCell >= 0 && aCell < UnitCellCount ? UnitTypeNames[aCell] : std::string_view{};
}

// The recruit's cell 28 shows 13, the recruit's place in UnitTypeNames. Cell 13 shows 13 as well,
// so a type number cannot be turned back into a cell.
int StorehouseTypeNumber(int aCell) { return aCell == sc_Recruit ? 13 : aCell; }
// Cell 26 shows 29, which lies past the end of HouseCosts; index the tables by cell, not by this
// number.
int HouseTypeNumber(int aCell) { return aCell == 26 ? 29 : aCell; }
int UnitTypeNumber(int aCell) { return aCell; }

std::optional<int32_t> CountFromText(std::string_view aText) {
  // One sign, then digits only; from_chars itself takes no '+'.
  if (!aText.empty() && aText.front() == '+') {
    aText.remove_prefix(1);
    // from_chars accepts a minus, so without this check "+-5" would read as -5.
    if (!aText.empty() && aText.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
  // Trailing characters make the text no number: "5-3" stops at the minus and is refused, and so
  // is a lone sign. The test for empty text must also come before front() is called below.
  if (aText.empty() || end != aText.data() + aText.size()) return std::nullopt;
  // A number too long for 32 bits is still a number beyond the limits: it
  // reads as the nearer 32-bit end, so that leaving the field clamps it.
  if (ec == std::errc::result_out_of_range) return aText.front() == '-' ? INT32_MIN : INT32_MAX;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// Two houses of cell 0 (3 stone, 4 timber) and one of cell 21 (6, 6) give 2*3 + 6 = 12 stone and
// 2*4 + 6 = 14 timber.
void ComputeHouseTotals(std::span<const int32_t, HouseCellCount> aHouseCounts, TStorehouseCounts& aTotals) {
  aTotals[sc_Stone] = 0;
  aTotals[sc_Timber] = 0;
  for (int i = 0; i < HouseCellCount; i++) {
    // The count is widened before multiplying: 2147483647 * 6 does not fit in 32 bits.
    aTotals[sc_Stone] += int64_t{aHouseCounts[i]} * HouseCosts[i].Stone;
    aTotals[sc_Timber] += int64_t{aHouseCounts[i]} * HouseCosts[i].Timber;
  }
}

void ComputeUnitTotals(std::span<const int32_t, UnitCellCount> aUnitCounts, TStorehouseCounts& aTotals) {
  // Every cell that UnitCosts adds to must be listed in UnitTotalCells; one left out would keep
  // its old total and grow with each recompute.
  for (int cell : UnitTotalCells) aTotals[cell] = 0;
  // Unused slots are zero-filled, so they add 0 to cell 0 and need no test. Three serfs and two
  // horsemen give 3*1 + 2*4 = 11 gold.
  for (int i = 0; i < UnitCellCount; i++)
    for (const TWareAmount& add : UnitCosts[i]) aTotals[add.Cell] += int64_t{aUnitCounts[i]} * add.Amount;
}

bool IsCellGreyed(int aPage, int aCell) {
  if (aPage == HousePage) return aCell != sc_Stone && aCell != sc_Timber;
  // This leaves cells 16 to 26 and the recruit ungreyed. Gold is cell 7 and so greyed, although
  // this page computes it: the rule is not simply the reverse of UnitTotalCells.
  return aCell <= 15 || aCell == sc_Fish;
}

std::string StorehouseTotalsText(int aPage, const TStorehouseCounts& aTotals) {
  // The two lists differ in length and so in type; converting both to a span of run-time length
  // gives the conditional one common type.
  std::span<const int> cells =
      aPage == HousePage ? std::span<const int>(HouseTotalCells) : std::span<const int>(UnitTotalCells);
  std::string text;
  // Zero totals are written too, so a page always yields the same lines in the same order.
  for (int cell : cells) text += std::string(WareNames[cell]) + '\t' + std::to_string(aTotals[cell]) + '\n';
  return text;
}

}  // namespace vt
