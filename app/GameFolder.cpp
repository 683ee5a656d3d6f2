#include "GameFolder.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <exception>

#include "BrelUtils.h"

namespace vt {

namespace {

QSettings Settings() { return QSettings("stockwise", "stockwise"); }
constexpr const char* GameFolderKey = "gameFolder";

}  // namespace

std::filesystem::path DefaultGamePath() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "../../vt_game/";
}

std::filesystem::path RememberedGamePath() { return Settings().value(GameFolderKey).toString().toStdString(); }

void RememberGamePath(const std::filesystem::path& aFolder) {
  Settings().setValue(GameFolderKey, QString::fromStdString(aFolder.string()));
}

std::filesystem::path ChooseGamePath(const std::filesystem::path& aGameArgument,
                                     const std::filesystem::path& aRemembered) {
  const std::filesystem::path folder = !aGameArgument.empty() ? aGameArgument
                                       : !aRemembered.empty() ? aRemembered
                                                              : DefaultGamePath();
  return folder / "";  // with a trailing separator
}

bool HasGameFiles(const std::filesystem::path& aFolder) {
  try {
    return FindDataFile(aFolder, "data/Sprites/GUI.rxx").has_value();
  } catch (const std::exception&) {
    return false;
  }
}

TGameFolderChoice ResolveGameFolder(const std::filesystem::path& aGameArgument) {
  const std::filesystem::path remembered = RememberedGamePath();
  return {ChooseGamePath(aGameArgument, remembered), !aGameArgument.empty() || !remembered.empty()};
}

}  // namespace vt
