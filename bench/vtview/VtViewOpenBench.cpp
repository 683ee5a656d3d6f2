// Opening a generated game folder in the sprite viewer (seven packs of 2858
// sprites, 20,006 in all) until the first frame of it is drawn, against the
// same loads driven directly on a bare render control, in the same run.
// Needs an X display (the bench_vtview target starts a private Xvfb).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "GameFolderBuilder.h"
#include "ScratchFolder.h"
#include "SpriteSource.h"
#include "VT_Defaults.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"
#include "VT_ResTexts.h"
#include "VtViewWindow.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int32_t SpritesPerPack = 2858;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const std::filesystem::path& GameFolder() {
  static vt::fixtures::ScratchFolder dir;
  static const bool written = (sprite_fixtures::WriteAllPacks(dir / "game", SpritesPerPack), true);
  (void)written;
  static const std::filesystem::path game = dir / "game";
  return game;
}

// The loads the viewer runs, without its window: menu packs, the game phase
// on the loader thread with the main thread's share taken as soon as it is
// ready, the custom pack; the context of the only renderer is current.
Clock::duration LoadWithoutWindow() {
  const auto start = Clock::now();
  vt::EngineRootPath = GameFolder();
  vt::TVTResSprites set([] {}, [](const std::u16string&) {});
  set.LoadMenuResources();
  set.LoadGameResources(true, true);
  while (!set.GameResLoadCompleted()) {
    set.UpdateStateIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  set.LoadSprites(vt::rxCustom, true);
  set.Sprites(vt::rxCustom).MakeGFX(true, 1, true);
  set.ClearTemp();
  const auto elapsed = Clock::now() - start;
  vtview::DeleteTextures(vt::gSpriteTex);
  for (auto& entries : vt::gSpriteTex) entries.clear();
  return elapsed;
}

Clock::duration OpenInViewer(vtview::TfrmVtView& aWindow) {
  QEventLoop loop;
  bool opened = false;
  const auto finished =
      QObject::connect(&aWindow, &vtview::TfrmVtView::OpenFinished, [&](bool aOpened) { opened = aOpened; });
  const auto drawn = QObject::connect(&aWindow, &vtview::TfrmVtView::FrameDrawn, [&] {
    if (opened) loop.quit();
  });
  const auto start = Clock::now();
  aWindow.OpenGameFolder(QString::fromStdString(GameFolder().string()));
  loop.exec();
  const auto elapsed = Clock::now() - start;
  QObject::disconnect(finished);
  QObject::disconnect(drawn);
  return elapsed;
}

// time_ratio: the viewer's open until its first frame over the bare loads
// (goal at most 1.2). The bare loads run first, on a control of their own
// that is gone before the viewer's window starts its renderer: the engine
// keeps one table of entry points and one cache of the bound texture.
void BM_OpenGameFolderVsBareLoads(benchmark::State& state) {
  constexpr int Runs = 5;
  GameFolder();
  for (auto _ : state) {
    Clock::duration bare{}, viewer{};
    {
      vt::TVTRenderControl control;
      control.setGeometry(0, 0, 64, 64);
      control.show();
      (void)QTest::qWaitForWindowExposed(&control);
      vt::TRender render(&control, 64, 64, false);
      LoadWithoutWindow();  // reads the archives into the file cache
      for (int run = 0; run < Runs; ++run) bare += LoadWithoutWindow();
    }
    {
      vtview::TfrmVtView window([](const QString& aMessage) { qFatal("%s", qPrintable(aMessage)); });
      window.show();
      (void)QTest::qWaitForWindowExposed(&window);
      QCoreApplication::processEvents();
      for (int run = 0; run < Runs; ++run) viewer += OpenInViewer(window);
    }
    state.SetIterationTime(Seconds(viewer) / Runs);
    state.counters["viewer_ms"] = Seconds(viewer) * 1e3 / Runs;
    state.counters["bare_ms"] = Seconds(bare) * 1e3 / Runs;
    state.counters["time_ratio"] = Seconds(viewer) / Seconds(bare);
  }
}
BENCHMARK(BM_OpenGameFolderVsBareLoads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
