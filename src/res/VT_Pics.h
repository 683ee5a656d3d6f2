#pragma once
// The kinds of sprite pack.
#include <cstdint>

namespace vt {

enum TRXType : uint8_t { rxTrees, rxHouses, rxUnits, rxGui, rxGuiMain, rxCustom, rxTiles };
inline constexpr int RXTypeCount = 7;

}  // namespace vt
