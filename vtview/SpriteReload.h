#pragma once
// Live reload: what changed in an opened exchange folder or archive since it
// was read, and reading again only the sprites it touches, with atlases of
// their own. Plain C++ on the engine, so that tests and benchmarks can drive
// it without a window; the OpenGL context must be current.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SpriteSource.h"

namespace vtview {

// A file as it last was: what tells that an editor wrote it.
struct TFileStamp {
  uintmax_t Size = 0;
  int64_t Time = 0;  // of the last write, in nanoseconds
  bool operator==(const TFileStamp&) const = default;
};
// The plain files of a folder by name (links left out), or the one file of
// an archive.
using TFileStamps = std::map<std::string, TFileStamp>;

TFileStamps StampFiles(const std::filesystem::path& aPath);
// The stamp of the plain file aName in aFolder; none for a link or nothing.
std::optional<TFileStamp> StampFile(const std::filesystem::path& aFolder, const std::string& aName);
// The names that were added, removed or written between the two.
std::vector<std::string> ChangedFiles(const TFileStamps& aBefore, const TFileStamps& aAfter);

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
