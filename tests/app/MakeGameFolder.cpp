// Writes a stand-in game folder with generated icons (no artwork of the game):
// make_game_folder DIR creates DIR/data/gfx/ and DIR/data/Sprites/GUI.rxx;
// make_game_folder DIR --packs N writes all seven packs of N sprites each.
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameFolderBuilder.h"

int main(int argc, char** argv) {
  if (argc == 2) {
    sprite_fixtures::WriteGameFolder(argv[1]);
    return 0;
  }
  if (argc == 4 && std::string(argv[2]) == "--packs") {
    const int count = std::atoi(argv[3]);
    if (count > 0) {
      sprite_fixtures::WriteAllPacks(argv[1], count);
      return 0;
    }
  }
  std::cerr << "usage: make_game_folder DIR [--packs N]\n";
  return 2;
}
