/*
 * Pins down the byte layout and the error behaviour of the memory stream, and the geometry and
 * storage rules of the point list. The stream tests write values and compare the raw buffer, or
 * start from hand-made bytes and read them back, often cut short or with a false length. The
 * decompression tests pack data with zlib, put it in a scratch file and copy it into a memory
 * stream. The point list tests compare whole lists, and the last ones send lists through the same
 * memory stream.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "ScratchFolder.h"
#include "VT_CommonClasses.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_Inflate.h"

using namespace vt;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the whole buffer, whatever the current position is, so a test can look at the bytes
// without moving the stream.
Bytes Contents(const TVTMemoryStream& s) { return Bytes(s.Memory(), s.Memory() + s.Size()); }

// Rewinds after writing, so the first read starts at byte 0; a test that wants to append has to
// move the position itself.
TVTMemoryStream StreamOf(const Bytes& aBytes) {
  TVTMemoryStream s;
  s.Write(aBytes.data(), aBytes.size());
  s.SetPosition(0);
  return s;
}

// The compressed bytes as a file, read back through the engine's inflating stream.
std::unique_ptr<TVTInflateStream> InflateFromFile(const vt::fixtures::ScratchFolder& aDir, const Bytes& aPacked) {
  // The file name is fixed, so a second call with the same folder would overwrite the first file.
  const auto path = aDir / "packed.z";
  vt::fixtures::WriteWholeFile(path, aPacked);
  return std::make_unique<TVTInflateStream>(path, infZlib);
}

Bytes Compress(const Bytes& aPlain) {
  // compressBound gives the worst-case size; compress2 then lowers size to what it really used,
  // and the buffer is cut to that.
  uLongf size = compressBound(uLong(aPlain.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, aPlain.data(), uLong(aPlain.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

}  // namespace

// ---------------------------------------------------------------- byte layout

TEST(MemoryStream, TypedValuesHaveTheirLittleEndianImage) {
  struct Case {
    const char* name;
    std::function<size_t(TVTMemoryStream&)> write;
    Bytes expected;
  };
  // Expected bytes are spelled out by hand, so a matching mistake in reading and writing cannot
  // hide. For example 1.0f is 0x3F800000, stored as 0, 0, 0x80, 0x3F.
  const Case cases[] = {
      {"direction", [](auto& s) { return s.Write(dir_NW); }, {8}},
      {"point",
       [](auto& s) {
         return s.Write(TVTPoint{1, -2});
       },
       {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"pointW",
       [](auto& s) {
         return s.Write(TVTPointW{0x1234, 0xFFFF});
       },
       {0x34, 0x12, 0xFF, 0xFF}},
      {"pointF",
       [](auto& s) {
         return s.Write(TVTPointF{1.0f, -2.0f});
       },
       {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}},
      {"rect",
       [](auto& s) {
         return s.Write(TVTRect{1, 2, 3, 4});
       },
       {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}},
      {"single", [](auto& s) { return s.Write(0.5f); }, {0, 0, 0, 0x3F}},
      {"integer", [](auto& s) { return s.Write(int32_t(-1)); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"cardinal", [](auto& s) { return s.Write(uint32_t(0x01020304)); }, {4, 3, 2, 1}},
      {"byte", [](auto& s) { return s.Write(uint8_t(200)); }, {200}},
      {"boolean", [](auto& s) { return s.Write(true); }, {1}},
      {"word", [](auto& s) { return s.Write(uint16_t(0xABCD)); }, {0xCD, 0xAB}},
      {"shortint", [](auto& s) { return s.Write(int8_t(-2)); }, {0xFE}},
      {"smallint", [](auto& s) { return s.Write(int16_t(-2)); }, {0xFE, 0xFF}},
      {"datetime", [](auto& s) { return s.Write(TDateTime(1.0)); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
  };
  for (const auto& c : cases) {
    TVTMemoryStream s;
    EXPECT_EQ(c.write(s), c.expected.size()) << c.name;
    EXPECT_EQ(Contents(s), c.expected) << c.name;
  }
}

// Two 4-byte coordinates and one direction byte, 6 for dir_SW, make nine. Writing a padded struct
// as it lies in memory would add bytes and shift whatever follows.
TEST(MemoryStream, PointDirIsNineBytesWithoutPadding) {
  TVTMemoryStream s;
  s.Write(TVTPointDir{{-1, 2}, dir_SW});
  EXPECT_EQ(Contents(s), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 6}));
  s.SetPosition(0);
  TVTPointDir back{};
  s.Read(back);
  EXPECT_EQ(back, (TVTPointDir{{-1, 2}, dir_SW}));
}

TEST(MemoryStream, ValuesRoundTrip) {
  TVTMemoryStream s;
  s.Write(TVTRect{-5, 6, -7, 8});
  s.Write(int16_t(-300));
  s.Write(false);
  s.Write(TDateTime(45000.25));
  s.SetPosition(0);
  // The starting values differ from the ones written, so a read that left its output alone would
  // be noticed.
  TVTRect r{};
  int16_t i = 0;
  bool b = true;
  TDateTime d = 0;
  EXPECT_EQ(s.Read(r), 16u);
  EXPECT_EQ(s.Read(i), 2u);
  EXPECT_EQ(s.Read(b), 1u);
  EXPECT_EQ(s.Read(d), 8u);
  EXPECT_EQ(r, (TVTRect{-5, 6, -7, 8}));
  EXPECT_EQ(i, -300);
  EXPECT_FALSE(b);
  EXPECT_EQ(d, 45000.25);
}

TEST(MemoryStream, ShortReadReportsWhatItGotAndKeepsTheRest) {
  TVTMemoryStream s = StreamOf({0x11, 0x22, 0x33});
  // In memory the old value is DD CC BB AA. The three bytes read replace the first three, giving
  // 11 22 33 AA, which is 0xAA332211; the last byte stays from before.
  int32_t v = int32_t(0xAABBCCDD);
  EXPECT_EQ(s.Read(v), 3u);
  EXPECT_EQ(uint32_t(v), 0xAA332211u);
  EXPECT_EQ(s.Position(), 3u);
  EXPECT_EQ(s.Read(v), 0u);
}

TEST(MemoryStream, WriteOverwritesInsideAndGrowsAtTheEnd) {
  TVTMemoryStream s = StreamOf({1, 2, 3});
  // One byte is left at position 2, so the low byte 5 replaces the 3 and the high byte 6 is
  // appended.
  s.SetPosition(2);
  s.Write(uint16_t(0x0605));
  EXPECT_EQ(Contents(s), (Bytes{1, 2, 5, 6}));
  EXPECT_EQ(s.Position(), 4u);
}

// Seeking before the start must not read or write outside the buffer.
TEST(MemoryStream, PositionBeforeTheStartReadsAndWritesNothing) {
  const Bytes original{1, 2, 3, 4, 5, 6, 7, 8};
  TVTMemoryStream s = StreamOf(original);
  s.SetPosition(4);
  // Moves from 4 to -2. The position is kept as it is, not clamped to 0: the later Seek(6) then
  // gets back to 4, where four bytes remain, while from 0 it would reach 6 and find only two.
  s.Seek(-6);
  int32_t v = 42;
  EXPECT_EQ(s.Read(v), 0u);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(s.Write(int32_t(-1)), 0u);
  // Write reports the failure by returning 0, whereas WriteBuffer raises when it cannot store
  // everything.
  EXPECT_THROW(s.WriteBuffer(original.data(), 4), EVTStreamError);
  EXPECT_EQ(Contents(s), original);
  s.Seek(6);  // back where it was
  EXPECT_EQ(s.Read(v), 4u);
  EXPECT_EQ(v, 0x08070605);
}

// ---------------------------------------------------------------- strings

TEST(MemoryStream, StringLayouts) {
  TVTMemoryStream s;
  s.WriteA("");
  s.WriteW(u"ab");
  s.WriteHugeString("xyz");
  s.WriteBytes({9, 8});
  // WriteA, WriteW and WriteBytes put a 16-bit count in front, WriteHugeString a 32-bit one.
  // WriteW counts code units, not bytes, so "ab" has count 2 and four bytes of text.
  EXPECT_EQ(Contents(s), (Bytes{0, 0, 2, 0, 0x61, 0, 0x62, 0, 3, 0, 0, 0, 'x', 'y', 'z', 2, 0, 9, 8}));

  s.SetPosition(0);
  // Not empty at the start, because reading an empty string has to clear the old text. The reads
  // below must follow the order of the writes, as the stream holds no type marks.
  std::string a = "old";
  std::u16string w;
  std::string h;
  std::vector<uint8_t> bytes;
  s.ReadA(a);
  EXPECT_EQ(a, "");
  EXPECT_EQ(s.Position(), 2u);
  s.ReadW(w);
  s.ReadHugeString(h);
  s.ReadBytes(bytes);
  EXPECT_EQ(w, u"ab");
  EXPECT_EQ(h, "xyz");
  EXPECT_EQ(bytes, (Bytes{9, 8}));
}

TEST(MemoryStream, LengthIsKeptIn16Bits) {
  // The body is cut to the same 16-bit length as the prefix, so the two stay in step: 65537 leaves
  // 1 in both, and 65536 writes an empty string.
  for (auto [length, expectedPrefix, expectedBytes] :
       {std::tuple{65536u, 0u, 0u}, {65537u, 1u, 1u}, {65535u, 65535u, 65535u}}) {
    TVTMemoryStream s;
    s.WriteA(std::string(length, 'q'));
    ASSERT_EQ(s.Size(), 2 + expectedBytes) << length;
    EXPECT_EQ(s.Memory()[0] | (s.Memory()[1] << 8), int(expectedPrefix)) << length;
  }
}

TEST(MemoryStream, HugeStringWithNonPositiveLengthReadsNothingMore) {
  // The prefix reads as -1. Only its four bytes are used up, and the two letters stay unread.
  TVTMemoryStream s = StreamOf({0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'});
  std::string v = "old";
  s.ReadHugeString(v);
  EXPECT_EQ(v, "");
  EXPECT_EQ(s.Position(), 4u);
}

// A damaged length must not make the reader allocate more than the stream holds.
TEST(MemoryStream, LengthsBeyondTheEndKeepOnlyWhatRemains) {
  {
    // The prefix claims 2147483647 bytes where two remain.
    TVTMemoryStream s = StreamOf({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    std::string v;
    s.ReadHugeString(v);
    EXPECT_EQ(v, "ab");
  }
  {
    TVTMemoryStream s = StreamOf({0xFF, 0xFF, 7});
    std::vector<uint8_t> v;
    s.ReadBytes(v);
    EXPECT_EQ(v, (Bytes{7}));
  }
  {
    TVTMemoryStream s = StreamOf({5, 0, 'h', 'i'});
    std::string v;
    s.ReadA(v);
    EXPECT_EQ(v, "hi");
  }
  {
    // The count of 3 asks for six bytes and three remain: one whole code unit is kept and the odd
    // byte is dropped.
    TVTMemoryStream s = StreamOf({3, 0, 'h', 0, 'i'});  // half a code unit at the end
    std::u16string v;
    s.ReadW(v);
    EXPECT_EQ(v, u"h");
  }
  {
    TVTMemoryStream s = StreamOf({4});  // the prefix itself is cut short
    std::string v = "old";
    s.ReadA(v);
    EXPECT_EQ(v, "");
  }
}

TEST(MemoryStream, ReadAssertConsumesAndNamesTheExpectedText) {
  TVTMemoryStream s;
  s.WriteA("HOUSES");
  s.WriteA("other");
  s.SetPosition(0);
  EXPECT_NO_THROW(s.ReadAssert("HOUSES"));
  try {
    s.ReadAssert("houses");
    FAIL();
  } catch (const EVTAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "TVTMemoryStream.Read <> Value: houses");
    EXPECT_EQ(e.UnitPath(), "src/common/VT_CommonClasses");
  }
  // The string that did not match has been consumed as well, so the position is at the end even
  // after the exception.
  EXPECT_EQ(s.Position(), s.Size());
}

// ---------------------------------------------------------------- decompression

TEST(MemoryStream, CopyFromDecompressionAppendsAtThePosition) {
  // The plain size differs from any buffer of round binary size, and the bytes follow a pattern,
  // so a lost or repeated piece would show in the comparison.
  Bytes plain(200000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 7 / 13);
  const Bytes packed = Compress(plain);
  vt::fixtures::ScratchFolder dir;
  auto source = InflateFromFile(dir, packed);
  Bytes junk(100);
  // Moves the source away from its start; without a restart the copy would lack the first 100
  // bytes.
  source->Read(junk.data(), junk.size());  // restarted by the copy

  TVTMemoryStream s = StreamOf({1, 2});
  s.SetPosition(2);
  s.CopyFromDecompression(*source);
  EXPECT_EQ(s.Size(), plain.size() + 2);
  EXPECT_EQ(s.Position(), s.Size());
  EXPECT_EQ(std::memcmp(s.Memory() + 2, plain.data(), plain.size()), 0);
}

TEST(MemoryStream, DamagedCompressedDataRaisesAndKeepsWhatWasCopied) {
  Bytes plain(300000);
  std::mt19937 rng(1);
  for (auto& c : plain) c = uint8_t(rng());  // incompressible, so the damage is in the block data
  Bytes packed = Compress(plain);
  // The first half stays intact, so some output arrives before the error, but not all of it.
  for (size_t i = packed.size() / 2; i < packed.size(); ++i) packed[i] ^= 0x5A;
  vt::fixtures::ScratchFolder dir;
  auto source = InflateFromFile(dir, packed);
  TVTMemoryStream s;
  EXPECT_THROW(s.CopyFromDecompression(*source), EVTDecompressionError);
  EXPECT_GT(s.Size(), 0u);
  EXPECT_LT(s.Size(), plain.size());
  // Only the first 1000 bytes are compared: they lie far ahead of the damage, which begins at
  // roughly half of the data.
  EXPECT_EQ(std::memcmp(s.Memory(), plain.data(), 1000), 0);
}

TEST(MemoryStream, TruncatedCompressedDataEndsQuietly) {
  Bytes plain(100000, 'z');
  Bytes packed = Compress(plain);
  // Unlike changed bytes, a stream that simply stops raises nothing. The caller gets what could be
  // unpacked, so only an upper limit on the size is checked.
  packed.resize(packed.size() / 2);
  vt::fixtures::ScratchFolder dir;
  auto source = InflateFromFile(dir, packed);
  TVTMemoryStream s;
  EXPECT_NO_THROW(s.CopyFromDecompression(*source));
  EXPECT_LE(s.Size(), plain.size());
}

TEST(MemoryStream, FileRoundTripAndMissingFile) {
  vt::fixtures::ScratchFolder dir;
  const auto path = dir / "stream.bin";
  TVTMemoryStream out = StreamOf({1, 2, 3, 4, 5});
  out.SaveToFile(path);
  TVTMemoryStream in;
  in.LoadFromFile(path);
  EXPECT_EQ(Contents(in), (Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(in.Position(), 0u);
  std::filesystem::remove(path);
  try {
    // A failed load must leave the earlier contents in place, and the message must name the path.
    in.LoadFromFile(path);
    FAIL();
  } catch (const EVTFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
  }
  EXPECT_EQ(Contents(in), (Bytes{1, 2, 3, 4, 5}));          // nothing lost
  EXPECT_THROW(in.LoadFromFile(dir.Path()), EVTFileError);  // a folder
  EXPECT_EQ(Contents(in), (Bytes{1, 2, 3, 4, 5}));
}

// ---------------------------------------------------------------- point list

namespace {
TVTPointList ListOf(std::initializer_list<TVTPoint> aPoints) {
  TVTPointList list;
  for (const auto& p : aPoints) list.Add(p);
  return list;
}

std::vector<TVTPoint> PointsOf(const TVTPointList& aList) {
  std::vector<TVTPoint> points;
  for (int32_t i = 0; i < aList.Count(); ++i) points.push_back(aList[i]);
  return points;
}
}  // namespace

TEST(PointHelpers, Basics) {
  EXPECT_EQ(MakePoint(3, -4), (TVTPoint{3, -4}));
  EXPECT_TRUE(SamePoint({1, 2}, {1, 2}));
  EXPECT_FALSE(SamePoint({1, 2}, {2, 1}));
  // The distance stays squared, with no root taken: 3 * 3 + 4 * 4 = 25.
  EXPECT_EQ(DistanceSqr({0, 0}, {3, -4}), 25);
}

// Storage grows in steps of 32 points, so the 33rd takes it to 64. Clear drops the points but
// keeps the storage for reuse.
TEST(PointList, GrowsBy32) {
  TVTPointList list;
  EXPECT_EQ(list.Capacity(), 0);
  list.Add({0, 0});
  EXPECT_EQ(list.Capacity(), 32);
  for (int i = 1; i < 33; ++i) list.Add({i, i});
  EXPECT_EQ(list.Capacity(), 64);
  EXPECT_EQ(list.Count(), 33);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 64);
}

// The list may hold equal points. The later {1, 1} at index 2 is found and removed and the one at
// index 0 stays; a point that is not there gives -1.
TEST(PointList, IndexOfAndRemoveTakeTheLastOccurrence) {
  TVTPointList list = ListOf({{1, 1}, {2, 2}, {1, 1}});
  EXPECT_EQ(list.IndexOf({1, 1}), 2);
  EXPECT_TRUE(list.Contains({2, 2}));
  EXPECT_EQ(list.Remove({1, 1}), 2);
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{1, 1}, {2, 2}}));
  EXPECT_EQ(list.Remove({9, 9}), -1);
  EXPECT_EQ(list.Count(), 2);
}

TEST(PointList, InsertAndDelete) {
  TVTPointList list;
  list.Insert(0, {5, 5});
  list.Insert(1, {7, 7});
  list.Insert(1, {6, 6});
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{5, 5}, {6, 6}, {7, 7}}));
  // An insert index may run from 0 up to and including Count, which appends. With three points 4
  // is out of range, so it raises and leaves the list as it was.
  EXPECT_THROW(list.Insert(4, {0, 0}), EVTAssertionFailed);
  EXPECT_THROW(list.Insert(-1, {0, 0}), EVTAssertionFailed);
  EXPECT_EQ(list.Count(), 3);
  // Delete, unlike Insert, ignores an index out of range; 3 is just past the last of three points.
  list.Delete(3);
  list.Delete(-1);
  list.Delete(0);
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{6, 6}, {7, 7}}));
  list.Delete(1);
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{6, 6}}));
}

// With no points the methods return false and leave the output arguments alone, so a caller must
// check the result before using them.
TEST(PointList, ClosestBoundsRandomOnEmptyLeaveOutputs) {
  TVTPointList empty;
  TVTPoint p{42, 42};
  TVTRect r{1, 2, 3, 4};
  EXPECT_FALSE(empty.GetClosest({0, 0}, p));
  EXPECT_FALSE(empty.GetRandom(p));
  EXPECT_FALSE(empty.GetBounds(r));
  EXPECT_EQ(p, (TVTPoint{42, 42}));
  EXPECT_EQ(r, (TVTRect{1, 2, 3, 4}));
}

TEST(PointList, ClosestPrefersTheEarliest) {
  // The first two points both have squared distance 4 from the origin, so the tie goes to the one
  // added first.
  TVTPointList list = ListOf({{2, 0}, {0, 2}, {5, 5}});
  TVTPoint p{};
  ASSERT_TRUE(list.GetClosest({0, 0}, p));
  EXPECT_EQ(p, (TVTPoint{2, 0}));
}

TEST(PointList, BoundsIncludeEdges) {
  TVTPointList list = ListOf({{3, -1}});
  TVTRect r{};
  ASSERT_TRUE(list.GetBounds(r));
  // The right and bottom edges are the largest coordinates themselves, not one past them, so a
  // single point gives a rectangle with equal edges.
  EXPECT_EQ(r, (TVTRect{3, -1, 3, -1}));
  list.Add({-2, 4});
  list.Add({1, 9});
  ASSERT_TRUE(list.GetBounds(r));
  EXPECT_EQ(r, (TVTRect{-2, -1, 3, 9}));
}

TEST(PointList, RandomUsesTheSeededGenerator) {
  TVTPointList list = ListOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  // The seed is a global shared with other users of the generator, so it is set right before the
  // call. Drawing a point also moves it on, as the last check shows.
  VotSeed = 1;
  TVTPoint p{};
  ASSERT_TRUE(list.GetRandom(p));
  EXPECT_EQ(p, (TVTPoint{0, 0}));  // 16807 / (2^31 - 1) * 4 truncates to 0
  EXPECT_EQ(VotSeed, 16807);
}

TEST(PointList, InverseKeepsTheMiddle) {
  TVTPointList list = ListOf({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  list.Inverse();
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}));
}

TEST(PointList, CopyIsExact) {
  TVTPointList src = ListOf({{1, 2}, {3, 4}});
  TVTPointList dst = ListOf({{9, 9}, {9, 9}, {9, 9}});
  // The old points are replaced, and capacity becomes exactly the source's count, not a multiple
  // of 32.
  dst.Copy(src);
  EXPECT_EQ(PointsOf(dst), PointsOf(src));
  EXPECT_EQ(dst.Capacity(), 2);
}

TEST(PointList, SparseToDense) {
  struct Case {
    std::vector<TVTPoint> path, dense;
  };
  // Each segment takes as many steps as its longer axis, and the other axis is interpolated and
  // rounded. From {0, 0} to {3, 1}, y runs through 1/3 and 2/3, giving 0 and 1. A corner shared by
  // two segments appears once, but a point repeated in the input stays repeated.
  const Case cases[] = {
      {{{0, 0}, {3, 1}}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {{{0, 0}, {2, 1}}, {{0, 0}, {1, 0}, {2, 1}}},  // 0.5 goes to the even neighbour
      {{{0, 0}, {-2, -1}}, {{0, 0}, {-1, 0}, {-2, -1}}},
      {{{0, 0}, {0, 4}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {{{7, 7}}, {{7, 7}}},
      {{{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
      {{{4, 4}, {4, 4}}, {{4, 4}, {4, 4}}},
      {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
  };
  for (const auto& c : cases) {
    TVTPointList list;
    for (const auto& p : c.path) list.Add(p);
    list.SparseToDense();
    EXPECT_EQ(PointsOf(list), c.dense);
    EXPECT_EQ(list.Capacity(), list.Count());
  }
}

TEST(PointList, SparseToDenseBeyond8192Points) {
  // 20000 steps along x give 20001 points with both ends; halfway, y is 10 * 10000 / 20000 = 5.
  TVTPointList list = ListOf({{0, 0}, {20000, 10}});
  list.SparseToDense();
  ASSERT_EQ(list.Count(), 20001);
  EXPECT_EQ(list[10000], (TVTPoint{10000, 5}));
  EXPECT_EQ(list[20000], (TVTPoint{20000, 10}));
}

TEST(PointList, StreamRoundTrip) {
  TVTMemoryStream s;
  TVTPointList().SaveToStream(s);
  EXPECT_EQ(Contents(s), (Bytes{0, 0, 0, 0}));
  s.SetPosition(0);
  // Starts with a point in it, because loading has to replace the old contents, even with an empty
  // list.
  TVTPointList list = ListOf({{1, 1}});
  list.LoadFromStream(s);
  EXPECT_EQ(list.Count(), 0);

  TVTMemoryStream s2;
  ListOf({{1, -1}, {2, 3}}).SaveToStream(s2);
  // A 32-bit count, then x and y of each point at four bytes apiece: 4 + 2 * 8 = 20 bytes.
  EXPECT_EQ(Contents(s2), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0}));
  s2.SetPosition(0);
  list.LoadFromStream(s2);
  EXPECT_EQ(PointsOf(list), (std::vector<TVTPoint>{{1, -1}, {2, 3}}));
}

// A damaged count must neither corrupt the list nor allocate what the stream does not hold.
TEST(PointList, LoadFromStreamWithDamagedCount) {
  // One point follows the count. A negative count loads nothing, and the largest one stops at the
  // single point present; capacity follows what was loaded, not what was claimed.
  for (auto [count, expected] :
       {std::pair{-5, 0}, {std::numeric_limits<int32_t>::min(), 0}, {std::numeric_limits<int32_t>::max(), 1}}) {
    TVTMemoryStream s;
    s.Write(int32_t(count));
    s.Write(TVTPoint{8, 9});
    s.SetPosition(0);
    TVTPointList list = ListOf({{1, 1}, {2, 2}});
    list.LoadFromStream(s);
    EXPECT_EQ(list.Count(), expected) << count;
    EXPECT_EQ(list.Capacity(), expected) << count;
    list.Add({3, 3});  // still a working list
    EXPECT_EQ(list[list.Count() - 1], (TVTPoint{3, 3}));
  }
}
