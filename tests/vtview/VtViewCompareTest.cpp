// Two packs compared in the viewer's window: exactly the differing sprites
// marked, at one scale, of the shown kind only, and a game folder through its
// archive.
#include <gtest/gtest.h>

#include "VtViewEditLoopFixture.h"

namespace vtview {
namespace {

using namespace fixtures;

// Two hand-made packs of six: B changes the pixels of 2 and the pivot of 3,
// lacks 4 and adds 7.
TEST_F(VtViewEditLoop, CompareMarksExactlyTheSpritesThatDiffer) {
  ScratchFolder dir;
  std::vector<sprite_fixtures::TestSprite> a;
  for (uint32_t k = 0; k < 6; ++k) a.push_back(sprite_fixtures::CountingSprite(20, 20, 0xFF000000u + k * 1000, false));
  std::vector<sprite_fixtures::TestSprite> b = a;
  b[1].rgba[17] ^= 0xFF;
  b[2].pivotX = 5;
  b[3] = sprite_fixtures::EmptySlot();
  b.push_back(sprite_fixtures::CountingSprite(20, 20, 0xFF00FF00u, false));
  sprite_fixtures::WriteFile(dir / "a.rxx", sprite_fixtures::Deflate(sprite_fixtures::RXXContent(a)));
  sprite_fixtures::WriteFile(dir / "b.rxx", sprite_fixtures::Deflate(sprite_fixtures::RXXContent(b)));
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString((dir / "a.rxx").string()), "gui"); }));
  // B as an exchange folder: A and B are each an archive or a folder.
  vt::TVTSpritePack packB(vt::rxGui);
  packB.LoadFromRXXFile(dir / "b.rxx", 1);
  vt::ExportExchangeFolder(packB, dir / "b", packB.RXData().Count);
  ASSERT_TRUE(Compare(QString::fromStdString((dir / "b").string()))) << Errors.join("\n").toStdString();

  const std::map<int32_t, vt::TSpriteChange> expected = {
      {2, vt::scChanged}, {3, vt::scChanged}, {4, vt::scRemoved}, {7, vt::scAdded}};
  const QImage image = Screenshot(dir);
  const TGridLayout grid(image.width(), 1);
  for (int32_t n = 1; n <= 7; ++n) {
    SCOPED_TRACE("sprite " + std::to_string(n));
    const vt::TSpriteDifference* d = Window->Comparison()->Difference(n);
    ASSERT_EQ(d != nullptr, expected.contains(n));
    // The mark lies just inside the cell, left of the sprite.
    const TRect cell = grid.Cell(n);
    const float x = cell.Left + 1 + MarkThickness / 2, y = cell.Top + cell.Height / 2;
    if (d) {
      EXPECT_EQ(d->Change, expected.at(n));
      EXPECT_TRUE(ColorNear(image, x, y, ToColor(MarkColor(d->Change))));
    } else {
      EXPECT_TRUE(ColorNear(image, x, y, ToColor(CellColor)));
    }
  }

  // F8 and Shift+F8 walk the differences, and stop at the ends.
  std::vector<int32_t> walked;
  while (Window->GoToDifference(true)) walked.push_back(Window->State().Sprite);
  EXPECT_EQ(walked, (std::vector<int32_t>{2, 3, 4, 7}));
  ASSERT_TRUE(Window->GoToDifference(false));
  EXPECT_EQ(Window->State().Sprite, 4);

  // The sprite view: A, B and the one differing pixel of sprite 2 in white.
  ASSERT_TRUE(Window->SelectSprite(2));
  Window->SetViewMode(TViewMode::Sprite);
  const QImage sprite = Screenshot(dir);
  const float pane = std::floor(float(sprite.width()) / ComparePanes);
  const TSpriteLayout layout = LayoutSprite(int(pane), sprite.height(), 20, 20, 0, 0, Window->State().SpriteZoom);
  const auto at = [&](int aX, int aY) {
    return std::pair{2 * pane + layout.Picture.Left + (float(aX) + 0.5f) * layout.Scale,
                     layout.Picture.Top + (float(aY) + 0.5f) * layout.Scale};
  };
  const auto [dx, dy] = at(17, 0);
  EXPECT_TRUE(ColorNear(sprite, dx, dy, Qt::white));
  const auto [sx, sy] = at(5, 10);
  EXPECT_TRUE(ColorNear(sprite, sx, sy, ToColor(EmptySlotColor)));
}

// A sprite in one colour whose top-left pixel lies far from its anchor, so
// that the cross leaves it alone.
sprite_fixtures::TestSprite SolidSprite(uint16_t aWidth, uint16_t aHeight, uint32_t aColor) {
  sprite_fixtures::TestSprite sprite;
  sprite.width = aWidth;
  sprite.height = aHeight;
  sprite.pivotX = sprite.pivotY = 20;
  sprite.rgba.assign(size_t(aWidth) * aHeight, aColor);
  return sprite;
}

// A sprite made larger in B shows larger in B's pane, by as much, at the
// zoom the view opens with and at any other; both hang from one anchor.
TEST_F(VtViewEditLoop, AResizedSpriteIsComparedAtOneScale) {
  ScratchFolder dir;
  constexpr uint32_t Red = 0xFF0000FF;
  sprite_fixtures::WriteFile(dir / "a.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent({SolidSprite(20, 20, Red)})));
  sprite_fixtures::WriteFile(dir / "b.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent({SolidSprite(30, 30, Red)})));
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString((dir / "a.rxx").string()), "gui"); }));
  ASSERT_TRUE(Compare(QString::fromStdString((dir / "b.rxx").string()))) << Errors.join("\n").toStdString();
  Window->SetViewMode(TViewMode::Sprite);
  const float fit = Window->State().SpriteZoom;
  EXPECT_GE(fit, 2);
  for (const float zoom : {fit, 1.0f, 3.0f}) {
    SCOPED_TRACE(std::to_string(zoom) + " x");
    Window->SetZoom(zoom);
    const QImage shot = Screenshot(dir);
    const int pane = int(std::floor(float(shot.width()) / ComparePanes));
    const TSpriteLayout a =
        LayoutSprite(pane, shot.height(), {{20, 20, 20, 20}, {30, 30, 20, 20}}, {20, 20, 20, 20}, zoom);
    // A row through both sprites: the red run in A's pane and in B's.
    const int y = int(a.Picture.Top + 10 * zoom);
    for (const auto& [paneLeft, width] : {std::pair{0, 20}, {pane, 30}}) {
      int first = -1, red = 0;
      for (int x = paneLeft; x < paneLeft + pane; ++x)
        if (shot.pixelColor(x, y) == QColor(255, 0, 0)) {
          if (first < 0) first = x - paneLeft;
          ++red;
        }
      EXPECT_EQ(red, int(float(width) * zoom)) << "in the pane at " << paneLeft;
      EXPECT_EQ(first, int(a.Picture.Left)) << "in the pane at " << paneLeft;
    }
  }
}

// Read as the shown kind, a pack of another kind would differ in every
// sprite: it is refused, and the comparison on show stays.
TEST_F(VtViewEditLoop, APackOfAnotherKindIsNotCompared) {
  ScratchFolder dir;
  const std::filesystem::path units = CopyUnitsArchive(dir);
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString(units.string())); }));
  ASSERT_TRUE(Compare(QString::fromStdString(units.string())));
  const TComparison* shown = Window->Comparison();
  const std::filesystem::path trees = dir / "game" / "data" / "Sprites" / "Trees.rxx";
  vt::TVTSpritePack pack(vt::rxTrees);
  pack.LoadFromRXXFile(trees, 1);
  vt::ExportExchangeFolder(pack, dir / "trees", pack.RXData().Count);
  vt::ExportExchangeFolder(pack, dir / "plain", pack.RXData().Count);
  std::filesystem::remove(dir / "plain" / "1.json");  // its count file tells the kind
  const struct {
    const char* name;
    std::filesystem::path other;
  } cases[] = {{"archive named for its kind", trees},
               {"exchange folder with its manifest", dir / "trees"},
               {"exchange folder without a manifest", dir / "plain"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Errors.clear();
    EXPECT_FALSE(Compare(QString::fromStdString(c.other.string())));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.front(),
              QString::fromStdString(c.other.string() + " holds trees sprites; the shown pack holds units"));
    EXPECT_EQ(Window->Comparison(), shown);
  }
}

// A game folder stands for its archive of the shown pack's kind, the one the
// viewer reads for a game folder: K_a.rxx before K.rxx.
TEST_F(VtViewEditLoop, AGameFolderIsComparedThroughItsArchiveOfTheShownKind) {
  ScratchFolder dir;
  const std::filesystem::path units = ExportUnits(dir);
  WriteInPlace(units / "3_0002.png", SolidPicture(dir, 2, Green));
  ASSERT_TRUE(OpenFolder(units)) << Errors.join("\n").toStdString();
  const std::filesystem::path sprites = dir / "game" / "data" / "Sprites";
  std::filesystem::create_directories(dir / "alpha" / "data" / "Sprites");
  std::filesystem::copy_file(sprites / "Units.rxx", dir / "alpha" / "data" / "Sprites" / "units_a.rxx");
  std::filesystem::copy_file(sprites / "Trees.rxx", dir / "alpha" / "data" / "Sprites" / "Units.rxx");
  std::filesystem::create_directories(dir / "other" / "data" / "Sprites");
  std::filesystem::copy_file(sprites / "Trees.rxx", dir / "other" / "data" / "Sprites" / "Trees.rxx");
  const struct {
    const char* name;
    std::filesystem::path game;
    std::filesystem::path compared;  // empty: refused
  } cases[] = {{"K.rxx", dir / "game", sprites / "Units.rxx"},
               {"K_a.rxx before K.rxx", dir / "alpha", dir / "alpha" / "data" / "Sprites" / "units_a.rxx"},
               {"no archive of the kind", dir / "other", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Window->EndComparison();
    Errors.clear();
    const bool compared = Compare(QString::fromStdString(c.game.string()));
    ASSERT_EQ(compared, !c.compared.empty()) << Errors.join("\n").toStdString();
    if (!compared) {
      EXPECT_EQ(Errors, QStringList{"The game folder " + QString::fromStdString(c.game.string()) +
                                    " has no Units archive to compare with"});
      continue;
    }
    EXPECT_EQ(Window->Comparison()->B->Path, c.compared.string());
    ASSERT_EQ(Window->Comparison()->Result.Sprites.size(), 1u);
    EXPECT_EQ(Window->Comparison()->Result.Sprites.front().ID, 2);
  }
}

// A game folder's packs keep no pixels once they are textures: shown and
// compared, its pack is read again from its archive, so that only what
// differs is marked, also after F5.
TEST_F(VtViewEditLoop, AShownGameFolderIsComparedWithItsPixels) {
  ScratchFolder dir;
  std::vector<sprite_fixtures::TestSprite> a;
  for (uint32_t k = 0; k < 6; ++k) a.push_back(sprite_fixtures::CountingSprite(20, 20, 0xFF000000u + k * 1000, false));
  std::vector<sprite_fixtures::TestSprite> b = a;
  b[1].rgba[17] ^= 0xFF;
  sprite_fixtures::WriteFile(dir / "g1" / "data" / "Sprites" / "Units.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent(a)));
  sprite_fixtures::WriteFile(dir / "g2" / "data" / "Sprites" / "Units.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent(b)));
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "g1").string()), "units"); }))
      << Errors.join("\n").toStdString();
  ASSERT_TRUE(Window->Source()->Data(vt::rxUnits).RGBA[1].empty()) << "the game folder keeps its pixels after all";
  ASSERT_TRUE(Compare(QString::fromStdString((dir / "g2").string()))) << Errors.join("\n").toStdString();
  for (const bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "after F5" : "compared");
    if (reloaded) {
      ASSERT_TRUE(Open([&] { Window->Reload(); }));
    }
    ASSERT_NE(Window->Comparison(), nullptr);
    ASSERT_EQ(Window->Comparison()->Result.Sprites.size(), 1u);
    EXPECT_EQ(Window->Comparison()->Result.Sprites.front().ID, 2);
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

}  // namespace
}  // namespace vtview
