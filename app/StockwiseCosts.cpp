#include "StockwiseCosts.h"

#include <charconv>
#include <cstdint>

namespace vt {

int StorehouseTypeNumber(int aCell) { return aCell == sc_Recruit ? 13 : aCell; }
int HouseTypeNumber(int aCell) { return aCell == 26 ? 29 : aCell; }
int UnitTypeNumber(int aCell) { return aCell; }

std::optional<int32_t> CountFromText(std::string_view aText) {
  // One sign, then digits only; from_chars itself takes no '+'.
  if (!aText.empty() && aText.front() == '+') {
    aText.remove_prefix(1);
    if (!aText.empty() && aText.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
  if (aText.empty() || end != aText.data() + aText.size()) return std::nullopt;
  // A number too long for 32 bits is still a number beyond the limits: it
  // reads as the nearer 32-bit end, so that leaving the field clamps it.
  if (ec == std::errc::result_out_of_range) return aText.front() == '-' ? INT32_MIN : INT32_MAX;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

void ComputeHouseTotals(std::span<const int32_t, HouseCellCount> aHouseCounts, TStorehouseCounts& aTotals) {
  aTotals[sc_Stone] = 0;
  aTotals[sc_Timber] = 0;
  for (int i = 0; i < HouseCellCount; i++) {
    aTotals[sc_Stone] += int64_t{aHouseCounts[i]} * HouseCosts[i].Stone;
    aTotals[sc_Timber] += int64_t{aHouseCounts[i]} * HouseCosts[i].Timber;
  }
}

void ComputeUnitTotals(std::span<const int32_t, UnitCellCount> aUnitCounts, TStorehouseCounts& aTotals) {
  for (int cell : UnitTotalCells) aTotals[cell] = 0;
  for (int i = 0; i < UnitCellCount; i++)
    for (const TWareAmount& add : UnitCosts[i])
      aTotals[add.Cell] += int64_t{aUnitCounts[i]} * add.Amount;
}

bool IsCellGreyed(int aPage, int aCell) {
  if (aPage == HousePage) return aCell != sc_Stone && aCell != sc_Timber;
  return aCell <= 15 || aCell == sc_Fish;
}

std::string StorehouseTotalsText(int aPage, const TStorehouseCounts& aTotals) {
  std::span<const int> cells = aPage == HousePage ? std::span<const int>(HouseTotalCells)
                                                  : std::span<const int>(UnitTotalCells);
  std::string text;
  for (int cell : cells)
    text += std::string(WareNames[cell]) + '\t' + std::to_string(aTotals[cell]) + '\n';
  return text;
}

}  // namespace vt
