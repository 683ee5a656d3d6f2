#include "SourceWatcher.h"

#include <QSocketNotifier>
#include <filesystem>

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
  if (fEnabled) StartWatching();
}

void TSourceWatcher::SetEnabled(bool aOn) {
  if (aOn == fEnabled) return;
  fEnabled = aOn;
  Watch(fPath);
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
  fNotifier.reset();
  if (fInotify >= 0) close(fInotify);
  fInotify = -1;
}

void TSourceWatcher::OnEvents() {
  // The events name the files that were written, created, renamed or
  // removed; they are reported once the folder settles.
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
  std::vector<std::string> changed;
  if (fRescan) {
    // Events were lost: every file of the folder may have changed.
    std::error_code ec;
    if (!std::filesystem::is_directory(fPath, ec)) changed.push_back(std::filesystem::path(fPath).filename().string());
    for (std::filesystem::directory_iterator it(fPath, ec), end; !ec && it != end; it.increment(ec))
      changed.push_back(it->path().filename().string());
  } else {
    // An archive's folder holds other files; only the archive counts.
    const bool folder = std::filesystem::is_directory(std::filesystem::path(fPath));
    const std::string own = std::filesystem::path(fPath).filename().string();
    for (const std::string& name : fNamed)
      if (folder || name == own) changed.push_back(name);
  }
  fNamed.clear();
  fRescan = false;
  if (!changed.empty()) emit Settled(changed);
}

}  // namespace vtview
