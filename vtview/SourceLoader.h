#pragma once
// Loads the source the viewer shows next: a game folder's packs, through the
// engine's loader thread and the main thread's idle turns, or one archive or
// folder on a thread of its own. It reports the steps, their captions, and the end through signals;
// the window shows them.
#include <QObject>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BackgroundRead.h"
#include "SpriteSource.h"

namespace vtview {

class TSourceLoader : public QObject {
  Q_OBJECT

public:
  // aMakeCurrent makes the renderer's context current: the packs' atlases
  // become textures as they load.
  explicit TSourceLoader(std::function<void()> aMakeCurrent, QObject* aParent = nullptr);
  // A running loader stops before the packs it fills go.
  ~TSourceLoader() override;

  // Both do nothing while a load runs. aKindOption chooses the pack shown
  // first (and an archive's kind); empty: from the archive's name. An .rx
  // archive takes the palettes of aPaletteFolder. The source's packs keep
  // their textures in its own table, so the source on show stays whole.
  void OpenGameFolder(const QString& aFolder, const QString& aKindOption);
  // An archive or a folder, as vt::SpriteSourceForm tells, read on a thread
  // of its own; aKindOption empty: the kind the source tells itself.
  void OpenPack(const QString& aPath, const QString& aKindOption, const std::string& aPaletteFolder);

  // Reads the pack at aPath as the kind aKind for comparing with the source
  // on show, and A's pack again from aArchiveOfA when given (a game folder's
  // packs keep no pixels), on a thread of its own; ComparisonRead or
  // ComparisonFailed follows. Nothing while a load or another comparison runs.
  void ReadComparison(const std::filesystem::path& aPath, vt::TRXType aKind, const std::string& aPaletteFolder,
                      const std::optional<std::filesystem::path>& aArchiveOfA);

  bool Busy() const { return fLoading != nullptr || fRead.Running(); }
  // The pack to show first, as the open asked; empty: the source's first.
  std::optional<vt::TRXType> Kind() const { return fKind; }
  // After Finished: the loaded source, with its texture entries.
  std::unique_ptr<TSpriteSource> TakeSource();
  // After ComparisonRead: B, and A's pixels when they were asked for.
  std::pair<std::unique_ptr<TSpriteSource>, std::unique_ptr<TSpriteSource>> TakeComparison();

signals:
  // A load of aSteps steps began.
  void Started(int aSteps);
  void StepShown(const QString& aCaption);
  void StepDone();
  // Within a step that reads one pack: aDone of aTotal sprites.
  void Progress(int aDone, int aTotal);
  // The source is ready for TakeSource.
  void Finished();
  // Nothing was loaded; whatever the load made is gone.
  void Failed(const QString& aMessage);
  // The comparison's packs are ready for TakeComparison; aWarning tells of
  // what was read but not as it stood.
  void ComparisonRead(const QString& aWarning);
  void ComparisonFailed(const QString& aMessage);

private:
  void Begin(std::unique_ptr<TSpriteSource> aSource, int aSteps);
  void OnIdle();
  // An archive or exchange folder read: checked, then finished.
  void FinishSinglePack(const std::string& aWarning);
  void Finish();
  void Fail(const QString& aMessage);
  static QString StepCaption(const QString& aCaption);

  std::function<void()> fMakeCurrent;
  std::unique_ptr<TSpriteSource> fLoading;
  std::unique_ptr<TSpriteSource> fLoaded;
  std::optional<vt::TRXType> fKind;
  std::unique_ptr<TSpriteSource> fCompared, fPixelsOfA;
  QTimer fIdleTimer;
  TBackgroundRead fRead;  // last: a read still running ends before the rest goes
};

}  // namespace vtview
