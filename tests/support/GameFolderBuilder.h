#pragma once
// Builds a stand-in game folder (vt_game/data/gfx/*.bbm, .lbm and
// vt_game/data/Sprites/GUI.rxx) for the calculator's tests, its start-up
// benchmark and the README screenshot. No artwork of the game is used: every
// sprite is a disc in a colour of its own with its number written on it.
#include <cstdint>
#include <filesystem>
#include <set>

namespace sprite_fixtures {

struct GameFolderOptions {
  int32_t spriteCount = 700;        // sprites in GUI.rxx
  std::set<int32_t> emptySlots;     // sprite numbers written with flag 0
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

}  // namespace sprite_fixtures
