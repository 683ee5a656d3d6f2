#pragma once
// Builds a stand-in game folder (vt_game/data/gfx/*.bbm, .lbm and
// vt_game/data/Sprites/GUI.rxx, or all seven packs) for the calculator's and
// the sprite viewer's tests, benchmarks and README screenshots. No artwork of the game is used: every
// sprite is a disc in a colour of its own with its number written on it.
#include <cstdint>
#include <filesystem>
#include <set>

namespace sprite_fixtures {

struct GameFolderOptions {
  int32_t spriteCount = 700;     // sprites in GUI.rxx
  std::set<int32_t> emptySlots;  // sprite numbers written with flag 0
  bool withPalettes = true;
  bool withSprites = true;
};

// The opaque colour (red in bits 0-7, green 8-15, blue 16-23, alpha 255) of
// the disc of sprite aNumber; the corners, the bottom-left pixel included,
// are transparent black.
uint32_t IconColor(int32_t aNumber);
// Width and height of sprite aNumber: house icons (301-329) are larger than a
// grid cell's picture area, the others fit.
int IconWidth(int32_t aNumber);
int IconHeight(int32_t aNumber);

// Writes the folder aGame (created as needed), for example BIN/../../vt_game.
void WriteGameFolder(const std::filesystem::path& aGame, const GameFolderOptions& aOptions = {});

// The seven packs' archive names in pack-kind order: Trees, Houses, Units,
// GUI, GUIMain, Custom, Tileset.
extern const char* const PackFileNames[7];
// The icon number of sprite aSprite (from 1) in pack aPack (0..6), so that
// the packs' sprites differ up to 999 a pack: aPack * 1000 + aSprite.
int32_t PackIconNumber(int aPack, int32_t aSprite);
// Writes palettes and all seven packs (data/Sprites/<name>.rxx) of aCount
// sprites each, for the sprite viewer; aEmptySlots are written with flag 0.
void WriteAllPacks(const std::filesystem::path& aGame, int32_t aCount, const std::set<int32_t>& aEmptySlots = {});

}  // namespace sprite_fixtures
