#pragma once
// Loads the source the viewer shows next: a game folder's packs, through the
// engine's loader thread and the main thread's idle turns, or one archive at
// once. It reports the steps, their captions, and the end through signals;
// the window shows them.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

  // The three do nothing while a load runs. aKindOption chooses the pack shown
  // first (and an archive's kind); empty: from the archive's name. An .rx
  // archive takes the palettes of aPaletteFolder. The source's packs keep
  // their textures in its own table, so the source on show stays whole.
  void OpenGameFolder(const QString& aFolder, const QString& aKindOption);
  void OpenArchive(const QString& aArchive, const QString& aKindOption, const std::string& aPaletteFolder);
  // An exchange folder; aKindOption empty: from its manifest or pictures.
  void OpenFolder(const QString& aFolder, const QString& aKindOption);

  bool Busy() const { return fLoading != nullptr; }
  // The pack to show first, as the open asked; empty: the source's first.
  std::optional<vt::TRXType> Kind() const { return fKind; }
  // After Finished: the loaded source, with its texture entries.
  std::unique_ptr<TSpriteSource> TakeSource();

signals:
  // A load of aSteps steps began.
  void Started(int aSteps);
  void StepShown(const QString& aCaption);
  void StepDone();
  // The source is ready for TakeSource.
  void Finished();
  // Nothing was loaded; whatever the load made is gone.
  void Failed(const QString& aMessage);

private:
  // An archive or a folder, as vt::SpriteSourceForm tells.
  void OpenPack(const QString& aPath, const QString& aKindOption, const std::string& aPaletteFolder);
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
  QTimer fIdleTimer;
};

}  // namespace vtview
