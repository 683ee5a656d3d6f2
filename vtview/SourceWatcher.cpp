#include "SourceWatcher.h"

#include <QSocketNotifier>
#include <cerrno>
#include <system_error>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

#include "VT_Errors.h"

namespace vtview {

namespace {

// What an editor or an export does to a file of the folder, and the folder
// itself going or changing its rights.
constexpr uint32_t WatchedEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// The watch no longer sees the folder at its path.
constexpr uint32_t LostEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

}  // namespace

TSourceWatcher::TSourceWatcher(QObject* aParent) : QObject(aParent) {
  fSettle.setSingleShot(true);
  fSettle.setInterval(SettleMilliseconds);
  connect(&fSettle, &QTimer::timeout, this, &TSourceWatcher::OnSettled);
  fRetry.setInterval(RetryMilliseconds);
  connect(&fRetry, &QTimer::timeout, this, &TSourceWatcher::StartWatching);
  // One queue for the watcher's life: the events of a watch given up are
  // told from the current one's by their watch number.
  fInotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fInotify < 0) {
    fInotifyError.assign(errno, std::generic_category());
    return;
  }
  fNotifier = std::make_unique<QSocketNotifier>(fInotify, QSocketNotifier::Read);
  connect(fNotifier.get(), &QSocketNotifier::activated, this, &TSourceWatcher::OnEvents);
}

TSourceWatcher::~TSourceWatcher() {
  StopWatching();
  fNotifier.reset();
  if (fInotify >= 0) close(fInotify);
}

void TSourceWatcher::Watch(const std::string& aPath, bool aFolder) {
  StopWatching();
  fPath = aPath;
  fIsFolder = aFolder;
  // One watch on the folder (an archive's folder for an archive) reports
  // every file in it, also one written in place; a watch per file would cost
  // seconds to set up for a folder of 20,000 sprites.
  const std::filesystem::path path = aPath;
  const std::filesystem::path folder = aFolder ? path : path.parent_path();
  fFolder = folder.empty() ? std::filesystem::path(".") : folder;
  if (fEnabled) StartWatching();
}

void TSourceWatcher::SetEnabled(bool aOn) {
  if (aOn == fEnabled) return;
  fEnabled = aOn;
  if (aOn)
    StartWatching();
  else
    StopWatching();
}

void TSourceWatcher::StartWatching() {
  if (fPath.empty() || fWatch >= 0) return;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(fFolder, ec);
  if (status.type() == std::filesystem::file_type::not_found)
    return Interrupt(tr("%1 has gone; it is watched again once it is back").arg(FolderName()));
  if (!ec && fInotify < 0) ec = fInotifyError;
  if (!ec && (fWatch = inotify_add_watch(fInotify, fFolder.c_str(), WatchedEvents)) < 0)
    ec.assign(errno, std::generic_category());
  if (ec) return Interrupt(CannotWatch(ec));
  fRetry.stop();
  // Back after a while away: whatever happened meanwhile counts.
  if (!std::exchange(fInterruption, {}).isEmpty()) fRescan = true;
  if (fRescan) fSettle.start();
}

void TSourceWatcher::StopWatching() {
  DropWatch();
  fRetry.stop();
  fRescan = false;
  fInterruption.clear();
}

void TSourceWatcher::DropWatch() {
  fSettle.stop();
  fNamed.clear();
  // Already gone with a deleted folder; a renamed one is still watched.
  if (fWatch >= 0) inotify_rm_watch(fInotify, fWatch);
  fWatch = -1;
}

QString TSourceWatcher::FolderName() const { return QString::fromStdString(vt::Printable(fFolder.string(), 1000)); }

QString TSourceWatcher::CannotWatch(const std::error_code& aError) const {
  return tr("Cannot watch %1: %2").arg(FolderName(), QString::fromStdString(aError.message()));
}

void TSourceWatcher::Interrupt(const QString& aMessage) {
  if (!fRetry.isActive()) fRetry.start();
  if (aMessage == fInterruption) return;
  fInterruption = aMessage;
  emit Interrupted(aMessage);
}

void TSourceWatcher::OnEvents() {
  // The events name the files that were written, created, renamed or
  // removed; they are reported once the folder settles.
  alignas(inotify_event) char buffer[16384];
  ssize_t length;
  bool seen = false, lost = false;
  while ((length = read(fInotify, buffer, sizeof(buffer))) > 0) {
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
      if (fWatch < 0) continue;
      if (event->mask & IN_Q_OVERFLOW) {
        fRescan = seen = true;
      } else if (event->wd == fWatch) {
        seen = true;
        if (event->mask & LostEvents)
          lost = true;
        else if (event->len > 0)
          fNamed.insert(event->name);
      }
    }
  }
  if (lost) {
    // A folder made again at once is watched at once.
    DropWatch();
    fRescan = true;
    StartWatching();
    return;
  }
  if (seen) fSettle.start();
}

void TSourceWatcher::OnSettled() {
  // Each settling looks at the folder: one whose rights were taken away
  // reports nothing more, and is given up until it can be read again.
  std::error_code ec;
  std::filesystem::directory_iterator it(fFolder, ec);
  if (ec) {
    DropWatch();
    fRescan = true;
    return Interrupt(CannotWatch(ec));
  }
  std::vector<std::string> changed;
  if (!fIsFolder) {
    // An archive's folder holds other files; only the archive counts.
    const std::string own = std::filesystem::path(fPath).filename().string();
    if (fRescan || fNamed.contains(own)) changed.push_back(own);
  } else if (fRescan) {
    // Events were lost: every file of the folder may have changed.
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec))
      changed.push_back(it->path().filename().string());
  } else {
    changed.assign(fNamed.begin(), fNamed.end());
  }
  fNamed.clear();
  fRescan = false;
  if (!changed.empty()) emit Settled(changed);
}

}  // namespace vtview
