// The viewer's window in-process: the game phase with its captions, and a
// failed open that leaves the source shown before whole.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "FoundGame.h"
#include "Language.h"
#include "ScratchFolder.h"
#include "VT_Render.h"
#include "VT_ResTexts.h"
#include "ViewerLanguage.h"
#include "VtViewTestSupport.h"
#include "VtViewWindow.h"
#include "VtViewWindowFixture.h"

namespace vtview {
namespace {

using namespace fixtures;
using vt::fixtures::ScratchFolder;

class VtViewWindow : public WindowFixture {};

TEST_F(VtViewWindow, GamePhaseCompletesWithItsCaptionsInOrder) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  QStringList captions;
  QObject::connect(Window.get(), &TfrmVtView::CaptionShown, [&](const QString& aCaption) { captions << aCaption; });
  QSignalSpy frames(Window.get(), &TfrmVtView::FrameDrawn);

  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "game").string())); }))
      << Errors.join("\n").toStdString();
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_FALSE(Window->Loading());
  frames.clear();
  EXPECT_TRUE(frames.wait(5000)) << "the opened source is not drawn";
  EXPECT_EQ(captions, (QStringList{"Reading GUI ...", "Reading GUIMain ...", "Reading Tileset ...", "Loading trees ...",
                                   "Loading houses ...", "Loading units ...", "Reading Custom ..."}));
  // Every pack has its sprites, each present one in an atlas texture.
  const TSpriteSource* source = Window->Source();
  ASSERT_NE(source, nullptr);
  for (int t = 0; t < vt::RXTypeCount; ++t) {
    SCOPED_TRACE(vt::RXInfoTable[size_t(t)].FileName);
    const vt::TRXData& data = source->Data(vt::TRXType(t));
    ASSERT_EQ(data.Count, PackSpriteCount);
    for (int32_t n = 1; n <= PackSpriteCount; ++n)
      EXPECT_EQ(source->Entry(vt::TRXType(t), n).Tex.ID != 0, n != EmptySlot) << "sprite " << n;
  }
}

// Started without a source, the viewer opens the game a launcher installed
// in the home; a source the user opened first stays.
TEST_F(VtViewWindow, OpensTheGameFoundInTheHomeUnlessASourceCameFirst) {
  ScratchFolder dir;
  const auto game = dir / "home/.wine/drive_c/Program Files (x86)/Firefly/Citadel";
  WriteTestGame(game);
  const vt::TSearchEnvironment home{dir / "home", {}, {}};
  std::unique_ptr<vt::TGameSearch> search;
  ASSERT_TRUE(Open([&] { search = OpenFoundGame(*Window, home); })) << Errors.join("\n").toStdString();
  ASSERT_NE(Window->Source(), nullptr);
  EXPECT_EQ(std::filesystem::path(Window->Source()->GameFolder), game);
  search.reset();

  WriteTestGame(dir / "other");
  Window.reset();
  SetUp();
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "other").string())); }));
  search = OpenFoundGame(*Window, home);
  QSignalSpy opened(Window.get(), &TfrmVtView::OpenFinished);
  EXPECT_FALSE(opened.wait(1500)) << "the found game replaced the source opened";
  EXPECT_EQ(std::filesystem::path(Window->Source()->GameFolder), dir / "other");
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(VtViewWindow, TintColoursOnlyTheTeamColourArea) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "game").string()), "units"); }));
  // The fixture gives icons numbered by a multiple of 7 a mask of 144 on
  // every third pixel.
  const int32_t n = 9;
  const int32_t icon = sprite_fixtures::PackIconNumber(vt::rxUnits, n);
  ASSERT_EQ(icon % 7, 0);
  ASSERT_TRUE(Window->SelectSprite(n));
  Window->SetViewMode(TViewMode::Sprite);
  const int w = sprite_fixtures::IconWidth(icon), h = sprite_fixtures::IconHeight(icon);
  const int y = h * 8 / 10;
  const int masked = (w / 2) - ((y * w + w / 2) % 3);  // (y * w + x) % 3 == 0
  const int plain = masked + 1;
  const QColor disc = ToColor(sprite_fixtures::IconColor(icon));
  const QColor tint(0, 0, 255);
  const float a = 144.0f / 255;
  const QColor tinted(int(disc.red() * (1 - a)), int(disc.green() * (1 - a)), int(disc.blue() * (1 - a) + 255 * a));

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "tinted" : "plain");
    Window->SetTint(on, tint);
    const QImage image = Screenshot(dir);
    const TSpriteLayout layout =
        LayoutSprite(image.width(), image.height(), w, h, -w / 2, -h, Window->State().SpriteZoom);
    auto centreOf = [&](int aX) { return layout.Picture.Left + (float(aX) + 0.5f) * layout.Scale; };
    const float row = layout.Picture.Top + (float(y) + 0.5f) * layout.Scale;
    EXPECT_TRUE(ColorNear(image, centreOf(masked), row, on ? tinted : disc));
    EXPECT_TRUE(ColorNear(image, centreOf(plain), row, disc));
  }
}

TEST_F(VtViewWindow, FailedOpenKeepsTheSourceShownBefore) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  sprite_fixtures::WriteFile(dir / "Units.rxx", DamagedArchive());
  sprite_fixtures::WriteFile(dir / "damaged" / "data" / "Sprites" / "Units.rxx", DamagedArchive());
  // Houses 1 is drawn in the grid's first cell.
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "game").string()), "houses"); }));
  const int32_t icon = sprite_fixtures::PackIconNumber(vt::rxHouses, 1);
  const vt::TSpriteTexEntry shown = Window->Source()->Entry(vt::rxHouses, 1);

  const QString missing = QString::fromStdString((dir / "Unit.rxx").string());
  const struct {
    const char* name;
    std::function<void()> open;
    QString message;  // how the error starts
  } failures[] = {
      {"damaged archive", [&] { Window->OpenArchive(QString::fromStdString((dir / "Units.rxx").string())); }, ""},
      {"damaged game pack", [&] { Window->OpenGameFolder(QString::fromStdString((dir / "damaged").string())); }, ""},
      // Its name tells no kind: that it is missing comes first.
      {"missing archive", [&] { Window->OpenArchive(missing); }, "No such file: " + missing},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    Errors.clear();
    EXPECT_FALSE(Open(failure.open));
    ASSERT_EQ(Errors.size(), 1) << Errors.join("\n").toStdString();
    EXPECT_TRUE(Errors.front().startsWith(failure.message)) << Errors.front().toStdString();
    EXPECT_FALSE(Window->Loading());
    ASSERT_NE(Window->Source(), nullptr);
    EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
    // The shown textures are still there and still drawn.
    EXPECT_EQ(Window->Source()->Entry(vt::rxHouses, 1).Tex.ID, shown.Tex.ID);
    EXPECT_TRUE(glIsTexture(shown.Tex.ID));
    const QImage image = Screenshot(dir);
    const auto [x, y] = DiscPoint(
        TGridLayout(image.width(), 1).Picture(1, sprite_fixtures::IconWidth(icon), sprite_fixtures::IconHeight(icon)));
    EXPECT_TRUE(ColorNear(image, x, y, ToColor(sprite_fixtures::IconColor(icon))));
  }

  // A new source that opens replaces the old one, whose textures go.
  std::filesystem::copy_file(dir / "game" / "data" / "Sprites" / "Trees.rxx", dir / "Trees.rxx");
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString((dir / "Trees.rxx").string())); }));
  EXPECT_EQ(Window->Source()->Data(vt::rxHouses).Count, 0);
  EXPECT_EQ(Window->Source()->Data(vt::rxTrees).Count, PackSpriteCount);
  EXPECT_EQ(Window->State().Kind, vt::rxTrees);
  EXPECT_FALSE(glIsTexture(shown.Tex.ID));
}

// The language switched while a source is shown: the window speaks it at
// once, the source stays, and the next load's captions (from the engine's
// texts) and messages follow it.
TEST_F(VtViewWindow, SwitchingLanguageKeepsTheSourceShown) {
  struct EnglishAgain {
    ~EnglishAgain() {
      vt::UseLanguage("vtview", "en");
      QCoreApplication::processEvents();
    }
  } englishAgain;
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  const QString game = QString::fromStdString((dir / "game").string());
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(game, "units"); }));
  const TSpriteSource* source = Window->Source();
  ASSERT_TRUE(Window->SelectSprite(3));

  ASSERT_TRUE(vt::UseLanguage("vtview", "de"));
  QCoreApplication::processEvents();  // the language change is posted
  QStringList menus;
  for (const QAction* menu : Window->menuBar()->actions()) menus << menu->text();
  ASSERT_FALSE(menus.isEmpty());
  EXPECT_EQ(menus.front(), "&Datei");
  EXPECT_EQ(menus.back(), "Sprache (Language)");
  EXPECT_EQ(Window->Source(), source);
  EXPECT_EQ(Window->State().Sprite, 3);
  EXPECT_EQ(Window->windowTitle(), "game – vtview");
  EXPECT_EQ(Window->State().Kind, vt::rxUnits);

  QStringList captions;
  QObject::connect(Window.get(), &TfrmVtView::CaptionShown, [&](const QString& aCaption) { captions << aCaption; });
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(game); }));
  EXPECT_EQ(captions, (QStringList{"Lese GUI ...", "Lese GUIMain ...", "Lese Tileset ...", "Lade Bäume ...",
                                   "Lade Gebäude ...", "Lade Einheiten ...", "Lese Custom ..."}));
  ASSERT_FALSE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "none").string())); }));
  EXPECT_EQ(Errors, QStringList{"Kein solcher Ordner: " + QString::fromStdString((dir / "none").string())});
}

// The engine's three steps: the chosen language, the user's next one, English.
TEST(ViewerLanguage, CaptionsFallBackThroughTheUsersLanguagesToEnglish) {
  UseCaptionLanguage("fr", {"nl", "en"});
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Chargement des unités ...");
  const int32_t french = vt::gTexts.LangIndex();
  UseCaptionLanguage("nl", {"nl", "en"});
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Eenheden laden ...");
  EXPECT_EQ(vt::gTexts.FallbackIndex(), -1);
  UseCaptionLanguage("xx", {"fr", "en"});
  EXPECT_EQ(vt::gTexts.FallbackIndex(), french);
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Chargement des unités ...");
  UseCaptionLanguage("xx", {"en"});
  EXPECT_EQ(vt::gTexts.LookupText(635), u"Loading trees ...");
  UseCaptionLanguage("en", {"en"});
}

}  // namespace
}  // namespace vtview
