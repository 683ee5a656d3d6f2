#include "SourceWatcher.h"

#include <QSocketNotifier>
#include <filesystem>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace vtview {

namespace {

// What an editor or an export does to a file of the folder, and the folder
// itself going.
constexpr uint32_t WatchedEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

TSourceWatcher::TSourceWatcher(QObject* aParent) : QObject(aParent) {
  fSettle.setSingleShot(true);
  fSettle.setInterval(SettleMilliseconds);
  connect(&fSettle, &QTimer::timeout, this, &TSourceWatcher::OnSettled);
}

TSourceWatcher::~TSourceWatcher() { StopWatching(); }

void TSourceWatcher::Watch(const std::string& aPath) {
  StopWatching();
  fPath = aPath;
  fRead = fSeen = fPath.empty() ? TFileStamps{} : StampFiles(fPath);
  if (fEnabled) StartWatching();
}

void TSourceWatcher::SetEnabled(bool aOn) {
  if (aOn == fEnabled) return;
  fEnabled = aOn;
  Watch(fPath);
}

void TSourceWatcher::Accept(const std::vector<std::string>& aUnread) {
  const std::set<std::string> unread(aUnread.begin(), aUnread.end());
  for (const std::string& name : std::exchange(fReported, {})) {
    if (unread.contains(name)) continue;
    if (const auto seen = fSeen.find(name); seen != fSeen.end())
      fRead[name] = seen->second;
    else
      fRead.erase(name);
  }
}

void TSourceWatcher::StartWatching() {
  if (fPath.empty()) return;
  // One watch on the folder (an archive's folder for an archive) reports
  // every file in it, also one written in place; a watch per file would cost
  // seconds to set up for a folder of 20,000 sprites.
  const std::filesystem::path path = fPath;
  const std::filesystem::path folder = std::filesystem::is_directory(path) ? path : path.parent_path();
  fFolder = folder.empty() ? std::filesystem::path(".") : folder;
  fInotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fInotify < 0) return;
  if (inotify_add_watch(fInotify, fFolder.c_str(), WatchedEvents) < 0) {
    StopWatching();
    return;
  }
  fNotifier = std::make_unique<QSocketNotifier>(fInotify, QSocketNotifier::Read);
  connect(fNotifier.get(), &QSocketNotifier::activated, this, &TSourceWatcher::OnEvents);
}

void TSourceWatcher::StopWatching() {
  fSettle.stop();
  fNamed.clear();
  fRescan = false;
  fReported.clear();
  fNotifier.reset();
  if (fInotify >= 0) close(fInotify);
  fInotify = -1;
}

void TSourceWatcher::OnEvents() {
  // The events name the files; whether they changed is found from their
  // stamps once they settle.
  alignas(inotify_event) char buffer[16384];
  ssize_t length;
  while ((length = read(fInotify, buffer, sizeof(buffer))) > 0) {
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
        fRescan = true;
      else if (event->len > 0)
        fNamed.insert(event->name);
      at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
    }
  }
  fSettle.start();
}

void TSourceWatcher::OnSettled() {
  if (fRescan) {
    fSeen = StampFiles(fPath);
    fReported = ChangedFiles(fRead, fSeen);
  } else {
    // An archive's folder holds other files; only the archive counts.
    const bool folder = std::filesystem::is_directory(std::filesystem::path(fPath));
    const std::string own = std::filesystem::path(fPath).filename().string();
    fReported.clear();
    for (const std::string& name : fNamed) {
      if (!folder && name != own) continue;
      const std::optional<TFileStamp> now = StampFile(fFolder, name);
      if (now)
        fSeen[name] = *now;
      else
        fSeen.erase(name);
      const auto before = fRead.find(name);
      if (now ? before == fRead.end() || !(before->second == *now) : before != fRead.end()) fReported.push_back(name);
    }
  }
  fNamed.clear();
  fRescan = false;
  if (!fReported.empty()) emit Settled(std::vector<std::string>(fReported));
}

}  // namespace vtview
