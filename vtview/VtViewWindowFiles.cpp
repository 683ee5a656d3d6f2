// What the viewer window opens and saves: the dialogs, the recent sources,
// dropped files, screenshots and single sprites.
#include "VtViewWindow.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <stdexcept>

#include "BrelUtils.h"
#include "ShownText.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"
#include "ViewerLanguage.h"

namespace vtview {

// The dialog starts in fGameFolder, which SetPaletteFolder sets too. A cancelled dialog returns an
// empty name, and the source on show then stays.
void TfrmVtView::ChooseGameFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Open game folder"), Text(fGameFolder));
  if (!folder.isEmpty()) OpenGameFolder(folder);
}

void TfrmVtView::ChooseArchive() {
  const QString archive =
      QFileDialog::getOpenFileName(this, tr("Open archive"), {}, tr("Sprite archives (*.rxx *.rx *.RXX *.RX)"));
  if (!archive.isEmpty()) OpenArchiveAskingKind(archive);
}

// The choose dialog, dropped files and recent archives all come through here. A name that
// RXTypeOfArchive knows opens at once; for any other, the picked kind goes to OpenArchive as its
// kind option. The answer is not stored with the recent source, so opening it from there asks
// again.
void TfrmVtView::OpenArchiveAskingKind(const QString& archive) {
  if (vt::RXTypeOfArchive(archive.toStdString())) return OpenArchive(archive);
  // Not a pack's own name: the user says which kind it holds.
  QStringList kinds;
  for (const char* name : vt::RXKindNames) kinds << name;
  bool chosen = false;
  const QString kind =
      QInputDialog::getItem(this, tr("Kind of pack"), tr("The archive holds sprites of:"), kinds, 0, false, &chosen);
  // The flag has to be tested, not the text: after a cancel getItem still returns the preselected
  // first kind.
  if (chosen) OpenArchive(archive, kind);
}

void TfrmVtView::ChooseScreenshot() {
  // Kept in variables because the dialog hands the selected filter back as text, which is compared
  // with jpeg below. "shot" with the JPEG filter becomes "shot.jpg"; "shot.bmp" keeps its name and
  // SaveScreenshot refuses it.
  const QString png = tr("PNG pictures (*.png)"), jpeg = tr("JPEG pictures (*.jpg *.jpeg)");
  QString chosen;
  QString file = QFileDialog::getSaveFileName(this, tr("Save screenshot"), "vtview.png", png + ";;" + jpeg, &chosen);
  if (file.isEmpty()) return;
  // A name typed without an extension takes the chosen filter's.
  if (QFileInfo(file).suffix().isEmpty()) file += chosen == jpeg ? ".jpg" : ".png";
  try {
    SaveScreenshot(file.toStdString());
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
}

// Choosing a colour also switches the tint on. A cancelled dialog returns an invalid colour and
// changes nothing.
void TfrmVtView::ChooseTintColor() {
  const QColor color = QColorDialog::getColor(fTintColor, this, tr("Team colour"));
  if (color.isValid()) SetTint(true, color);
}

// Needs a source on show, as Source() is used without a null test. A source with a path of its own
// is remembered by that path even when its game folder is set too; only one without a path counts
// as a game folder.
void TfrmVtView::RememberSource() {
  TRecentSource recent;
  if (!Source()->GameFolder.empty() && Source()->Path.empty())
    recent = {TRecentSource::GameFolder, Text(Source()->GameFolder)};
  else
    recent = {Source()->ExchangeFolder ? TRecentSource::ExchangeFolder : TRecentSource::Archive, Text(Source()->Path)};
  fRecent.Add(recent);
  fRecent.Write(*OpenSettings());
  UpdateRecentMenu();
}

void TfrmVtView::OpenRecent(int aIndex) {
  if (aIndex < 0 || aIndex >= fRecent.Items().size()) return;
  // A copy, because Remove takes the entry out of the list while the message below still needs its
  // path.
  const TRecentSource recent = fRecent.Items()[aIndex];
  // Both folder kinds must still be directories and an archive must still be a file, so a folder
  // now standing at an archive's path also counts as gone.
  const bool folder = recent.Kind != TRecentSource::Archive;
  const QFileInfo info(recent.Path);
  if (!info.exists() || info.isDir() != folder) {
    fRecent.Remove(recent);
    fRecent.Write(*OpenSettings());
    UpdateRecentMenu();
    fReportError(tr("%1 has gone; it is removed from the recent sources").arg(recent.Path));
    return;
  }
  switch (recent.Kind) {
    case TRecentSource::GameFolder: return OpenGameFolder(recent.Path);
    case TRecentSource::Archive: return OpenArchiveAskingKind(recent.Path);
    case TRecentSource::ExchangeFolder: return OpenFolder(recent.Path);
  }
}

// A folder without sprite packs is taken for an exchange folder, whatever it holds.
void TfrmVtView::OpenPath(const QString& aPath) {
  const QFileInfo info(aPath);
  if (!info.exists()) return fReportError(tr("No such file or folder: %1").arg(aPath));
  if (!info.isDir()) return OpenArchiveAskingKind(aPath);
  if (HasSpritePacks(aPath.toStdString()))
    OpenGameFolder(aPath);
  else
    OpenFolder(aPath);
}

// Only the last extension counts: "Shot.JPEG" gives Jpeg and "a.png.bmp" none. A file named just
// ".png" has no extension for std::filesystem, so it gives none too.
std::optional<TPictureFormat> ScreenshotFormat(const std::filesystem::path& aFile) {
  const std::string extension = vt::LowerCase(aFile.extension().string());
  if (extension == ".png") return TPictureFormat::Png;
  if (extension == ".jpg" || extension == ".jpeg") return TPictureFormat::Jpeg;
  return std::nullopt;
}

// The name and the renderer are checked before anything is drawn, so a refused call writes no
// file.
void TfrmVtView::SaveScreenshot(const std::filesystem::path& aFile) {
  const std::optional<TPictureFormat> format = ScreenshotFormat(aFile);
  if (!format)
    throw std::runtime_error(
        tr("A screenshot is a .png or a .jpg picture, not '%1'").arg(Shown(aFile.filename().string())).toStdString());
  if (!fRender) throw std::runtime_error(tr("Nothing is drawn yet").toStdString());
  Draw();
  if (*format == TPictureFormat::Png)
    vt::WritePngFile(fRender->ScreenX(), fRender->ScreenY(), fRender->ReadScreen(), aFile);
  else
    fRender->DoPrintScreen(aFile);
  fRender->EndFrame();
}

// The pack still belongs to the source, so the pointer must not outlive it. A source with a single
// pack gives null when fState.Kind names another kind.
vt::TVTSpritePack* TfrmVtView::ShownPack() {
  if (!Source()) return nullptr;
  if (Source()->Set) return &Source()->Set->Sprites(fState.Kind);
  return Source()->Single && Source()->Single->RT() == fState.Kind ? Source()->Single.get() : nullptr;
}

void TfrmVtView::SaveSprite(const std::filesystem::path& aFile) {
  vt::TVTSpritePack* pack = ShownPack();
  const auto i = size_t(fState.Sprite);
  // The order matters: the pack is tested before its data is read, and the number before it
  // indexes Flag. Count itself is a valid number: with a Count of 10, sprite 10 passes and 11 is
  // refused.
  if (!pack || fState.Sprite > pack->RXData().Count || pack->RXData().Flag[i] == 0)
    throw std::runtime_error(tr("Sprite %1 has no picture").arg(fState.Sprite).toStdString());
  const vt::TRXData& sprites = pack->RXData();
  // A game folder's packs drop their pixels once they are textures, as the game does.
  if (sprites.RGBA[i].size() != size_t(sprites.Size[i].X) * sprites.Size[i].Y || sprites.RGBA[i].empty())
    throw std::runtime_error(
        tr("The pixels of a game folder's packs are not kept: open the pack's archive to save its sprites")
            .toStdString());
  // For "out/12.png" the stem is "out/12", which makes the companions "out/12a.png" and
  // "out/12.txt".
  const std::filesystem::path stem = aFile.parent_path() / aFile.stem();
  pack->ExportImage(aFile.string(), fState.Sprite);
  if (sprites.HasMask[i]) pack->ExportMask(stem.string() + "a.png", fState.Sprite);
  const std::string pivot = vt::PivotFileText(sprites.Pivot[i]);
  vt::WriteFileAtomically(stem.string() + ".txt", pivot.data(), pivot.size());
}

bool TfrmVtView::CopySprite() {
  const vt::TVTSpritePack* pack = ShownPack();
  if (!pack || fState.Sprite > pack->RXData().Count) return false;
  const vt::TRXData& sprites = pack->RXData();
  const auto i = size_t(fState.Sprite);
  const int w = sprites.Size[i].X, h = sprites.Size[i].Y;
  // RGBA holds one four-byte element per pixel: a 20 by 10 sprite needs 200 of them, in rows of 80
  // bytes. Any other size would let QImage read past the pixels.
  if (sprites.Flag[i] == 0 || w == 0 || h == 0 || sprites.RGBA[i].size() != size_t(w) * size_t(h)) return false;
  // Red in the lowest byte: the bytes run R, G, B, A as RGBA8888 lays them out.
  const QImage image(reinterpret_cast<const uchar*>(sprites.RGBA[i].data()), w, h, w * 4, QImage::Format_RGBA8888);
  // The QImage only borrows the pack's pixels; copy() gives the clipboard its own, which stay
  // valid when the pack goes.
  QGuiApplication::clipboard()->setImage(image.copy());
  fCaption->setText(tr("Sprite %1 copied").arg(fState.Sprite));
  return true;
}

void TfrmVtView::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Open exchange folder"));
  if (!folder.isEmpty()) OpenFolder(folder);
}

void TfrmVtView::ChooseComparison() {
  // One dialog for both: an archive, or any file of an exchange folder for the folder.
  const QString file = QFileDialog::getOpenFileName(
      this, tr("Compare with"), {},
      tr("Sprite archives and exchange folders (*.rxx *.rx *.RXX *.RX *.json *.png *.txt)"));
  if (file.isEmpty()) return;
  const QFileInfo info(file);
  const QString suffix = info.suffix().toLower();
  // Choosing "set/5.png" compares with the folder "set". The result can be ignored, since
  // CompareWith reports a failed start itself.
  CompareWith(suffix == "rxx" || suffix == "rx" ? file : info.absolutePath());
}

void TfrmVtView::ChooseSpriteFile() {
  const QString file = QFileDialog::getSaveFileName(this, tr("Save sprite as PNG"),
                                                    Text(vt::ExchangeFileName(fState.Kind, fState.Sprite, ".png")),
                                                    tr("PNG pictures (*.png)"));
  if (file.isEmpty()) return;
  try {
    SaveSprite(file.toStdString());
    // Reached only when SaveSprite did not raise. The file name is filled in last, so a "%1"
    // inside it is not taken for a place marker.
    fCaption->setText(tr("Sprite %1 saved as %2").arg(fState.Sprite).arg(file));
  } catch (const std::exception& e) {
    fReportError(Shown(e.what()));
  }
}

bool TfrmVtView::eventFilter(QObject* aWatched, QEvent* aEvent) {
  // The drawing area is a window of its own: drops on it are the main window's.
  if (fRenderControl && aWatched == fRenderControl->h_DC) {
    // The type test is what makes each cast valid. The event is handed on to the base class
    // afterwards as well.
    if (aEvent->type() == QEvent::DragEnter) dragEnterEvent(static_cast<QDragEnterEvent*>(aEvent));
    if (aEvent->type() == QEvent::Drop) dropEvent(static_cast<QDropEvent*>(aEvent));
  }
  return QMainWindow::eventFilter(aWatched, aEvent);
}

void TfrmVtView::dragEnterEvent(QDragEnterEvent* aEvent) {
  const QList<QUrl> urls = aEvent->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile() && !Loading()) aEvent->acceptProposedAction();
}

// The conditions of dragEnterEvent are tested again, because loading may have begun while the drag
// was under way.
void TfrmVtView::dropEvent(QDropEvent* aEvent) {
  const QList<QUrl> urls = aEvent->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile() || Loading()) return;
  // Accepted before opening, as OpenPath may stop to ask for the kind of pack.
  aEvent->acceptProposedAction();
  OpenPath(urls.front().toLocalFile());
}

}  // namespace vtview
