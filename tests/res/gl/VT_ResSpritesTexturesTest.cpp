// Atlases made into textures on a real OpenGL context (Mesa under Xvfb): the
// direct mode and the game phase's textures, drawn back from their atlases.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RenderTestSupport.h"
#include "ScopedGlobal.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_ResSprites.h"

using namespace vt;
using namespace vt::fixtures;

namespace {

// A pack whose sprites are written straight into fRXData instead of being loaded, so a test knows
// each source pixel in advance.
class Pack : public TVTSpritePack {
public:
  explicit Pack(TRXType aRT) : TVTSpritePack(aRT) {}
  // Appends one sprite. Sprites count from 1, so after the count has grown by one the new count is
  // also the new sprite's index.
  void Add(uint16_t aWidth, uint16_t aHeight, uint32_t aSeed, bool aMasked) {
    SetSpriteCount(fRXData.Count + 1);
    const int32_t i = fRXData.Count;
    fRXData.Flag[i] = 1;
    fRXData.Size[i] = {aWidth, aHeight};
    // The multiplier is odd, so modulo 2^24 it maps different p to different colours, and a
    // shifted or swapped pixel shows up in a comparison. With aSeed 0x123456 pixel 0 is
    // 0xFF123456.
    for (uint32_t p = 0; p < uint32_t(aWidth) * aHeight; ++p) {
      // Opaque, every pixel its own colour.
      fRXData.RGBA[i].push_back(0xFF000000u | ((aSeed + p * 2654435761u) & 0xFFFFFF));
      if (aMasked) fRXData.Mask[i].push_back(uint8_t(aSeed + p * 5));
    }
    fRXData.HasMask[i] = aMasked;
  }
};

// Starts a renderer before each test. The window of 256 x 192 leaves room for every sprite drawn
// here at its small offset, so PixelAt can read all of it back.
class AtlasTextures : public RendererTest {
protected:
  void SetUp() override { StartRenderer(256, 192); }

  // Draws the part of aCoords's texture at (aX, aY), one texel per pixel.
  void Draw(const TVTTexCoords& aCoords, int aX, int aY, int aWidth, int aHeight) {
    TRender::BindTexture(aCoords.ID);
    // White leaves the texels unchanged where texture and vertex colour are multiplied, which is
    // OpenGL's default.
    glColor4ub(255, 255, 255, 255);
    glBegin(GL_QUADS);
    // glVertex2f takes the texture coordinate current at that moment, so each glTexCoord2f has to
    // come before its vertex.
    glTexCoord2f(aCoords.u1, aCoords.v1), glVertex2f(float(aX), float(aY));
    glTexCoord2f(aCoords.u2, aCoords.v1), glVertex2f(float(aX + aWidth), float(aY));
    glTexCoord2f(aCoords.u2, aCoords.v2), glVertex2f(float(aX + aWidth), float(aY + aHeight));
    glTexCoord2f(aCoords.u1, aCoords.v2), glVertex2f(float(aX), float(aY + aHeight));
    glEnd();
  }

  // Draws the sprite from its atlas and compares it pixel by pixel with aPixels, which must hold
  // width times height values in rows from the top. A failing ASSERT leaves only this helper, so
  // the calling test goes on with its next statement.
  void ExpectDrawnAsItself(const TVTSpritePack& aPack, int32_t aID, const std::vector<uint32_t>& aPixels) {
    const TSpriteTexEntry& entry = gSpriteTex[aPack.RT()][aID];
    const int w = aPack.RXData().Size[aID].X, h = aPack.RXData().Size[aID].Y;
    ASSERT_NE(entry.Tex.ID, 0u);
    EXPECT_TRUE(glIsTexture(entry.Tex.ID));
    EXPECT_EQ(entry.PxWidth, w);
    Render->BeginFrame();
    Draw(entry.Tex, 5, 7, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Red is in the lowest byte: 0xFF123456 must be read back as red 0x56, green 0x34, blue
        // 0x12.
        const uint32_t c = aPixels[size_t(y * w + x)];
        ASSERT_EQ(PixelAt(5 + x, 7 + y), (TRGBA{uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255}))
            << "sprite " << aID << " at " << x << ", " << y;
      }
  }
};

}  // namespace

TEST_F(AtlasTextures, DirectModeMakesTexturesThatDrawTheSprites) {
  ASSERT_EQ(MaxAtlasSize, 2048);  // the driver's 16384, capped
  Pack pack(rxUnits);
  pack.Add(13, 9, 0x123456, true);
  pack.Add(30, 21, 0xABCDEF, false);
  pack.Add(7, 40, 0x777777, true);
  const TRXData data = pack.RXData();  // the pixels, before anything frees them
  pack.MakeGFX(true, 1, true);         // alpha shadows: 32-bit colour atlases

  for (int32_t id = 1; id <= 3; ++id) ExpectDrawnAsItself(pack, id, data.RGBA[id]);
  // A reference, so the checks after DeleteSpriteTexture see the changed entries.
  const auto& entries = gSpriteTex[rxUnits];
  EXPECT_EQ(entries[1].Tex.ID, entries[2].Tex.ID);  // one colour atlas
  EXPECT_NE(entries[1].Alt.ID, 0u);
  EXPECT_EQ(entries[2].Alt.ID, 0u);

  // The team-colour texture keeps the mask as alpha.
  TRender::BindTexture(entries[3].Alt.ID);
  // The size is asked of the driver. The buffer and the scaling of v1 below take the atlas to be
  // square.
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  std::vector<uint8_t> alpha(size_t(width) * size_t(width));
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
  // The product can land just under the whole texel number, and a plain cast would then give the
  // texel before it; adding 0.5 rounds instead.
  const auto x = size_t(entries[3].Alt.u1 * float(width) + 0.5f), y = size_t(entries[3].Alt.v1 * float(width) + 0.5f);
  // Sprite 3 is 7 pixels wide, so mask byte 1 is the right neighbour of the first texel and byte 7
  // the one below it. Their values are 0x77 + 5 = 0x7C and 0x77 + 35 = 0x9A, so swapped axes would
  // fail.
  EXPECT_EQ(alpha[y * size_t(width) + x + 1], data.Mask[3][1]);
  EXPECT_EQ(alpha[(y + 1) * size_t(width) + x], data.Mask[3][7]);

  // Copied first, because the deletion sets sprite 3's names to 0.
  const uint32_t colour = entries[1].Tex.ID, team = entries[3].Alt.ID;
  pack.DeleteSpriteTexture(3);  // its colour atlas is sprite 1's too: deleted with it
  EXPECT_FALSE(glIsTexture(colour));
  EXPECT_FALSE(glIsTexture(team));
  EXPECT_EQ(entries[3].Tex.ID, 0u);
  EXPECT_EQ(entries[1].Tex.ID, colour);  // the others keep the deleted name
}

TEST_F(AtlasTextures, GamePhaseTexturesDrawTheSprites) {
  ScratchFolder dir;
  ScopedGlobal<std::filesystem::path> root(EngineRootPath, dir.Path() / "");
  std::vector<sprite_fixtures::TestSprite> sprites;
  for (int i = 0; i < 20; ++i)
    sprites.push_back(
        sprite_fixtures::CountingSprite(uint16_t(9 + i), 11, 0xFF000000u | uint32_t(i) << 12, i % 3 == 0));
  for (const char* name : {"Trees.rxx", "Houses.rxx", "Units.rxx"})
    sprite_fixtures::WriteFile(dir / "data" / "Sprites" / name,
                               sprite_fixtures::Deflate(sprite_fixtures::RXXContent(sprites)));

  TVTResSprites set([] {}, [](const std::u16string&) {});
  set.LoadGameResources(false, true);
  // Loading advances through repeated UpdateStateIdle calls. The deadline turns a load that never
  // completes into a failed assertion instead of an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!set.GameResLoadCompleted() && std::chrono::steady_clock::now() < deadline) {
    set.UpdateStateIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(set.GameResLoadCompleted());
  // 16-bit colour atlases: compare at five bits per channel.
  const TSpriteTexEntry& entry = gSpriteTex[rxHouses][12];
  // Sprite 12 is sprites[11], as the vector counts from 0 and sprites from 1; it was made with i =
  // 11 and is therefore 9 + 11 = 20 pixels wide.
  const int w = 9 + 11, h = 11;
  Render->BeginFrame();
  Draw(entry.Tex, 3, 4, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = sprites[11].rgba[size_t(y * w + x)];
      const TRGBA got = PixelAt(3 + x, 4 + y);
      // Dropping a channel's low three bits loses up to 7, and the 32 remaining levels lie about
      // 8.2 apart, hence the tolerance of 8. Alpha is not compared.
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(got[size_t(k)], uint8_t(c >> (8 * k)), 8) << x << ", " << y;
    }
}
