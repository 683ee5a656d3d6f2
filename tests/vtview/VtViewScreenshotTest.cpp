// The program end to end: --screenshot draws what a game folder or an
// archive holds, and reports errors as one line with exit status 1.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include <sys/stat.h>

#include "RunProcess.h"
#include "ScratchFolder.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VtViewTestSupport.h"

namespace vtview {
namespace {

using namespace fixtures;
using sprite_fixtures::IconColor;
using sprite_fixtures::IconHeight;
using sprite_fixtures::IconWidth;
using sprite_fixtures::PackIconNumber;
using vt::fixtures::ScratchFolder;

// Under ASan, LeakSanitizer's exit check of the program crashes now and then
// while Mesa's threads are alive; the window's code is leak-checked by the
// in-process tests instead. A program that hangs is ended after two minutes
// with status 124; aEnvironment holds NAME=VALUE settings for it.
vttest::ProcessResult RunVtView(const std::vector<std::string>& aArgs,
                                const std::vector<std::string>& aEnvironment = {}) {
  // The child inherits this environment. ASan's own default exit status is 1, the very status the
  // error tests expect, so abort_on_error makes a report end the program by SIGABRT, where it
  // can't pass for an orderly error.
  setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
  // The order matters: timeout takes the seconds first and then the command to run, and env
  // applies what stands before the first word that is neither an option nor a setting.
  // aEnvironment therefore goes in before the program's path, and may also begin with env's own
  // options, such as -u DISPLAY.
  std::vector<std::string> command = {"120", "/usr/bin/env"};
  command.insert(command.end(), aEnvironment.begin(), aEnvironment.end());
  command.push_back(VTVIEW_PATH);
  command.insert(command.end(), aArgs.begin(), aArgs.end());
  return vttest::RunProcess("/usr/bin/timeout", command);
}

QImage Screenshot(const std::filesystem::path& aFile) {
  QImage image(QString::fromStdString(aFile.string()));
  // An ASSERT can't be used in a function that returns a value, so a failed load is recorded here
  // and the null image still goes back. Callers check isNull() themselves before they read pixels
  // from it.
  EXPECT_FALSE(image.isNull()) << "no picture in " << aFile;
  return image;
}

// The test computes the layout for itself from the picture's width at zoom 1 and looks where each
// sprite should be, so it needs no reference picture. The shot is a JPEG, which is lossy, hence
// ColorNear and no test for equal pixels.
TEST(VtViewScreenshot, GridShowsEveryPackSpriteAtItsCell) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  const int pack = vt::rxHouses;
  const auto result =
      RunVtView({"--game", (dir / "game").string(), "--kind", "houses", "--screenshot", (dir / "grid.jpg").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const QImage image = Screenshot(dir / "grid.jpg");
  ASSERT_FALSE(image.isNull());
  const TGridLayout grid(image.width(), 1);
  for (int32_t n = 1; n <= PackSpriteCount; ++n) {
    SCOPED_TRACE("sprite " + std::to_string(n));
    const int32_t icon = PackIconNumber(pack, n);
    // An empty slot has no picture to sample, yet it keeps its cell: the middle of the cell must
    // show the slot's own colour, and the sprites after it are still looked for at their own
    // numbers.
    if (n == EmptySlot) {
      const TRect cell = grid.Cell(n);
      EXPECT_TRUE(ColorNear(image, cell.Left + cell.Width / 2, cell.Top + cell.Height / 2, ToColor(EmptySlotColor)));
      continue;
    }
    const auto [x, y] = DiscPoint(grid.Picture(n, IconWidth(icon), IconHeight(icon)));
    EXPECT_TRUE(ColorNear(image, x, y, ToColor(IconColor(icon))));
  }
}

TEST(VtViewScreenshot, SpriteIsEnlargedWithItsPivotCross) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  // The number counts from 1 within the pack, as --sprite takes it; PackIconNumber turns it into
  // the fixture icon whose size and colour the checks below need.
  const int32_t n = 9;
  const int32_t icon = PackIconNumber(vt::rxUnits, n);
  // A single archive, its kind taken from its name.
  std::filesystem::copy_file(dir / "game" / "data" / "Sprites" / "Units.rxx", dir / "units_a.RXX");
  const auto result = RunVtView(
      {(dir / "units_a.RXX").string(), "--sprite", std::to_string(n), "--screenshot", (dir / "sprite.jpg").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const QImage image = Screenshot(dir / "sprite.jpg");
  ASSERT_FALSE(image.isNull());
  const int w = IconWidth(icon), h = IconHeight(icon);
  // The fixture's icons hang from the middle of their bottom edge; the view
  // opens with the sprite as large as it fits.
  const TSpriteShape shape{w, h, -w / 2, -h};
  // These are the same layout functions that place the sprite in the in-process tests, fed with
  // the size of the saved picture, so the sample points follow the window's size and need no fixed
  // coordinates.
  const TSpriteLayout layout =
      LayoutSprite(image.width(), image.height(), {shape}, shape, FitZoom(image.width(), image.height(), {shape}));
  EXPECT_GE(layout.Scale, 4);
  const auto [x, y] = DiscPoint(layout.Picture);
  EXPECT_TRUE(ColorNear(image, x, y, ToColor(IconColor(icon))));
  // Both arms, beyond where the sprite could hide them.
  const QColor cross = ToColor(CrossColor);
  // The points lie 3 pixels short of the arms' ends, below, left and right of the anchor. The arm
  // going up is not sampled, because the sprite stands on the anchor and covers that side.
  EXPECT_TRUE(ColorNear(image, layout.AnchorX, layout.AnchorY + CrossArm - 3, cross));
  EXPECT_TRUE(ColorNear(image, layout.AnchorX - CrossArm + 3, layout.AnchorY, cross));
  EXPECT_TRUE(ColorNear(image, layout.AnchorX + CrossArm - 3, layout.AnchorY, cross));
  // Six pixels past both arms, diagonally below the anchor, lies neither cross nor sprite, so the
  // plain background must show. This fails if the cross's colour fills more than its arms.
  EXPECT_TRUE(ColorNear(image, layout.AnchorX + CrossArm + 6, layout.AnchorY + CrossArm + 6, ToColor(BackgroundColor)));
}

TEST(VtViewScreenshot, RxArchiveTakesTheGameFoldersPalettes) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  sprite_fixtures::TestSprite sprite;
  sprite.width = 20;
  sprite.height = 20;
  sprite.pivotX = -10;
  sprite.pivotY = -20;
  // 20 x 20 = 400 pixels, all of palette index 100, make one flat colour, so the result depends on
  // the palette alone and not on the exact point sampled.
  sprite.indices.assign(400, 100);
  sprite_fixtures::WriteFile(dir / "Trees.rx", sprite_fixtures::RXContent({sprite}));
  // The same archive is drawn twice and only the --game option differs. Without it, index 100
  // comes out as the grey (100, 100, 100); with it, as entry 100 of the game folder's palette.
  const struct {
    const char* name;
    std::vector<std::string> palettes;
    QColor expected;
  } cases[] = {
      {"game folder's palettes", {"--game", (dir / "game").string()}, QColor(100, 155, 44)},  // entry 100
      {"grey ramps", {}, QColor(100, 100, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {(dir / "Trees.rx").string(), "--sprite", "1", "--screenshot",
                                     (dir / "rx.jpg").string()};
    args.insert(args.end(), c.palettes.begin(), c.palettes.end());
    const auto result = RunVtView(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image = Screenshot(dir / "rx.jpg");
    ASSERT_FALSE(image.isNull());
    const TSpriteShape shape{20, 20, -10, -20};
    const TSpriteLayout layout =
        LayoutSprite(image.width(), image.height(), {shape}, shape, FitZoom(image.width(), image.height(), {shape}));
    // The anchor is in the middle of the sprite's bottom edge, so the picture's centre lies 10
    // sprite pixels above it, well inside the flat colour and away from the edges that JPEG blurs.
    EXPECT_TRUE(ColorNear(image, layout.Picture.Left + layout.Picture.Width / 2,
                          layout.Picture.Top + layout.Picture.Height / 2, c.expected));
  }
}

TEST(VtViewScreenshot, ErrorsAreOneLineAndExitStatusOne) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  sprite_fixtures::WriteFile(dir / "Units.rxx", DamagedArchive());
  sprite_fixtures::WriteFile(dir / "damaged" / "data" / "Sprites" / "Units.rxx", DamagedArchive());
  const std::string game = (dir / "game").string();
  // The scratch folder itself serves as the folder without packs: an archive lies directly in it,
  // but none under data/Sprites. The map file does exist, so its case fails over the unknown kind
  // and not over a missing file.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"damaged archive", {(dir / "Units.rxx").string()}, ""},
      {"damaged pack of the game phase", {"--game", (dir / "damaged").string()}, ""},
      {"missing archive", {(dir / "Trees.rxx").string()}, "No such file"},
      {"missing folder", {"--game", (dir / "nowhere").string()}, "No such folder: " + (dir / "nowhere").string()},
      {"folder without packs", {"--game", dir.Path().string()}, "No sprite archives in"},
      {"archive of no known kind", {(dir / "game" / "data" / "gfx" / "map.bbm").string()}, "give --kind"},
      {"sprite beyond the pack", {"--game", game, "--kind", "gui", "--sprite", "25"}, "No sprite 25 in the pack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A picture left by an earlier case would make the last check of this loop fail for the wrong
    // case. Removing a file that isn't there is no error.
    std::filesystem::remove(dir / "shot.jpg");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--screenshot", (dir / "shot.jpg").string()});
    const auto result = RunVtView(args);
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_TRUE(result.err.starts_with("vtview: ")) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The first newline must also be the last character: in "vtview: x\n", of 10 characters, it is
    // at index 9. The prefix check above has to come first and end the test on failure, since with
    // an empty text size() - 1 would wrap round to npos and equal a find that found nothing.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.jpg"));
  }
}

TEST(VtViewScreenshot, HelpAndVersionNeedNoDisplay) {
  // With DISPLAY unset and the xcb platform forced, Qt can't start a GUI application, so status 0
  // shows that the answer comes before one is created. The program is run directly here, without
  // the time limit of RunVtView.
  const auto help = vttest::RunProcess("/usr/bin/env", {"-u", "DISPLAY", "QT_QPA_PLATFORM=xcb", VTVIEW_PATH, "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
  const auto version =
      vttest::RunProcess("/usr/bin/env", {"-u", "DISPLAY", "QT_QPA_PLATFORM=xcb", VTVIEW_PATH, "--version"});
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "vtview " PROJECT_VERSION_TEXT "\n");
}

// An exchange folder opened from the command line and compared with the
// archive it came from, or with the game folder that holds it: the edited
// sprite is marked, the others are not. B of another kind is refused.
TEST(VtViewScreenshot, FolderComparedWithItsArchiveMarksTheEditedSprite) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  const auto archive = dir / "game" / "data" / "Sprites" / "Units.rxx";
  vt::TVTSpritePack pack(vt::rxUnits);
  pack.LoadFromRXXFile(archive, 1);
  vt::ExportExchangeFolder(pack, dir / "units", pack.RXData().Count);
  const int32_t icon = PackIconNumber(vt::rxUnits, 2);
  const auto w = uint16_t(IconWidth(icon)), h = uint16_t(IconHeight(icon));
  // This has to follow the export, which writes the folder's pictures. The new picture keeps the
  // sprite's width and height and is solid opaque green, so only the pixels of sprite 2 differ
  // from the archive.
  vt::WritePngFile(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF00FF00u), (dir / "units" / "3_0002.png").string());

  for (const auto& other : {archive, dir / "game"}) {
    SCOPED_TRACE(other.string());
    const auto result = RunVtView(
        {(dir / "units").string(), "--compare", other.string(), "--screenshot", (dir / "compare.png").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image = Screenshot(dir / "compare.png");
    ASSERT_FALSE(image.isNull());
    const TGridLayout grid(image.width(), 1);
    for (const int32_t n : {1, 2, 3}) {
      const TRect cell = grid.Cell(n);
      // The point is in the middle of the mark's left stroke, halfway down the cell. Sprites 1 and
      // 3, on either side of the edited one, must show the plain cell colour there, so a mark on
      // the wrong number is noticed as well.
      EXPECT_TRUE(ColorNear(image, cell.Left + 1 + MarkThickness / 2, cell.Top + cell.Height / 2,
                            ToColor(n == 2 ? ChangedColor : CellColor)))
          << "sprite " << n;
    }
  }

  // Both refusals must name B by its full path, and the one about the kind must also tell both
  // kinds. No picture may be left behind, not even one of the folder shown alone.
  const struct {
    const char* name;
    std::filesystem::path other;
    std::string message;
  } refused[] = {
      {"missing archive", dir / "nothing.rxx", (dir / "nothing.rxx").string()},
      {"archive of another kind", dir / "game" / "data" / "Sprites" / "Trees.rxx",
       (dir / "game" / "data" / "Sprites" / "Trees.rxx").string() + " holds trees sprites; the shown pack holds units"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const auto result = RunVtView(
        {(dir / "units").string(), "--compare", c.other.string(), "--screenshot", (dir / "none.png").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
  }
}

// PNG for a .png name, JPEG for .jpg and .jpeg in any case; any other name is
// a usage error before anything is opened.
TEST(VtViewScreenshot, TheScreenshotsFormatFollowsItsName) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  const std::string archive = (dir / "game" / "data" / "Sprites" / "Units.rxx").string();
  // The files are told apart by their leading bytes, not by their names: the 8-byte PNG signature,
  // and the JPEG start marker with the first byte of the marker after it.
  const std::string png = "\x89PNG\r\n\x1a\n", jpeg = "\xff\xd8\xff";
  const struct {
    const char* name;
    std::string magic;
  } written[] = {{"shot.png", png}, {"shot.PNG", png}, {"shot.jpg", jpeg}, {"shot.JPG", jpeg}, {"shot.jpeg", jpeg}};
  QSize size;
  for (const auto& c : written) {
    SCOPED_TRACE(c.name);
    const auto result = RunVtView({archive, "--screenshot", (dir / c.name).string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(vt::fixtures::ReadWholeFile(dir / c.name).starts_with(c.magic));
    const QImage image = Screenshot(dir / c.name);
    // A default QSize is empty, so the first picture sets the size and the later ones are held to
    // it: the format must not change how large the view is drawn.
    if (size.isEmpty()) size = image.size();
    EXPECT_EQ(image.size(), size);
    std::filesystem::remove(dir / c.name);
  }
  // Only the whole last suffix counts: "shot.png.tmp" contains .png and "shot.jpg2" begins its
  // suffix with .jpg, yet both are refused. Status 2 sets a usage error apart from the 1 of an
  // archive that can't be opened, and the message quotes the bare file name although a full path
  // was given.
  for (const char* name : {"shot.bmp", "shot", "shot.png.tmp", "shot.jpg2"}) {
    SCOPED_TRACE(name);
    const auto result = RunVtView({archive, "--screenshot", (dir / name).string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err,
              "vtview: --screenshot writes a .png or a .jpg (.jpeg) picture, not '" + std::string(name) + "'\n");
    EXPECT_FALSE(std::filesystem::exists(dir / name));
  }
}

// A mistyped archive is named as missing, with or without a screenshot and
// whether or not its name tells a kind; no window opens.
TEST(VtViewScreenshot, AMissingArchiveIsNamedWithExitStatusOne) {
  ScratchFolder dir;
  const struct {
    const char* name;
    std::vector<std::string> more;
  } cases[] = {{"Unit.rxx", {}}, {"Unit.rxx", {"--screenshot", (dir / "shot.png").string()}}, {"Units.rxx", {}}};
  for (const auto& c : cases) {
    const std::string archive = (dir / c.name).string();
    SCOPED_TRACE(archive + (c.more.empty() ? "" : " with a screenshot"));
    std::vector<std::string> args = {archive};
    args.insert(args.end(), c.more.begin(), c.more.end());
    // Without a display: the answer comes before any window.
    const auto result = RunVtView(args, {"-u", "DISPLAY", "QT_QPA_PLATFORM=xcb"});
    EXPECT_EQ(result.exitCode, 1);
    // The whole error text is compared, so a complaint from Qt about the absent display would fail
    // the test too.
    EXPECT_EQ(result.err, "vtview: No such file: " + archive + "\n");
  }
}

// Settings that are not a regular file (a FIFO, whose reading never ends)
// are left alone with a warning: the program starts, draws and exits, and
// writes nothing in their place.
TEST(VtViewScreenshot, SettingsThatAreNotARegularFileAreLeftAlone) {
  ScratchFolder dir;
  WriteTestGame(dir / "game");
  const auto settings = dir / "config" / "stockwise" / "vtview.conf";
  std::filesystem::create_directories(settings.parent_path());
  // Opening a FIFO to read blocks until someone opens it to write, and nobody does here. A program
  // that tried would hang until timeout ends it with 124, which the check for status 0 reports.
  ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
  const auto result = RunVtView(
      {(dir / "game" / "data" / "Sprites" / "Units.rxx").string(), "--screenshot", (dir / "shot.jpg").string()},
      {"XDG_CONFIG_HOME=" + (dir / "config").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("vtview: " + settings.string() + " is not a regular file"), std::string::npos)
      << result.err;
  EXPECT_FALSE(Screenshot(dir / "shot.jpg").isNull());
  // Settings saved by renaming a new file into place would leave a regular file at this path, so
  // the type is checked again after the program has exited.
  EXPECT_TRUE(std::filesystem::is_fifo(settings));
}

}  // namespace
}  // namespace vtview
