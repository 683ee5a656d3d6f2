// ReadRXArchive: the uncompressed RX archive, read from bytes and from files.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

// Palette indices count up from aFirst row by row and wrap after 255, so a misplaced or shifted
// byte shows in the comparison. A zero width or height gives a sprite without pixels.
TestSprite IndexedSprite(uint16_t aWidth, uint16_t aHeight, int32_t aPivotX, int32_t aPivotY, uint8_t aFirst) {
  TestSprite s;
  s.width = aWidth;
  s.height = aHeight;
  s.pivotX = aPivotX;
  s.pivotY = aPivotY;
  for (size_t p = 0; p < size_t(aWidth) * aHeight; ++p) s.indices.push_back(uint8_t(aFirst + p));
  return s;
}

// The message of the EVTStreamError that reading aBytes raises, or "" when it reads.
std::string ReadError(const std::vector<uint8_t>& aBytes) {
  try {
    // The fixed name lets callers compare whole messages. Exceptions of another type pass through
    // and fail the test.
    ReadRXArchive(aBytes, "test.rx");
  } catch (const EVTStreamError& e) {
    return e.what();
  }
  return "";
}

// Takes int so that values such as 0xFF can be listed without a cast; each is cut to its low byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> aBytes) {
  std::vector<uint8_t> out;
  for (int b : aBytes) out.push_back(uint8_t(b));
  return out;
}

}  // namespace

TEST(RXArchive, ReadsEveryRecordAsStored) {
  const TestSprite a = IndexedSprite(3, 2, -1, 7, 250), zeroWide = IndexedSprite(0, 4, 5, 6, 0);
  const TRXArchive rx = ReadRXArchive(RXContent({EmptySlot(), a, EmptySlot(2), zeroWide}), "mixed.rx");
  ASSERT_EQ(rx.Count, 4);
  // Sprites are numbered from 1 and entry 0 is unused, so four sprites need arrays of five.
  for (size_t size : {rx.Flag.size(), rx.Size.size(), rx.Pivot.size(), rx.Data.size()}) EXPECT_EQ(size, 5u);
  // Flags are kept as stored: 2 stays 2 although such a slot has no record, and the sprite of zero
  // width still counts as present with 1.
  EXPECT_EQ(rx.Flag, (std::vector<uint8_t>{0, 0, 1, 2, 1}));
  EXPECT_EQ(rx.Size[2], (TVTPointW{3, 2}));
  EXPECT_EQ(rx.Pivot[2], (TVTPoint{-1, 7}));
  EXPECT_EQ(rx.Data[2], (std::vector<uint8_t>{250, 251, 252, 253, 254, 255}));
  EXPECT_EQ(rx.Size[4], (TVTPointW{0, 4}));
  EXPECT_EQ(rx.Pivot[4], (TVTPoint{5, 6}));
  EXPECT_TRUE(rx.Data[4].empty());
  // Slots without a record stay zero.
  for (size_t i : {1u, 3u}) {
    EXPECT_EQ(rx.Size[i], (TVTPointW{0, 0})) << i;
    EXPECT_EQ(rx.Pivot[i], (TVTPoint{0, 0})) << i;
    EXPECT_TRUE(rx.Data[i].empty()) << i;
  }
}

TEST(RXArchive, AnEmptyArchiveHasOnlyTheUnusedEntry) {
  const TRXArchive rx = ReadRXArchive(Bytes({0, 0, 0, 0}), "empty.rx");
  EXPECT_EQ(rx.Count, 0);
  EXPECT_EQ(rx.Flag.size(), 1u);
  EXPECT_EQ(rx.Data.size(), 1u);
}

// Every cut of a whole archive is an error that says where the bytes ran out.
TEST(RXArchive, EveryShortArchiveNamesWhereItEnds) {
  const std::vector<uint8_t> whole =
      RXContent({IndexedSprite(2, 2, 0, 0, 1), EmptySlot(), IndexedSprite(1, 3, 0, 0, 9)});
  // Count 4, flags 3, then a 12 byte record header plus pixels for sprites 1 and 3: 38 bytes. The
  // empty slot 2 adds nothing but its flag.
  ASSERT_EQ(whole.size(), 4u + 3 + 12 + 4 + 12 + 3);
  struct Range {
    size_t from, to;  // cut lengths [from, to)
    const char* where;
  };
  // A cut of exactly 4 bytes has the whole count and no flags, so it already belongs to the flags.
  // Sprite 1 covers 12 + 4 bytes, 7 to 22; the next record is named sprite 3, by slot and not by
  // its place among the records.
  const Range ranges[] = {
      {0, 4, "the sprite count"}, {4, 7, "the sprite flags"}, {7, 23, "sprite 1"}, {23, 38, "sprite 3"}};
  for (const Range& r : ranges)
    for (size_t cut = r.from; cut < r.to; ++cut)
      EXPECT_EQ(ReadError({whole.begin(), whole.begin() + ptrdiff_t(cut)}),
                std::string("'test.rx' ends inside ") + r.where)
          << cut;
  EXPECT_EQ(ReadError(whole), "");
}

// A count or size far beyond the bytes is refused before any array is sized
// from it: reading these must neither take gigabytes nor fail to allocate.
TEST(RXArchive, ClaimsBeyondTheBytesAreRefusedBeforeAllocating) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string error;
  };
  // Numbers are little endian. The first case claims 2147483647 sprites with one flag byte behind
  // it. The last claims 65535 x 65535 pixels, about 4 GB and beyond 32 bit signed range, with a
  // single pixel byte present.
  const Case cases[] = {
      {Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1}), "'test.rx' ends inside the sprite flags"},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "'test.rx': negative sprite count -1"},
      {Bytes({0, 0, 0, 0x80}), "'test.rx': negative sprite count -2147483648"},
      {Bytes({1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 7}), "'test.rx' ends inside sprite 1"},
  };
  for (const Case& c : cases) {
    // The inner catch checks the message and rethrows, so a read that wrongly succeeds fails here
    // too and is not passed over.
    EXPECT_THROW(
        {
          try {
            ReadRXArchive(c.bytes, "test.rx");
          } catch (const EVTStreamError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            throw;
          }
        },
        EVTStreamError);
  }
}

TEST(RXArchive, FromAFileNamesThePath) {
  ScratchFolder dir;
  const TestSprite s = IndexedSprite(2, 1, 3, 4, 42);
  WriteFile(dir / "good.rx", RXContent({s}));
  std::vector<uint8_t> cut = RXContent({s});
  // One byte less removes the second pixel, so the damage lies in the sprite's record and the
  // count and flags stay intact.
  cut.pop_back();
  WriteFile(dir / "cut.rx", cut);

  const TRXArchive rx = ReadRXArchive(dir / "good.rx");
  EXPECT_EQ(rx.Data[1], (std::vector<uint8_t>{42, 43}));
  try {
    ReadRXArchive(dir / "cut.rx");
    ADD_FAILURE() << "a cut archive reads";
  } catch (const EVTStreamError& e) {
    EXPECT_EQ(std::string(e.what()), "'" + (dir / "cut.rx").string() + "' ends inside sprite 1");
  }
  // A file that is not there is a file error, distinct from the stream error of a file whose
  // content is short.
  EXPECT_THROW(ReadRXArchive(dir / "missing.rx"), EVTFileError);
}
