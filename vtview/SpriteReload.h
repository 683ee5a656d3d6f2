#pragma once
// Live reload: reading again only the sprites of an opened exchange folder
// or archive whose files changed, with atlases of their own. Plain C++ on the engine, so that tests and benchmarks can
// drive it without a window; the OpenGL context must be current.
#include <cstdint>
#include <string>
#include <vector>

#include "SpriteSource.h"

namespace vtview {

struct TReloadReport {
  std::vector<int32_t> Reloaded;    // sprites read again, by increasing number
  std::vector<std::string> Errors;  // what could not be read; those sprites kept what they held
};

// Reads again the sprites of aSource's pack that aChangedFiles touch, or, for
// an archive, the sprites that differ from the archive as it now is; makes
// atlases of just those and deletes the textures no sprite names any more.
// All or nothing: a damaged file (or an archive that ends early or whose
// check value is wrong, or a damaged manifest) is reported, every sprite
// keeps what it held, and the changed files are read again with the next
// change.
TReloadReport ReloadChanged(TSpriteSource& aSource, const std::vector<std::string>& aChangedFiles);

}  // namespace vtview
