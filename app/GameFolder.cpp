/*
 * Settles which folder the game is read from and keeps the user's choice in the program's
 * settings. Start-up goes through ResolveGameFolder, which reads the remembered folder once and
 * weighs it against the command line's.
 */
#include "GameFolder.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <exception>

#include "BrelUtils.h"
#include "Settings.h"

namespace vt {

namespace {

constexpr const char* GameFolderKey = "gameFolder";

}  // namespace

std::unique_ptr<QSettings> OpenSettings() { return OpenProgramSettings("stockwise"); }

std::filesystem::path DefaultGamePath() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../../vt_game/";
}

std::filesystem::path RememberedGamePath() { return OpenSettings()->value(GameFolderKey).toString().toStdString(); }

void RememberGamePath(const std::filesystem::path& aFolder) {
  OpenSettings()->setValue(GameFolderKey, QString::fromStdString(aFolder.string()));
}

std::filesystem::path ChooseGamePath(const std::filesystem::path& aGameArgument,
                                     const std::filesystem::path& aRemembered) {
  const std::filesystem::path folder = !aGameArgument.empty() ? aGameArgument
                                       : !aRemembered.empty() ? aRemembered
                                                              : DefaultGamePath();
  // LoadGame appends "data/gfx/" to this path as plain text, so "/games/vt" must become
  // "/games/vt/" first.
  return folder / "";  // with a trailing separator
}

bool HasGameFiles(const std::filesystem::path& aFolder) {
  try {
    return FindDataFile(aFolder, "data/Sprites/GUI.rxx").has_value();
  } catch (const std::exception&) {
    // A lookup that raises counts as no game here; callers need no handler.
    return false;
  }
}

TGameFolderChoice ResolveGameFolder(const std::filesystem::path& aGameArgument) {
  const std::filesystem::path remembered = RememberedGamePath();
  // Named depends on where the folder came from, not on its value: a remembered folder equal to
  // the default still counts as named.
  return {ChooseGamePath(aGameArgument, remembered), !aGameArgument.empty() || !remembered.empty()};
}

}  // namespace vt
