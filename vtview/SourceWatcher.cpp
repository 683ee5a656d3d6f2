#include "SourceWatcher.h"

#include <QSet>
#include <QStringList>
#include <filesystem>

namespace vtview {

TSourceWatcher::TSourceWatcher(QObject* aParent) : QObject(aParent) {
  fSettle.setSingleShot(true);
  fSettle.setInterval(SettleMilliseconds);
  connect(&fSettle, &QTimer::timeout, this, &TSourceWatcher::OnSettled);
  connect(&fWatcher, &QFileSystemWatcher::directoryChanged, this, &TSourceWatcher::OnChange);
  connect(&fWatcher, &QFileSystemWatcher::fileChanged, this, &TSourceWatcher::OnChange);
}

void TSourceWatcher::Watch(const std::string& aPath) {
  fSettle.stop();
  if (!fWatcher.files().isEmpty()) fWatcher.removePaths(fWatcher.files());
  if (!fWatcher.directories().isEmpty()) fWatcher.removePaths(fWatcher.directories());
  fPath = aPath;
  fRead = fSeen = fPath.empty() ? TFileStamps{} : StampFiles(fPath);
  if (fEnabled) WatchFiles();
}

void TSourceWatcher::SetEnabled(bool aOn) {
  if (aOn == fEnabled) return;
  fEnabled = aOn;
  Watch(fPath);
}

void TSourceWatcher::Accept(const std::vector<std::string>& aUnread) {
  TFileStamps read = fSeen;
  for (const std::string& name : aUnread) {
    if (const auto before = fRead.find(name); before != fRead.end())
      read[name] = before->second;
    else
      read.erase(name);
  }
  fRead = std::move(read);
}

void TSourceWatcher::WatchFiles() {
  if (fPath.empty()) return;
  // A folder reports files added, removed and renamed over; a file written in
  // place tells only its own watch. An archive is watched through its folder
  // too, since an editor's save may put a new file in its place.
  const std::filesystem::path path = fPath;
  const bool folder = std::filesystem::is_directory(path);
  const QString directory = QString::fromStdString(folder ? path.string() : path.parent_path().string());
  if (!directory.isEmpty() && !fWatcher.directories().contains(directory)) fWatcher.addPath(directory);
  QStringList files;
  const QStringList watchedList = fWatcher.files();
  const QSet<QString> watched(watchedList.begin(), watchedList.end());
  for (const auto& [name, stamp] : fSeen) {
    const QString file = QString::fromStdString((folder ? path / name : path).string());
    if (!watched.contains(file)) files << file;
  }
  if (!files.isEmpty()) fWatcher.addPaths(files);
}

void TSourceWatcher::OnChange() {
  if (fEnabled) fSettle.start();
}

void TSourceWatcher::OnSettled() {
  fSeen = StampFiles(fPath);
  WatchFiles();
  std::vector<std::string> changed = ChangedFiles(fRead, fSeen);
  // An archive's folder holds other files; only the archive counts.
  if (!std::filesystem::is_directory(std::filesystem::path(fPath))) {
    const std::string own = std::filesystem::path(fPath).filename().string();
    std::erase_if(changed, [&](const std::string& aName) { return aName != own; });
  }
  if (!changed.empty()) emit Settled(changed);
}

}  // namespace vtview
