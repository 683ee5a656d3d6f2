// The modder's edit loop in the viewer's window: an exchange folder opened and
// watched while its files change, the keys, and what is saved and copied.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "VT_SpriteSource.h"
#include "VtViewEditLoopFixture.h"

namespace vtview {
namespace {

using namespace fixtures;

TEST_F(VtViewEditLoop, AChangedPictureShowsAndTheOtherSpritesAndTheViewStay) {
  const struct {
    const char* name;
    void (*write)(const std::filesystem::path&, const std::vector<uint8_t>&);
  } saves[] = {{"written in place", WriteInPlace}, {"renamed over", WriteByRename}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    ScratchFolder dir;
    ASSERT_TRUE(OpenFolder(ExportUnits(dir))) << Errors.join("\n").toStdString();
    ASSERT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
    EXPECT_EQ(Window->State().Kind, vt::rxUnits);
    ASSERT_TRUE(Window->SelectSprite(3));
    const vt::TSpriteTexEntry before1 = Window->Source()->Entry(vt::rxUnits, 1);
    const vt::TSpriteTexEntry before2 = Window->Source()->Entry(vt::rxUnits, 2);

    QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
    save.write(dir / "units" / "3_0002.png", SolidPicture(dir, 2, Green));
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_EQ(reloaded.size(), 1);

    EXPECT_EQ(Window->State().Sprite, 3);
    EXPECT_EQ(Window->State().Mode, TViewMode::Grid);
    EXPECT_NE(Window->Source()->Entry(vt::rxUnits, 2).Tex.ID, before2.Tex.ID);
    EXPECT_EQ(Window->Source()->Entry(vt::rxUnits, 1).Tex.ID, before1.Tex.ID);
    const QImage image = Screenshot(dir);
    EXPECT_TRUE(CellShows(image, 2, Green));
    for (const int32_t n : {1, 3, 4, 24})
      EXPECT_TRUE(CellShows(image, n, IconColor(PackIconNumber(vt::rxUnits, n)))) << "sprite " << n;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
  }
}

TEST_F(VtViewEditLoop, AHalfWrittenPictureKeepsTheLastGoodSpriteUntilItIsWhole) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenFolder(ExportUnits(dir)));
  const std::vector<uint8_t> whole = SolidPicture(dir, 2, Green);
  const vt::TSpriteTexEntry good = Window->Source()->Entry(vt::rxUnits, 2);

  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  WriteInPlace(dir / "units" / "3_0002.png", std::vector<uint8_t>(whole.begin(), whole.begin() + 60));
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_TRUE(Window->StatusText().contains("3_0002.png")) << Window->StatusText().toStdString();
  EXPECT_EQ(Window->Source()->Entry(vt::rxUnits, 2).Tex.ID, good.Tex.ID);
  EXPECT_TRUE(CellShows(Screenshot(dir), 2, IconColor(PackIconNumber(vt::rxUnits, 2))));

  WriteInPlace(dir / "units" / "3_0002.png", whole);
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_TRUE(CellShows(Screenshot(dir), 2, Green));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(VtViewEditLoop, AWholeNewExportReloadsOnce) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  ASSERT_TRUE(OpenFolder(units));
  // Another export of the same pack with every picture green, copied over
  // file by file while the event loop runs, as a slow export would write it.
  vt::TVTSpritePack pack(vt::rxUnits);
  vt::LoadExchangeFolder(pack, units);
  vt::TRXData data = pack.RXData();
  for (int32_t n = 1; n <= data.Count; ++n) std::fill(data.RGBA[size_t(n)].begin(), data.RGBA[size_t(n)].end(), Green);
  pack.AssignSprites(std::move(data));
  vt::ExportExchangeFolder(pack, dir / "again", pack.RXData().Count);

  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  int copied = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "again")) {
    WriteByRename(units / entry.path().filename(), [&] {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }());
    if (++copied % 8 == 0) QTest::qWait(20);
  }
  ASSERT_TRUE(reloaded.wait(5000));
  QTest::qWait(2 * TSourceWatcher::SettleMilliseconds);
  EXPECT_EQ(reloaded.size(), 1);
  const QImage image = Screenshot(dir);
  for (const int32_t n : {1, 2, 24}) EXPECT_TRUE(CellShows(image, n, Green)) << "sprite " << n;
}

TEST_F(VtViewEditLoop, WatchingOffLeavesTheSourceAsItWasUntilF5) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenFolder(ExportUnits(dir)));
  Window->SetWatching(false);
  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  WriteInPlace(dir / "units" / "3_0002.png", SolidPicture(dir, 2, Green));
  EXPECT_FALSE(reloaded.wait(3 * TSourceWatcher::SettleMilliseconds));
  EXPECT_TRUE(CellShows(Screenshot(dir), 2, IconColor(PackIconNumber(vt::rxUnits, 2))));

  ASSERT_TRUE(Window->SelectSprite(7));
  ASSERT_TRUE(Open([&] { Window->Reload(); }));
  EXPECT_EQ(Window->State().Sprite, 7);
  EXPECT_TRUE(CellShows(Screenshot(dir), 2, Green));
}

// The watched path made a link loop: the status bar says so, the window keeps
// what it showed, and watching turned off and on looks at the loop again.
TEST_F(VtViewEditLoop, ASourceTurnedIntoALinkLoopIsReportedAndTheWindowStays) {
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "exchange folder" : "archive");
    ScratchFolder dir;
    const std::filesystem::path source = folder ? ExportUnits(dir) : CopyUnitsArchive(dir);
    ASSERT_TRUE(OpenSource(source, folder)) << Errors.join("\n").toStdString();
    std::filesystem::remove_all(source);
    std::filesystem::create_symlink(source.filename(), source);  // names itself
    EXPECT_TRUE(StatusSoonNames(source));
    Window->SetWatching(false);
    Window->SetWatching(true);
    QTest::qWait(2 * TSourceWatcher::SettleMilliseconds);
    EXPECT_TRUE(StatusSoonNames(source));
    EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
    EXPECT_TRUE(CellShows(Screenshot(dir), 2, IconColor(PackIconNumber(vt::rxUnits, 2))));
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

// The watched folder (an archive's folder for an archive) loses its read
// rights: the status bar says so, also after watching is turned off and on;
// readable again, it is watched again and read.
TEST_F(VtViewEditLoop, AnUnreadableFolderIsReportedAndWatchedAgainOnceReadable) {
  const WithoutRootsReadingPower withoutRootsPower;
  if (!withoutRootsPower.Taken()) GTEST_SKIP() << "root's power to read any folder cannot be taken here";
  for (const bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "exchange folder" : "archive");
    ScratchFolder dir;
    const std::filesystem::path source = folder ? ExportUnits(dir) : CopyUnitsArchive(dir);
    const std::filesystem::path watched = folder ? source : source.parent_path();
    ASSERT_TRUE(OpenSource(source, folder)) << Errors.join("\n").toStdString();
    QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
    std::filesystem::permissions(watched, std::filesystem::perms::none);
    EXPECT_TRUE(StatusSoonNames(watched));
    Window->SetWatching(false);
    Window->SetWatching(true);
    QTest::qWait(2 * TSourceWatcher::SettleMilliseconds);
    EXPECT_TRUE(StatusSoonNames(watched));
    EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
    EXPECT_TRUE(reloaded.isEmpty());
    std::filesystem::permissions(watched, std::filesystem::perms::owner_all);
    EXPECT_TRUE(reloaded.wait(5000));
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

// A watched folder removed or renamed away and exported again: the new
// export is read, and edits after it show; the renamed folder is no longer
// the source.
TEST_F(VtViewEditLoop, AFolderMadeAgainIsWatchedAgain) {
  const struct {
    const char* name;
    bool renamed;
    bool untilGone;  // the new export comes once the status bar says the folder went
  } cases[] = {{"removed and exported again at once", false, false},
               {"removed, then exported again", false, true},
               {"renamed away, then exported again", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    const std::filesystem::path units = ExportUnits(dir);
    ASSERT_TRUE(OpenFolder(units));
    QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
    if (c.renamed)
      std::filesystem::rename(units, dir / "renamed");
    else
      std::filesystem::remove_all(units);
    if (c.untilGone) {
      EXPECT_TRUE(StatusSoonNames(units));
    }
    if (c.renamed) WriteInPlace(dir / "renamed" / "3_0003.png", SolidPicture(dir, 3, Green));
    ExportUnits(dir);
    ASSERT_TRUE(reloaded.wait(5000));
    reloaded.clear();

    WriteInPlace(units / "3_0002.png", SolidPicture(dir, 2, Green));
    ASSERT_TRUE(reloaded.wait(5000));
    const QImage image = Screenshot(dir);
    EXPECT_TRUE(CellShows(image, 2, Green));
    EXPECT_TRUE(CellShows(image, 3, IconColor(PackIconNumber(vt::rxUnits, 3))));
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(VtViewEditLoop, KeysMoveTheSelectionAndSwitchTheView) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenFolder(ExportUnits(dir)));
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  const int columns = TGridLayout(Screenshot(dir).width(), 1).Columns();
  ASSERT_LT(columns + 2, PackSpriteCount);
  // The sprite view opens with the sprite as large as it fits; the grid keeps
  // its own zoom.
  constexpr float Fit = -1;
  const struct {
    QKeySequence key;
    int32_t sprite;
    TViewMode mode;
    float zoom;  // of the view on show
  } steps[] = {
      {QKeySequence(Qt::Key_Right), 2, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Down), 2 + columns, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Left), 1 + columns, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Up), 1, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Up), 1, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_End), PackSpriteCount, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_PageDown), PackSpriteCount, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Home), 1, TViewMode::Grid, 1},
      {QKeySequence(Qt::Key_Plus), 1, TViewMode::Grid, 1.5f},
      {QKeySequence(Qt::Key_Return), 1, TViewMode::Sprite, Fit},
      {QKeySequence(Qt::Key_Down), 2, TViewMode::Sprite, Fit},
      {QKeySequence(Qt::Key_Right), 3, TViewMode::Sprite, Fit},
      {QKeySequence("Ctrl+0"), 3, TViewMode::Sprite, 1},
      {QKeySequence(Qt::Key_Plus), 3, TViewMode::Sprite, 1.5f},
      {QKeySequence(Qt::Key_Minus), 3, TViewMode::Sprite, 1},
      {QKeySequence(Qt::Key_Minus), 3, TViewMode::Sprite, 0.75f},
      {QKeySequence(Qt::Key_Escape), 3, TViewMode::Grid, 1.5f},
      {QKeySequence(Qt::Key_Minus), 3, TViewMode::Grid, 1},
  };
  float fit = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key.toString().toStdString());
    QTest::keySequence(Window.get(), step.key);
    EXPECT_EQ(Window->State().Sprite, step.sprite);
    EXPECT_EQ(Window->State().Mode, step.mode);
    if (step.zoom == Fit && fit == 0) {
      const int32_t icon = PackIconNumber(vt::rxUnits, 1);
      const TSpriteShape shape{IconWidth(icon), IconHeight(icon), -IconWidth(icon) / 2, -IconHeight(icon)};
      const QImage image = Screenshot(dir);
      fit = FitZoom(image.width(), image.height(), {shape});
      EXPECT_GE(fit, 4) << "a small sprite opens enlarged";
    }
    EXPECT_FLOAT_EQ(Window->State().ViewZoom(), step.zoom == Fit ? fit : step.zoom);
  }
}

TEST_F(VtViewEditLoop, ARecentSourceThatHasGoneIsReportedAndDropped) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  std::filesystem::copy_file(dir / "game" / "data" / "Sprites" / "Trees.rxx", dir / "Trees.rxx");
  const QString archive = QString::fromStdString((dir / "Trees.rxx").string());
  ASSERT_TRUE(Open([&] { Window->OpenArchive(archive); }));
  ASSERT_FALSE(Window->RecentSources().Items().isEmpty());
  EXPECT_EQ(Window->RecentSources().Items().front(), (TRecentSource{TRecentSource::Archive, archive}));

  std::filesystem::remove(dir / "Trees.rxx");
  Window->OpenRecent(0);
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors.front().contains(archive)) << Errors.front().toStdString();
  EXPECT_FALSE(Window->RecentSources().Items().contains(TRecentSource{TRecentSource::Archive, archive}));
  // What was shown stays.
  EXPECT_EQ(Window->Source()->Data(vt::rxTrees).Count, PackSpriteCount);
}

// A name in a dialog or the status bar shows its control characters escaped.
TEST_F(VtViewEditLoop, ControlCharactersInNamesAreEscaped) {
  ScratchFolder dir;
  const std::filesystem::path archive = dir / "a\x1b]0;title\x07.rxx";
  sprite_fixtures::WriteFile(archive, {});  // no archive: an error that names it
  Open([&] { Window->OpenArchive(QString::fromStdString(archive.string())); });
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors.front().contains("a\\x1b]0;title\\x07.rxx")) << Errors.front().toStdString();
  EXPECT_FALSE(Errors.front().contains(QChar(0x1b)));
}

TEST_F(VtViewEditLoop, TheSelectedSpriteIsSavedAsTheExchangeWritesItAndCopied) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  ASSERT_TRUE(OpenFolder(units));
  // Icons numbered by a multiple of 7 have a team-colour mask.
  const int32_t n = 9;
  const int32_t icon = PackIconNumber(vt::rxUnits, n);
  ASSERT_EQ(icon % 7, 0);
  ASSERT_TRUE(Window->SelectSprite(n));
  Window->SaveSprite(dir / "saved.png");
  for (const char* name : {"saved.png", "saveda.png", "saved.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  // The same files as the pack's own export of the sprite.
  vt::TVTSpritePack pack(vt::rxUnits);
  pack.LoadFromRXXFile(dir / "game" / "data" / "Sprites" / "Units.rxx", 1);
  std::filesystem::create_directory(dir / "reference");
  pack.ExportFullImageData((dir / "reference" / "").string(), n);
  for (const auto& [mine, theirs] :
       {std::pair{"saved.png", "3_0009.png"}, {"saveda.png", "3_0009a.png"}, {"saved.txt", "3_0009.txt"}})
    EXPECT_EQ(vt::fixtures::ReadWholeFile(dir / mine), vt::fixtures::ReadWholeFile(dir / "reference" / theirs)) << mine;

  ASSERT_TRUE(Window->CopySprite());
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_EQ(copied.size(), QSize(IconWidth(icon), IconHeight(icon)));
  EXPECT_EQ(copied.pixelColor(IconWidth(icon) / 2, IconHeight(icon) * 8 / 10), ToColor(IconColor(icon)));
}

// An exchange folder of aCount units, sprites aFirst .. aCount present in
// 16 x 16 pixels of colour SolidColor(i).
constexpr uint16_t SolidSide = 16;
uint32_t SolidColor(int32_t aNumber) { return 0xFF000000u | uint32_t(aNumber * 2654435761u) >> 8; }
std::filesystem::path ExportSolidUnits(const ScratchFolder& aDir, int32_t aCount, int32_t aFirst = 1) {
  vt::TRXData data;
  data.SetCount(aCount);
  for (int32_t i = aFirst; i <= aCount; ++i) {
    const auto s = size_t(i);
    data.Flag[s] = 1;
    data.Size[s] = {SolidSide, SolidSide};
    data.RGBA[s].assign(size_t(SolidSide) * SolidSide, SolidColor(i));
    data.Mask[s].assign(size_t(SolidSide) * SolidSide, 0);
  }
  vt::TVTSpritePack pack(vt::rxUnits);
  pack.AssignSprites(std::move(data));
  vt::ExportExchangeFolder(pack, aDir / "solid", aCount);
  return aDir / "solid";
}

// The first frame comes before the pack's atlases, from atlases of the
// sprites in view, and shows what the frames after them show.
TEST_F(VtViewEditLoop, TheSpritesInViewShowFirstAndThePacksAtlasesFollow) {
  ScratchFolder dir;
  constexpr int32_t Count = 2000;
  const std::filesystem::path folder = ExportSolidUnits(dir, Count);
  QImage first;
  bool lastHadTexture = true;
  std::set<uint32_t> inView;
  const auto shown = QObject::connect(Window.get(), &TfrmVtView::SourceShown, [&] {
    lastHadTexture = Window->Source()->Entry(vt::rxUnits, Count).Tex.ID != 0;
    inView = TexturesOf(Window->Source()->Tex);
    first = Screenshot(dir);
  });
  ASSERT_TRUE(OpenFolder(folder)) << Errors.join("\n").toStdString();
  QObject::disconnect(shown);
  ASSERT_FALSE(first.isNull());
  EXPECT_FALSE(lastHadTexture) << "sprite " << Count << " is out of view";
  EXPECT_FALSE(inView.empty());

  EXPECT_EQ(Screenshot(dir), first);
  for (const int32_t n : {1, 2, 40}) {
    const auto [x, y] = DiscPoint(TGridLayout(first.width(), 1).Picture(n, SolidSide, SolidSide));
    EXPECT_TRUE(ColorNear(first, x, y, ToColor(SolidColor(n)))) << "sprite " << n;
  }
  const std::set<uint32_t> all = TexturesOf(Window->Source()->Tex);
  for (int32_t n = 1; n <= Count; ++n) ASSERT_NE(Window->Source()->Entry(vt::rxUnits, n).Tex.ID, 0u) << "sprite " << n;
  for (const uint32_t id : inView) EXPECT_EQ(all.count(id), 0u) << "texture " << id << " of the sprites in view";
  EXPECT_FALSE(Window->Loading());
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

// A pack that no atlas can take (a sprite numbered above 65535) does not
// open, and the source on show stays as it was.
TEST_F(VtViewEditLoop, APackWithoutAtlasesKeepsTheSourceOnShow) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenFolder(ExportUnits(dir)));
  const vt::TSpriteTexEntry shown = Window->Source()->Entry(vt::rxUnits, 1);
  EXPECT_FALSE(OpenFolder(ExportSolidUnits(dir, 65536, 65536)));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors.front().contains("65535")) << Errors.front().toStdString();
  EXPECT_EQ(Window->Source()->Name, "units");
  EXPECT_EQ(Window->Source()->Entry(vt::rxUnits, 1).Tex.ID, shown.Tex.ID);
  EXPECT_FALSE(Window->Loading());
}

// An .rx archive shown with a game folder's palettes keeps them when it is
// read again after a change, and when it is compared.
TEST_F(VtViewEditLoop, AnRxArchiveKeepsItsPalettesWhenReadAgainAndCompared) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  auto sprites = [](uint8_t aSecond) {
    std::vector<sprite_fixtures::TestSprite> list(2);
    for (auto& sprite : list) {
      sprite.width = sprite.height = 4;
      sprite.indices.assign(16, 100);
    }
    list[1].indices.assign(16, aSecond);
    return list;
  };
  const std::filesystem::path archive = dir / "Trees.rx";
  sprite_fixtures::WriteFile(archive, sprite_fixtures::RXContent(sprites(100)));
  Window->SetPaletteFolder(QString::fromStdString((dir / "game").string()));
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString(archive.string())); }))
      << Errors.join("\n").toStdString();
  const uint32_t first = Window->Source()->Data(vt::rxTrees).RGBA[1][0];
  const vt::TSpriteTexEntry entry1 = Window->Source()->Entry(vt::rxTrees, 1);

  ASSERT_TRUE(Compare(QString::fromStdString(archive.string())));
  EXPECT_TRUE(Window->Comparison()->Result.Sprites.empty());
  Window->EndComparison();

  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  WriteByRename(archive, sprite_fixtures::RXContent(sprites(101)));
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_EQ(Window->Source()->Data(vt::rxTrees).RGBA[1][0], first);
  EXPECT_EQ(Window->Source()->Entry(vt::rxTrees, 1).Tex.ID, entry1.Tex.ID) << "sprite 1 did not change";
  EXPECT_NE(Window->Source()->Data(vt::rxTrees).RGBA[2][0], first);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

// A reload applies all of itself or nothing: an archive still being
// written leaves every sprite as it was, under a status that says why.
// An archive still being written, or damaged where only its check value
// shows it, is not the pack: a reload of it changes nothing and says why.
TEST_F(VtViewEditLoop, AHalfWrittenOrDamagedArchiveChangesNothing) {
  const struct {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* status;
  } cases[] = {
      {"half written", [](std::vector<uint8_t>& aBytes) { aBytes.resize(aBytes.size() / 4); }, "ends early"},
      {"wrong check value", [](std::vector<uint8_t>& aBytes) { aBytes[aBytes.size() - 1] ^= 0x5A; },
       "damaged after its last sprite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    std::vector<sprite_fixtures::TestSprite> sprites;
    for (uint32_t k = 0; k < 60; ++k) sprites.push_back(sprite_fixtures::CountingSprite(8, 8, k * 64, false));
    const std::filesystem::path archive = dir / "Units.rxx";
    sprite_fixtures::WriteFile(archive, sprite_fixtures::Deflate(sprite_fixtures::RXXContent(sprites)));
    ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString(archive.string())); }))
        << Errors.join("\n").toStdString();
    const vt::TRXData before = Window->Source()->Data(vt::rxUnits);

    for (auto& sprite : sprites) sprite.rgba.assign(64, Green);
    std::vector<uint8_t> changed = sprite_fixtures::Deflate(sprite_fixtures::RXXContent(sprites), 0);
    c.spoil(changed);
    QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
    WriteByRename(archive, changed);
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_TRUE(Window->StatusText().contains(c.status)) << Window->StatusText().toStdString();
    EXPECT_TRUE(vt::ComparePacks(Window->Source()->Data(vt::rxUnits), before).Equal());
  }
}

// A manifest that a full read refuses (a count beyond the pack's limit) is
// refused by a reload too, and the pack on show stays as it was.
TEST_F(VtViewEditLoop, AManifestBeyondTheLimitsChangesNothing) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  ASSERT_TRUE(OpenFolder(units)) << Errors.join("\n").toStdString();
  const vt::TRXData before = Window->Source()->Data(vt::rxUnits);
  std::ifstream in(units / "3.json", std::ios::binary);
  std::string manifest{std::istreambuf_iterator<char>(in), {}};
  const size_t at = manifest.find("\"count\": ");
  ASSERT_NE(at, std::string::npos);
  const size_t end = manifest.find_first_not_of("0123456789", at + 9);
  manifest.replace(at + 9, end - (at + 9), std::to_string(vt::TVTReadLimits{}.MaxSpriteCount + 1));

  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  WriteByRename(units / "3.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_TRUE(Window->StatusText().contains("Not reloaded")) << Window->StatusText().toStdString();
  EXPECT_TRUE(vt::ComparePacks(Window->Source()->Data(vt::rxUnits), before).Equal());
}

// A picture added to a watched exchange folder joins the pack, as a build
// takes it, though the manifest does not list it.
TEST_F(VtViewEditLoop, AnAddedPictureJoinsThePack) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  ASSERT_TRUE(OpenFolder(units)) << Errors.join("\n").toStdString();
  const int32_t added = Window->Source()->Data(vt::rxUnits).Count + 1;
  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  WriteByRename(units / vt::ExchangeFileName(vt::rxUnits, added, ".png"), SolidPicture(dir, 2, Green));
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, added);
  EXPECT_NE(Window->Source()->Entry(vt::rxUnits, added).Tex.ID, 0u);
}

// A picture that a full read would not take is not taken by a reload
// either: a seven-digit number cannot grow the pack to millions of slots.
TEST_F(VtViewEditLoop, ASevenDigitPictureInAWatchedFolderIsNotTaken) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  std::filesystem::remove(units / "3.json");  // read as the game reads its sprite folder
  ASSERT_TRUE(OpenFolder(units)) << Errors.join("\n").toStdString();
  const int32_t count = Window->Source()->Data(vt::rxUnits).Count;
  const uint32_t texture = Window->Source()->Entry(vt::rxUnits, 2).Tex.ID;

  QSignalSpy reloaded(Window.get(), &TfrmVtView::SourceReloaded);
  std::filesystem::copy_file(units / "3_0002.png", units / "3_9999999.png");
  WriteByRename(units / "3_0002.png", SolidPicture(dir, 2, Green));
  ASSERT_TRUE(reloaded.wait(5000));
  EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, count);
  EXPECT_NE(Window->Source()->Entry(vt::rxUnits, 2).Tex.ID, texture);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(VtViewEditLoop, ADroppedFolderOpensAsAnExchangeFolder) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(units.string()))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  ASSERT_TRUE(Open([&] { QCoreApplication::sendEvent(Window.get(), &drop); })) << Errors.join("\n").toStdString();
  EXPECT_TRUE(Window->Source()->ExchangeFolder);
  EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
}

// Every form of source opens through the engine's one reader, so the viewer
// shows the kind and the sprites that vtres reads from it.
TEST_F(VtViewEditLoop, EveryFormOfSourceShowsWhatTheEnginesReaderReads) {
  ScratchFolder dir;
  const std::filesystem::path archive = CopyUnitsArchive(dir), exchange = ExportUnits(dir);
  std::filesystem::copy(exchange, dir / "counted");
  std::filesystem::remove(dir / "counted" / "3.json");  // read as the game reads its sprite folder
  std::filesystem::create_directories(dir / "hd");      // drawn by hand: no count file, a gap
  for (const int32_t i : {1, 2, 5})
    vt::WritePngFile(2, 2, std::vector<uint32_t>(4, Green), dir / "hd" / vt::ExchangeFileName(vt::rxHouses, i, ".png"));
  const struct {
    std::filesystem::path path;
    bool folder;
    vt::TRXType kind;
    vt::TSpriteSourceForm form;
  } cases[] = {
      {archive, false, vt::rxUnits, vt::TSpriteSourceForm::RXXArchive},
      {exchange, true, vt::rxUnits, vt::TSpriteSourceForm::ManifestFolder},
      {dir / "counted", true, vt::rxUnits, vt::TSpriteSourceForm::PictureFolder},
      {dir / "hd", true, vt::rxHouses, vt::TSpriteSourceForm::PictureFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    ASSERT_TRUE(OpenSource(c.path, c.folder)) << Errors.join("\n").toStdString();
    EXPECT_EQ(Window->State().Kind, c.kind);
    const vt::TVTResPalettes palettes;
    vt::TVTSpritePackEdit read(c.kind, palettes);
    EXPECT_EQ(vt::ReadSpriteSource(read, c.path).Form, c.form);
    EXPECT_TRUE(vt::ComparePacks(Window->Source()->Data(c.kind), read.RXData()).Equal());
  }
  EXPECT_EQ(Window->Source()->Data(vt::rxHouses).Count, 5);  // up to the highest picture
  EXPECT_EQ(Window->Source()->Data(vt::rxHouses).Flag[3], 0);
}

TEST_F(VtViewEditLoop, TheBackgroundIsDrawnBehindTheSpriteAndRemembered) {
  ScratchFolder dir;
  ASSERT_TRUE(OpenFolder(ExportUnits(dir)));
  Window->SetViewMode(TViewMode::Sprite);
  const struct {
    TBackground background;
    QColor first, second;  // two neighbouring squares of the corner
  } cases[] = {
      {TBackground::Dark, ToColor(BackgroundColor), ToColor(BackgroundColor)},
      {TBackground::Light, ToColor(LightCellColor), ToColor(LightCellColor)},
      {TBackground::Checker, ToColor(CheckerLightColor), ToColor(CheckerDarkColor)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.background));
    Window->SetBackground(c.background);
    const QImage image = Screenshot(dir);
    EXPECT_TRUE(ColorNear(image, CheckerSquare / 2, CheckerSquare / 2, c.first));
    EXPECT_TRUE(ColorNear(image, CheckerSquare * 1.5f, CheckerSquare / 2, c.second));
    // The next window starts with it.
    EXPECT_EQ(TfrmVtView().State().Background, c.background);
  }
  // The programs that later tests start read it too.
  Window->SetBackground(TBackground::Dark);
}

TEST(GridKeys, MovesStopAtTheEnds) {
  // 23 sprites in rows of 5, 2 rows to a page.
  const struct {
    int32_t from;
    TGridMove move;
    int32_t to;
  } cases[] = {
      {1, TGridMove::Left, 1},      {5, TGridMove::Right, 6},      {23, TGridMove::Right, 23},
      {3, TGridMove::Up, 3},        {3, TGridMove::Down, 8},       {21, TGridMove::Down, 21},
      {18, TGridMove::Down, 23},    {13, TGridMove::PageUp, 3},    {4, TGridMove::PageUp, 4},
      {8, TGridMove::PageDown, 18}, {20, TGridMove::PageDown, 23}, {9, TGridMove::Home, 1},
      {9, TGridMove::End, 23},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MoveSelection(c.from, c.move, 23, 5, 2), c.to) << "from " << c.from << " move " << int(c.move);
}

// Live reload takes the names that a full read takes, and no others: a
// seven-digit picture dropped into a watched folder cannot grow the pack.
TEST(ReloadFiles, ExchangeNamesTellTheirSprite) {
  const struct {
    const char* name;
    int32_t sprite;
  } cases[] = {{"3_0042.png", 42},     {"3_0042M.PNG", 42},  {"3_0042a.png", 42}, {"3_0042.txt", 42}, {"3_0042", 42},
               {"3_10001.png", 0},     {"3_9999999.png", 0}, {"2_0042.png", 0},   {"3_042.png", 0},   {"3_0000.png", 0},
               {"3_0042.png.part", 0}, {"3.json", 0},        {"3_0042b.png", 0}};
  for (const auto& c : cases) {
    const auto file = vt::ImportedFile(c.name, vt::rxUnits);
    EXPECT_EQ(file ? file->Number : 0, c.sprite) << c.name;
  }
}

}  // namespace
}  // namespace vtview
