#pragma once
// What the calculator knows about the game: the storehouse cell names, what
// each house and unit costs, and which storehouse cells each tab computes.
// No Qt here, so the arithmetic can be tested and reused on its own.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vt {

inline constexpr int StorehouseCellCount = 29;
inline constexpr int HouseCellCount = 29;
inline constexpr int UnitCellCount = 28;

inline constexpr int HousePage = 0;
inline constexpr int UnitPage = 1;

// Storehouse cells named in the cost tables.
enum TStorehouseCell : int {
  sc_Stone = 1,
  sc_Timber = 2,
  sc_Gold = 7,
  sc_WoodenShield = 16,
  sc_LongShield = 17,
  sc_LeatherArmor = 18,
  sc_IronArmament = 19,
  sc_Handaxe = 20,
  sc_Longsword = 21,
  sc_Lance = 22,
  sc_Pike = 23,
  sc_Longbow = 24,
  sc_Crossbow = 25,
  sc_Horse = 26,
  sc_Fish = 27,
  sc_Recruit = 28
};

// Marks an English name for translation where it is shown (lupdate reads it as
// QT_TRANSLATE_NOOP; the context is the table's); the tables themselves, the
// copied totals and the plans stay English.
#define VT_TRANSLATE_NOOP(aContext, aText) aText
// The same for a text with a count (%n), which takes plural forms.
#define VT_TRANSLATE_N_NOOP(aContext, aText) aText

// Cells 0 to 27 follow the wares from trunk to fish; cell 28 is the recruit.
// clang-format off
inline constexpr std::array<std::string_view, StorehouseCellCount> WareNames = {
  VT_TRANSLATE_NOOP("Wares", "Tree trunk"),
  VT_TRANSLATE_NOOP("Wares", "Stone"),
  VT_TRANSLATE_NOOP("Wares", "Timber"),
  VT_TRANSLATE_NOOP("Wares", "Iron ore"),
  VT_TRANSLATE_NOOP("Wares", "Gold ore"),
  VT_TRANSLATE_NOOP("Wares", "Coal"),
  VT_TRANSLATE_NOOP("Wares", "Iron"),
  VT_TRANSLATE_NOOP("Wares", "Gold"),
  VT_TRANSLATE_NOOP("Wares", "Wine"),
  VT_TRANSLATE_NOOP("Wares", "Corn"),
  VT_TRANSLATE_NOOP("Wares", "Loaves"),
  VT_TRANSLATE_NOOP("Wares", "Flour"),
  VT_TRANSLATE_NOOP("Wares", "Leather"),
  VT_TRANSLATE_NOOP("Wares", "Sausages"),
  VT_TRANSLATE_NOOP("Wares", "Pig"),
  VT_TRANSLATE_NOOP("Wares", "Skin"),
  VT_TRANSLATE_NOOP("Wares", "Wooden Shield"),
  VT_TRANSLATE_NOOP("Wares", "Long Shield"),
  VT_TRANSLATE_NOOP("Wares", "Leather Armor"),
  VT_TRANSLATE_NOOP("Wares", "Iron Armament"),
  VT_TRANSLATE_NOOP("Wares", "Handaxe"),
  VT_TRANSLATE_NOOP("Wares", "Longsword"),
  VT_TRANSLATE_NOOP("Wares", "Lance"),
  VT_TRANSLATE_NOOP("Wares", "Pike"),
  VT_TRANSLATE_NOOP("Wares", "Longbow"),
  VT_TRANSLATE_NOOP("Wares", "Crossbow"),
  VT_TRANSLATE_NOOP("Wares", "Horse"),
  VT_TRANSLATE_NOOP("Wares", "Fish"),
  VT_TRANSLATE_NOOP("Wares", "Recruit"),
};
// clang-format on

struct THouseCost {
  int Stone;
  int Timber;
};

// Indexed by house cell (not by the type number shown in the cell).
// clang-format off
inline constexpr std::array<THouseCost, HouseCellCount> HouseCosts = {{
  {3, 4}, {3, 4}, {3, 4}, {2, 3}, {2, 3}, {2, 3}, {3, 4}, {3, 4}, {3, 4}, {2, 3},  //  0 -  9
  {3, 4}, {5, 6}, {5, 6}, {5, 6}, {2, 3}, {3, 4}, {3, 4}, {2, 3}, {5, 6}, {3, 4},  // 10 - 19
  {3, 4}, {6, 6}, {3, 4}, {0, 0}, {3, 4}, {3, 4}, {6, 5}, {5, 6}, {3, 4},          // 20 - 28
}};
// clang-format on

struct TWareAmount {
  TStorehouseCell Cell;
  int Amount;
};

// What one unit of a unit cell adds to the storehouse. Unused slots have Amount 0.
using TUnitCost = std::array<TWareAmount, 6>;

inline constexpr std::array<TUnitCost, UnitCellCount> UnitCosts = [] {
  std::array<TUnitCost, UnitCellCount> t{};
  for (int i = 0; i <= 13; i++) t[i] = {{{sc_Gold, 1}}};
  t[14] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Handaxe, 1}}};
  t[15] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Handaxe, 1}, {sc_WoodenShield, 1}, {sc_LeatherArmor, 1}}};
  t[16] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Longsword, 1}, {sc_LongShield, 1}, {sc_IronArmament, 1}}};
  t[17] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Longbow, 1}, {sc_LeatherArmor, 1}}};
  t[18] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Crossbow, 1}, {sc_IronArmament, 1}}};
  t[19] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Lance, 1}, {sc_LeatherArmor, 1}}};
  t[20] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Pike, 1}, {sc_IronArmament, 1}}};
  t[21] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Horse, 1}, {sc_Handaxe, 1}, {sc_WoodenShield, 1}, {sc_LeatherArmor, 1}}};
  t[22] = {{{sc_Recruit, 1}, {sc_Gold, 1}, {sc_Horse, 1}, {sc_Longsword, 1}, {sc_LongShield, 1}, {sc_IronArmament, 1}}};
  t[23] = {{{sc_Gold, 6}}};
  t[24] = {{{sc_Gold, 2}}};
  t[25] = {{{sc_Gold, 2}}};
  t[26] = {{{sc_Gold, 6}}};
  t[27] = {{{sc_Gold, 4}}};
  return t;
}();

// The storehouse cells each tab computes, in cell order.
inline constexpr std::array<int, 2> HouseTotalCells = {sc_Stone, sc_Timber};
inline constexpr std::array<int, 13> UnitTotalCells = {sc_Gold, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, sc_Recruit};

// Totals are 64-bit: a count typed far beyond 100 is used as typed until the
// field is left, and its product with a cost must not wrap.
using TStorehouseCounts = std::array<int64_t, StorehouseCellCount>;

// The English name of a house or unit cell, its hint: the house whose
// interface icon the cell shows, or the unit type from the serf on.
std::string_view HouseCellName(int aCell);
std::string_view UnitCellName(int aCell);

// The type number a cell shows and tags its controls with.
int StorehouseTypeNumber(int aCell);
int HouseTypeNumber(int aCell);
int UnitTypeNumber(int aCell);

// The integer a count field's text holds: an optional sign, then decimal
// digits; beyond 32 bits, the nearer 32-bit end. Nothing for any other text.
std::optional<int32_t> CountFromText(std::string_view aText);

// Recompute one tab's totals from scratch; the other tab's cells are left alone.
void ComputeHouseTotals(std::span<const int32_t, HouseCellCount> aHouseCounts, TStorehouseCounts& aTotals);
void ComputeUnitTotals(std::span<const int32_t, UnitCellCount> aUnitCounts, TStorehouseCounts& aTotals);

// Whether a storehouse cell is greyed while a page is active. Gold and Fish
// are greyed on both pages.
bool IsCellGreyed(int aPage, int aCell);

// One "Name<TAB>count" line per cell the page computes.
std::string StorehouseTotalsText(int aPage, const TStorehouseCounts& aTotals);

}  // namespace vt
