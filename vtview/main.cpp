// vtview: shows modders what a game folder's or an archive's sprite packs
// hold, drawn by the engine's own renderer from its atlases.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <optional>

#include "FoundGame.h"
#include "Language.h"
#include "Settings.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "ViewerLanguage.h"
#include "VtViewWindow.h"

namespace {

// The command line's texts, translated in the context "vtview".
class CommandLine {
  // The macro gives the class a static tr() without making it a QObject, so the free functions and
  // lambdas below can call it.
  Q_DECLARE_TR_FUNCTIONS(vtview)
};

// Filled by ParseCommandLine and read by main. An empty string means the option was not given; the
// two optionals are empty in that case.
struct TCommandLine {
  QString Archive;  // or an exchange folder
  QString GameFolder;
  QString Compare;
  QString Kind;
  QString Screenshot;
  std::optional<int32_t> Sprite;
  std::optional<vtview::TViewMode> View;
};

// Errors go to standard error, while the help and the version go to standard output. In a
// screenshot run this also takes the window's errors and the engine's messages.
void PrintError(const QString& aMessage) { std::fprintf(stderr, "vtview: %s\n", qPrintable(aMessage)); }

// A name as a message shows it: no control characters reach the terminal.
QString Shown(const QString& aName) { return QString::fromStdString(vt::Printable(aName.toStdString(), 1000)); }

// --help and --version are answered here, before any window exists, so they
// work without a display; a core application carries their translation.
// Returns the exit code when the program should stop: 2 for a usage error, 1
// for a source that is not there.
std::optional<int> ParseCommandLine(const QStringList& aArguments, TCommandLine& aResult) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      CommandLine::tr("Shows the sprites of a game folder's packs or of one sprite archive.\n"
                      "\n"
                      "A zoomable grid of a pack's sprites, one sprite enlarged with its pivot as\n"
                      "a cross and its team-colour area tinted in a colour of your choice, and the\n"
                      "pack's texture atlases with each sprite outlined in red.\n"
                      "\n"
                      "A game folder is read as the game reads it: the menu packs first, then the\n"
                      "game packs on a loader thread, with the steps in the status bar. The File\n"
                      "menu opens a game folder (Ctrl+G), an archive (Ctrl+O) or an exchange folder\n"
                      "(Ctrl+Shift+O), compares with another pack (Ctrl+D) and saves a screenshot\n"
                      "(Ctrl+S). An opened archive or folder is watched and what changes is read\n"
                      "again (F5 reads it all). The menus list every key: arrows, Page Up/Down,\n"
                      "Home and End move the selection, Enter and Escape switch between grid and\n"
                      "sprite, + and - zoom, F8 and Shift+F8 walk the differences.\n"
                      "\n"
                      "Without a source or --game it opens the game where it is installed: Steam's\n"
                      "libraries, Wine prefixes, ~/Games and the launchers' folders."));
  // Help and version are ordinary options here, not the parser's built-in ones, so this function
  // prints the answer itself and hands main an exit code.
  const QCommandLineOption help({"h", "help"}, CommandLine::tr("Shows this help."));
  const QCommandLineOption version({"v", "version"}, CommandLine::tr("Shows the version."));
  const QCommandLineOption game(
      "game", CommandLine::tr("Opens the game folder DIR, or takes an .rx archive's palettes from it."), "DIR");
  const QCommandLineOption kind("kind",
                                CommandLine::tr("The kind of pack shown first, or that the archive holds: %1.")
                                    .arg(QString::fromStdString(vt::RXKindList())),
                                "K");
  const QCommandLineOption screenshot(
      "screenshot",
      CommandLine::tr(
          "Draws one frame into FILE, a PNG picture for a .png name and a JPEG one for .jpg or .jpeg, and exits, "
          "once a game folder's loading is complete. An error is one line on standard error and exit status 1."),
      "FILE");
  const QCommandLineOption compare(
      "compare",
      CommandLine::tr(
          "Compares the shown pack with the same kind of pack in B, an archive, an exchange folder or a game folder: "
          "the grid marks "
          "each sprite that differs, is added or removed, and the sprite view shows both and their differing pixels."),
      "B");
  const QCommandLineOption sprite("sprite", CommandLine::tr("Selects sprite N and shows it enlarged."), "N");
  const QCommandLineOption view("view", CommandLine::tr("Shows the grid, the selected sprite or the pack's atlases."),
                                "grid|sprite|atlases");
  for (const auto* option : {&help, &version, &game, &kind, &screenshot, &compare, &sprite, &view})
    parser.addOption(*option);
  parser.addPositionalArgument(
      "SOURCE",
      CommandLine::tr(
          "A sprite archive to open: .rxx, or .rx (palette indices, with the palettes of --game or grey ramps); or an "
          "exchange folder as 'vtres export' writes it, with or without its manifest. It is watched: what changes on "
          "disk is read again."),
      "[SOURCE]");
  auto usageError = [](const QString& aText) {
    std::fprintf(stderr, "vtview: %s\n", qPrintable(aText));
    return 2;
  };
  // parse() reports a failure where process() would end the program itself. It comes before the
  // help, so an unknown option next to --help still gives 2.
  if (!parser.parse(aArguments)) return usageError(parser.errorText());
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("vtview %s\n", VTVIEW_VERSION);
    return 0;
  }
  if (parser.positionalArguments().size() > 1) return usageError(CommandLine::tr("give at most one archive or folder"));
  if (!parser.positionalArguments().isEmpty()) aResult.Archive = parser.positionalArguments().front();
  // value() gives an empty string for an option that was not given, and the last value for one
  // given twice.
  aResult.GameFolder = parser.value(game);
  aResult.Kind = parser.value(kind);
  aResult.Screenshot = parser.value(screenshot);
  aResult.Compare = parser.value(compare);
  // Without a source main would look for an installed game instead, so a comparison has to name
  // its source.
  if (!aResult.Compare.isEmpty() && aResult.Archive.isEmpty() && aResult.GameFolder.isEmpty())
    return usageError(CommandLine::tr("--compare needs an archive, a folder or --game DIR to compare with"));
  if (parser.isSet(sprite)) {
    // Text that is no number, or one too large for an int, clears ok, and 0 fails the range test.
    // Whether the pack has such a sprite is known only once it is open; main asks SelectSprite
    // then.
    bool ok = false;
    const int number = parser.value(sprite).toInt(&ok);
    if (!ok || number < 1) return usageError(CommandLine::tr("--sprite needs a sprite number from 1"));
    aResult.Sprite = number;
    // Set before --view is read, so --view wins: "--sprite 5 --view grid" selects sprite 5 but
    // shows the grid.
    aResult.View = vtview::TViewMode::Sprite;
  }
  if (parser.isSet(view)) {
    // The position in the list becomes the enum's value, "atlases" giving 2, so the names must
    // follow the order of TViewMode. An unknown name gives -1.
    const int mode = QStringList{"grid", "sprite", "atlases"}.indexOf(parser.value(view));
    if (mode < 0) return usageError(CommandLine::tr("--view takes grid, sprite or atlases"));
    aResult.View = vtview::TViewMode(mode);
  }
  if (!aResult.Screenshot.isEmpty() && aResult.Archive.isEmpty() && aResult.GameFolder.isEmpty())
    return usageError(CommandLine::tr("--screenshot needs an archive, a folder or --game DIR"));
  // The file name's ending is checked here, so a wrong one is told before a window is made or
  // anything is loaded.
  if (!aResult.Screenshot.isEmpty() && !vtview::ScreenshotFormat(aResult.Screenshot.toStdString()))
    return usageError(CommandLine::tr("--screenshot writes a .png or a .jpg (.jpeg) picture, not '%1'")
                          .arg(Shown(QFileInfo(aResult.Screenshot).fileName())));
  // A mistyped name is told as such, before any question of its kind.
  if (!aResult.Archive.isEmpty() && !QFileInfo::exists(aResult.Archive)) {
    PrintError(CommandLine::tr("No such file: %1").arg(Shown(aResult.Archive)));
    return 1;
  }
  // No exit code means that main goes on to open the window.
  return std::nullopt;
}

// Engine messages may come from the loader thread; a message box may only
// be shown on the GUI thread.
void ShowMessageBox(const std::string& aCaption, const std::string& aText) {
  // The texts are copied into the lambda, because a queued call runs after this function has
  // returned and its references may be gone.
  auto show = [caption = QString::fromStdString(aCaption), text = QString::fromStdString(aText)] {
    QMessageBox::warning(nullptr, caption.isEmpty() ? QString("vtview") : caption, text);
  };
  // On the GUI thread the box is shown at once and the caller waits until it is closed. Another
  // thread only queues it for the event loop and goes on.
  if (QThread::currentThread() == qApp->thread())
    show();
  else
    QMetaObject::invokeMethod(qApp, show, Qt::QueuedConnection);
}

}  // namespace

// The command line is parsed under a short-lived core application, then the real one is made. The
// window's signals are connected before a source is opened, and the event loop's exit code becomes
// the program's.
int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; i++) arguments << QString::fromLocal8Bit(argv[i]);
  TCommandLine commandLine;
  {
    // Named as the program, however it was started: the help's usage line
    // (and the manual page made from it) shows that name.
    int coreArgc = 1;
    // QCoreApplication keeps using the count and the array it is given, so they are local
    // variables declared before it and outlive it. The name is an array because argv must be
    // writable.
    char name[] = "vtview";
    char* coreArgv[] = {name, nullptr};
    QCoreApplication core(coreArgc, coreArgv);
    // Must come before ParseCommandLine, whose texts are translated as they are made.
    vt::UseLanguage("vtview", vt::StartLanguage(*vtview::OpenSettings()));
    vt::WarnOfSetAsideSettings("vtview");
    if (const auto exitCode = ParseCommandLine(arguments, commandLine)) return *exitCode;
  }

  // Only one application object may exist at a time; the core application was destroyed at the end
  // of the block above.
  QApplication app(argc, argv);
  // Done again because the application object of the first call is gone.
  vt::UseLanguage("vtview", vt::StartLanguage(*vtview::OpenSettings()));
  QApplication::setApplicationName("vtview");
  QApplication::setDesktopFileName("io.github.stockwise.VtView");
  QApplication::setWindowIcon(QIcon(":/vtview.png"));

  // A screenshot run has nobody at the window: errors go to standard error and the program ends by
  // itself.
  const bool batch = !commandLine.Screenshot.isEmpty();
  if (batch)
    vt::SetMessageHandler([](const std::string& aCaption, const std::string& aText) {
      PrintError(QString::fromStdString(aCaption.empty() ? aText : aCaption + ": " + aText));
    });
  else
    vt::SetMessageHandler(ShowMessageBox);

  vtview::TfrmVtView window(batch ? vtview::TErrorReporter(PrintError) : vtview::TErrorReporter());
  // What the command line asks once the source, and what it is compared with, are on show.
  const auto shown = [&](bool aOpened) {
    if (aOpened && commandLine.Sprite && !window.SelectSprite(*commandLine.Sprite)) {
      PrintError(CommandLine::tr("No sprite %1 in the pack").arg(*commandLine.Sprite));
      aOpened = false;
    }
    if (aOpened && commandLine.View) window.SetViewMode(*commandLine.View);
    if (!batch) return;
    if (aOpened) {
      // This runs inside a slot, and Qt does not support exceptions passing through its signal
      // delivery, so a failed save is turned into a message and the exit code here.
      try {
        window.SaveScreenshot(commandLine.Screenshot.toStdString());
      } catch (const std::exception& e) {
        PrintError(e.what());
        aOpened = false;
      }
    }
    QApplication::exit(aOpened ? 0 : 1);
  };
  // Connected before any open call below, so that even an early signal is caught. Single shot,
  // because a source the user opens later must not get the command line's sprite and view again.
  QObject::connect(
      &window, &vtview::TfrmVtView::OpenFinished, &window,
      [&](bool aOpened) {
        // Without a comparison, or after a failed opening, the rest follows at once; otherwise it
        // waits for ComparisonFinished.
        if (!aOpened || commandLine.Compare.isEmpty()) return shown(aOpened);
        QObject::connect(&window, &vtview::TfrmVtView::ComparisonFinished, &window, shown, Qt::SingleShotConnection);
        // When CompareWith returns false the wait is given up, and a screenshot run ends with 1.
        if (!window.CompareWith(commandLine.Compare)) shown(false);
      },
      Qt::SingleShotConnection);
  window.show();
  std::unique_ptr<vt::TGameSearch> search;  // goes before the window
  if (!commandLine.Archive.isEmpty()) {
    // Set before the archive is opened, so that an .rx archive, which holds only palette indices,
    // can be drawn with the game's palettes.
    if (!commandLine.GameFolder.isEmpty()) window.SetPaletteFolder(commandLine.GameFolder);
    if (QFileInfo(commandLine.Archive).isDir())
      window.OpenFolder(commandLine.Archive, commandLine.Kind);
    else
      window.OpenArchive(commandLine.Archive, commandLine.Kind);
  } else if (!commandLine.GameFolder.isEmpty()) {
    window.OpenGameFolder(commandLine.GameFolder, commandLine.Kind);
  } else {
    // Reached only without an archive and a game folder, which ParseCommandLine refuses for
    // --screenshot and --compare, so this is never a screenshot run. The search is kept in main so
    // that it lives through the event loop.
    search = vtview::OpenFoundGame(window);
  }
  const int exitCode = QApplication::exec();
  // The handler is taken off before the window and the application are destroyed on return, since
  // ShowMessageBox needs qApp.
  vt::SetMessageHandler({});
  return exitCode;
}
