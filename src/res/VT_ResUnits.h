#pragma once
// Units: the animation loops of each unit type. The unit data itself is not
// read by this library; whoever has it (a loader, a tool, a test) sets it.
#include <array>
#include <cstdint>
#include <memory>

#include "VT_Defaults.h"
#include "VT_Points.h"
#include "VT_ResHouses.h"

namespace vt {

inline constexpr int32_t UnitActionFirst = 120;
inline constexpr int32_t UnitActionLast = 133;
inline constexpr size_t UnitActionCount = UnitActionLast - UnitActionFirst + 1;
inline constexpr size_t UnitDirectionCount = dir_NW;  // dir_N .. dir_NW
inline constexpr size_t UnitTypeCount = size_t(ut_Duck) + 1;

// One unit type: a loop per action and direction,
// Anim[action - UnitActionFirst][direction - dir_N].
struct TVTUnitSpec {
  std::array<std::array<TVTAnimLoop, UnitDirectionCount>, UnitActionCount> Anim{};
};

// A copy of the loop of aAction (UnitActionFirst .. UnitActionLast) in
// direction aDir (dir_N .. dir_NW); anything else is an assertion failure.
TVTAnimLoop UnitActionAnim(const TVTUnitSpec& aSpec, int32_t aAction, TVTDirection aDir);

// The loops of every unit type, indexed by TUnitType.
using TVTUnitSpecs = std::array<TVTUnitSpec, UnitTypeCount>;

// The game's unit data; empty until something provides it.
extern std::unique_ptr<TVTUnitSpecs> gUnitSpecs;

}  // namespace vt
