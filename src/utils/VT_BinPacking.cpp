#include "VT_BinPacking.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BrelUtils.h"
#include "VT_Errors.h"

namespace vt {

namespace {

// The largest power of two that an atlas side (16 bits) can hold.
constexpr uint32_t LargestAtlasSide = 32768;

uint32_t AreaOf(const TIndexItem& aItem) { return uint32_t{aItem.X} * aItem.Y; }

uint32_t SideSumOf(const TIndexItem& aItem) { return uint32_t{aItem.X} + aItem.Y; }

// Largest side sums first, leaving the items in the order an exchange sort
// gives: for each place i in turn, every later item whose sum exceeds that of
// the item at i swaps with it. Atlas positions depend on that order for equal
// sums, so no other sort may stand in. A pass moves only its records, the
// items that beat every sum before them: the one at i goes to the first
// record's place, each record to the next one's, and the last to i. A tree of
// the largest sum in each range finds each record in O(log n), where the
// plain loop compares every later item; where sprite sizes repeat, passes have
// few records. Once the records have cost more than the plain loop would have
// (many different sums), the plain loop finishes the rest.
void ExchangeSortBySideSum(TIndexSizeArray& aItems) {
  const size_t n = aItems.size();
  size_t leaves = 1;
  while (leaves < n) leaves *= 2;
  std::vector<uint32_t> largest(2 * leaves, 0);
  auto set = [&](size_t aPlace) {
    size_t node = aPlace + leaves;
    largest[node] = SideSumOf(aItems[aPlace]);
    for (node /= 2; node >= 1; node /= 2) largest[node] = std::max(largest[2 * node], largest[2 * node + 1]);
  };
  for (size_t k = 0; k < n; ++k) largest[leaves + k] = SideSumOf(aItems[k]);
  for (size_t node = leaves - 1; node >= 1; --node) largest[node] = std::max(largest[2 * node], largest[2 * node + 1]);
  // The first place from aStart on whose sum exceeds aSum, or n.
  auto firstAbove = [&](size_t aStart, uint32_t aSum) {
    if (aStart >= n) return n;
    size_t node = aStart + leaves;
    for (;;) {
      if (largest[node] > aSum) {
        while (node < leaves) node = largest[2 * node] > aSum ? 2 * node : 2 * node + 1;
        return node - leaves;
      }
      while (node % 2 == 1) {
        node /= 2;
        if (node == 0) return n;
      }
      ++node;
    }
  };

  // What the passes so far cost, in compares of the plain loop; a record
  // costs about as much as RecordCost of them.
  constexpr size_t RecordCost = 128;
  size_t plainCost = n, treeCost = 0;
  std::vector<size_t> records;
  size_t i = 0;
  for (; i < n && treeCost <= plainCost; ++i) {
    plainCost += n - i - 1;
    records.assign(1, i);
    for (size_t j = firstAbove(i + 1, SideSumOf(aItems[i])); j < n; j = firstAbove(j + 1, SideSumOf(aItems[j])))
      records.push_back(j);
    treeCost += RecordCost * records.size();
    if (records.size() == 1) continue;
    TIndexItem carried = aItems[i];
    for (size_t r = 1; r < records.size(); ++r) std::swap(carried, aItems[records[r]]);
    aItems[i] = carried;
    for (const size_t place : records) set(place);
  }
  for (; i < n; ++i) {
    uint32_t sumI = SideSumOf(aItems[i]);
    for (size_t j = i + 1; j < n; ++j) {
      if (SideSumOf(aItems[j]) > sumI) {
        std::swap(aItems[i], aItems[j]);
        sumI = SideSumOf(aItems[i]);
      }
    }
  }
}

}  // namespace

TBin::TBin(TBinRect aRect, uint8_t aPad, uint16_t aImageID, uint32_t aNotFit)
    : fImageID(aImageID),
      fRect(aRect),
      fPad(aPad),
      fNotFit(aNotFit),
      fFreeWidth(aImageID == 0 ? aRect.Width : 0),
      fFreeHeight(aImageID == 0 ? aRect.Height : 0),
      fFreeArea(aImageID == 0 ? uint32_t{aRect.Width} * aRect.Height : 0) {}

TBin::~TBin() {
  // A tree can be thousands of nodes deep, too deep to free recursively.
  // Rotating each first child up turns the subtree into a chain along fChild2,
  // whose nodes are then freed one at a time, each without children.
  for (std::unique_ptr<TBin>* child : {&fChild1, &fChild2}) {
    std::unique_ptr<TBin> node = std::move(*child);
    while (node) {
      if (node->fChild1) {
        std::unique_ptr<TBin> first = std::move(node->fChild1);
        node->fChild1 = std::move(first->fChild2);
        first->fChild2 = std::move(node);
        node = std::move(first);
      } else {
        node = std::move(node->fChild2);
      }
    }
  }
}

TBin* TBin::Insert(const TIndexItem& aItem) {
  // Depth first, first child before second, with an explicit stack: a
  // degenerate tree is far deeper than the call stack allows.
  std::vector<TBin*> pending{this};
  TBin* firstSplit = nullptr;
  while (!pending.empty()) {
    TBin* node = pending.back();
    pending.pop_back();
    const uint32_t w = aItem.X + 2u * node->fPad;
    const uint32_t h = aItem.Y + 2u * node->fPad;
    if (w > node->fRect.Width || h > node->fRect.Height || node->fImageID != 0) continue;
    if (w > node->fFreeWidth || h > node->fFreeHeight || w * h > node->fFreeArea) continue;
    if (node->fChild1) {
      pending.push_back(node->fChild2.get());
      pending.push_back(node->fChild1.get());
      continue;
    }
    if (w == node->fRect.Width && h == node->fRect.Height) {
      node->fImageID = aItem.ID;
      UpdateFreeExtent(node, firstSplit != nullptr ? firstSplit : node);
      return node;
    }
    if (firstSplit == nullptr) firstSplit = node;
    node->Split(w, h);
    // Only the first child is tried: it is cut to the sprite's width or height.
    pending.push_back(node->fChild1.get());
  }
  return nullptr;
}

void TBin::Split(uint32_t aWidth, uint32_t aHeight) {
  const uint32_t W = fRect.Width;
  const uint32_t H = fRect.Height;
  // 64-bit, so that sides up to 65535 cannot overflow the comparison.
  const int64_t rightStrip = int64_t{W - aWidth} * H;
  const int64_t bottomStrip = int64_t{H - aHeight} * W;
  TBinRect first = fRect;
  TBinRect second = fRect;
  if (rightStrip > bottomStrip) {
    first.Width = static_cast<uint16_t>(aWidth);
    second.X = static_cast<uint16_t>(fRect.X + aWidth);
    second.Width = static_cast<uint16_t>(W - aWidth);
  } else {
    first.Height = static_cast<uint16_t>(aHeight);
    second.Y = static_cast<uint16_t>(fRect.Y + aHeight);
    second.Height = static_cast<uint16_t>(H - aHeight);
  }
  fChild1 = std::make_unique<TBin>(first, fPad, 0, fNotFit);
  fChild2 = std::make_unique<TBin>(second, fPad, 0, fNotFit);
  fChild1->fParent = this;
  fChild2->fParent = this;
}

void TBin::UpdateFreeExtent(TBin* aLeaf, const TBin* aChanged) {
  bool above = false;
  for (TBin* node = aLeaf; node != nullptr; node = node->fParent) {
    uint16_t width = 0, height = 0;
    uint32_t area = 0;
    if (node->fChild1) {
      width = std::max(node->fChild1->fFreeWidth, node->fChild2->fFreeWidth);
      height = std::max(node->fChild1->fFreeHeight, node->fChild2->fFreeHeight);
      area = std::max(node->fChild1->fFreeArea, node->fChild2->fFreeArea);
    } else if (node->fImageID == 0) {
      width = node->fRect.Width;
      height = node->fRect.Height;
      area = uint32_t{width} * height;
    }
    // Above the changed subtree, a node that keeps its extent keeps its ancestors'.
    if (above && width == node->fFreeWidth && height == node->fFreeHeight && area == node->fFreeArea) return;
    above = above || node == aChanged;
    node->fFreeWidth = width;
    node->fFreeHeight = height;
    node->fFreeArea = area;
  }
}

void TBin::GetAllItems(TBinItem& aItems) const {
  std::vector<const TBin*> pending{this};
  while (!pending.empty()) {
    const TBin* node = pending.back();
    pending.pop_back();
    if (node->fChild1 && node->fChild2) {
      pending.push_back(node->fChild2.get());
      pending.push_back(node->fChild1.get());
    } else if (node->fImageID != 0) {
      aItems.Sprites.push_back({node->fImageID, static_cast<uint16_t>(node->fRect.X + node->fPad),
                                static_cast<uint16_t>(node->fRect.Y + node->fPad)});
    }
  }
}

bool TBin::CanFit(const TIndexItem& aItem) const { return AreaOf(aItem) < fNotFit; }

void TBin::DidNotFit(const TIndexItem& aItem) {
  if (AreaOf(aItem) < fNotFit) fNotFit = AreaOf(aItem);
}

TBinManager::TBinManager(uint16_t aWidth, uint16_t aHeight, uint8_t aPad)
    : fWidth(aWidth), fHeight(aHeight), fPad(aPad) {
  VT_ASSERT(aWidth != 0 && aHeight != 0);
}

void TBinManager::Insert(const TIndexItem& aItem) {
  for (const std::unique_ptr<TBin>& bin : fBins) {
    if (!bin->CanFit(aItem)) continue;
    if (bin->Insert(aItem) != nullptr) return;
    bin->DidNotFit(aItem);
  }

  // The padded size decides, not the bare one: a sprite as wide as a standard
  // atlas but with a margin would not fit there and would be lost.
  const uint32_t paddedWidth = aItem.X + 2u * fPad;
  const uint32_t paddedHeight = aItem.Y + 2u * fPad;
  TBin* bin = nullptr;
  if (paddedWidth <= fWidth && paddedHeight <= fHeight) {
    bin = AddBin(fWidth, fHeight);
  } else {
    RequireFitsAnAtlas(aItem, fPad);
    bin =
        AddBin(static_cast<uint16_t>(NextPowerOfTwo(paddedWidth)), static_cast<uint16_t>(NextPowerOfTwo(paddedHeight)));
  }
  // An empty atlas sized for the sprite always takes it.
  const TBin* leaf = bin->Insert(aItem);
  VT_ASSERT(leaf != nullptr);
}

void TBinManager::GetAllItems(TBinArray& aOut) const {
  aOut.clear();
  aOut.resize(fBins.size());
  for (size_t i = 0; i < fBins.size(); ++i) {
    fBins[i]->GetAllItems(aOut[i]);
    aOut[i].Width = fBins[i]->Width();
    aOut[i].Height = fBins[i]->Height();
  }
}

TBin* TBinManager::AddBin(uint16_t aWidth, uint16_t aHeight) {
  // Oversize atlases, too, start from the standard area.
  fBins.push_back(std::make_unique<TBin>(TBinRect{0, 0, aWidth, aHeight}, fPad, 0, uint32_t{fWidth} * fHeight));
  return fBins.back().get();
}

void RequireFitsAnAtlas(const TIndexItem& aItem, uint8_t aPad) {
  VT_ASSERT(NextPowerOfTwo(aItem.X + 2u * aPad) <= LargestAtlasSide &&
                NextPowerOfTwo(aItem.Y + 2u * aPad) <= LargestAtlasSide,
            "Sprite " + std::to_string(aItem.ID) + " of " + std::to_string(aItem.X) + " x " + std::to_string(aItem.Y) +
                " pixels with a margin of " + std::to_string(aPad) + " is too large for an atlas");
}

void BinPack(TIndexSizeArray& aItems, uint16_t aMaxSize, uint8_t aPad, TBinArray& aOut) {
  VT_ASSERT(NextPowerOfTwo(aMaxSize) == aMaxSize);

  ExchangeSortBySideSum(aItems);
  TBinManager manager(aMaxSize, aMaxSize, aPad);
  for (const TIndexItem& item : aItems) {
    if (AreaOf(item) != 0) manager.Insert(item);
  }
  manager.GetAllItems(aOut);
}

}  // namespace vt
