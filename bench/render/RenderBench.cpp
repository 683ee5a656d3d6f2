// The renderer's texture upload and screenshot against the bare library calls
// they wrap, in the same run, on a real context. Needs an X display (the
// bench_render target starts a private Xvfb).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "../BenchScratch.h"
#include "VT_Render.h"
#include "VT_RenderControl.h"

using namespace vt;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One shown control with a renderer, kept until main releases them before
// the application goes.
std::unique_ptr<TVTRenderControl> gControl;
std::unique_ptr<TRender> gRender;

TRender& RendererOf(int aWidth, int aHeight) {
  if (gRender == nullptr || gRender->ScreenX() != aWidth || gRender->ScreenY() != aHeight) {
    gRender.reset();
    gControl = std::make_unique<TVTRenderControl>();
    gControl->setGeometry(0, 0, aWidth, aHeight);
    gControl->show();
    (void)QTest::qWaitForWindowExposed(gControl.get());
    gRender = std::make_unique<TRender>(gControl.get(), aWidth, aHeight, false);
  }
  return *gRender;
}

std::vector<uint8_t> NoisyTexels(size_t aCount) {
  std::mt19937 rng(5);
  std::vector<uint8_t> texels(aCount * 4);
  for (auto& b : texels) b = uint8_t(rng());
  return texels;
}

GLint InternalFormatOf(TTexFormat aMode) {
  return aMode == tf_RGB5A1 ? GL_RGB5_A1 : aMode == tf_Alpha8 ? GL_ALPHA : GL_RGBA;
}

// time_ratio: GenTexture over a bare glGenTextures and glTexImage2D of the
// same data into that new texture (goal at most 1.05). Both textures are new,
// so both pay for fresh storage.
void BM_GenTextureVsTexImage2D(benchmark::State& state) {
  RendererOf(64, 64);
  const auto mode = static_cast<TTexFormat>(state.range(0));
  constexpr uint16_t side = 2048;
  const std::vector<uint8_t> texels = NoisyTexels(size_t{side} * side);
  auto bareUpload = [&] {
    GLuint bare = 0;
    glGenTextures(1, &bare);
    glBindTexture(GL_TEXTURE_2D, bare);
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormatOf(mode), side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
    return bare;
  };
  auto ourUpload = [&] {
    const uint32_t texture = TRender::GenTexture(side, side, texels.data(), mode);
    glFinish();
    return texture;
  };
  Clock::duration ours{}, baseline{};
  bool oursFirst = false;
  // Turns about, so that neither side always finds the other's freed memory.
  for (auto _ : state) {
    GLuint bare = 0, texture = 0;
    if (oursFirst) {
      auto t0 = Clock::now();
      texture = ourUpload();
      auto t1 = Clock::now();
      bare = bareUpload();
      baseline += Clock::now() - t1;
      ours += t1 - t0;
    } else {
      auto t0 = Clock::now();
      bare = bareUpload();
      auto t1 = Clock::now();
      texture = ourUpload();
      ours += Clock::now() - t1;
      baseline += t1 - t0;
    }
    oursFirst = !oursFirst;
    TRender::DeleteTexture(texture);
    glDeleteTextures(1, &bare);
  }
  state.SetLabel(mode == tf_RGB5A1 ? "tf_RGB5A1" : mode == tf_RGBA8 ? "tf_RGBA8" : "tf_Alpha8");
  state.counters["ours_ms"] = Seconds(ours) * 1e3 / double(state.iterations());
  state.counters["bare_ms"] = Seconds(baseline) * 1e3 / double(state.iterations());
  state.counters["time_ratio"] = Seconds(ours) / Seconds(baseline);
}
BENCHMARK(BM_GenTextureVsTexImage2D)->DenseRange(tf_RGB5A1, tf_Alpha8)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The baseline: glReadPixels and libjpeg-turbo's progressive encode at
// quality 90 of those pixels as they come, into a plain file.
void ReadAndEncode(uint32_t aWidth, uint32_t aHeight, std::vector<uint8_t>& aPixels, const char* aFileName) {
  glReadPixels(0, 0, aWidth, aHeight, GL_BGRA, GL_UNSIGNED_BYTE, aPixels.data());
  std::FILE* file = std::fopen(aFileName, "wb");
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = aWidth;
  info.image_height = aHeight;
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < aHeight) {
    JSAMPROW row = &aPixels[size_t{info.next_scanline} * aWidth * 4];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

// time_ratio: DoPrintScreen of 1920 x 1080 over the baseline above (goal at
// most 1.2): the flip, the buffer and the atomic write must cost little.
void BM_PrintScreenVsReadAndEncode(benchmark::State& state) {
  constexpr uint32_t width = 1920, height = 1080;
  TRender& render = RendererOf(width, height);
  render.BeginFrame();
  // A picture that is not trivial to compress: noise in a texture over the frame.
  const std::vector<uint8_t> texels = NoisyTexels(size_t{2048} * 2048);
  const uint32_t texture = TRender::GenTexture(2048, 2048, texels.data(), tf_RGBA8);
  TRender::BindTexture(texture);
  glColor4ub(255, 255, 255, 255);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(0, 0);
  glTexCoord2f(1, 0), glVertex2f(width, 0);
  glTexCoord2f(1, 1), glVertex2f(width, height);
  glTexCoord2f(0, 1), glVertex2f(0, height);
  glEnd();
  glFinish();
  const auto ourFile = vt::bench::ScratchPath("shot.jpg");
  const auto bareFile = vt::bench::ScratchPath("bare.jpg");
  std::vector<uint8_t> pixels(size_t{width} * height * 4);
  Clock::duration ours{}, baseline{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ReadAndEncode(width, height, pixels, bareFile.c_str());
    auto t1 = Clock::now();
    render.DoPrintScreen(ourFile);
    auto t2 = Clock::now();
    baseline += t1 - t0;
    ours += t2 - t1;
  }
  TRender::DeleteTexture(texture);
  state.counters["ours_ms"] = Seconds(ours) * 1e3 / double(state.iterations());
  state.counters["bare_ms"] = Seconds(baseline) * 1e3 / double(state.iterations());
  state.counters["time_ratio"] = Seconds(ours) / Seconds(baseline);
  state.counters["jpeg_KB"] = double(std::filesystem::file_size(ourFile)) / 1024;
  std::filesystem::remove(ourFile);
  std::filesystem::remove(bareFile);
}
BENCHMARK(BM_PrintScreenVsReadAndEncode)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  gRender.reset();
  gControl.reset();
  return 0;
}
