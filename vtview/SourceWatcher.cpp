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
  fRead = fSeen = fPath.empty() ? TFileStamps{} : StampFiles(fPath);
  if (fEnabled) StartWatching();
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

void TSourceWatcher::StartWatching() {
  if (fPath.empty()) return;
  // One watch on the folder (an archive's folder for an archive) reports
  // every file in it, also one written in place; a watch per file would cost
  // seconds to set up for a folder of 20,000 sprites.
  const std::filesystem::path path = fPath;
  const std::filesystem::path folder = std::filesystem::is_directory(path) ? path : path.parent_path();
  fInotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fInotify < 0) return;
  if (inotify_add_watch(fInotify, (folder.empty() ? std::filesystem::path(".") : folder).c_str(), WatchedEvents) < 0) {
    StopWatching();
    return;
  }
  fNotifier = std::make_unique<QSocketNotifier>(fInotify, QSocketNotifier::Read);
  connect(fNotifier.get(), &QSocketNotifier::activated, this, &TSourceWatcher::OnEvents);
}

void TSourceWatcher::StopWatching() {
  fSettle.stop();
  fNotifier.reset();
  if (fInotify >= 0) close(fInotify);
  fInotify = -1;
}

void TSourceWatcher::OnEvents() {
  // Which files changed is found from their stamps once they settle; the
  // events only say that something did.
  alignas(inotify_event) char buffer[16384];
  while (read(fInotify, buffer, sizeof(buffer)) > 0) {
  }
  fSettle.start();
}

void TSourceWatcher::OnSettled() {
  fSeen = StampFiles(fPath);
  std::vector<std::string> changed = ChangedFiles(fRead, fSeen);
  if (!changed.empty()) emit Settled(changed);
}

}  // namespace vtview
