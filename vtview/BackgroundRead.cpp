/*
 * Runs one read at a time on a worker thread and hands its progress and result to the object's
 * thread through queued calls. fRunning is touched only on that thread, so it needs no lock.
 */
#include "BackgroundRead.h"

#include <exception>

namespace vtview {

TBackgroundRead::~TBackgroundRead() {
  // Calls it queued after this go with the object.
  if (fThread.joinable()) fThread.join();
}

void TBackgroundRead::Start(TRead aRead, TDone aFinish) {
  if (fRunning) return;
  // Assigning to a std::thread that is still joinable would terminate the program.
  if (fThread.joinable()) fThread.join();  // the last read has ended: its aDone ran
  fRunning = true;
  fThread = std::thread([this, read = std::move(aRead), finish = std::move(aFinish)] {
    // Starts at -1 so that 0 percent is reported too.
    int lastPercent = -1;
    const vt::TProgressEvent progress = [this, &lastPercent](int32_t aDone, int32_t aTotal) {
      const int percent = aTotal > 0 ? int(int64_t(aDone) * 100 / aTotal) : 0;
      if (percent == lastPercent) return;
      lastPercent = percent;
      QMetaObject::invokeMethod(
          this, [this, done = int(aDone), total = int(aTotal)] { emit Progress(done, total); }, Qt::QueuedConnection);
    };
    // Shared, because a lambda holding a unique_ptr could not be copied.
    auto source = std::make_shared<std::unique_ptr<TSpriteSource>>();
    std::string warning, error;
    try {
      *source = read(progress, warning);
    } catch (const std::exception& e) {
      source->reset();
      error = e.what();
    }
    QMetaObject::invokeMethod(
        this,
        [this, finish, source, warning, error] {
          // Cleared before finish runs, so that finish may itself start the next read.
          fRunning = false;
          finish(std::move(*source), warning, error);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vtview
