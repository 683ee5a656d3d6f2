// Stock Wise: how many wares the storehouse must hold for the houses and
// units the player plans.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <optional>

#include "StockwiseUnit.h"
#include "Versions.h"

namespace {

struct TCommandLine {
  QString GameFolder;
  QString PlanFile;
};

// --help and --version are answered here, before any window exists, so they
// work without a display. Returns the exit code when the program should stop.
std::optional<int> ParseCommandLine(const QStringList& aArguments, TCommandLine& aResult) {
  QCommandLineParser parser;
  parser.setApplicationDescription("How many wares the storehouse must hold for the houses and units you plan.");
  const QCommandLineOption help({"h", "help"}, "Shows this help.");
  const QCommandLineOption version({"v", "version"}, "Shows the version.");
  const QCommandLineOption game("game", "Reads the game's palettes and icons from DIR.", "DIR");
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(game);
  parser.addPositionalArgument("PLAN", "A plan saved with \"Save plan…\", opened at start.", "[PLAN]");
  if (!parser.parse(aArguments)) {
    std::fprintf(stderr, "stockwise: %s\n", qPrintable(parser.errorText()));
    return 2;
  }
  if (parser.isSet(help)) {
    // Without an application object the parser cannot know the program's name.
    std::fputs(qPrintable(parser.helpText().replace("<executable_name>", "stockwise")), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("stockwise %s\n", qPrintable(QString::fromStdU16String(vt::GetExeVersion(true, true))));
    return 0;
  }
  if (parser.positionalArguments().size() > 1) {
    std::fputs("stockwise: give at most one plan\n", stderr);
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
  if (const auto exitCode = ParseCommandLine(arguments, commandLine)) return *exitCode;

  QApplication app(argc, argv);
  QApplication::setApplicationName("stockwise");
  QApplication::setDesktopFileName("io.github.stockwise.StockWise");
  QApplication::setWindowIcon(QIcon(":/stockwise.png"));

  vt::TfrmStockwise frmStockwise({}, {}, commandLine.GameFolder.toStdString());
  frmStockwise.show();
  if (!commandLine.PlanFile.isEmpty()) frmStockwise.OpenPlan(commandLine.PlanFile.toStdString());
  return QApplication::exec();
}
