#pragma once
// The source on show and all that prepares it: the loader that reads the
// next one, the atlases of its sprites in view and then of its packs, the
// changed files read again while it is watched, and the pack it is compared
// with, read on a thread of its own, with the picture of what differs. The
// window asks it what to draw and answers its signals; it never waits for it.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PackCompare.h"
#include "SourceLoader.h"
#include "SpriteDrawing.h"
#include "SpriteReload.h"
#include "SpriteSource.h"

namespace vtview {

// Where the preparation of a source stands.
enum class TLoadState {
  Empty,    // nothing on show, nothing on the way
  Reading,  // the loader reads the next source; the one on show stays
  InView,   // the new source shows the sprites in view; its packs' atlases wait for a frame
  Ready,    // on show with every atlas
};

class TShownSource : public QObject {
  Q_OBJECT

public:
  // aMakeCurrent makes the renderer's context current; aSpritesInView names
  // the sprites whose atlases come first when a source is new.
  TShownSource(std::function<void()> aMakeCurrent,
               std::function<std::vector<int32_t>(const TSpriteSource&)> aSpritesInView, QObject* aParent = nullptr);
  // The reads stop, then the textures go; the context must be current.
  ~TShownSource() override;

  TLoadState State() const { return fState; }
  // Reading, making atlases or comparing: no other open may start.
  bool Busy() const { return State() == TLoadState::Reading || State() == TLoadState::InView || Comparing(); }
  const TSpriteSource* Source() const { return fSource.get(); }
  TSpriteSource* Source() { return fSource.get(); }
  // The pack to show first, as the last open asked; none: the source's first.
  std::optional<vt::TRXType> KindAsked() const { return fLoader.Kind(); }

  // As TSourceLoader's; nothing while Busy.
  void OpenGameFolder(const QString& aFolder, const QString& aKindOption);
  void OpenPack(const QString& aPath, const QString& aKindOption, const std::string& aPaletteFolder);
  // Reads the source on show again whole, as the pack of kind aKind; the
  // comparison stays and is made again with it.
  void Reload(vt::TRXType aKind, const std::string& aPaletteFolder);
  // Reads again what the watched files aChanged touch, once the source is Ready.
  void ReadChanged(const std::vector<std::string>& aChanged);
  // A frame was drawn: a source InView makes its packs' atlases next.
  void FrameDrawn();

  // Compares the pack of kind aKind with the same kind of pack in the archive
  // or exchange folder aOther, which the loader reads; an .rx one takes the
  // palettes of aGameFolder. ComparisonFinished tells the end. False when
  // nothing is on show or a load or comparison runs.
  bool CompareWith(const std::filesystem::path& aOther, vt::TRXType aKind, const std::string& aGameFolder);
  bool Comparing() const { return fComparing; }
  void EndComparison();
  const TComparison* Comparison() const { return fCompare.get(); }
  // What the scene shows of the comparison of kind aKind, with the picture of
  // what differs in sprite aSprite; empty when another kind is compared.
  TCompareScene CompareScene(vt::TRXType aKind) const;
  void ShowDifferenceOf(vt::TRXType aKind, int32_t aSprite);

signals:
  void Started(int aSteps);
  void StepShown(const QString& aCaption);
  void StepDone();
  void Progress(int aDone, int aTotal);
  // A new source is on show, its sprites in view drawable; Ready follows.
  void Replaced();
  // Every atlas is made (aMade false: what failed was reported by Error).
  void Ready(bool aMade);
  // Nothing was read; the source on show stays.
  void Failed(const QString& aMessage);
  void Error(const QString& aMessage);
  // Changed files were read again.
  void Reloaded(const TReloadReport& aReport);
  // The comparison is made (aMade), or failed with the message Error gave.
  void ComparisonFinished(bool aMade, const QString& aCaption);

private:
  void TakeLoaded();
  void TakeComparison(const QString& aWarning);
  void MakeAtlasesInView();
  void MakeAllAtlases();
  void DeleteDiffTexture();

  std::function<void()> fMakeCurrent;
  std::function<std::vector<int32_t>(const TSpriteSource&)> fSpritesInView;
  std::unique_ptr<TSpriteSource> fSource;
  TLoadState fState = TLoadState::Empty;
  bool fRemaking = false;  // the loader's source replaces one of the same path: the comparison stays
  // The atlases of the sprites in view, until the whole pack's replace them.
  std::set<uint32_t> fAtlasesInView;
  // Files that changed while the atlases were being made, read after them.
  std::vector<std::string> fChangedAfterAtlases;
  std::unique_ptr<TComparison> fCompare;
  bool fComparing = false;
  vt::TRXType fComparedKind = vt::rxTrees;
  uint32_t fDiffTexture = 0;
  TCompareScene fDiffScene;
  // Last: reads still running end before what they would hand over goes.
  TSourceLoader fLoader;
};

}  // namespace vtview
