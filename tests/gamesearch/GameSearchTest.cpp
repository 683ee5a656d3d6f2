// The search for the game where players install it, in made-up homes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "GameFolderBuilder.h"
#include "GameSearch.h"
#include "ScratchFolder.h"

using namespace vt;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& aFile, const std::string& aText) {
  // An output stream creates no folders, so the parents must exist before the file is opened.
  fs::create_directories(aFile.parent_path());
  std::ofstream(aFile, std::ios::binary) << aText;
}

void WriteGame(const fs::path& aFolder) {
  sprite_fixtures::GameFolderOptions options;
  options.spriteCount = 3;  // only the files' presence counts
  sprite_fixtures::WriteGameFolder(aFolder, options);
}

// Today's layout of Steam's library file.
std::string LibraryFile(const std::vector<fs::path>& aLibraries) {
  // Paths go in unescaped: a quote or backslash in one would break the file, so the test for
  // escapes writes its text by hand.
  std::string text = "\"libraryfolders\"\n{\n";
  for (size_t i = 0; i < aLibraries.size(); i++)
    text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + aLibraries[i].string() +
            "\"\n\t\t\"label\"\t\t\"\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n";
  return text + "}\n";
}

class GameSearchTest : public ::testing::Test {
protected:
  // Must stay above home, whose initialiser uses it; members are set up in order of declaration.
  // The home is only a path until a test writes below it.
  fixtures::ScratchFolder scratch;
  fs::path home = scratch / "home";

  // Home, data home and Wine prefix, in that order. With the last two empty, the search falls back
  // on .local/share and .wine below the home.
  TSearchEnvironment Environment() const { return {home, {}, {}}; }
  // SearchPlaces turns the environment into an ordered list of places and FindGameFolders looks
  // below them, so the order of the places decides the order of the results.
  std::vector<fs::path> Search(const TSearchEnvironment& aEnvironment) {
    return FindGameFolders(SearchPlaces(aEnvironment));
  }
  std::vector<fs::path> Search() { return Search(Environment()); }
};

}  // namespace

// Keys count in any case, as LibraryFolders and PATH show. A library is an absolute path, held by
// a numbered key itself or by the path key directly inside its block. Damage raises nothing and
// leaves the libraries that were read whole before it.
TEST(SteamLibraryFileTest, ListsTheLibrariesOfEveryLayoutAndSurvivesDamage) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<fs::path> libraries;
  };
  // The text cut off inside a string ends in an opening quote and a single slash; that slash would
  // pass as an absolute path, so an unfinished string must not count. The binary noise is given
  // its length because it starts with a zero byte, where a plain literal would end and leave an
  // empty string. After too many closing braces there is no libraryfolders key, hence no library.
  const std::vector<Case> cases = {
      {"today's layout",
       LibraryFile({"/home/p/.local/share/Steam", "/mnt/big disk/SteamLibrary"}),
       {"/home/p/.local/share/Steam", "/mnt/big disk/SteamLibrary"}},
      {"older layout, libraries straight under the key",
       "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1699999999\"\n\t\"ContentStatsID\"\t\t\"-1\"\n"
       "\t\"1\"\t\t\"/mnt/games/SteamLibrary\"\n}\n",
       {"/mnt/games/SteamLibrary"}},
      {"escaped characters and a comment",
       "// written by hand\n\"libraryfolders\" { \"0\" { \"PATH\" \"/mnt/a \\\"b\\\"\\\\c\" } }",
       {"/mnt/a \"b\"\\c"}},
      {"a path that is not absolute is no library",
       "\"libraryfolders\" { \"0\" { \"path\" \"relative/lib\" } "
       "\"1\" { \"path\" \"\" } }",
       {}},
      {"an app's key named path is not a library",
       "\"libraryfolders\" { \"0\" { \"path\" \"/a\" \"apps\" { \"path\" \"/not/this\" } } }",
       {"/a"}},
      {"cut off inside a string",
       LibraryFile({"/a", "/b"}).substr(0, LibraryFile({"/a", "/b"}).find("/b") + 1),
       {"/a"}},
      {"too many closing braces", "}}} \"0\" { \"path\" \"/x\" }", {}},
      {"no closing braces", "\"libraryfolders\" { \"0\" { \"path\" \"/x\"", {"/x"}},
      {"binary noise", std::string("\x00\xff{\"\x01\"}\"{{", 10), {}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSteamLibraries(c.text), c.libraries) << c.name;
}

TEST(GameFolderTest, IsKnownByItsFilesInAnyCaseAndNotByItsName) {
  fixtures::ScratchFolder scratch;
  WriteGame(scratch / "game");
  EXPECT_TRUE(HoldsGame(scratch / "game"));

  // As copied from Windows: other case throughout.
  WriteGame(scratch / "copied");
  // Renames go from the innermost name outwards, because each path still spells its parents in the
  // old case.
  fs::rename(scratch / "copied/data/Sprites/GUI.rxx", scratch / "copied/data/Sprites/gui.RXX");
  fs::rename(scratch / "copied/data/Sprites", scratch / "copied/data/SPRITES");
  fs::rename(scratch / "copied/data/gfx/pal0.bbm", scratch / "copied/data/gfx/PAL0.BBM");
  fs::rename(scratch / "copied/data", scratch / "copied/Data");
  EXPECT_TRUE(HoldsGame(scratch / "copied"));

  sprite_fixtures::GameFolderOptions noPalettes;
  noPalettes.withPalettes = false;
  sprite_fixtures::WriteGameFolder(scratch / "no palettes", noPalettes);
  EXPECT_FALSE(HoldsGame(scratch / "no palettes"));

  WriteGame(scratch / "one palette short");
  // One missing palette is enough to refuse the folder, even with all other files in place.
  fs::remove(scratch / "one palette short/data/gfx/setup2.bbm");
  EXPECT_FALSE(HoldsGame(scratch / "one palette short"));

  // The interface pack as a folder is not the game's file.
  WriteGame(scratch / "folder for a file");
  fs::remove(scratch / "folder for a file/data/Sprites/GUI.rxx");
  fs::create_directories(scratch / "folder for a file/data/Sprites/GUI.rxx");
  EXPECT_FALSE(HoldsGame(scratch / "folder for a file"));

  // Has a plausible name and the right folders but no files. The path below it does not exist at
  // all, which must give false and not an exception.
  fs::create_directories(scratch / "Citadel Builder/data/Sprites");
  EXPECT_FALSE(HoldsGame(scratch / "Citadel Builder"));
  EXPECT_FALSE(HoldsGame(scratch / "nowhere"));
}

TEST_F(GameSearchTest, FindsTheGameWhereEachLauncherInstallsIt) {
  struct Case {
    const char* name;
    fs::path game;      // below the home
    std::string vdfAt;  // below the home, naming the library "lib" below the scratch folder
  };
  // Each case sets either game or vdfAt. With vdfAt the home holds just the library file, and the
  // game lies outside the home in the library it names. The prefix in Games/citadel has its game
  // five levels below Games, so it can only be found by starting again from the prefix's own
  // drive_c.
  const std::vector<Case> cases = {
      {"native Steam", ".local/share/Steam/steamapps/common/Citadel", ""},
      {"Steam through ~/.steam", ".steam/steam/steamapps/common/Citadel", ""},
      {"Flatpak Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Citadel", ""},
      {"a second Steam library", "", ".local/share/Steam/steamapps/libraryfolders.vdf"},
      {"a library named in the Flatpak's file", "",
       ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf"},
      {"a Proton prefix", ".local/share/Steam/steamapps/compatdata/2279/pfx/drive_c/GOG Games/Citadel", ""},
      {"Wine, Program Files with a publisher", ".wine/drive_c/Program Files (x86)/Firefly/Citadel", ""},
      {"Wine, Program Files", ".wine/drive_c/Program Files/Citadel", ""},
      {"Wine, GOG's folder", ".wine/drive_c/GOG Games/Citadel", ""},
      {"Wine, at the top of drive_c", ".wine/drive_c/Citadel", ""},
      {"~/Games", "Games/Citadel", ""},
      {"~/Games with a publisher", "Games/Firefly/Citadel", ""},
      {"Heroic", "Games/Heroic/Citadel", ""},
      {"Lutris' prefix in ~/Games", "Games/citadel/drive_c/Program Files (x86)/Firefly/Citadel", ""},
      {"Heroic's prefix", "Games/Heroic/Prefixes/default/Citadel/drive_c/GOG Games/Citadel", ""},
      {"Bottles", ".local/share/bottles/bottles/Games/drive_c/Program Files/Citadel", ""},
      {"Flatpak Bottles",
       ".var/app/com.usebottles.bottles/data/bottles/bottles/Games/drive_c/Program Files (x86)/Firefly/Citadel", ""},
  };
  for (const Case& c : cases) {
    // Both folders go, since a game left by the previous case would be found too and ElementsAre
    // accepts no extra entry.
    fs::remove_all(home);
    fs::remove_all(scratch / "lib");
    fs::path expected = home / c.game;
    if (!c.vdfAt.empty()) {
      expected = scratch / "lib/steamapps/common/Citadel";
      WriteText(home / c.vdfAt, LibraryFile({scratch / "lib"}));
    }
    WriteGame(expected);
    if (c.game.string().starts_with(".steam/steam")) {
      // Steam's own link into its home, as the installer makes it.
      fs::create_directories(home / ".local/share/Steam");
      // Rename creates no parents, so the target's folder had to be made first.
      fs::rename(home / ".steam/steam/steamapps", home / ".local/share/Steam/steamapps");
      // The link needs this name, which is still taken by the folder WriteGame made.
      fs::remove_all(home / ".steam/steam");
      fs::create_directory_symlink(home / ".local/share/Steam", home / ".steam/steam");
    }
    // In the ~/.steam case the game can be reached by two paths. It must be listed once, spelled
    // by way of .steam/steam, as paths are compared by their text.
    EXPECT_THAT(Search(), ElementsAre(expected)) << c.name;
  }
}

TEST_F(GameSearchTest, LooksTwoLevelsBelowEachPlaceAndNoDeeper) {
  WriteGame(home / ".wine/drive_c/Program Files (x86)/Firefly/Citadel");
  // Counted from Program Files (x86), Firefly/Citadel is on level two and Edition on level three.
  // Below Games, a/b/c is one level too deep in the same way.
  WriteGame(home / ".wine/drive_c/Program Files (x86)/Firefly/Citadel HD/Edition");
  WriteGame(home / "Games/a/b/c");
  EXPECT_THAT(Search(), ElementsAre(home / ".wine/drive_c/Program Files (x86)/Firefly/Citadel"));
}

TEST_F(GameSearchTest, PrefersTheWinePrefixNamedThenSteamThenWineThenLaunchers) {
  WriteGame(home / "Games/Citadel");
  WriteGame(home / ".wine/drive_c/GOG Games/Citadel");
  // B is made before A, so the expected order has to come from the names and not from the order of
  // creation.
  WriteGame(home / ".local/share/Steam/steamapps/common/Citadel B");
  WriteGame(home / ".local/share/Steam/steamapps/common/Citadel A");
  WriteGame(scratch / "prefix/drive_c/Program Files/Citadel");
  // The named prefix goes first but does not replace ~/.wine, which is still searched.
  EXPECT_THAT(Search({home, {}, scratch / "prefix"}),
              ElementsAre(scratch / "prefix/drive_c/Program Files/Citadel",
                          home / ".local/share/Steam/steamapps/common/Citadel A",
                          home / ".local/share/Steam/steamapps/common/Citadel B",
                          home / ".wine/drive_c/GOG Games/Citadel", home / "Games/Citadel"));
}

TEST_F(GameSearchTest, TakesTheDataHomeFromTheEnvironment) {
  // Lies outside the home, so it can be found only through the data home.
  WriteGame(scratch / "data/Steam/steamapps/common/Citadel");
  EXPECT_THAT(Search({home, scratch / "data", {}}), ElementsAre(scratch / "data/Steam/steamapps/common/Citadel"));
}

TEST_F(GameSearchTest, EndsInLinkLoopsAndNamesAFolderReachedTwiceOnce) {
  WriteGame(home / "Games/Citadel");
  fs::create_directories(home / "Games/loop");
  // back leads up to Games and self to the very folder that holds it, so paths such as
  // loop/self/self could go on without end.
  fs::create_directory_symlink(home / "Games", home / "Games/loop/back");
  fs::create_directory_symlink(home / "Games/loop", home / "Games/loop/self");
  // A second name for the game on the same level; only Games/Citadel may be reported.
  fs::create_directory_symlink(home / "Games/Citadel", home / "Games/also Citadel");
  // The library file names the home's own library again, and a loop.
  WriteText(home / ".local/share/Steam/steamapps/libraryfolders.vdf",
            LibraryFile({home / ".local/share/Steam", home / "Games/loop/back"}));
  // Here common leads back to the Steam folder above it, which closes another circle. It comes
  // after WriteText, which creates the steamapps folder the link stands in.
  fs::create_directory_symlink(home / ".local/share/Steam", home / ".local/share/Steam/steamapps/common");
  EXPECT_THAT(Search(), ElementsAre(home / "Games/Citadel"));
}

TEST_F(GameSearchTest, AHomeWithoutTheGameOrWithDamageFindsNothingAndRaisesNothing) {
  struct Case {
    const char* name;
    // Runs on a freshly made, empty home; one case uses that to remove the home again.
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"an empty home", [] {}},
      {"no home at all", [this] { fs::remove_all(home); }},
      {"a damaged library file",
       [this] {
         WriteText(home / ".local/share/Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\" { \"0\" {\"pa");
       }},
      {"a library file that points nowhere",
       [this] {
         // All three paths are absolute, so the parser keeps them, but none leads to a game: the
         // first is missing, the others are standard input and the null device.
         WriteText(home / ".local/share/Steam/steamapps/libraryfolders.vdf",
                   LibraryFile({scratch / "gone", "/proc/self/fd/0", "/dev/null"}));
       }},
      {"a library file that is a folder",
       [this] { fs::create_directories(home / ".local/share/Steam/steamapps/libraryfolders.vdf"); }},
      {"files where folders belong",
       [this] {
         // Each is a plain file at a path the search would list as a folder. WriteText makes the
         // parents, so .wine itself is a real folder.
         WriteText(home / "Games", "");
         WriteText(home / ".wine/drive_c", "");
         WriteText(home / ".local/share/Steam/steamapps/common", "");
       }},
      {"dangling links",
       [this] {
         fs::create_directories(home / "Games");
         fs::create_directory_symlink(scratch / "gone", home / "Games/Citadel");
         fs::create_directory_symlink(scratch / "gone", home / ".wine");
       }},
      {"a folder named as the game without its files",
       [this] { fs::create_directories(home / ".local/share/Steam/steamapps/common/Citadel/data/Sprites"); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(home);
    // The dangling links and the library file above depend on this folder not existing.
    fs::remove_all(scratch / "gone");
    fs::create_directories(home);
    c.make();
    EXPECT_THAT(Search(), ElementsAre()) << c.name;
  }
  // An empty home joined with a name such as Games would give a path relative to the working
  // folder, and nothing may be found that way.
  EXPECT_THAT(Search({{}, {}, {}}), ElementsAre()) << "no HOME";
}

TEST_F(GameSearchTest, PassesOverAFolderItCannotRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  WriteGame(home / "Games/Citadel");
  fs::create_directories(home / "Games/Closed/inside");
  // With no permissions at all, even listing the folder fails; the search must go on and still
  // report the game beside it.
  fs::permissions(home / "Games/Closed", fs::perms::none);
  EXPECT_THAT(Search(), ElementsAre(home / "Games/Citadel"));
  // Given back so that the scratch folder can be emptied: inside cannot be removed from a folder
  // closed to its owner. The check above is an EXPECT, so this line runs even when it fails.
  fs::permissions(home / "Games/Closed", fs::perms::owner_all);
}

TEST_F(GameSearchTest, StopsAtItsLimitsWithWhatItFound) {
  WriteGame(home / ".wine/drive_c/Program Files/Citadel");
  // These folders sort before zz, so a small limit is used up among them before the second game is
  // reached.
  for (int i = 0; i < 50; i++) fs::create_directories(home / "Games" / std::to_string(i) / "x");
  WriteGame(home / "Games/zz/Citadel");
  // Worked out once, so the calls below differ only in their limits and stop token.
  const std::vector<TSearchPlace> places = SearchPlaces(Environment());

  EXPECT_THAT(FindGameFolders(places, {}),
              ElementsAre(home / ".wine/drive_c/Program Files/Citadel", home / "Games/zz/Citadel"));
  // A limit of 20 ends the search among the 50 numbered folders. The Wine prefix comes earlier in
  // the order of places, so its game is kept.
  EXPECT_THAT(FindGameFolders(places, {std::chrono::milliseconds(3000), 20}),
              ElementsAre(home / ".wine/drive_c/Program Files/Citadel"));
  // No time at all gives an empty answer and not an error; a stop requested beforehand, below,
  // does the same.
  EXPECT_THAT(FindGameFolders(places, {std::chrono::milliseconds(0), 50000}), ElementsAre());
  std::stop_source stop;
  stop.request_stop();
  EXPECT_THAT(FindGameFolders(places, {}, stop.get_token()), ElementsAre());
}

TEST_F(GameSearchTest, RunsOnItsOwnThreadAndEndsWithItsObject) {
  WriteGame(home / "Games/Citadel");
  // The callback uses these three from the search's thread, so they are declared outside the block
  // and outlive the search.
  std::mutex mutex;
  std::condition_variable done;
  std::optional<std::vector<fs::path>> found;
  {
    TGameSearch search(
        [&](std::vector<fs::path> aFound) {
          const std::lock_guard lock(mutex);
          found = std::move(aFound);
          done.notify_one();
        },
        Environment());
    // Declared after search and therefore released before it is destroyed, even if the ASSERT
    // returns early. A callback still waiting for the mutex could otherwise hold up the
    // destructor.
    std::unique_lock lock(mutex);
    // The condition is tested before waiting, so an answer that came before this line is not
    // missed.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return found.has_value(); }));
  }
  EXPECT_THAT(*found, ElementsAre(home / "Games/Citadel"));

  // Destroyed at once: no answer comes after the destructor.
  bool answered = false;
  {
    TGameSearch search([&](std::vector<fs::path>) { answered = true; }, Environment());
  }
  // The search may or may not have answered before it was destroyed, and both are right. Only a
  // change after this point is a fault, and the pause gives a late answer time to show.
  const bool answeredAtDestruction = answered;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(answered, answeredAtDestruction);
}
