#pragma once
// A pack's source read on a thread of its own, so that the window goes on
// drawing and answering while a large pack is read. Its progress and its end
// reach the owner's thread as queued calls; the read is joined before the
// object goes.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "SpriteSource.h"

namespace vtview {

class TBackgroundRead : public QObject {
  Q_OBJECT

public:
  // Runs off the owner's thread: it must touch nothing that thread uses.
  using TRead =
      std::function<std::unique_ptr<TSpriteSource>(const vt::TProgressEvent& aOnProgress, std::string& aWarning)>;
  // On the owner's thread: the source, or none and the error's message.
  using TDone = std::function<void(std::unique_ptr<TSpriteSource> aSource, const std::string& aWarning,
                                   const std::string& aError)>;

  explicit TBackgroundRead(QObject* aParent = nullptr) : QObject(aParent) {}
  ~TBackgroundRead() override;

  // Starts aRead; nothing while a read runs. aFinish follows once, after the
  // last Progress.
  void Start(TRead aRead, TDone aFinish);
  bool Running() const { return fRunning; }

signals:
  // Redrawn once per percent: a signal per sprite would flood the event loop.
  void Progress(int aDone, int aTotal);

private:
  std::thread fThread;
  bool fRunning = false;  // on the owner's thread: from Start until aDone
};

}  // namespace vtview
