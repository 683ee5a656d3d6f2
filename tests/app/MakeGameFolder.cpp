// Writes a stand-in game folder with generated icons (no artwork of the game):
// make_game_folder DIR creates DIR/data/gfx/ and DIR/data/Sprites/GUI.rxx;
// make_game_folder DIR --packs N writes all seven packs of N sprites each.
#include <cstdlib>
#include <iostream>
#include <string>

#include "GameFolderBuilder.h"

int main(int argc, char** argv) {
  const std::string usage =
      "usage: make_game_folder DIR [--packs N]\n"
      "Writes a stand-in game folder: DIR/data/gfx/ and DIR/data/Sprites/GUI.rxx;\n"
      "with --packs N, all seven packs of N sprites each.\n";
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  // A folder named like an option is a mistake, not a wish.
  if (argc >= 2 && argv[1][0] == '-') {
    std::cerr << usage;
    return 2;
  }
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
  std::cerr << usage;
  return 2;
}
