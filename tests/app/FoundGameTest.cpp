// The calculator started without --game and without a remembered folder, in
// made-up homes: the game is found where a launcher installed it, or the
// window stays without icons and says nothing. The binary lies where no
// vt_game is two levels above it.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>

#include "CellImage.h"
#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "StockwiseUnit.h"

using namespace vt;
using namespace sprite_fixtures;
namespace fs = std::filesystem;

namespace {

// IconColor keeps red in its lowest byte, then green, then blue, while qRgb takes them in that
// order and adds full opacity. A value of 0x030201 so means red 1, green 2, blue 3.
QRgb ExpectedColor(int32_t aSprite) {
  const uint32_t c = IconColor(aSprite);
  return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Makes the missing parent folders first, as ofstream creates the file but no folder. Binary mode
// writes the bytes as they are given, and a file already there is replaced.
void WriteText(const fs::path& aFile, const std::string& aText) {
  fs::create_directories(aFile.parent_path());
  std::ofstream(aFile, std::ios::binary) << aText;
}

// The text of a Steam library file with one library, numbered 0. The path goes between the quotes
// unescaped, so it must hold no quote or backslash.
std::string LibraryFile(const fs::path& aLibrary) {
  return "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + aLibrary.string() + "\"\n\t}\n}\n";
}

// Both icons a cell of each grid shows with the generated game.
bool ShowsTheGamesIcons(const TfrmStockwise& aForm) {
  // House cells start at sprite 301, so cell 5 shows 306. The null check comes first because
  // pixel() needs a point inside the image.
  return !aForm.imgHouse[5]->Picture().isNull() && aForm.imgHouse[5]->Picture().pixel(45, 25) == ExpectedColor(306) &&
         !aForm.imgStorehouseResource[0]->Picture().isNull();
}

// Going through pointers to the three grids avoids copying them, and works because they share one
// type. A grid without cells counts as showing no icons.
bool ShowsNoIcons(const TfrmStockwise& aForm) {
  for (const auto* images : {&aForm.imgStorehouseResource, &aForm.imgHouse, &aForm.imgUnit_1})
    for (const TCellImage* image : *images)
      if (!image->Picture().isNull()) return false;
  return true;
}

}  // namespace

// Each test gets a new home from init(), fills it with launcher folders, starts the window and
// waits for its search to end. Sprite counts tell which game was loaded: 700 unless a test writes
// a folder with another number.
class FoundGameTest : public QObject {
  Q_OBJECT

  std::unique_ptr<fixtures::ScratchFolder> scratch;
  fs::path home;
  std::unique_ptr<TfrmStockwise> form;
  // Filled by the callback given to the window, and emptied by each Start, so it holds the
  // messages of the latest start alone.
  QStringList errors;
  bool searchedAtStart = false;

  // An empty aGameArgument stands for a start without --game. On a second call the new window is
  // built before the old one is destroyed, since make_unique runs before the assignment.
  void Start(const fs::path& aGameArgument = {}) {
    errors.clear();
    form = std::make_unique<TfrmStockwise>([this](const QString& aText) { errors << aText; },
                                           TfrmStockwise::TIconPainter{}, aGameArgument);
    // The search answers through the event loop, so the window starts without it.
    searchedAtStart = form->SearchingForGame();
    // If a search is under way, no icon may be there yet. Without one nothing is asked here, as a
    // named folder may have given its icons already.
    QVERIFY(ShowsNoIcons(*form) || !searchedAtStart);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  void StartAndWaitForTheSearch() {
    Start();
    QVERIFY(searchedAtStart);
    // The macro runs the event loop between its checks. A wait that blocked the loop would never
    // see the search's answer arrive.
    QTRY_VERIFY_WITH_TIMEOUT(!form->SearchingForGame(), 30000);
  }
  // A Steam library outside the home, named in Steam's library file, and a
  // Wine prefix; aGameIn places the game in one of them.
  fs::path WriteLauncherHome(const char* aGameIn) {
    const fs::path library = scratch->Path() / "disk/SteamLibrary";
    // Another game with a data folder of its own, which must not be taken for the one looked for.
    fs::create_directories(library / "steamapps/common/Other Game/data");
    WriteText(home / ".local/share/Steam/steamapps/libraryfolders.vdf", LibraryFile(library));
    fs::create_directories(home / ".wine/drive_c/Program Files (x86)/Firefly/Citadel Tools");
    // Any word but "wine" selects the Steam library. The folders of both launchers exist either
    // way, so the search has both to go through.
    const fs::path game = std::string(aGameIn) == "wine" ? home / ".wine/drive_c/Program Files (x86)/Firefly/Citadel"
                                                         : library / "steamapps/common/Citadel";
    WriteGameFolder(game, {});
    return game;
  }

private slots:
  void init() {
    scratch = std::make_unique<fixtures::ScratchFolder>();
    home = scratch->Path() / "home";
    fs::create_directories(home);
    // The environment is set before a window exists, so the search sees the made-up home and not
    // that of whoever runs the tests. XDG_DATA_HOME and WINEPREFIX could lead outside it just the
    // same.
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / ".local/share").string()));
    qunsetenv("WINEPREFIX");
    // A remembered folder would keep the search from starting, as aNamedFolderIsNotSearchedPast
    // shows.
    OpenSettings()->clear();
  }
  void cleanup() {
    // The window goes first, while its settings and folder still exist; anything it stores on
    // closing is then cleared as well.
    form.reset();
    OpenSettings()->clear();
    scratch.reset();
  }

  void theGameIsFoundInTheWinePrefixOrTheSteamLibraryAndItsIconsShown_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("Wine prefix") << "wine";
    QTest::newRow("Steam library") << "steam";
  }
  void theGameIsFoundInTheWinePrefixOrTheSteamLibraryAndItsIconsShown() {
    QFETCH(QString, where);
    // The temporary QByteArray lives until the call returns, which is as long as the pointer is
    // needed.
    const fs::path game = WriteLauncherHome(where.toUtf8().constData());
    StartAndWaitForTheSearch();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(form->FoundGameFolders(), std::vector<fs::path>{game});
    QVERIFY(ShowsTheGamesIcons(*form));
    QCOMPARE(form->Sprites()->RXData().Count, 700);
    // Appending an empty name adds a trailing separator. Paths compare element by element, so the
    // folder with and without it would be unequal.
    QCOMPARE(GamePath, game / "");
    QVERIFY2(RememberedGamePath().empty(), "a found folder is looked for again at the next start");
  }

  void aHomeWithoutTheGameOrWithADamagedLibraryFileShowsNoIconsAndNoError_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("empty home") << 0;
    QTest::newRow("launchers without the game") << 1;
    QTest::newRow("damaged library file") << 2;
    QTest::newRow("library file pointing nowhere") << 3;
  }
  void aHomeWithoutTheGameOrWithADamagedLibraryFileShowsNoIconsAndNoError() {
    QFETCH(int, kind);
    const fs::path vdf = home / ".local/share/Steam/steamapps/libraryfolders.vdf";
    // Kind 0 has no case, which leaves the home empty.
    switch (kind) {
      case 1:
        // The right folder names down to Sprites, but no game file in them: names alone must not
        // count as a find.
        fs::create_directories(home / ".wine/drive_c/Program Files/Citadel/data/Sprites");
        fs::create_directories(home / "Games/Citadel");
        fs::create_directories(home / ".local/share/Steam/steamapps/common/Citadel");
        break;
      // The text breaks off inside the quoted path, with neither the quote nor the braces closed.
      case 2: WriteText(vdf, "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Ste\xff\x00"); break;
      case 3: WriteText(vdf, LibraryFile(scratch->Path() / "unplugged disk")); break;
    }
    StartAndWaitForTheSearch();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QVERIFY(form->FoundGameFolders().empty());
    QVERIFY(ShowsNoIcons(*form));
    QVERIFY(form->isVisible());
  }

  void aDamagedGameFoundIsReportedAndTheWindowStaysWithoutIcons() {
    const fs::path game = WriteLauncherHome("wine");
    // Only the archive's content is replaced, so the folder is still found as a game and the
    // failure comes when it is loaded.
    std::ofstream(game / "data/Sprites/GUI.rxx", std::ios::binary | std::ios::trunc) << "\x78\xDA\xFF\xFF\xFF";
    StartAndWaitForTheSearch();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QString::fromStdString((game / "data/Sprites/GUI.rxx").string())),
             qPrintable(errors[0]));
    QVERIFY(ShowsNoIcons(*form));
  }

  void aNamedFolderIsNotSearchedPast() {
    WriteLauncherHome("wine");
    const fs::path named = scratch->Path() / "named";
    GameFolderOptions options;
    options.spriteCount = 330;
    WriteGameFolder(named, options);
    Start(named);
    QVERIFY(!searchedAtStart);
    QCOMPARE(form->Sprites()->RXData().Count, 330);

    RememberGamePath(named);
    Start();
    QVERIFY(!searchedAtStart);
    QCOMPARE(form->Sprites()->RXData().Count, 330);
  }

  void severalGamesFoundAreOfferedWhenChoosingTheFolder() {
    const fs::path wine = WriteLauncherHome("wine");
    // Must stay the path that WriteLauncherHome uses for the Steam library, since its library file
    // is what leads the search here.
    const fs::path steam = scratch->Path() / "disk/SteamLibrary/steamapps/common/Citadel";
    GameFolderOptions options;
    options.spriteCount = 340;
    WriteGameFolder(steam, options);
    StartAndWaitForTheSearch();
    // Steam's libraries before Wine's prefixes.
    QCOMPARE(form->FoundGameFolders(), (std::vector<fs::path>{steam, wine}));
    QCOMPARE(form->Sprites()->RXData().Count, 340);

    QStringList offered;
    // Queued before the action is triggered, because trigger() does not return until the dialog is
    // closed. The timer fires in the dialog's own event loop, and the captured locals are still
    // alive then.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      offered = dialog->comboBoxItems();
      dialog->setTextValue(QString::fromStdString(wine.string()));
      dialog->accept();
    });
    form->actChooseGameFolder->trigger();
    QCOMPARE(offered, (QStringList{QString::fromStdString(steam.string()), QString::fromStdString(wine.string()),
                                   "Another folder…"}));
    QCOMPARE(form->Sprites()->RXData().Count, 700);
    QVERIFY(errors.isEmpty());
    // Unlike a folder that was merely found, one picked by hand is remembered.
    QCOMPARE(RememberedGamePath(), wine / "");
  }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(FoundGameTest)
#include "FoundGameTest.moc"
