/*
 * Draws small scenes through the renderer and compares pixels, texture state and counted OpenGL
 * calls with values worked out by hand. RendererTest supplies a renderer on a shown control; a
 * test then begins a frame, draws with plain OpenGL calls and reads the result back before the
 * frame is ended. Two pieces of global state run through the tests: gGL, whose call counters are
 * reset just before the calls of interest, and LastBoundTexture, which has to agree with what
 * OpenGL has bound. Screenshots are decoded again with libjpeg. The blind renderer and the one
 * without a context are tested without the fixture.
 */
#include "VT_Render.h"
#include "VT_ResSprites.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "BrelOGLUtils.h"
#include "RenderTestSupport.h"
#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Log.h"

namespace vt {
namespace {

using fixtures::RendererTest;
using fixtures::ScratchFolder;
using fixtures::TRGBA;

// Repeats the four bytes of aColour for aCount texels: 4 texels of {1, 2, 3, 4} give 16 bytes,
// enough for a 2 x 2 RGBA texture.
std::vector<uint8_t> SolidTexels(int aCount, TRGBA aColour) {
  std::vector<uint8_t> texels(size_t(aCount) * aColour.size());
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = aColour[i % aColour.size()];
  return texels;
}

// Texture 0 is bound first so that the rectangle gets the plain colour and not texels of whatever
// was bound before. The bind has to come before glBegin, as OpenGL allows no binding between
// glBegin and glEnd.
void FillRect(float aLeft, float aTop, float aRight, float aBottom, TRGBA aColour) {
  TRender::BindTexture(0);
  glColor4ub(aColour[0], aColour[1], aColour[2], aColour[3]);
  glBegin(GL_QUADS);
  DrawRectVertices(aLeft, aTop, aRight, aBottom);
  glEnd();
}

// Alpha is compared like the colours, so an expected value needs its fourth channel filled in as
// well.
void ExpectNear(TRGBA aActual, TRGBA aExpected, int aTolerance) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(aActual[i], aExpected[i], aTolerance) << "channel " << i;
}

TEST(BlindRenderer, MakesNoOpenGLCallAndDrawsNothing) {
  ScratchFolder folder;
  gGL.ResetCalls();
  {
    // The null control is what makes the renderer blind: the last test of the file also passes
    // true as the fourth argument, but with a real control, and there Blind() is false. The inner
    // scope ends before the calls are counted, so the destructor is held to making no OpenGL call
    // either.
    TRender render(nullptr, 800, 600, true);
    EXPECT_TRUE(render.Blind());
    EXPECT_EQ(render.ScreenX(), 0);
    EXPECT_EQ(render.ScreenY(), 0);
    EXPECT_FALSE(render.IsOldGLVersion());
    render.Resize(300, 200);
    render.BeginFrame();
    render.SetRenderMode(rm3D);
    render.RenderBrightness(10);
    render.EndFrame();
    render.DoPrintScreen(folder / "shot.jpg");
    EXPECT_TRUE(render.ReadScreen().empty());
    // The Resize to 300 x 200 above has left the size at 0.
    EXPECT_EQ(render.ScreenX(), 0);
  }
  EXPECT_EQ(gGL.TotalCalls(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.jpg"));
}

TEST_F(RendererTest, StartSetsAtlasSizeAndLogsTheDriver) {
  ScratchFolder folder;
  // The log is put in place before StartRenderer because the driver's lines are written while the
  // renderer is being constructed.
  fixtures::ScopedGlobal<std::unique_ptr<TVTLog>> log(gEngineLog, std::make_unique<TVTLog>(folder / "engine.log"));
  StartRenderer(64, 48);

  const int32_t maxTexSize = TRender::GetMaxTexSize();
  EXPECT_GE(maxTexSize, 1024);
  // The atlas side is the driver's limit capped at 2048: a limit of 1024 gives 1024, one of 16384
  // gives 2048.
  EXPECT_EQ(MaxAtlasSize, std::min(maxTexSize, 2048));
  EXPECT_FALSE(Render->IsOldGLVersion());
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(Render->RendererVersion(), std::u16string(version.begin(), version.end()));

  const std::string text = fixtures::ReadWholeFile(folder / "engine.log");
  EXPECT_NE(text.find("OpenGL Vendor: " + std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR)))),
            std::string::npos);
  EXPECT_NE(text.find("OpenGL Renderer: " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))),
            std::string::npos);
  EXPECT_NE(text.find("OpenGL Version: " + version), std::string::npos);
}

TEST_F(RendererTest, ResizeKeepsAtLeastOnePixel) {
  StartRenderer(64, 48);
  struct Case {
    int32_t Width, Height;
    uint16_t X, Y;
  };
  // Each side is raised to 1 on its own: 0 x -5 becomes 1 x 1, while -1 x 3 becomes 1 x 3 and
  // keeps its valid height. The viewport has to follow the same numbers.
  for (const Case c : {Case{0, -5, 1, 1}, Case{100, 70, 100, 70}, Case{-1, 3, 1, 3}}) {
    Render->Resize(c.Width, c.Height);
    EXPECT_EQ(Render->ScreenX(), c.X);
    EXPECT_EQ(Render->ScreenY(), c.Y);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.X);
    EXPECT_EQ(viewport[3], c.Y);
  }
}

TEST_F(RendererTest, TextureFormatsStoreWhatTheyName) {
  StartRenderer(64, 48);
  // Four RGBA texels of a 2 x 2 texture, with alpha 255, 0, 128 and 255. The second has colour
  // under zero alpha, which shows that the upload does not multiply colour by alpha.
  const std::vector<uint8_t> texels = {10, 200, 30, 255, 250, 0, 128, 0, 0, 0, 0, 128, 255, 255, 255, 255};
  struct Case {
    TTexFormat Mode;
    GLint InternalFormat;
    std::vector<uint8_t> Expected;
    int Tolerance;
  };
  // Alpha8 keeps only the alpha and reads back with black colours. In RGB5A1 one colour step is
  // 255 / 31, about 8.2, so rounding moves a value by at most about 4.1, within the tolerance of
  // 5: 200 becomes step 24 and reads back as about 197. The single alpha bit turns 128 into 255
  // and leaves 0 at 0.
  const Case cases[] = {
      {tf_RGBA8, GL_RGBA, texels, 0},
      {tf_Alpha8, GL_ALPHA, {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 255}, 0},
      // 5 bits per colour, 1 bit of alpha
      {tf_RGB5A1, GL_RGB5_A1, {10, 200, 30, 255, 250, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255, 255}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Mode));
    const uint32_t texture = TRender::GenTexture(2, 2, texels.data(), c.Mode);
    ASSERT_NE(texture, 0u);
    TRender::BindTexture(texture);
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, c.InternalFormat);
    std::vector<uint8_t> readBack(texels.size());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
    for (size_t i = 0; i < readBack.size(); ++i) EXPECT_NEAR(readBack[i], c.Expected[i], c.Tolerance) << "byte " << i;
    // Sprites are drawn texel for texel: no filtering, no mipmaps, and
    // coordinates clamped as OpenGL 1.x clamps them (GL_CLAMP).
    for (const auto& [name, value] : {std::pair{GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                                      {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                                      {GL_TEXTURE_WRAP_S, GL_CLAMP},
                                      {GL_TEXTURE_WRAP_T, GL_CLAMP},
                                      {GL_TEXTURE_MAX_LEVEL, 0}}) {
      GLint got = -1;
      glGetTexParameteriv(GL_TEXTURE_2D, GLenum(name), &got);
      EXPECT_EQ(got, value) << "parameter 0x" << std::hex << name;
    }
    TRender::DeleteTexture(texture);
  }
}

TEST_F(RendererTest, SpriteQuadLandsOnItsPixelsIn2D) {
  StartRenderer(128, 96);
  std::vector<uint8_t> texels;
  // Red holds the column and green the row, each times 8, so a pixel's colour tells which texel it
  // came from. Screen pixel (17, 25) is 7 across and 5 down from the corner at (10, 20) and must
  // read 56, 40.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) texels.insert(texels.end(), {uint8_t(x * 8), uint8_t(y * 8), 100, 255});
  const uint32_t texture = TRender::GenTexture(32, 32, texels.data(), tf_RGBA8);

  Render->BeginFrame();
  TRender::BindTexture(texture);
  glColor4ub(255, 255, 255, 255);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(10, 20);
  glTexCoord2f(1, 0), glVertex2f(42, 20);
  glTexCoord2f(1, 1), glVertex2f(42, 52);
  glTexCoord2f(0, 1), glVertex2f(10, 52);
  glEnd();

  EXPECT_EQ(PixelAt(10, 20), (TRGBA{0, 0, 100, 255}));
  EXPECT_EQ(PixelAt(17, 25), (TRGBA{56, 40, 100, 255}));
  EXPECT_EQ(PixelAt(41, 51), (TRGBA{248, 248, 100, 255}));
  // One pixel outside each edge. The quad runs from 10 to 42 and from 20 to 52, so its last column
  // is 41 and its last row 51; a shift by a single pixel would light one of these.
  for (const auto& [x, y] : {std::pair{9, 20}, {10, 19}, {42, 51}, {41, 52}})
    EXPECT_EQ(PixelAt(x, y), (TRGBA{0, 0, 0, 255})) << x << "," << y;
}

TEST_F(RendererTest, The3DProjectionMirrorsLeftAndRight) {
  StartRenderer(64, 64);
  Render->BeginFrame();
  Render->SetRenderMode(rm3D);
  TRender::BindTexture(0);
  glColor4ub(255, 255, 255, 255);
  // Right of the centre in front of the eye.
  glBegin(GL_QUADS);
  // The quad lies at x 0.5 to 2, which an ordinary perspective view would put in the right half of
  // the 64 pixels. The mirrored projection puts it in the left half, so pixel 16 is lit and pixel
  // 48 stays black.
  glVertex3f(0.5f, -1, -3), glVertex3f(2, -1, -3), glVertex3f(2, 1, -3), glVertex3f(0.5f, 1, -3);
  glEnd();
  EXPECT_EQ(PixelAt(16, 32), (TRGBA{255, 255, 255, 255}));
  EXPECT_EQ(PixelAt(48, 32), (TRGBA{0, 0, 0, 255}));
}

TEST_F(RendererTest, BrightnessAddsAPartOfEveryPixel) {
  StartRenderer(32, 32);
  struct Case {
    uint8_t Value;
    uint8_t Expected;
  };
  // Each step of brightness adds 3 to a grey of 60, up to step 20: 10 gives 60 + 30 = 90, and 255
  // gives the same 120 as 20. The tolerance of 1 leaves room for rounding in the blend.
  for (const Case c : {Case{0, 60}, Case{10, 90}, Case{20, 120}, Case{255, 120}}) {
    Render->BeginFrame();
    FillRect(0, 0, 32, 32, {60, 60, 60, 255});
    Render->RenderBrightness(c.Value);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 31}, {15, 20}})
      ExpectNear(PixelAt(x, y), {c.Expected, c.Expected, c.Expected, 255}, 1);
  }
}

TEST_F(RendererTest, BindingOneTextureTwiceBindsOnce) {
  StartRenderer(32, 32);
  const auto texels = SolidTexels(4, {1, 2, 3, 4});
  const uint32_t texture = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  // Creating a texture leaves nothing bound, so the first BindTexture below cannot be skipped as a
  // repeat.
  EXPECT_EQ(LastBoundTexture, 0u);

  // Reset after the upload, whose own binding would otherwise be counted.
  gGL.ResetCalls();
  TRender::BindTexture(texture);
  TRender::BindTexture(texture);
  EXPECT_EQ(gGL.glBindTexture.Calls(), 1u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<uint32_t>(bound), texture);

  // An update also ends with texture 0 bound, in OpenGL as well as in LastBoundTexture. Code that
  // updates a texture and then draws with it has to bind it again.
  TRender::UpdateTexture(texture, 2, 2, tf_RGBA8, texels.data());
  EXPECT_EQ(LastBoundTexture, 0u);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
}

// OpenGL unbinds a deleted texture and may give its name to the next one;
// binding that one must not be skipped.
TEST_F(RendererTest, DeletingTheBoundTextureForgetsIt) {
  StartRenderer(32, 32);
  const auto texels = SolidTexels(4, {1, 2, 3, 4});
  const uint32_t kept = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  const uint32_t bound = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  TRender::BindTexture(bound);
  TRender::DeleteTexture(kept);
  EXPECT_EQ(LastBoundTexture, bound);  // another texture: the binding stays
  TRender::DeleteTexture(bound);
  EXPECT_EQ(LastBoundTexture, 0u);

  const uint32_t next = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  TRender::BindTexture(next);
  GLint current = 0;
  // OpenGL is asked directly, since LastBoundTexture would show the new name even if the real bind
  // had been left out.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &current);
  EXPECT_EQ(static_cast<uint32_t>(current), next);
}

TEST_F(RendererTest, ANewRendererForgetsTheTextureBoundInTheOldContext) {
  StartRenderer(32, 32);
  const auto texels = SolidTexels(4, {1, 2, 3, 4});
  const uint32_t texture = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  TRender::BindTexture(texture);
  // Destroys the first renderer and its control before building new ones. Had LastBoundTexture
  // kept the old name, binding the same name in the new context would be taken for a repeat and
  // skipped, and the width read below would not be that of the new texture.
  StartRenderer(32, 32);
  EXPECT_EQ(LastBoundTexture, 0u);
  // The new context gives out the same name again; its data must land in it.
  const uint32_t again = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  EXPECT_EQ(again, texture);
  TRender::BindTexture(again);
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 2);
}

TEST_F(RendererTest, OnlyPowerOfTwoTexturesAreAccepted) {
  StartRenderer(32, 32);
  // Sized for 256 x 128, the largest upload in the cases that are accepted.
  const auto texels = SolidTexels(256 * 128, {9, 9, 9, 9});
  const uint32_t texture = TRender::GenerateTextureCommon();
  struct Case {
    uint16_t X, Y;
    bool Accepted;
  };
  // Every refused case has just one bad side, so both width and height must be checked. Zero has
  // to be refused explicitly, as the usual test n & (n - 1) == 0 would let it through.
  for (const Case c :
       {Case{256, 128, true}, Case{0, 128, false}, Case{256, 0, false}, Case{200, 128, false}, Case{128, 96, false}}) {
    SCOPED_TRACE(std::to_string(c.X) + " x " + std::to_string(c.Y));
    if (c.Accepted) {
      EXPECT_NO_THROW(TRender::UpdateTexture(texture, c.X, c.Y, tf_RGBA8, texels.data()));
      continue;
    }
    try {
      TRender::UpdateTexture(texture, c.X, c.Y, tf_RGBA8, texels.data());
      ADD_FAILURE() << "accepted";
    } catch (const EVTAssertionFailed& e) {
      EXPECT_EQ(e.Message(), "Game designed to handle only POT textures");
      EXPECT_EQ(e.UnitPath(), "src/render/VT_Render");
    }
  }
}

TEST_F(RendererTest, TexturesNeedLoadedEntryPoints) {
  StartRenderer(32, 32);
  const auto texels = SolidTexels(4, {1, 2, 3, 4});
  fixtures::ScopedGlobal<TGLEntryPoints> unloaded(gGL, TGLEntryPoints{});
  EXPECT_EQ(TRender::GenTexture(2, 2, texels.data(), tf_RGBA8), 0u);
  // A 3 x 3 texture would normally raise the power-of-two error. Without entry points the update
  // returns before that check and before it reads the data, which holds only 4 texels.
  EXPECT_NO_THROW(TRender::UpdateTexture(1, 3, 3, tf_RGBA8, texels.data()));
  EXPECT_EQ(gGL.glTexImage2D.Calls(), 0u);
}

TEST_F(RendererTest, FakeRenderLeavesItsTextureBoundAndDrawsNothing) {
  StartRenderer(32, 32);
  const auto texels = SolidTexels(4, {200, 100, 50, 255});
  const uint32_t texture = TRender::GenTexture(2, 2, texels.data(), tf_RGBA8);
  Render->BeginFrame();
  TRender::FakeRender(texture);
  EXPECT_EQ(LastBoundTexture, texture);
  // The call leaves a current colour with zero alpha behind, so whatever draws next has to set its
  // own colour.
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[3], 0.0f);
  EXPECT_EQ(PixelAt(0, 0), (TRGBA{0, 0, 0, 255}));
}

// Decodes a JPEG file into RGB rows, top first.
struct DecodedJpeg {
  // These defaults are also the result for a file that cannot be opened. The size must therefore
  // be checked before At is used, because At indexes Rgb without a range check.
  bool Progressive = false;
  int Width = 0, Height = 0, Components = 0;
  std::array<uint16_t, 64> LuminanceTable{};
  std::vector<uint8_t> Rgb;
  TRGBA At(int aX, int aY) const {
    // Rows are packed with 3 bytes per pixel and no padding: in an image 48 wide, (4, 4) starts at
    // byte (4 * 48 + 4) * 3 = 588. The alpha of 255 is added so that the result fits ExpectNear.
    const uint8_t* p = &Rgb[(size_t(aY) * Width + aX) * 3];
    return {p[0], p[1], p[2], 255};
  }
};

DecodedJpeg DecodeJpeg(const std::filesystem::path& aFile) {
  DecodedJpeg result;
  std::FILE* file = std::fopen(aFile.c_str(), "rb");
  if (file == nullptr) return result;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  result.Progressive = jpeg_has_multiple_scans(&info);
  result.Components = info.num_components;
  for (int i = 0; i < 64; ++i) result.LuminanceTable[i] = info.quant_tbl_ptrs[0]->quantval[i];
  // Set between jpeg_read_header, which chooses a default output colour space, and
  // jpeg_start_decompress, which puts the choice to use.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  result.Width = info.output_width;
  result.Height = info.output_height;
  result.Rgb.resize(size_t(result.Width) * result.Height * 3);
  // jpeg_read_scanlines advances output_scanline itself, so the row pointer is worked out anew on
  // each pass.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &result.Rgb[size_t(info.output_scanline) * result.Width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return result;
}

// The luminance table libjpeg makes for quality 90.
std::array<uint16_t, 64> LuminanceTableOfQuality90() {
  // Nothing is compressed and no destination is needed; only the parameters are set up to read the
  // table back. The input colour space must be known before jpeg_set_defaults, and the quality
  // comes after it because the defaults install tables of their own.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  info.in_color_space = JCS_RGB;
  info.input_components = 3;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  std::array<uint16_t, 64> table{};
  for (int i = 0; i < 64; ++i) table[i] = info.quant_tbl_ptrs[0]->quantval[i];
  jpeg_destroy_compress(&info);
  return table;
}

TEST_F(RendererTest, PrintScreenWritesTheFrameAsAProgressiveJpegTopRowFirst) {
  ScratchFolder folder;
  // An odd height: the middle row stays where it is.
  StartRenderer(48, 33);
  Render->BeginFrame();
  // Three bands of 11 rows, red, green and blue from the top. An image written bottom row first
  // would swap red and blue at rows 4 and 28, while green at row 16, the middle of 33, would not
  // show it.
  FillRect(0, 0, 48, 11, {220, 30, 30, 255});
  FillRect(0, 11, 48, 22, {30, 200, 40, 255});
  FillRect(0, 22, 48, 33, {20, 40, 210, 255});
  // A file of three bytes already stands at the target, so the screenshot has to replace it.
  fixtures::WriteWholeFile(folder / "shot.jpg", {1, 2, 3});
  Render->DoPrintScreen(folder / "shot.jpg");

  const DecodedJpeg jpeg = DecodeJpeg(folder / "shot.jpg");
  EXPECT_TRUE(jpeg.Progressive);
  EXPECT_EQ(jpeg.Components, 3);
  EXPECT_EQ(jpeg.LuminanceTable, LuminanceTableOfQuality90());
  ASSERT_EQ(jpeg.Width, 48);
  ASSERT_EQ(jpeg.Height, 33);
  // The points lie well inside the bands, as JPEG blurs colours across their edges; the tolerance
  // of 12 covers its loss elsewhere.
  for (const int x : {4, 24, 43}) {
    ExpectNear(jpeg.At(x, 4), {220, 30, 30, 255}, 12);
    ExpectNear(jpeg.At(x, 16), {30, 200, 40, 255}, 12);
    ExpectNear(jpeg.At(x, 28), {20, 40, 210, 255}, 12);
  }
  // One entry in the folder: no temporary file is left beside the screenshot.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A sprite of odd sides with random texels, beside neighbours in its atlas,
// drawn at 1:1 with its corner on a whole pixel: read back, the frame holds
// it texel for texel and nothing of the neighbours, top row first.
TEST_F(RendererTest, ReadScreenGivesTheFrameAsItIsTopRowFirst) {
  constexpr int Width = 61, Height = 37, AtlasSide = 64, SpriteW = 33, SpriteH = 31, AtX = 7, AtY = 3;
  StartRenderer(Width, Height);
  // The fixed seed gives the same atlas on each run, so a failure can be repeated.
  std::mt19937 rng(61);
  std::vector<uint32_t> atlas(AtlasSide * AtlasSide);
  for (uint32_t& texel : atlas) texel = 0xFF000000u | (rng() & 0xFFFFFFu);
  const uint32_t texture = TRender::GenTexture(AtlasSide, AtlasSide, atlas.data(), tf_RGBA8);
  // The sprite's texels are 5 .. 37 across and 2 .. 32 down.
  const float u1 = 5.0f / AtlasSide, v1 = 2.0f / AtlasSide;
  // The far edges are one past the last texel: 38 / 64 across and 33 / 64 down. Division by 64 is
  // exact in a float, so the coordinates add no rounding of their own.
  const float u2 = float(5 + SpriteW) / AtlasSide, v2 = float(2 + SpriteH) / AtlasSide;

  Render->BeginFrame();
  FillRect(0, 0, Width, Height, {9, 8, 7, 255});
  TRender::BindTexture(texture);
  glColor4ub(255, 255, 255, 255);
  glBegin(GL_QUADS);
  glTexCoord2f(u1, v1), glVertex2f(AtX, AtY);
  glTexCoord2f(u2, v1), glVertex2f(AtX + SpriteW, AtY);
  glTexCoord2f(u2, v2), glVertex2f(AtX + SpriteW, AtY + SpriteH);
  glTexCoord2f(u1, v2), glVertex2f(AtX, AtY + SpriteH);
  glEnd();

  const std::vector<uint32_t> screen = Render->ReadScreen();
  ASSERT_EQ(screen.size(), size_t(Width * Height));
  int wrong = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const bool inSprite = x >= AtX && x < AtX + SpriteW && y >= AtY && y < AtY + SpriteH;
      // A frame pixel is mapped back to its atlas texel: (7, 3) is the sprite's corner and gives
      // index 2 * 64 + 5 = 133. Red is in the lowest byte, so the background {9, 8, 7, 255} reads
      // as 0xFF070809.
      const uint32_t expected = inSprite ? atlas[size_t(2 + y - AtY) * AtlasSide + size_t(5 + x - AtX)] : 0xFF070809u;
      // The counter goes up only for a differing pixel, and only the first five are printed, so a
      // frame that is wrong throughout does not flood the output.
      if (screen[size_t(y) * Width + size_t(x)] != expected && wrong++ < 5)
        ADD_FAILURE() << "(" << x << ", " << y << ") is " << std::hex << screen[size_t(y) * Width + size_t(x)]
                      << ", not " << expected;
    }
  EXPECT_EQ(wrong, 0);
  // The same pixels as OpenGL gives one by one, counted from the bottom.
  const TRGBA corner = PixelAt(Width - 1, Height - 1);
  EXPECT_EQ(screen.back(), uint32_t(corner[0]) | uint32_t(corner[1]) << 8 | uint32_t(corner[2]) << 16 | 0xFF000000u);
  TRender::DeleteTexture(texture);
}

TEST_F(RendererTest, PrintScreenIntoAMissingFolderRaisesAndLeavesNothing) {
  ScratchFolder folder;
  StartRenderer(16, 16);
  Render->BeginFrame();
  // Neither the missing folder nor a partial file may be created before the error is raised.
  EXPECT_THROW(Render->DoPrintScreen(folder / "missing" / "shot.jpg"), EVTFileError);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Run alone with QT_XCB_GL_INTEGRATION=none (a second CTest test): Qt then
// has no OpenGL on X, as on a machine without a driver.
TEST(RendererWithoutOpenGL, ShowsTheFailureOnceAndGoesOnWithoutAContext) {
  // The variable has to be set before the program starts, because the QApplication is made before
  // the first test runs; setting it here would come too late.
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != "none") GTEST_SKIP() << "needs QT_XCB_GL_INTEGRATION=none";
  fixtures::CapturedMessages messages;
  auto control = fixtures::ShownControl(64, 48);
  std::unique_ptr<TRender> render;
  ASSERT_NO_THROW(render = std::make_unique<TRender>(control.get(), 64, 48, true));
  using Shown = decltype(messages.Shown);
  EXPECT_EQ(messages.Shown, (Shown{{"Error", "Unable to create an OpenGL rendering context"}}));
  // A renderer that failed to get a context is not a blind one. It reports an empty version and
  // counts as old, whereas the blind renderer reports IsOldGLVersion() as false.
  EXPECT_FALSE(render->Blind());
  EXPECT_EQ(render->RendererVersion(), u"");
  EXPECT_TRUE(render->IsOldGLVersion());
  const auto texels = SolidTexels(4, {1, 2, 3, 4});
  EXPECT_EQ(TRender::GenTexture(2, 2, texels.data(), tf_RGBA8), 0u);
  EXPECT_NO_THROW(render->BeginFrame());
  EXPECT_NO_THROW(render->EndFrame());
  // Still the one message from construction: neither the texture call nor the frame has shown
  // another.
  EXPECT_EQ(messages.Shown.size(), 1u);
}

}  // namespace
}  // namespace vt
