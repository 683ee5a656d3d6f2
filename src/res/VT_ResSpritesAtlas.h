#pragma once
// The sprite packs' texture atlases: where each sprite lies in them, and the
// atlases built on the loader thread that wait to become textures.
// Implemented in VT_ResSpritesAtlas.cpp.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VT_BinPacking.h"
#include "VT_CommonTypes.h"
#include "VT_Pics.h"
#include "VT_TextureSink.h"

namespace vt {

struct TVTTexCoords {
  uint32_t ID = 0;                       // texture name; 0 = none
  float u1 = 0, v1 = 0, u2 = 0, v2 = 0;  // left, top, right, bottom as fractions of the atlas
};

struct TSpriteTexEntry {
  TVTTexCoords Tex;  // in the colour atlas
  TVTTexCoords Alt;  // in the team-colour atlas
  uint16_t PxWidth = 0, PxHeight = 0;
};

// Side in pixels of a standard texture atlas; 0 until a renderer sets it
// (TVTResSprites::SetMaxAtlasSize). Atlases are built on the loader thread,
// which reads it: it must not change while one is built.
extern int32_t MaxAtlasSize;

// Texture atlases: colour atlases from the sprites' pixels, team-colour
// atlases from their masks (white with the mask as alpha).
enum TAtlasKind : uint8_t { atlBase, atlMask };
inline constexpr int AtlasKindCount = 2;
inline constexpr std::array<const char*, AtlasKindCount> AtlasKindNames = {"Base", "Mask"};

// Bytes per texel of each texture format, for the statistics.
inline constexpr std::array<uint8_t, 3> TexFormatSize = {2, 4, 1};  // tf_RGB5A1, tf_RGBA8, tf_Alpha8

// One atlas built on the loader thread, waiting to become a texture.
struct TPendingAtlas {
  TBinItem SpriteInfo;  // atlas size and sprite places
  TTexFormat TexType = tf_RGB5A1;
  TVTCardinalArray Data;  // Width x Height pixels, rows from the top
};

// Per atlas kind, element i being atlas i of the pack last built in the
// deferred mode. An element without sprites stands for an atlas that was
// skipped because the packer left it empty.
extern std::array<std::vector<TPendingAtlas>, AtlasKindCount> gPendingAtlases;

// Set, never cleared, when a tiles pack fits one atlas. The menu packs are
// built on the main thread, but nothing stops a caller from building tiles on
// another, so the flag is atomic.
extern std::atomic<bool> gAllTilesInOneAtlas;

// Log the statistics of every MakeGFX (off).
extern bool LogGFXStats;

// Per pack kind, indexed by sprite number; resized with the pack.
using TSpriteTexTable = std::array<std::vector<TSpriteTexEntry>, RXTypeCount>;
// The table of every pack and resource set that is given no other.
extern TSpriteTexTable gSpriteTex;

// The name an atlas's picture gets: "Houses_Base3" for atlas 3 of the
// houses' colour atlases (without the ".png").
std::string AtlasFileName(TRXType aRT, TAtlasKind aKind, size_t aNumber);

}  // namespace vt
