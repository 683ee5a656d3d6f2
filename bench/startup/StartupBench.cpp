// Start-up time of the calculator window against a bare Qt window of the same
// size: from process start until the window has been painted and the event
// loop is idle. Each iteration starts this program twice as a child, once per
// window, so both are measured alike in the same run. Needs an X display
// (the bench_startup target runs it under xvfb-run).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFolderBuilder.h"
#include "StockwiseUnit.h"
#include "WindowFont.h"

extern char** environ;

namespace {

// Child: show one window, then leave at once when the event loop has nothing
// left to do after the first paint, so that tear-down is not measured.
class TFirstPaintWatch : public QObject {
protected:
  bool eventFilter(QObject* aObject, QEvent* aEvent) override {
    if (aEvent->type() == QEvent::Paint && !fSeen) {
      fSeen = true;
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(aObject, aEvent);
  }

private:
  bool fSeen = false;
};

int RunWindow(int argc, char** argv, bool aStockwise) {
  if (aStockwise) vt::WarmUpFonts();  // as the calculator's main() does
  QApplication app(argc, argv);
  std::unique_ptr<QWidget> window;
  if (aStockwise) {
    // As main() makes it: the Units page's cells come after the first frame.
    window =
        std::make_unique<vt::TfrmStockwise>(vt::TfrmStockwise::TErrorReporter{}, vt::TfrmStockwise::TIconPainter{},
                                            std::filesystem::path{}, vt::TfrmStockwise::THiddenCells::AfterFirstFrame);
  } else {
    window = std::make_unique<QWidget>();
    window->setFixedSize(780, 478);
  }
  TFirstPaintWatch watch;
  window->installEventFilter(&watch);
  window->show();
  return QApplication::exec();
}

std::string gSelf;

double SecondsToStart(const char* aMode, std::string aProgram = gSelf) {
  char* args[] = {aProgram.data(), const_cast<char*>(aMode), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, aProgram.c_str(), nullptr, nullptr, args, environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto stop = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(stop - start).count();
}

void BM_StartupVsBareWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display: run it under xvfb-run");
    return;
  }
  // The game folder sits two levels above the binary; none must be there.
  const std::filesystem::path gameFolder = std::filesystem::path(gSelf).parent_path() / "../../vt_game";
  state.SetLabel(std::filesystem::exists(gameFolder) ? "WITH a game folder" : "no game folder");
  double bare = 0, stockwise = 0;
  for (auto _ : state) {
    const double b = SecondsToStart("--window=bare");
    const double s = SecondsToStart("--window=stockwise");
    if (b < 0 || s < 0) {
      state.SkipWithError("a child window failed to start");
      return;
    }
    bare += b;
    stockwise += s;
    state.SetIterationTime(s);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["stockwise_ms"] = 1000 * stockwise / n;
  state.counters["ratio"] = stockwise / bare;
}
BENCHMARK(BM_StartupVsBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same in a home whose ~/Games holds 2,000 games' folders of 10 folders
// each and no game: the search for the game must not slow the start.
void BM_StartupVsBareWindowLargeGames(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path home = fs::temp_directory_path() / ("vt_startup_home_" + std::to_string(getpid()));
  for (int game = 0; game < 2000; game++)
    for (int part = 0; part < 10; part++)
      fs::create_directories(home / "Games" / ("Game " + std::to_string(game)) / ("part" + std::to_string(part)));
  const char* oldHome = std::getenv("HOME");
  const std::string kept = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  BM_StartupVsBareWindow(state);
  if (oldHome)
    setenv("HOME", kept.c_str(), 1);
  else
    unsetenv("HOME");
  fs::remove_all(home);
}
BENCHMARK(BM_StartupVsBareWindowLargeGames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Start-up with a game folder holding a full-size GUI.rxx (700 generated
// sprites) against start-up without one. The program looks for the folder
// two levels above itself, so each case runs a copy of this binary placed in
// a scratch tree of its own.
void BM_StartupWithGameFolder(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs an X display: run it under xvfb-run");
    return;
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("vt_startup_" + std::to_string(getpid()));
  auto placeCopy = [&](const char* aCase) {
    const fs::path dir = root / aCase / "build" / "app";
    fs::create_directories(dir);
    fs::copy_file(gSelf, dir / "stockwise", fs::copy_options::overwrite_existing);
    return (dir / "stockwise").string();
  };
  const std::string with = placeCopy("with"), without = placeCopy("without");
  sprite_fixtures::WriteGameFolder(root / "with" / "vt_game");
  double withMs = 0, withoutMs = 0;
  for (auto _ : state) {
    const double a = SecondsToStart("--window=stockwise", without);
    const double b = SecondsToStart("--window=stockwise", with);
    if (a < 0 || b < 0) {
      state.SkipWithError("a child window failed to start");
      break;
    }
    withoutMs += 1000 * a;
    withMs += 1000 * b;
    state.SetIterationTime(b);
  }
  fs::remove_all(root);
  const double n = static_cast<double>(state.iterations());
  state.counters["without_ms"] = withoutMs / n;
  state.counters["with_ms"] = withMs / n;
  state.counters["ratio"] = withMs / withoutMs;
}
BENCHMARK(BM_StartupWithGameFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  gSelf = std::filesystem::canonical("/proc/self/exe").string();
  if (argc >= 2 && std::strcmp(argv[1], "--window=bare") == 0) return RunWindow(argc, argv, false);
  if (argc >= 2 && std::strcmp(argv[1], "--window=stockwise") == 0) return RunWindow(argc, argv, true);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
