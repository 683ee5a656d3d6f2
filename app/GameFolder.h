#pragma once
// Where the calculator finds the game: the folder given on the command line,
// else the one remembered from "Choose game folder…", else vt_game two levels
// above the program's folder.
#include <QSettings>
#include <filesystem>
#include <memory>

namespace vt {

// The calculator's remembered settings: the game folder and the language.
std::unique_ptr<QSettings> OpenSettings();

// Where the game is looked for when nothing else is given: vt_game two levels
// above the program's folder.
std::filesystem::path DefaultGamePath();
// The game folder remembered from "Choose game folder…"; empty when none.
std::filesystem::path RememberedGamePath();
void RememberGamePath(const std::filesystem::path& aFolder);
// --game wins over the remembered folder, and that over the default.
std::filesystem::path ChooseGamePath(const std::filesystem::path& aGameArgument,
                                     const std::filesystem::path& aRemembered);
// Whether a folder holds the game's interface sprites.
bool HasGameFiles(const std::filesystem::path& aFolder);

// The folder start-up reads, with a trailing separator, and whether the user
// named it (on the command line or by choosing it before) rather than the
// default standing in.
struct TGameFolderChoice {
  std::filesystem::path Folder;
  bool Named = false;
};
TGameFolderChoice ResolveGameFolder(const std::filesystem::path& aGameArgument);

}  // namespace vt
