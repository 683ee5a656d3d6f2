#pragma once
// Engine-wide values fixed before anything else runs: the revision texts, the
// root folder of the engine's data paths and the build's behaviour switches.
// The largest atlas side, which the renderer sets, is the sprite packs'
// (MaxAtlasSize in VT_ResSpritesAtlas.h).
#include <cstdint>
#include <filesystem>
#include <string>

namespace vt {

extern const std::string GameRevision;          // "r8166"
extern const std::string GameRevisionUnsecure;  // "r8166 (UNSECURE!)"

// Prefix of the engine's "data", "Sprites" and "Export" paths. Empty: those
// paths are relative to the current directory.
extern std::filesystem::path EngineRootPath;

inline constexpr bool UseSeededRandom = true;
inline constexpr bool ExportPatternOnLoad = false;
// Switches for modders' tools and tests, all off: load no sprites, paint the
// outermost pixels of every sprite red in its atlas, write every atlas as a
// PNG file under EngineRootPath/Export/GenTextures/. Set them before loading
// starts; the loader thread reads them.
extern bool SkipSpriteLoading;
extern bool DrawSpriteBorders;
extern bool ExportGenTextures;

// The 19 house animations.
// clang-format off
enum THouseActionType : uint8_t {
  ha_Work1, ha_Work2, ha_Work3, ha_Work4, ha_Work5, ha_Smoke, ha_Flagpole, ha_Idle,
  ha_Flag1, ha_Flag2, ha_Flag3,
  ha_Fire1, ha_Fire2, ha_Fire3, ha_Fire4, ha_Fire5, ha_Fire6, ha_Fire7, ha_Fire8
};
// clang-format on
inline constexpr int HouseActionCount = 19;

// clang-format off
enum TUnitType : uint8_t {
  ut_None, ut_Any,
  ut_Serf, ut_Woodcutter, ut_Miner, ut_AnimalBreeder, ut_Farmer, ut_Lamberjack, ut_Baker,
  ut_Butcher, ut_Fisher, ut_Worker, ut_StoneCutter, ut_Smith, ut_Metallurgist, ut_Recruit,
  ut_Militia, ut_AxeFighter, ut_Swordsman, ut_Bowman, ut_Arbaletman, ut_Pikeman,
  ut_Hallebardman, ut_HorseScout, ut_Cavalry, ut_Barbarian, ut_Peasant, ut_Slingshot,
  ut_MetalBarbarian, ut_Horseman,
  ut_Wolf, ut_Fish, ut_Watersnake, ut_Seastar, ut_Crab, ut_Waterflower, ut_Waterleaf, ut_Duck
};
// clang-format on

}  // namespace vt
