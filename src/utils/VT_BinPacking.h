#pragma once
// Packing of sprite rectangles into texture atlases whose sides are powers of
// two. Each atlas is a guillotine tree of TBin nodes; the unit works on sprite
// identifiers and sizes only, never on pixels.
#include <cstdint>
#include <memory>
#include <vector>

namespace vt {

// A rectangle in atlas pixels: top-left corner and size.
struct TBinRect {
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
};

// One sprite to place: ID is its index in the pack (0 is reserved and is never
// placed), X its width and Y its height.
struct TIndexItem {
  uint16_t ID = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

using TIndexSizeArray = std::vector<TIndexItem>;

// One finished atlas: its size and the top-left pixel of each sprite in it
// (margin excluded).
struct TBinItem {
  struct TSprite {
    uint16_t SpriteID = 0;
    uint16_t PosX = 0;
    uint16_t PosY = 0;
  };
  uint16_t Width = 0;
  uint16_t Height = 0;
  std::vector<TSprite> Sprites;
};

// One element per atlas, in the order the atlases were opened.
using TBinArray = std::vector<TBinItem>;

// One node of an atlas tree: a leaf, free or holding one sprite, or a node
// whose two children split its rectangle.
class TBin {
public:
  TBin(TBinRect aRect, uint8_t aPad, uint16_t aImageID, uint32_t aNotFit);
  ~TBin();
  TBin(const TBin&) = delete;
  TBin& operator=(const TBin&) = delete;

  // Places the sprite in this subtree; the leaf that now holds it, or nullptr.
  TBin* Insert(const TIndexItem& aItem);
  // Appends every sprite of the subtree, depth first, first child first.
  void GetAllItems(TBinItem& aItems) const;
  // True when the sprite's area is below the smallest area that failed here.
  bool CanFit(const TIndexItem& aItem) const;
  void DidNotFit(const TIndexItem& aItem);

  uint16_t Width() const { return fRect.Width; }
  uint16_t Height() const { return fRect.Height; }

private:
  void Split(uint32_t aWidth, uint32_t aHeight);
  // Sets the free extent of aLeaf and its ancestors after an insert that
  // changed the subtree of aChanged (the leaf it split, or aLeaf).
  static void UpdateFreeExtent(TBin* aLeaf, const TBin* aChanged);

  std::unique_ptr<TBin> fChild1;  // the part that holds the sprite's column or row
  std::unique_ptr<TBin> fChild2;  // the remainder
  TBin* fParent = nullptr;
  uint16_t fImageID;  // 0: free
  TBinRect fRect;     // margins included
  uint8_t fPad;
  uint32_t fNotFit;
  // The widest, the tallest and the largest free leaf of the subtree (not
  // always the same leaf): a subtree narrower, lower or smaller than a sprite
  // holds no place for it, so Insert passes over it without walking its branches.
  uint16_t fFreeWidth;
  uint16_t fFreeHeight;
  uint32_t fFreeArea;
};

// The atlases of one packing run.
class TBinManager {
public:
  // Raises EVTAssertionFailed for a zero width or height.
  TBinManager(uint16_t aWidth, uint16_t aHeight, uint8_t aPad);

  // Places one sprite, opening a new atlas when no open one takes it. A sprite
  // that does not fit a standard atlas with its margins gets an oversize atlas
  // of its own; one too large even for a 32768-pixel side raises
  // EVTAssertionFailed.
  void Insert(const TIndexItem& aItem);
  // Replaces the contents of aOut with one element per atlas.
  void GetAllItems(TBinArray& aOut) const;

private:
  TBin* AddBin(uint16_t aWidth, uint16_t aHeight);

  uint16_t fWidth;
  uint16_t fHeight;
  uint8_t fPad;
  std::vector<std::unique_ptr<TBin>> fBins;
};

// Raises EVTAssertionFailed, naming the sprite, when aItem with aPad pixels of
// margin is too large even for an oversize atlas (a side above 32768).
void RequireFitsAnAtlas(const TIndexItem& aItem, uint8_t aPad);

// Packs the items into square atlases of side aMaxSize (a power of two, else
// EVTAssertionFailed) with aPad pixels of margin around each sprite. aItems is
// left sorted in packing order; items with a zero side are not placed. aOut
// receives one element per atlas.
void BinPack(TIndexSizeArray& aItems, uint16_t aMaxSize, uint8_t aPad, TBinArray& aOut);

}  // namespace vt
