#pragma once
// Live reload: reading again only the sprites of an opened exchange folder
// or archive whose files changed, with atlases of their own. Plain C++ on the engine, so that tests and benchmarks can
// drive it without a window; the OpenGL context must be current.
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteSource.h"

namespace vtview {

// The sprite number of an exchange file of kind aKind ("3_0042.png",
// "3_0042m.png", "3_0042a.png", "3_0042.txt", "3_0042"), or 0.
int32_t SpriteOfFile(const std::string& aName, vt::TRXType aKind);

struct TReloadReport {
  std::vector<int32_t> Reloaded;    // sprites read again, by increasing number
  std::vector<std::string> Errors;  // what could not be read; those sprites kept what they held
};

// Reads again the sprites of aSource's pack that aChangedFiles touch, or, for
// an archive, the sprites that differ from the archive as it now is; makes
// atlases of just those and deletes the textures no sprite names any more.
// A damaged file is reported and its sprite (or for a damaged archive or
// manifest, every sprite) keeps what it held.
TReloadReport ReloadChanged(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles);

}  // namespace vtview
