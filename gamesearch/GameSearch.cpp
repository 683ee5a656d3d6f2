#include "GameSearch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "BrelUtils.h"
#include "VT_ResPalettes.h"

namespace vt {

namespace fs = std::filesystem;

namespace {

// A library file larger than this is not Steam's.
constexpr std::uintmax_t MaxVdfSize = 4 << 20;

bool IsGameFile(const fs::path& aFolder, const fs::path& aRelative) {
  try {
    return FindDataFile(aFolder, aRelative).has_value();
  } catch (const std::exception&) {
    return false;  // a folder or a link in its place, or no permission
  }
}

fs::path FromEnvironment(const char* aName) {
  const char* value = std::getenv(aName);
  return value ? fs::path(value) : fs::path();
}

// Folders inside a folder, by name; none when it cannot be read.
std::vector<fs::path> SubFolders(const fs::path& aFolder) {
  std::vector<fs::path> folders;
  std::error_code ec;
  fs::directory_iterator it(aFolder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) folders.push_back(it->path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

std::optional<std::string> ReadSmallFile(const fs::path& aFile) {
  std::error_code ec;
  if (!fs::is_regular_file(aFile, ec) || fs::file_size(aFile, ec) > MaxVdfSize || ec) return std::nullopt;
  std::ifstream in(aFile, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A Wine prefix's folders where installers put games: Program Files with a
// publisher's folder inside, GOG's own, and drive_c itself for a game
// installed at its top.
void AddPrefix(std::vector<TSearchPlace>& aPlaces, const fs::path& aPrefix) {
  const fs::path drive = aPrefix / "drive_c";
  for (const char* folder : {"Program Files", "Program Files (x86)", "GOG Games", "Games"})
    aPlaces.push_back({drive / folder, 2});
  aPlaces.push_back({drive, 1});
}

// The prefixes a launcher keeps side by side in aFolder: each sub-folder
// with a drive_c, or a pfx folder with one (as Proton's compatdata).
void AddPrefixesIn(std::vector<TSearchPlace>& aPlaces, const fs::path& aFolder) {
  std::error_code ec;
  for (const fs::path& folder : SubFolders(aFolder)) {
    if (fs::is_directory(folder / "drive_c", ec))
      AddPrefix(aPlaces, folder);
    else if (fs::is_directory(folder / "pfx" / "drive_c", ec))
      AddPrefix(aPlaces, folder / "pfx");
  }
}

struct TFolderId {
  dev_t Device;
  ino_t Inode;
  auto operator<=>(const TFolderId&) const = default;
};

class TWalk {
public:
  TWalk(const TSearchLimits& aLimits, std::stop_token aStop)
      : fLimits(aLimits), fStop(std::move(aStop)), fEnd(std::chrono::steady_clock::now() + aLimits.Time) {}

  void Place(const TSearchPlace& aPlace) { Visit(aPlace.Folder, aPlace.Depth); }
  bool Done() const { return fDone; }
  std::vector<fs::path> TakeFound() { return std::move(fFound); }

private:
  void Visit(const fs::path& aFolder, int aDepth) {
    if (fDone || aDepth < 0) return;
    if (fStop.stop_requested() || fVisited >= fLimits.Folders || std::chrono::steady_clock::now() >= fEnd) {
      fDone = true;
      return;
    }
    struct stat info {};
    if (::stat(aFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    // A folder reached again, through a link or from another place, is
    // walked again only when more levels below it are left this time.
    const TFolderId id{info.st_dev, info.st_ino};
    const auto seen = fSeen.find(id);
    if (seen != fSeen.end() && seen->second >= aDepth) return;
    const bool first = seen == fSeen.end();
    fSeen[id] = aDepth;
    fVisited++;
    // The folder is listed once: its data folder, in any case, says whether
    // the game's files are worth looking for.
    std::vector<fs::path> folders = SubFolders(aFolder);
    const bool hasData = std::any_of(folders.begin(), folders.end(),
                                     [](const fs::path& f) { return LowerCase(f.filename().string()) == "data"; });
    if (hasData && HoldsGame(aFolder)) {
      if (first) fFound.push_back(aFolder);
      return;
    }
    if (aDepth == 0) return;
    for (const fs::path& folder : folders) {
      // A prefix's drive_c is searched where games go (its places), and its
      // dosdevices lead to the whole file system.
      const std::string name = LowerCase(folder.filename().string());
      if (name == "drive_c" || name == "dosdevices") continue;
      Visit(folder, aDepth - 1);
    }
  }

  const TSearchLimits& fLimits;
  std::stop_token fStop;
  std::chrono::steady_clock::time_point fEnd;
  std::map<TFolderId, int> fSeen;  // with the most levels left when entered
  std::vector<fs::path> fFound;
  std::size_t fVisited = 0;
  bool fDone = false;
};

// The tokens of Valve's KeyValues text: quoted strings, bare words and braces.
class TVdfReader {
public:
  explicit TVdfReader(std::string_view aText) : fText(aText) {}

  enum TKind { End, Open, Close, String };
  TKind Next(std::string& aValue) {
    while (fPos < fText.size()) {
      const char c = fText[fPos];
      if (c == '/' && fPos + 1 < fText.size() && fText[fPos + 1] == '/') {
        while (fPos < fText.size() && fText[fPos] != '\n') fPos++;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        fPos++;
      } else {
        break;
      }
    }
    if (fPos >= fText.size()) return End;
    const char c = fText[fPos];
    if (c == '{' || c == '}') {
      fPos++;
      return c == '{' ? Open : Close;
    }
    aValue.clear();
    if (c == '"') {
      for (fPos++; fPos < fText.size() && fText[fPos] != '"'; fPos++) {
        if (fText[fPos] == '\\' && fPos + 1 < fText.size()) {
          const char escaped = fText[++fPos];
          aValue += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else {
          aValue += fText[fPos];
        }
      }
      if (fPos >= fText.size()) return End;  // cut off inside a string
      fPos++;
      return String;
    }
    while (fPos < fText.size() && std::string_view(" \t\r\n{}\"").find(fText[fPos]) == std::string_view::npos)
      aValue += fText[fPos++];
    return String;
  }

private:
  std::string_view fText;
  std::size_t fPos = 0;
};

bool IsNumber(const std::string& aText) {
  return !aText.empty() && std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool HoldsGame(const fs::path& aFolder) {
  if (!IsGameFile(aFolder, "data/Sprites/GUI.rxx")) return false;
  for (const char* palette : PaletteFileNames)
    if (*palette && !IsGameFile(aFolder, fs::path("data/gfx") / palette)) return false;
  return true;
}

TSearchEnvironment CurrentEnvironment() {
  TSearchEnvironment environment;
  environment.Home = FromEnvironment("HOME");
  // XDG: a relative value is to be ignored.
  const fs::path dataHome = FromEnvironment("XDG_DATA_HOME");
  if (dataHome.is_absolute()) environment.DataHome = dataHome;
  environment.WinePrefix = FromEnvironment("WINEPREFIX");
  return environment;
}

std::vector<fs::path> ParseSteamLibraries(std::string_view aVdf) {
  // Today's file has "libraryfolders" { "0" { "path" "…" … } … }; older ones
  // gave each library as "1" "…" directly under the top key.
  std::vector<fs::path> libraries;
  TVdfReader reader(aVdf);
  std::string token, key;
  bool haveKey = false;
  int level = 0;
  for (;;) {
    const TVdfReader::TKind kind = reader.Next(token);
    if (kind == TVdfReader::End) break;
    if (kind == TVdfReader::Open) {
      level++;
      haveKey = false;
    } else if (kind == TVdfReader::Close) {
      if (--level < 0) break;
      haveKey = false;
    } else if (!haveKey) {
      key = token;
      haveKey = true;
    } else {
      haveKey = false;
      const bool path = (level == 2 && LowerCase(key) == "path") || (level == 1 && IsNumber(key));
      if (path && !token.empty() && fs::path(token).is_absolute()) libraries.emplace_back(token);
    }
  }
  return libraries;
}

std::vector<TSearchPlace> SearchPlaces(const TSearchEnvironment& aEnvironment) {
  std::vector<TSearchPlace> places;
  const fs::path& home = aEnvironment.Home;
  if (!aEnvironment.WinePrefix.empty()) AddPrefix(places, aEnvironment.WinePrefix);
  if (home.empty()) return places;
  const fs::path dataHome = aEnvironment.DataHome.empty() ? home / ".local/share" : aEnvironment.DataHome;

  std::vector<fs::path> steamHomes = {home / ".steam/steam", home / ".steam/root", dataHome / "Steam"};
  if (dataHome != home / ".local/share") steamHomes.push_back(home / ".local/share/Steam");
  steamHomes.push_back(home / ".var/app/com.valvesoftware.Steam/.local/share/Steam");
  std::vector<fs::path> libraries;
  for (const fs::path& steam : steamHomes) {
    libraries.push_back(steam);
    for (const char* file : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"})
      if (const std::optional<std::string> text = ReadSmallFile(steam / file))
        for (fs::path& library : ParseSteamLibraries(*text)) libraries.push_back(std::move(library));
  }
  std::vector<fs::path> listed;  // a library named in several files, once
  for (const fs::path& library : libraries) {
    if (std::find(listed.begin(), listed.end(), library) != listed.end()) continue;
    listed.push_back(library);
    places.push_back({library / "steamapps/common", 2});
  }
  // Games installed into a Proton prefix by hand, after the libraries' own.
  for (const fs::path& library : listed) AddPrefixesIn(places, library / "steamapps/compatdata");

  AddPrefix(places, home / ".wine");

  // ~/Games is where Lutris and Heroic install by default; Lutris keeps a
  // game's prefix in its folder there, Heroic under Heroic/Prefixes.
  places.push_back({home / "Games", 2});
  AddPrefixesIn(places, home / "Games");
  AddPrefixesIn(places, home / "Games/Heroic/Prefixes");
  AddPrefixesIn(places, home / "Games/Heroic/Prefixes/default");
  AddPrefixesIn(places, dataHome / "lutris/prefixes");
  AddPrefixesIn(places, dataHome / "bottles/bottles");
  AddPrefixesIn(places, home / ".var/app/com.usebottles.bottles/data/bottles/bottles");
  return places;
}

std::vector<fs::path> FindGameFolders(const std::vector<TSearchPlace>& aPlaces, const TSearchLimits& aLimits,
                                      std::stop_token aStop) {
  TWalk walk(aLimits, std::move(aStop));
  for (const TSearchPlace& place : aPlaces) {
    walk.Place(place);
    if (walk.Done()) break;
  }
  return walk.TakeFound();
}

TGameSearch::TGameSearch(TDone aDone, TSearchEnvironment aEnvironment, TSearchLimits aLimits)
    : fThread([done = std::move(aDone), environment = std::move(aEnvironment), aLimits](std::stop_token aStop) {
        std::vector<fs::path> found;
        try {
          found = FindGameFolders(SearchPlaces(environment), aLimits, aStop);
        } catch (const std::exception&) {
          // Nothing found: the user can still choose the folder.
        }
        if (!aStop.stop_requested()) done(std::move(found));
      }) {}

TGameSearch::~TGameSearch() = default;  // the thread is asked to stop and joined

}  // namespace vt
