// Stock Wise: how many wares the storehouse must hold for the houses and
// units the player plans.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <cstdio>
#include <optional>

#include "Language.h"
#include "Settings.h"
#include "StockwiseUnit.h"
#include "Versions.h"
#include "WindowFont.h"

namespace {

// The command line's texts, translated in the context "stockwise".
class CommandLine {
  Q_DECLARE_TR_FUNCTIONS(stockwise)
};

struct TCommandLine {
  QString GameFolder;
  QString PlanFile;
};

// --help and --version are answered here, before any window exists, so they
// work without a display; a core application carries their translation.
// Returns the exit code when the program should stop.
std::optional<int> ParseCommandLine(const QStringList& aArguments, TCommandLine& aResult) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      CommandLine::tr("How many wares the storehouse must hold for the houses and units you plan.\n"
                      "\n"
                      "Type how many of each house you plan to build and each unit you plan to\n"
                      "equip (0 to 100); the window sums the wares that the storehouse must hold\n"
                      "and shows them beside the game's own icons. The window's context menu\n"
                      "copies the totals (Ctrl+C), saves and opens plans (Ctrl+S, Ctrl+O), resets\n"
                      "every count (Ctrl+R) and chooses the game folder.\n"
                      "\n"
                      "The game is read from the folder given with --game, else from the one last\n"
                      "chosen in the window, else from vt_game two levels above the program, else\n"
                      "from where it is installed (Steam's libraries, Wine prefixes, ~/Games and the\n"
                      "launchers' folders): its palettes (data/gfx) and interface sprites\n"
                      "(data/Sprites/GUI.rxx).\n"
                      "\n"
                      "A plan is a JSON file: {\"format\": \"stockwise-plan\", \"version\": 1,\n"
                      "\"houses\": [29 counts], \"units\": [28 counts]}."));
  const QCommandLineOption help({"h", "help"}, CommandLine::tr("Shows this help."));
  const QCommandLineOption version({"v", "version"}, CommandLine::tr("Shows the version."));
  const QCommandLineOption game("game", CommandLine::tr("Reads the game's palettes and icons from DIR."), "DIR");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(game);
  parser.addPositionalArgument("PLAN", CommandLine::tr("A plan saved with \"Save plan…\", opened at start."), "[PLAN]");
  if (!parser.parse(aArguments)) {
    std::fprintf(stderr, "stockwise: %s\n", qPrintable(parser.errorText()));
    return 2;
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("stockwise %s\n", qPrintable(QString::fromStdU16String(vt::GetExeVersion(true, true))));
    return 0;
  }
  if (parser.positionalArguments().size() > 1) {
    std::fprintf(stderr, "stockwise: %s\n", qPrintable(CommandLine::tr("give at most one plan")));
    return 2;
  }
  aResult.GameFolder = parser.value(game);
  if (!parser.positionalArguments().isEmpty()) aResult.PlanFile = parser.positionalArguments().front();
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; i++) arguments << QString::fromLocal8Bit(argv[i]);
  TCommandLine commandLine;
  {
    // Named as the program, however it was started: the help's usage line
    // (and the manual page made from it) shows that name.
    int coreArgc = 1;
    char name[] = "stockwise";
    char* coreArgv[] = {name, nullptr};
    QCoreApplication core(coreArgc, coreArgv);
    vt::UseLanguage("stockwise", vt::StartLanguage(*vt::OpenSettings()));
    vt::WarnOfSetAsideSettings("stockwise");
    if (const auto exitCode = ParseCommandLine(arguments, commandLine)) return *exitCode;
  }

  vt::WarmUpFonts();
  QApplication app(argc, argv);
  vt::UseLanguage("stockwise", vt::StartLanguage(*vt::OpenSettings()));
  QApplication::setApplicationName("stockwise");
  QApplication::setDesktopFileName("io.github.stockwise.StockWise");
  QApplication::setWindowIcon(QIcon(":/stockwise.png"));

  // The Units page's cells come after the first frame; a plan opened here
  // builds them first, so that it fills every count before it is shown.
  vt::TfrmStockwise frmStockwise({}, {}, commandLine.GameFolder.toStdString(),
                                 vt::TfrmStockwise::THiddenCells::AfterFirstFrame);
  frmStockwise.show();
  if (!commandLine.PlanFile.isEmpty()) frmStockwise.OpenPlan(commandLine.PlanFile.toStdString());
  return QApplication::exec();
}
