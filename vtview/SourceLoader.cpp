/*
 * Reads the next source into fLoading and hands it over through fLoaded once it is complete. A
 * game folder starts the engine's loading and is then driven by OnIdle on a timer; a single pack
 * or a comparison is read through fRead, whose second callback takes the result. Loads end in
 * Finish or Fail, which empty fLoading before they signal, and the receiver fetches the result
 * with TakeSource. Comparisons bypass fLoading and have signals and a Take method of their own.
 */
#include "SourceLoader.h"

#include <QRegularExpression>
#include <exception>

#include "ShownText.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_SpriteSource.h"

namespace vtview {

namespace {

// Menu packs (3) and game packs (3), then the custom pack.
constexpr int GameFolderSteps = 7;

}  // namespace

TSourceLoader::TSourceLoader(std::function<void()> aMakeCurrent, QObject* aParent)
    : QObject(aParent), fMakeCurrent(std::move(aMakeCurrent)) {
  connect(&fRead, &TBackgroundRead::Progress, this, &TSourceLoader::Progress);
  // An interval of 0 fires whenever the event loop has no other events waiting, so loading
  // advances without blocking the window.
  fIdleTimer.setInterval(0);
  connect(&fIdleTimer, &QTimer::timeout, this, &TSourceLoader::OnIdle);
}

QString TSourceLoader::StepCaption(const QString& aCaption) {
  // The menu phase's captions are the engine's own English "Reading NAME ...";
  // the game phase's come from the engine's texts, in the chosen language.
  static const QRegularExpression reading("^Reading (\\S+) \\.\\.\\.$");
  const QRegularExpressionMatch match = reading.match(aCaption);
  return match.hasMatch() ? tr("Reading %1 ...").arg(match.captured(1)) : aCaption;
}

TSourceLoader::~TSourceLoader() {
  // Freeing the source first stops a running loader; the shared temporary data is cleared only
  // after that.
  fLoading.reset();
  vt::TVTResSprites::ClearGameResGenTemp();
}

void TSourceLoader::OpenGameFolder(const QString& aFolder, const QString& aKindOption) {
  if (fLoading) return;
  std::optional<vt::TRXType> kind;
  // An empty option leaves kind unset, which a game folder allows. Fail is harmless this early:
  // with fLoading empty it only emits Failed.
  if (!aKindOption.isEmpty() && !(kind = vt::RXKindOfName(aKindOption.toStdString())))
    return Fail(tr("Unknown kind '%1' (kinds: %2)").arg(aKindOption, Shown(vt::RXKindList())));
  const std::filesystem::path game = aFolder.toStdString();
  try {
    if (!std::filesystem::is_directory(game)) return Fail(tr("No such folder: %1").arg(aFolder));
    if (!HasSpritePacks(game))
      return Fail(tr("No sprite archives in %1").arg(Shown((game / "data" / "Sprites").string())));
  } catch (const std::exception& e) {
    return Fail(Shown(e.what()));
  }
  auto source = std::make_unique<TSpriteSource>();
  // A path ending in a separator has an empty filename: "games/one/" takes "one" from its parent
  // path.
  source->Name = game.filename().empty() ? game.parent_path().filename().string() : game.filename().string();
  source->GameFolder = aFolder.toStdString();
  source->Set = std::make_unique<vt::TVTResSprites>(
      [this] { emit StepDone(); },
      [this](const std::u16string& aCaption) { emit StepShown(StepCaption(QString::fromStdU16String(aCaption))); });
  source->Set->SetTexTable(source->Tex);
  // Set only after the checks, so a refused open leaves the kind of the last accepted one.
  fKind = kind;
  Begin(std::move(source), GameFolderSteps);
  // The root is engine-wide, so it moves to the new folder only once the checks have passed.
  vt::EngineRootPath = std::filesystem::path(aFolder.toStdString());
  try {
    fMakeCurrent();
    fLoading->Set->LoadMenuResources();
    fLoading->Set->LoadGameResources(true, true);
    fIdleTimer.start();
  } catch (const std::exception& e) {
    Fail(Shown(e.what()));
  }
}

void TSourceLoader::OpenPack(const QString& aPath, const QString& aKindOption, const std::string& aPaletteFolder) {
  if (fLoading) return;
  const std::filesystem::path path = aPath.toStdString();
  std::optional<vt::TRXType> kind;
  if (!aKindOption.isEmpty() && !(kind = vt::RXKindOfName(aKindOption.toStdString())))
    return Fail(tr("Unknown kind '%1' (kinds: %2)").arg(aKindOption, Shown(vt::RXKindList())));
  // A missing source is the user's mistake to hear of first, not its kind.
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(path, ec)) return Fail(tr("No such file: %1").arg(Shown(path.string())));
  try {
    if (!kind) kind = vt::SpriteSourceKind(path);
  } catch (const std::exception& e) {
    return Fail(Shown(e.what()));
  }
  const std::filesystem::path named = path.filename().empty() ? path.parent_path() : path;
  if (!kind)
    return Fail(tr("Cannot tell the kind of pack from '%1': give --kind (%2)")
                    .arg(Shown(named.filename().string()), Shown(vt::RXKindList())));
  fKind = kind;
  // The empty source only holds the place: a non-null fLoading keeps Busy true and other opens out
  // until the read's result replaces it.
  Begin(std::make_unique<TSpriteSource>(), 1);
  emit StepShown(tr("Reading %1 ...").arg(Shown(named.filename().string())));
  const vt::TRXType packKind = *kind;
  // The reader captures its values by copy, because the read goes on after this method has
  // returned and its arguments are gone.
  fRead.Start(
      [path, packKind, aPaletteFolder](const vt::TProgressEvent& aOnProgress, std::string& aWarning) {
        return ReadPackSource(path, packKind, aPaletteFolder, aWarning, aOnProgress);
      },
      [this](std::unique_ptr<TSpriteSource> aSource, const std::string& aWarning, const std::string& aError) {
        // A null source is how a failed read shows itself; aError then holds the reason.
        if (!aSource) return Fail(Shown(aError));
        fLoading = std::move(aSource);
        try {
          FinishSinglePack(aWarning);
        } catch (const std::exception& e) {
          Fail(Shown(e.what()));
        }
      });
}

void TSourceLoader::FinishSinglePack(const std::string& aWarning) {
  // A pack whose atlases cannot be made fails here, while the source on show
  // is still whole; the atlases follow once it is on show, those in view first.
  fLoading->Single->CheckAtlasItems();
  if (!aWarning.empty()) vt::ShowEngineMessage(aWarning, "Warning");
  emit StepDone();
  Finish();
}

std::unique_ptr<TSpriteSource> TSourceLoader::TakeSource() { return std::move(fLoaded); }

void TSourceLoader::ReadComparison(const std::filesystem::path& aPath, vt::TRXType aKind,
                                   const std::string& aPaletteFolder,
                                   const std::optional<std::filesystem::path>& aArchiveOfA) {
  if (Busy()) return;
  // Begin is not used here, as fLoading must stay empty; Busy rests on fRead.Running() during a
  // comparison.
  emit Started(1);
  emit StepShown(tr("Reading %1 ...").arg(Shown(aPath.filename().string())));
  // The read returns one source only, so A's pack travels in a holder that both callbacks share.
  // It is filled before the result is handed over, and stays null when no archive was given.
  auto pixelsOfA = std::make_shared<std::unique_ptr<TSpriteSource>>();
  fRead.Start(
      [aPath, aKind, aPaletteFolder, aArchiveOfA, pixelsOfA](const vt::TProgressEvent& aOnProgress,
                                                             std::string& aWarning) {
        std::unique_ptr<TSpriteSource> b = ReadPackSource(aPath, aKind, aPaletteFolder, aWarning, aOnProgress);
        // Warnings about A's archive are dropped; the one passed on concerns B.
        std::string ignored;
        if (aArchiveOfA) *pixelsOfA = ReadPackSource(*aArchiveOfA, aKind, {}, ignored);
        return b;
      },
      [this, pixelsOfA](std::unique_ptr<TSpriteSource> aSource, const std::string& aWarning,
                        const std::string& aError) {
        if (!aSource) return emit ComparisonFailed(Shown(aError));
        fCompared = std::move(aSource);
        fPixelsOfA = std::move(*pixelsOfA);
        emit ComparisonRead(Shown(aWarning));
      });
}

std::pair<std::unique_ptr<TSpriteSource>, std::unique_ptr<TSpriteSource>> TSourceLoader::TakeComparison() {
  return {std::move(fCompared), std::move(fPixelsOfA)};
}

void TSourceLoader::Begin(std::unique_ptr<TSpriteSource> aSource, int aSteps) {
  fLoading = std::move(aSource);
  emit Started(aSteps);
}

void TSourceLoader::OnIdle() {
  try {
    fMakeCurrent();
    fLoading->Set->UpdateStateIdle();
    // Most turns may end here, with the timer left running to call again.
    if (!fLoading->Set->GameResLoadCompleted()) return;
    // Stopped before the last pack is loaded: after Finish fLoading is empty, and another turn
    // would use it.
    fIdleTimer.stop();
    // Neither phase loads the custom pack.
    emit StepShown(tr("Reading %1 ...").arg(QString(vt::RXInfoTable[vt::rxCustom].FileName)));
    fLoading->Set->LoadSprites(vt::rxCustom, true);
    fLoading->Set->Sprites(vt::rxCustom).MakeGFX(true, 1, true);
    fLoading->Set->ClearTemp();
    emit StepDone();
    Finish();
  } catch (const std::exception& e) {
    Fail(Shown(e.what()));
  }
}

void TSourceLoader::Finish() {
  // Moved before the signal, so that a receiver finds the source in TakeSource and fLoading
  // already free.
  fLoaded = std::move(fLoading);
  emit Finished();
}

void TSourceLoader::Fail(const QString& aMessage) {
  fIdleTimer.stop();
  if (fLoading) {
    // Taken out of fLoading first, so no load counts as running when Failed is emitted. The set
    // must go before the textures, since its packs enter them in the Tex table that is cleared
    // last.
    const std::unique_ptr<TSpriteSource> failed = std::move(fLoading);
    failed->Set.reset();  // stops a running loader
    vt::TVTResSprites::ClearGameResGenTemp();
    fMakeCurrent();
    DeleteTextures(failed->Tex);
  }
  emit Failed(aMessage);
}

}  // namespace vtview
