#pragma once
// The wares of the game.
#include <cstdint>

namespace vt {

enum TWareType : uint8_t {
  wt_None,
  wt_Trunk,
  wt_Stone,
  wt_Wood,
  wt_IronOre,
  wt_GoldOre,
  wt_Coal,
  wt_Steel,
  wt_Gold,
  wt_Wine,
  wt_Corn,
  wt_Bread,
  wt_Flour,
  wt_Leather,
  wt_Sausages,
  wt_Pig,
  wt_Skin,
  wt_Shield,
  wt_MetalShield,
  wt_Armor,
  wt_MetalArmor,
  wt_Axe,
  wt_Sword,
  wt_Pike,
  wt_Hallebard,
  wt_Bow,
  wt_Arbalet,
  wt_Horse,
  wt_Fish,
  // Groups of wares.
  wt_All,
  wt_Warfare,
  wt_Food
};

}  // namespace vt
