// The viewer in the modder's edit loop, on a generated exchange folder of
// 20,000 sprites: opening it until its first frame against the engine's
// import of the same folder, and one edited picture until it is on screen
// against that opening. Needs an X display (the bench_vtview target starts a
// private Xvfb).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>

#include "ScratchFolder.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VT_SpriteSource.h"
#include "VtViewWindow.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int32_t SpriteCount = 20000;
constexpr int32_t Edited = 12345;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Units of 12 to 48 pixels a side, shaded discs with noise, every third
// with a team-colour mask: an exported units pack of icons and frames.
const std::filesystem::path& Folder() {
  static vt::fixtures::ScratchFolder dir;
  static const std::filesystem::path folder = [] {
    std::mt19937 rng(20000);
    std::uniform_int_distribution<int> side(12, 48), noise(0, 15);
    vt::TRXData data;
    data.SetCount(SpriteCount);
    for (int32_t i = 1; i <= SpriteCount; ++i) {
      const auto w = uint16_t(side(rng)), h = uint16_t(side(rng));
      const auto s = size_t(i);
      data.Flag[s] = 1;
      data.Size[s] = {w, h};
      data.Pivot[s] = {-w / 2, -h};
      data.RGBA[s].resize(size_t(w) * h);
      data.Mask[s].assign(size_t(w) * h, 0);
      data.HasMask[s] = i % 3 == 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int dx = 2 * x - w, dy = 2 * y - h;
          const bool inside = dx * dx + dy * dy < w * h;
          const uint32_t shade = uint32_t(80 + (i * 37 + x * 3 + y * 2 + noise(rng)) % 160);
          const size_t p = size_t(y) * w + size_t(x);
          data.RGBA[s][p] = inside ? 0xFF000000u | shade << 16 | (shade / 2) << 8 | (255 - shade) : 0;
          if (data.HasMask[s] && inside && y < h / 3) data.Mask[s][p] = uint8_t(255 - shade);
        }
    }
    vt::TVTSpritePack pack(vt::rxUnits);
    pack.AssignSprites(std::move(data));
    vt::ExportExchangeFolder(pack, dir / "units", SpriteCount);
    return dir / "units";
  }();
  return folder;
}

// Runs the event loop until aDone, or for a minute.
// Sleeps between events as the application's own loop does: a loop that
// spins would take a core from the threads that read the pack.
bool WaitFor(const std::function<bool()>& aDone) {
  const auto end = Clock::now() + std::chrono::minutes(1);
  QTimer wake;  // so that the time limit is looked at while nothing happens
  wake.start(50);
  while (!aDone() && Clock::now() < end)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return aDone();
}

struct TOpenTimes {
  Clock::duration Shown{};  // until the first frame of the opened source
  Clock::duration Ready{};  // until the frame after its last atlas was made
};

// The open (or reload) that aStart begins.
TOpenTimes UntilOpened(vtview::TfrmVtView& aWindow, const std::function<void()>& aStart) {
  bool shown = false, finished = false;
  std::optional<Clock::time_point> firstFrame, readyFrame;
  const auto onShown = QObject::connect(&aWindow, &vtview::TfrmVtView::SourceShown, [&] { shown = true; });
  const auto onFinished = QObject::connect(&aWindow, &vtview::TfrmVtView::OpenFinished, [&] { finished = true; });
  const auto onFrame = QObject::connect(&aWindow, &vtview::TfrmVtView::FrameDrawn, [&] {
    if (shown && !firstFrame) firstFrame = Clock::now();
    if (finished && !readyFrame) readyFrame = Clock::now();
  });
  const auto start = Clock::now();
  aStart();
  if (!WaitFor([&] { return firstFrame && readyFrame; })) qFatal("the open was not drawn");
  for (const auto& connection : {onShown, onFinished, onFrame}) QObject::disconnect(connection);
  return {*firstFrame - start, *readyFrame - start};
}

// Until the frame drawn after aStart's change finished.
template <typename... TArgs>
Clock::duration UntilDrawn(vtview::TfrmVtView& aWindow, const std::function<void()>& aStart,
                           void (vtview::TfrmVtView::*aDone)(TArgs...)) {
  bool done = false, drawn = false;
  const auto finished = QObject::connect(&aWindow, aDone, [&] { done = true; });
  const auto frame = QObject::connect(&aWindow, &vtview::TfrmVtView::FrameDrawn, [&] { drawn = done; });
  const auto start = Clock::now();
  aStart();
  if (!WaitFor([&] { return drawn; })) qFatal("nothing was drawn");
  const auto elapsed = Clock::now() - start;
  QObject::disconnect(finished);
  QObject::disconnect(frame);
  return elapsed;
}

// time_ratio: the viewer opening the folder until its first frame (pictures
// read, the sprites in view drawn) over the engine's reader of sprite
// sources (vt::ReadSpriteSource) on the same folder; goal at most 1.3. ready_ratio: until the frame after the
// pack's last atlas, when the viewer takes input again.
void BM_OpenFolderVsEngineImport(benchmark::State& state) {
  constexpr int Runs = 3;
  const std::filesystem::path folder = Folder();
  for (auto _ : state) {
    Clock::duration import{}, viewer{}, ready{};
    const vt::TVTResPalettes palettes;
    vt::TVTSpritePackEdit warm(vt::rxUnits, palettes);
    vt::ReadSpriteSource(warm, folder);  // the files into the page cache
    vtview::TfrmVtView window([](const QString& aMessage) { qFatal("%s", qPrintable(aMessage)); });
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
    for (int run = 0; run < Runs; ++run) {
      const auto start = Clock::now();
      vt::TVTSpritePackEdit pack(vt::rxUnits, palettes);
      vt::ReadSpriteSource(pack, folder);
      import += Clock::now() - start;
      const TOpenTimes open = UntilOpened(window, [&] { window.OpenFolder(QString::fromStdString(folder.string())); });
      viewer += open.Shown;
      ready += open.Ready;
    }
    state.SetIterationTime(Seconds(viewer) / Runs);
    state.counters["viewer_ms"] = Seconds(viewer) * 1e3 / Runs;
    state.counters["ready_ms"] = Seconds(ready) * 1e3 / Runs;
    state.counters["import_ms"] = Seconds(import) * 1e3 / Runs;
    state.counters["time_ratio"] = Seconds(viewer) / Seconds(import);
    state.counters["ready_ratio"] = Seconds(ready) / Seconds(import);
  }
}
BENCHMARK(BM_OpenFolderVsEngineImport)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// One picture of the open folder rewritten, until the frame that shows it,
// over opening the folder until its first frame (goal at most 0.1).
// settled_ratio counts from the write, with the watcher's settling quiet
// included; work_ratio from the end of that quiet.
void BM_ChangedPictureVsOpen(benchmark::State& state) {
  constexpr int Runs = 5;
  const std::filesystem::path folder = Folder();
  const std::filesystem::path picture = folder / vt::ExchangeFileName(vt::rxUnits, Edited, ".png");
  for (auto _ : state) {
    vtview::TfrmVtView window([](const QString& aMessage) { qFatal("%s", qPrintable(aMessage)); });
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
    UntilOpened(window, [&] { window.OpenFolder(QString::fromStdString(folder.string())); });
    Clock::duration open{};
    for (int run = 0; run < Runs; ++run) open += UntilOpened(window, [&] { window.Reload(); }).Shown;
    (void)window.SelectSprite(Edited);
    Clock::duration settled{}, work{};
    for (int run = 0; run < Runs; ++run) {
      const vt::TRXData& data = window.Source()->Single->RXData();
      const auto w = data.Size[Edited].X, h = data.Size[Edited].Y;
      const std::vector<uint32_t> pixels(size_t(w) * h, 0xFF000000u | uint32_t(run * 40));
      Clock::time_point quiet;
      settled += UntilDrawn(
          window,
          [&] {
            vt::WritePngFile(w, h, pixels, picture.string());
            quiet = Clock::now() + std::chrono::milliseconds(vtview::TSourceWatcher::SettleMilliseconds);
          },
          &vtview::TfrmVtView::SourceReloaded);
      work += Clock::now() - quiet;
    }
    state.SetIterationTime(Seconds(settled) / Runs);
    state.counters["open_ms"] = Seconds(open) * 1e3 / Runs;
    state.counters["shown_ms"] = Seconds(settled) * 1e3 / Runs;
    state.counters["settled_ratio"] = Seconds(settled) / Seconds(open);
    state.counters["work_ratio"] = Seconds(work) / Seconds(open);
  }
}
BENCHMARK(BM_ChangedPictureVsOpen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
