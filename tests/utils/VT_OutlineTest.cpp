/*
 * Traces the outlines of marked cells in small masks and compares the resulting points in order.
 * Mask builds the grid from text, TraceOutlines fills a TVTShapesArray and writes to the mask as
 * it goes, and ShapePoints cuts one shape down to the points in use. Cell (x, y) spans the corners
 * x-1 to x and y-1 to y, and an outline starts at the lower left corner of the first cell met.
 */
#include <gtest/gtest.h>

#include <vector>

#include "VT_Errors.h"
#include "VT_Outline.h"

using namespace vt;

namespace {

// Rows of '0'/'1' characters (other digits give that value).
TVTByte2Array Mask(std::initializer_list<const char*> aRows) {
  TVTByte2Array mask;
  for (const char* row : aRows) {
    mask.emplace_back();
    for (const char* c = row; *c; ++c) mask.back().push_back(uint8_t(*c - '0'));
  }
  return mask;
}

std::vector<TVTPoint> ShapePoints(const TVTShapesArray& aShapes, int aIndex) {
  const TVTNodesArray& shape = aShapes.Shape[size_t(aIndex)];
  // Nodes grows in blocks and can be longer than the outline, so only its first Count entries are
  // points.
  return {shape.Nodes.begin(), shape.Nodes.begin() + shape.Count};
}

}  // namespace

TEST(Outline, SingleCellGivesItsFourCornersAndMarksTheCell) {
  TVTByte2Array mask = Mask({"00000", "00000", "00000", "00100", "00000"});  // cell x 2, y 3
  TVTShapesArray shapes;
  TraceOutlines(mask, 2, shapes);
  ASSERT_EQ(shapes.Count, 1);
  EXPECT_EQ(ShapePoints(shapes, 0), (std::vector<TVTPoint>{{1, 3}, {2, 3}, {2, 2}, {1, 2}}));
  EXPECT_EQ(mask[3][2], 255);
}

TEST(Outline, TwoGroupsInScanOrder) {
  TVTByte2Array mask = Mask({
      "000000",
      "000110",
      "000000",
      "010000",
      "000000",
  });
  TVTShapesArray shapes;
  TraceOutlines(mask, 2, shapes);
  ASSERT_EQ(shapes.Count, 2);
  // The pair comes first because rows are scanned from the top. Points along straight edges stay
  // in, so two cells side by side give 6 points, not 4.
  EXPECT_EQ(ShapePoints(shapes, 0), (std::vector<TVTPoint>{{2, 1}, {3, 1}, {4, 1}, {4, 0}, {3, 0}, {2, 0}}));
  EXPECT_EQ(ShapePoints(shapes, 1), (std::vector<TVTPoint>{{0, 3}, {1, 3}, {1, 2}, {0, 2}}));
}

TEST(Outline, ShapesBelowMinPointsAreDroppedAndTheirSlotReused) {
  TVTByte2Array mask = Mask({"000000", "010000", "000000", "000110", "000000"});
  TVTShapesArray shapes;
  TraceOutlines(mask, 5, shapes);  // the single cell has 4 points, the pair 6
  ASSERT_EQ(shapes.Count, 1);
  EXPECT_EQ(shapes.Shape[0].Count, 6);

  TVTByte2Array single = Mask({"000", "010", "000"});
  TraceOutlines(single, 5, shapes);  // also resets the Count of a used array
  EXPECT_EQ(shapes.Count, 0);
}

TEST(Outline, MaskFullToItsEdgesOrTooSmallGivesNothing) {
  const TVTByte2Array cases[] = {
      Mask({"111", "111", "111"}),
      Mask({"1"}),
      Mask({"0110"}),         // a single row: nothing is scanned
      Mask({"0", "1", "0"}),  // a single column
      TVTByte2Array{},
  };
  // Copied for each pass, since cases is const and TraceOutlines marks cells in the mask it is
  // given.
  for (TVTByte2Array mask : cases) {
    TVTShapesArray shapes;
    TraceOutlines(mask, 2, shapes);
    EXPECT_EQ(shapes.Count, 0) << mask.size();
  }
}

TEST(Outline, ShapeAtTheMaskEdgeWalksOutsideIt) {
  TVTByte2Array mask = Mask({"10", "00"});
  TVTShapesArray shapes;
  TraceOutlines(mask, 2, shapes);
  ASSERT_EQ(shapes.Count, 1);
  // Cell (0,0) spans -1 to 0 in both directions, so points can be negative.
  EXPECT_EQ(ShapePoints(shapes, 0), (std::vector<TVTPoint>{{0, -1}, {-1, -1}, {-1, 0}, {0, 0}}));
}

TEST(Outline, LongOutlineGrowsPastTheFirstNodeBlock) {
  TVTByte2Array mask(22, std::vector<uint8_t>(22, 0));
  for (size_t y = 1; y <= 20; ++y)
    for (size_t x = 1; x <= 20; ++x) mask[y][x] = 1;
  TVTShapesArray shapes;
  TraceOutlines(mask, 2, shapes);
  ASSERT_EQ(shapes.Count, 1);
  // A 20 by 20 block has 4 * 20 = 80 unit edges with one point each, which takes at least three
  // blocks of 32 nodes.
  EXPECT_EQ(shapes.Shape[0].Count, 80);
  EXPECT_EQ(shapes.Shape[0].Nodes.size() % 32, 0u);
}

// Rows shorter than the first count as empty beyond their end instead of
// being read past it.
TEST(Outline, ShortRowsAreEmptyBeyondTheirEnd) {
  TVTByte2Array mask = Mask({"0000", "0110", "01", ""});
  TVTShapesArray shapes;
  TraceOutlines(mask, 2, shapes);
  ASSERT_EQ(shapes.Count, 1);
  // Cells (1,1), (2,1) and (1,2).
  EXPECT_EQ(ShapePoints(shapes, 0),
            (std::vector<TVTPoint>{{0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}));
}
