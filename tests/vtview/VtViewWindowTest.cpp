// The viewer's window in-process: the game phase with its captions, and a
// failed open that leaves the source shown before whole.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "FoundGame.h"
#include "Language.h"
#include "ScratchFolder.h"
#include "ShortcutLetters.h"
#include "SpriteArchiveBuilder.h"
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

// Adds nothing but the suite name. Each test gets its own fixture object, so SetUp hands it a
// newly shown window over cleared settings and Errors starts empty.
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
  // Frames drawn while the game loaded do not count: only one drawn from here on shows that the
  // finished source reaches the screen.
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
    // Asserted rather than expected, since the loop below asks for entries up to this count. Of
    // sprites 1 to 24 only number 5, the empty slot, must have texture ID 0.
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
  // Declared outside the lambda, so the search object is still alive while Open waits for the load
  // it leads to.
  std::unique_ptr<vt::TGameSearch> search;
  ASSERT_TRUE(Open([&] { search = OpenFoundGame(*Window, home); })) << Errors.join("\n").toStdString();
  ASSERT_NE(Window->Source(), nullptr);
  EXPECT_EQ(std::filesystem::path(Window->Source()->GameFolder), game);
  // The search was started with *Window, so it goes before that window is destroyed below.
  search.reset();

  WriteTestGame(dir / "other");
  Window.reset();
  // Run by hand for a second, untouched window: it clears the settings again, so nothing of the
  // first half is remembered. Errors is not cleared, so the check at the end covers both halves.
  SetUp();
  ASSERT_TRUE(Open([&] { Window->OpenGameFolder(QString::fromStdString((dir / "other").string())); }));
  search = OpenFoundGame(*Window, home);
  QSignalSpy opened(Window.get(), &TfrmVtView::OpenFinished);
  // The wait has to run out its 1.5 seconds. An open that had ended before the spy existed would
  // go unseen here, but the folder compared next would give it away.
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
  // Steps left from the middle column to the nearest pixel whose running index is a multiple of 3.
  // With w = 40 and y = 32 the middle has index 1300, remainder 1, so masked is column 19 (index
  // 1299) and plain is column 20.
  const int masked = (w / 2) - ((y * w + w / 2) % 3);  // (y * w + x) % 3 == 0
  const int plain = masked + 1;
  const QColor disc = ToColor(sprite_fixtures::IconColor(icon));
  const QColor tint(0, 0, 255);
  // The mask value serves as the blend weight, about 0.565. A disc channel of 100 keeps 100 * 111
  // / 255, cut to 43; blue also gains 144 from the tint and ends at 187.
  const float a = 144.0f / 255;
  const QColor tinted(int(disc.red() * (1 - a)), int(disc.green() * (1 - a)), int(disc.blue() * (1 - a) + 255 * a));

  // The untinted pass shows that the masked pixel has the plain disc colour by itself, so the
  // change in the second pass is the tint's doing.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "tinted" : "plain");
    Window->SetTint(on, tint);
    const QImage image = Screenshot(dir);
    // Worked out from the screenshot's own size and the window's current zoom, so the sampled
    // points do not depend on how large the window came up.
    const TSpriteLayout layout =
        LayoutSprite(image.width(), image.height(), w, h, -w / 2, -h, Window->State().SpriteZoom);
    // Half a pixel is added to hit the middle of the enlarged pixel, away from its differently
    // coloured neighbours: with Left 100 and Scale 4, column 19 covers 176 to 180 and is read at
    // 178.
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
  // A copy, not a reference: its texture ID is still needed at the end, when the source it came
  // from has been replaced.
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
    // The game has 24 units and the damaged archive was built from 20, so a half-finished swap
    // would show in this count.
    EXPECT_EQ(Window->Source()->Data(vt::rxUnits).Count, PackSpriteCount);
    // The shown textures are still there and still drawn.
    EXPECT_EQ(Window->Source()->Entry(vt::rxHouses, 1).Tex.ID, shown.Tex.ID);
    // An equal ID is only an equal number; this asks GL whether a texture still exists under it.
    // It needs a current context.
    EXPECT_TRUE(glIsTexture(shown.Tex.ID));
    const QImage image = Screenshot(dir);
    const auto [x, y] = DiscPoint(
        TGridLayout(image.width(), 1).Picture(1, sprite_fixtures::IconWidth(icon), sprite_fixtures::IconHeight(icon)));
    EXPECT_TRUE(ColorNear(image, x, y, ToColor(sprite_fixtures::IconColor(icon))));
  }

  // A new source that opens replaces the old one, whose textures go.
  std::filesystem::copy_file(dir / "game" / "data" / "Sprites" / "Trees.rxx", dir / "Trees.rxx");
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString((dir / "Trees.rxx").string())); }));
  // The archive brings trees only, so an empty houses pack shows that the new source replaced the
  // old one instead of being merged into it.
  EXPECT_EQ(Window->Source()->Data(vt::rxHouses).Count, 0);
  EXPECT_EQ(Window->Source()->Data(vt::rxTrees).Count, PackSpriteCount);
  EXPECT_EQ(Window->State().Kind, vt::rxTrees);
  // GL may hand out a deleted name again, so this holds only as long as the new atlases do not
  // reuse it.
  EXPECT_FALSE(glIsTexture(shown.Tex.ID));
}

// The language switched while a source is shown: the window speaks it at
// once, the source stays, and the next load's captions (from the engine's
// texts) and messages follow it.
TEST_F(VtViewWindow, SwitchingLanguageKeepsTheSourceShown) {
  // A destructor restores English even when an ASSERT leaves the test early. It runs at the end of
  // the test body, before TearDown, so the window still exists and processEvents can deliver the
  // posted language change to it.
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
  // Comparing the whole list also shows that the switch and the German load before it reported no
  // error.
  EXPECT_EQ(Errors, QStringList{"Ordner nicht gefunden: " + QString::fromStdString((dir / "none").string())});
}

// English again when a test that switched the language ends.
struct EnglishAtTheEnd {
  ~EnglishAtTheEnd() {
    vt::UseLanguage("vtview", "en");
    QCoreApplication::processEvents();
  }
};

// Alt+letter reaches one item: the menu bar and the panel's labels share the
// letters, and so do each menu's entries; in every language.
TEST_F(VtViewWindow, NoTwoShortcutsShareALetterInAnyLanguage) {
  // Needs a name: an unnamed temporary would be destroyed, and English restored, before the loop
  // begins.
  const EnglishAtTheEnd englishAtTheEnd;
  for (const vt::TLanguage& language : vt::Languages) {
    SCOPED_TRACE(language.Code);
    ASSERT_TRUE(vt::UseLanguage("vtview", language.Code));
    QCoreApplication::processEvents();
    QStringList top;
    for (const QAction* menu : Window->menuBar()->actions()) top << menu->text();
    for (const QLabel* label : Window->findChildren<QLabel*>())
      if (label->buddy()) top << label->text();
    for (const QAbstractButton* button : Window->findChildren<QAbstractButton*>()) top << button->text();
    // Guards against an empty success: if no letters were found at all, no clash could be either.
    // The scope count below does the same for the menus.
    EXPECT_GE(std::count_if(top.begin(), top.end(),
                            [](const QString& t) { return !vt::fixtures::ShortcutLetter(t).isNull(); }),
              10)
        << top.join(" | ").toStdString();
    QList<QStringList> scopes{top};
    vt::fixtures::CollectMenuScopes(Window->menuBar()->actions(), scopes);
    EXPECT_GE(scopes.size(), 6);
    for (const QStringList& scope : scopes)
      EXPECT_TRUE(vt::fixtures::ShortcutClashes(scope).isEmpty())
          << vt::fixtures::ShortcutClashes(scope).join("; ").toStdString() << " in " << scope.join(" | ").toStdString();
  }
}

// A comparison's panel in the language in use: each count with its plural
// form, and what differs in that language's words, not the engine's English.
TEST_F(VtViewWindow, TheComparisonPanelSpeaksTheLanguageInUse) {
  const EnglishAtTheEnd englishAtTheEnd;
  ScratchFolder dir;
  auto solid = [](uint16_t aSide) {
    sprite_fixtures::TestSprite sprite;
    sprite.width = sprite.height = aSide;
    sprite.rgba.assign(size_t(aSide) * aSide, 0xFF0000FF);
    return sprite;
  };
  // Sprite 1 grows from 20 to 30 and sprite 2 exists only in B, which gives one resized and one
  // added sprite. The counts 1 and 2 call for different word forms, as in the Russian спрайт and
  // спрайта.
  sprite_fixtures::WriteFile(dir / "a.rxx", sprite_fixtures::Deflate(sprite_fixtures::RXXContent({solid(20)})));
  sprite_fixtures::WriteFile(dir / "b.rxx",
                             sprite_fixtures::Deflate(sprite_fixtures::RXXContent({solid(30), solid(8)})));
  ASSERT_TRUE(Open([&] { Window->OpenArchive(QString::fromStdString((dir / "a.rxx").string()), "gui"); }));
  ASSERT_TRUE(Compare(QString::fromStdString((dir / "b.rxx").string()))) << Errors.join("\n").toStdString();
  auto details = [&] {
    // Finds the panel by its text, the first label with more than one line. With no such label the
    // empty string returned fails the comparison.
    for (const QLabel* label : Window->findChildren<QLabel*>())
      if (label->text().contains('\n')) return label->text();
    return QString();
  };
  const struct {
    const char* code;
    QString resized, added;
  } cases[] = {
      {"en", "Sprite 1\nA: 1 sprite\nB: 2 sprites\n2 differ\nThis one: size 20 × 20 → 30 × 30",
       "Sprite 2\nA: 1 sprite\nB: 2 sprites\n2 differ\nThis one: added"},
      {"de", "Sprite 1\nA: 1 Sprite\nB: 2 Sprites\n2 weichen ab\nDieses: Größe 20 × 20 → 30 × 30",
       "Sprite 2\nA: 1 Sprite\nB: 2 Sprites\n2 weichen ab\nDieses: hinzugefügt"},
      {"pl", "Sprite 1\nA: 1 sprite\nB: 2 sprite'y\n2 różnią się\nTen sprite: rozmiar 20 × 20 → 30 × 30",
       "Sprite 2\nA: 1 sprite\nB: 2 sprite'y\n2 różnią się\nTen sprite: dodany"},
      {"ru", "Спрайт 1\nA: 1 спрайт\nB: 2 спрайта\nотличаются 2\nЭтот спрайт: размер 20 × 20 → 30 × 30",
       "Спрайт 2\nA: 1 спрайт\nB: 2 спрайта\nотличаются 2\nЭтот спрайт: добавлен"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(vt::UseLanguage("vtview", c.code));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Window->SelectSprite(1));
    EXPECT_EQ(details(), c.resized);
    ASSERT_TRUE(Window->SelectSprite(2));
    EXPECT_EQ(details(), c.added);
  }
}

// The engine's three steps: the chosen language, the user's next one, English.
TEST(ViewerLanguage, CaptionsFallBackThroughTheUsersLanguagesToEnglish) {
  UseCaptionLanguage("fr", {"nl", "en"});
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Chargement des unités ...");
  const int32_t french = vt::gTexts.LangIndex();
  UseCaptionLanguage("nl", {"nl", "en"});
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Eenheden laden ...");
  // No index between the two: the user's list holds just the chosen language itself and English.
  EXPECT_EQ(vt::gTexts.FallbackIndex(), -1);
  // No texts answer to xx, so the lookup takes the user's next language; its index is the one
  // French had when it was chosen.
  UseCaptionLanguage("xx", {"fr", "en"});
  EXPECT_EQ(vt::gTexts.FallbackIndex(), french);
  EXPECT_EQ(vt::gTexts.LookupText(633), u"Chargement des unités ...");
  UseCaptionLanguage("xx", {"en"});
  EXPECT_EQ(vt::gTexts.LookupText(635), u"Loading trees ...");
  // vt::gTexts outlives the test, so English is set again for the tests that follow.
  UseCaptionLanguage("en", {"en"});
}

}  // namespace
}  // namespace vtview
