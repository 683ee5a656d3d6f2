/*
 * Holds the shared unit data and picks one animation loop by action and direction.
 */
#include "VT_ResUnits.h"

#include "VT_Errors.h"

namespace vt {

std::unique_ptr<TVTUnitSpecs> gUnitSpecs;

TVTAnimLoop UnitActionAnim(const TVTUnitSpec& aSpec, int32_t aAction, TVTDirection aDir) {
  VT_ASSERT(aDir != dir_NA);
  VT_ASSERT(aDir <= dir_NW);
  VT_ASSERT(aAction >= UnitActionFirst && aAction <= UnitActionLast);
  // Action 123 in dir_N reads Anim[3][0].
  return aSpec.Anim[size_t(aAction - UnitActionFirst)][size_t(aDir - dir_N)];
}

}  // namespace vt
