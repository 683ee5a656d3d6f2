#pragma once
// Finds the game where players on Linux install it: Steam's libraries,
// Wine prefixes and the launchers' folders. No Qt: the calculator and the
// viewer both use it, each from its own thread.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

namespace vt {

// Whether aFolder holds the game: data/Sprites/GUI.rxx and the palettes of
// data/gfx, as regular files, in any case. A folder's name proves nothing.
bool HoldsGame(const std::filesystem::path& aFolder);

// What the search needs to know of the user: the home and the variables that
// move its parts. An empty member is taken as unset.
struct TSearchEnvironment {
  std::filesystem::path Home;
  std::filesystem::path DataHome;    // XDG_DATA_HOME, else Home/.local/share
  std::filesystem::path WinePrefix;  // WINEPREFIX
};
// The environment of this process.
TSearchEnvironment CurrentEnvironment();

// A folder to look in, and how many levels below it the game may lie: 1 for
// its sub-folders, 2 for theirs (Publisher/Game).
struct TSearchPlace {
  std::filesystem::path Folder;
  int Depth = 2;
};

// The library folders a Steam libraryfolders.vdf lists, in its order. A
// damaged file gives what could be read before the damage, never an error.
std::vector<std::filesystem::path> ParseSteamLibraries(std::string_view aVdf);

// Where to look, in the order the folders found are preferred: $WINEPREFIX,
// Steam's libraries, ~/.wine, the launchers' folders. Reads Steam's library
// files and lists the folders that hold prefixes; what cannot be read is left out.
std::vector<TSearchPlace> SearchPlaces(const TSearchEnvironment& aEnvironment);

struct TSearchLimits {
  std::chrono::milliseconds Time{3000};
  std::size_t Folders = 50000;  // folders looked into, in all places together
};

// The game folders below aPlaces, each once, in the order of the places and
// by name within one. Links are followed, but no folder is entered twice, so
// link loops end; folders that cannot be read are passed over. Stops early,
// with what it found, at a limit or when aStop is requested.
std::vector<std::filesystem::path> FindGameFolders(const std::vector<TSearchPlace>& aPlaces,
                                                   const TSearchLimits& aLimits = {}, std::stop_token aStop = {});

// The search on a thread of its own: aDone gets the folders found, on that
// thread. Destroying the object stops the search and waits for it, so aDone
// never runs after the destructor.
class TGameSearch {
public:
  using TDone = std::function<void(std::vector<std::filesystem::path>)>;
  explicit TGameSearch(TDone aDone, TSearchEnvironment aEnvironment = CurrentEnvironment(), TSearchLimits aLimits = {});
  ~TGameSearch();
  TGameSearch(const TGameSearch&) = delete;
  TGameSearch& operator=(const TGameSearch&) = delete;

private:
  std::jthread fThread;
};

}  // namespace vt
