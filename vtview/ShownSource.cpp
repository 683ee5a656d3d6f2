/*
 * Keeps one sprite source on show and moves it through the load states. An open or Reload goes to
 * fLoader, whose Finished signal leads to TakeLoaded; a single pack then stays InView until a
 * drawn frame queues MakeAllAtlases, while a game folder's set is Ready at once. Beside this,
 * CompareWith starts a read from which TakeComparison builds fCompare, and the difference picture
 * is made from that on request. Textures are freed by hand, so the context is made current first
 * and a source's textures go before the source is dropped.
 */
#include "ShownSource.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "BrelUtils.h"
#include "ShownText.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_Render.h"
#include "VT_TextureSink.h"

namespace vtview {

TShownSource::TShownSource(std::function<void()> aMakeCurrent,
                           std::function<std::vector<int32_t>(const TSpriteSource&)> aSpritesInView, QObject* aParent)
    : QObject(aParent),
      fMakeCurrent(std::move(aMakeCurrent)),
      fSpritesInView(std::move(aSpritesInView)),
      fLoader(fMakeCurrent) {
  connect(&fLoader, &TSourceLoader::Started, this, [this](int aSteps) {
    // Reading for a comparison emits Started too, but the source on show stays Ready meanwhile.
    if (!fComparing) fState = TLoadState::Reading;
    emit Started(aSteps);
  });
  connect(&fLoader, &TSourceLoader::StepShown, this, &TShownSource::StepShown);
  connect(&fLoader, &TSourceLoader::StepDone, this, &TShownSource::StepDone);
  connect(&fLoader, &TSourceLoader::Progress, this, &TShownSource::Progress);
  connect(&fLoader, &TSourceLoader::Finished, this, &TShownSource::TakeLoaded);
  connect(&fLoader, &TSourceLoader::Failed, this, [this](const QString& aMessage) {
    // Without this, a failed Reload would leave the flag set, and the next open of some other
    // source would keep the comparison.
    fRemaking = false;
    fState = fSource ? TLoadState::Ready : TLoadState::Empty;
    emit Failed(aMessage);
  });
  connect(&fLoader, &TSourceLoader::ComparisonRead, this, &TShownSource::TakeComparison);
  connect(&fLoader, &TSourceLoader::ComparisonFailed, this, [this](const QString& aMessage) {
    fComparing = false;
    emit Error(aMessage);
    emit ComparisonFinished(false, {});
  });
}

TShownSource::~TShownSource() {
  fMakeCurrent();
  DeleteDiffTexture();
  if (fCompare) DeleteTextures(fCompare->B->Tex);
  if (fSource) DeleteTextures(fSource->Tex);
}

void TShownSource::OpenGameFolder(const QString& aFolder, const QString& aKindOption) {
  if (!Busy()) fLoader.OpenGameFolder(aFolder, aKindOption);
}

void TShownSource::OpenPack(const QString& aPath, const QString& aKindOption, const std::string& aPaletteFolder) {
  if (!Busy()) fLoader.OpenPack(aPath, aKindOption, aPaletteFolder);
}

void TShownSource::Reload(vt::TRXType aKind, const std::string& aPaletteFolder) {
  if (!fSource || Busy()) return;
  fRemaking = true;
  const QString kind = vt::RXKindNames[size_t(aKind)];
  // An empty Path marks a source that came from a game folder; only GameFolder is set for those.
  if (fSource->Path.empty())
    fLoader.OpenGameFolder(QString::fromStdString(fSource->GameFolder), kind);
  else
    fLoader.OpenPack(QString::fromStdString(fSource->Path), kind, aPaletteFolder);
}

void TShownSource::TakeLoaded() {
  std::unique_ptr<TSpriteSource> source = fLoader.TakeSource();
  fMakeCurrent();
  if (fSource) DeleteTextures(fSource->Tex);
  fSource = std::move(source);
  // Both lists belong to the source just replaced. An old texture id left here could by now name a
  // texture of the new one.
  fAtlasesInView.clear();
  fChangedAfterAtlases.clear();
  // One pack is read without atlases: those of the sprites in view come
  // first, so that the first frame need not wait for the whole pack's.
  const bool needsAtlases = fSource->Single != nullptr;
  fState = needsAtlases ? TLoadState::InView : TLoadState::Ready;
  // The exchange stands first so that the flag falls even when nothing is compared.
  if (std::exchange(fRemaking, false) && fCompare) {
    // The same source read again: what it is compared with, again.
    try {
      // These pixels came from the game folder's archive, which may have changed as well, so they
      // are read anew before Refresh compares. With no archive left, the shown pack is used
      // instead.
      if (fCompare->PixelsOfA) {
        std::string warning;
        const std::optional<std::filesystem::path> archive = GameArchive(fSource->GameFolder, fCompare->Kind);
        fCompare->PixelsOfA = archive ? ReadPackSource(*archive, fCompare->Kind, {}, warning) : nullptr;
      }
      fCompare->Refresh(*fSource);
    } catch (const std::exception& e) {
      emit Error(Shown(e.what()));
      EndComparison();
    }
  } else {
    EndComparison();
  }
  if (needsAtlases) MakeAtlasesInView();
  emit Replaced();
  if (!needsAtlases) emit Ready(true);
}

void TShownSource::MakeAtlasesInView() {
  fMakeCurrent();
  try {
    fSource->Single->MakeGFXOf(fSpritesInView(*fSource), true);
  } catch (const std::exception&) {
    // The pack's atlases follow at once and report what fails.
  }
  // Noted now so that MakeAllAtlases can tell which of these the whole pack's atlases have
  // replaced.
  fAtlasesInView = TexturesOf(fSource->Tex);
}

void TShownSource::FrameDrawn() {
  // After the frame, not in it: the event loop draws it first.
  if (fState == TLoadState::InView)
    QMetaObject::invokeMethod(this, &TShownSource::MakeAllAtlases, Qt::QueuedConnection);
}

void TShownSource::MakeAllAtlases() {
  // Several frames may be drawn before the queued call runs, each queuing another; the first call
  // leaves InView and the rest end here.
  if (fState != TLoadState::InView) return;
  fMakeCurrent();
  // ReadChanged below needs Ready, or it would only put the files back on the waiting list.
  fState = TLoadState::Ready;
  bool made = true;
  try {
    fSource->Single->MakeGFX(true, 1, true);
  } catch (const std::exception& e) {
    made = false;
    emit Error(Shown(e.what()));
  }
  // Those in-view atlases that no sprite names any more; after a failure,
  // some sprites may still show from theirs.
  const std::set<uint32_t> named = TexturesOf(fSource->Tex);
  // If 5 and 6 were in view and the sprites now name 6, 7 and 8, only 5 is deleted.
  for (const uint32_t id : std::exchange(fAtlasesInView, {}))
    if (named.count(id) == 0) vt::TRender::DeleteTexture(id);
  emit Ready(made);
  if (!fChangedAfterAtlases.empty()) ReadChanged(std::exchange(fChangedAfterAtlases, {}));
}

void TShownSource::ReadChanged(const std::vector<std::string>& aChanged) {
  if (fState == TLoadState::InView) {
    fChangedAfterAtlases.insert(fChangedAfterAtlases.end(), aChanged.begin(), aChanged.end());
    return;
  }
  // A load on its way replaces the source; it is watched from then on.
  if (fState != TLoadState::Ready) return;
  fMakeCurrent();
  TReloadReport report;
  try {
    report = ReloadChanged(*fSource, aChanged);
  } catch (const std::exception& e) {
    // A throw becomes an entry in the report, so Reloaded is emitted either way and the comparison
    // is still refreshed from what was read.
    report.Errors.push_back(e.what());
  }
  if (fCompare) fCompare->Refresh(*fSource);
  emit Reloaded(report);
}

bool TShownSource::CompareWith(const std::filesystem::path& aOther, vt::TRXType aKind, const std::string& aGameFolder) {
  if (!fSource || Busy()) return false;
  // A game folder's packs keep no pixels: A's are read again from its archive.
  std::optional<std::filesystem::path> archiveOfA;
  if (fSource->Set) archiveOfA = GameArchive(fSource->GameFolder, aKind);
  // Must be set before ReadComparison, which emits Started during the call; the handler for it
  // tests this flag.
  fComparing = true;
  fComparedKind = aKind;
  fLoader.ReadComparison(aOther, aKind, aGameFolder, archiveOfA);
  return true;
}

void TShownSource::TakeComparison(const QString& aWarning) {
  fComparing = false;
  auto [b, pixelsOfA] = fLoader.TakeComparison();
  // No open starts while the comparison is read: the source on show is the one compared.
  fMakeCurrent();
  try {
    // The pixels stay: comparing needs them.
    b->Single->MakeGFX(true, 1, true);
  } catch (const std::exception& e) {
    // The new pack is dropped with its textures, while an earlier comparison stays, since
    // EndComparison comes only after this point.
    DeleteTextures(b->Tex);
    emit Error(Shown(e.what()));
    emit ComparisonFinished(false, {});
    return;
  }
  EndComparison();
  fCompare =
      std::make_unique<TComparison>(ComparePackSources(*fSource, fComparedKind, std::move(b), std::move(pixelsOfA)));
  emit ComparisonFinished(true, aWarning);
}

void TShownSource::EndComparison() {
  if (!fCompare) return;
  fMakeCurrent();
  DeleteTextures(fCompare->B->Tex);
  // The picture shows the pixels of this comparison's packs, so it goes along with them.
  DeleteDiffTexture();
  fCompare.reset();
}

TCompareScene TShownSource::CompareScene(vt::TRXType aKind) const {
  if (!fCompare || fCompare->Kind != aKind) return {};
  // The pointer is set in the copy alone, so fDiffScene never keeps one to a comparison that has
  // ended.
  TCompareScene scene = fDiffScene;
  scene.Comparison = fCompare.get();
  return scene;
}

void TShownSource::DeleteDiffTexture() {
  if (fDiffTexture != 0) vt::TRender::DeleteTexture(fDiffTexture);
  fDiffTexture = 0;
  fDiffScene = {};
}

void TShownSource::ShowDifferenceOf(vt::TRXType aKind, int32_t aSprite) {
  fMakeCurrent();
  // Done before the checks, so that each early return leaves no picture of the sprite shown
  // before.
  DeleteDiffTexture();
  const TComparison* comparison = CompareScene(aKind).Comparison;
  if (!comparison || !comparison->Difference(aSprite)) return;
  const TDiffPicture diff = DiffPicture(comparison->DataA(*fSource), comparison->B->Single->RXData(), aSprite);
  if (diff.Width == 0 || diff.Height == 0) return;
  // Textures of any size are drawn alike; a power of two is what every driver takes.
  const auto side = [](int aSide) { return int(vt::NextPowerOfTwo(uint32_t(aSide))); };
  const int width = side(diff.Width), height = side(diff.Height);
  // Rows are copied one by one because the texture is wider than the picture; what lies beyond
  // stays clear.
  std::vector<uint32_t> texels(size_t(width) * size_t(height), 0);
  for (int y = 0; y < diff.Height; ++y)
    std::copy_n(diff.RGBA.data() + size_t(y) * size_t(diff.Width), diff.Width,
                texels.data() + size_t(y) * size_t(width));
  fDiffTexture = vt::SinkGenTexture(uint16_t(width), uint16_t(height), texels.data(), vt::tf_RGBA8);
  // The last two values are the share of the texture the picture fills: 100 × 60 in a 128 × 64
  // texture gives 0.78125 and 0.9375.
  fDiffScene.Diff = {fDiffTexture, 0, 0, float(diff.Width) / float(width), float(diff.Height) / float(height)};
  fDiffScene.DiffWidth = diff.Width;
  fDiffScene.DiffHeight = diff.Height;
}

}  // namespace vtview
