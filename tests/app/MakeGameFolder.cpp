// Writes a stand-in game folder with generated icons (no artwork of the game):
// make_game_folder DIR creates DIR/data/gfx/ and DIR/data/Sprites/GUI.rxx.
#include <iostream>

#include "GameFolderBuilder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_game_folder DIR\n";
    return 2;
  }
  sprite_fixtures::WriteGameFolder(argv[1]);
  return 0;
}
