#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_Inflate.h"

using namespace vt;
using namespace sprite_fixtures;
using vt::fixtures::ScratchFolder;

namespace {

class Inflate : public ::testing::TestWithParam<TVTInflater> {
protected:
  std::filesystem::path Write(const std::vector<uint8_t>& aBytes) {
    const auto path = fDir / ("f" + std::to_string(fFiles++) + ".z");
    WriteFile(path, aBytes);
    return path;
  }
  // Reads everything in pieces of aPiece bytes.
  static std::vector<uint8_t> ReadAll(TVTInflateStream& aStream, size_t aPiece) {
    std::vector<uint8_t> out, piece(aPiece);
    for (size_t n; (n = aStream.Read(piece.data(), aPiece)) > 0;)
      out.insert(out.end(), piece.begin(), piece.begin() + ptrdiff_t(n));
    return out;
  }

  ScratchFolder fDir;
  int fFiles = 0;
};

// Larger than the file buffer, partly compressible like sprite pixels.
std::vector<uint8_t> SampleData() {
  std::mt19937 random(7);
  std::vector<uint8_t> data(900 * 1024);
  for (size_t i = 0; i < data.size(); ++i) data[i] = (i / 64) % 3 == 0 ? uint8_t(random()) : uint8_t(i / 256);
  return data;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Inflaters, Inflate, ::testing::Values(infZlib, infIsal),
                         [](const auto& aInfo) { return std::string(aInfo.param == infZlib ? "Zlib" : "Isal"); });

TEST_P(Inflate, GivesTheOriginalBytesInAnyPieceSizeAndRestarts) {
  const std::vector<uint8_t> data = SampleData();
  std::vector<uint8_t> file = Deflate(data, 6);
  file.insert(file.end(), {1, 2, 3});  // bytes after the stream are ignored
  TVTInflateStream stream(Write(file), GetParam());
  for (size_t piece : {size_t(1) << 20, size_t(4093), size_t(3)}) {
    stream.SetPosition(0);
    EXPECT_EQ(ReadAll(stream, piece), data) << piece;
  }
}

TEST_P(Inflate, CutFileEndsTheStreamWithTheBytesThatArrived) {
  const std::vector<uint8_t> data = SampleData();
  std::vector<uint8_t> file = Deflate(data, 6);
  file.resize(file.size() / 2);
  TVTInflateStream stream(Write(file), GetParam());
  const std::vector<uint8_t> got = ReadAll(stream, 5000);
  ASSERT_GT(got.size(), 0u);
  ASSERT_LT(got.size(), data.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
}

TEST_P(Inflate, DamagedDataRaises) {
  std::vector<uint8_t> badHeader = Deflate({1, 2, 3});
  badHeader[1] ^= 0x01;  // header check bits do not fit
  std::vector<uint8_t> badChecksum = Deflate({1, 2, 3});
  badChecksum.back() ^= 0x55;
  const std::vector<uint8_t> reservedBlock = {0x78, 0xDA, 0xFF, 0xFF};
  for (const auto& file : {badHeader, badChecksum, reservedBlock}) {
    TVTInflateStream stream(Write(file), GetParam());
    // Bytes decoded before the damage may come first; the error follows.
    uint8_t buffer[16];
    EXPECT_THROW(for (int k = 0; k < 3; ++k) stream.Read(buffer, sizeof(buffer)), EVTDecompressionError);
  }
}

TEST_P(Inflate, MissingFileRaisesAFileError) {
  EXPECT_THROW(TVTInflateStream(fDir / "none", GetParam()), EVTFileError);
}

// Whatever the inflater and the size of the reads, every byte before the
// damage arrives, then zlib's error; a restart reads the same again. The
// leading bytes that arrive are compared with data.
TEST(InflateDamage, BothInflatersDeliverEveryByteBeforeTheDamageThenRaise) {
  const std::vector<uint8_t> data = SampleData();
  const size_t split = data.size() * 3 / 10;
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    size_t intact;  // leading bytes of data that decode before the damage
  };
  SplitStream reserved = DeflateSplit(data, split);
  reserved.bytes.resize(reserved.secondPartAt);
  reserved.bytes.insert(reserved.bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});  // final block of the reserved type
  SplitStream flipped = DeflateSplit(data, split);
  flipped.bytes[flipped.secondPartAt + 2] ^= 0x10;  // inside the code lengths of the block after the flush
  std::vector<uint8_t> badChecksum = Deflate(data, 6);
  badChecksum.back() ^= 0x55;
  // ISA-L takes this for a stream cut short and waits for more input.
  const std::string incomplete = vt::fixtures::ReadWholeFile(std::filesystem::path(FUZZ_REGRESSIONS_DIR) / "rxx" /
                                                             "incomplete-code-length-code.rxx");
  const std::vector<Case> cases = {{"reserved block type", reserved.bytes, split},
                                   {"flipped byte", flipped.bytes, split},
                                   {"wrong checksum", badChecksum, data.size()},
                                   {"incomplete code length code", {incomplete.begin(), incomplete.end()}, 0}};

  ScratchFolder dir;
  for (const Case& c : cases) {
    const auto path = dir / (std::string(c.name) + ".z");
    WriteFile(path, c.file);
    std::string zlibMessage;
    for (TVTInflater inflater : {infZlib, infIsal}) {
      for (size_t piece : {size_t(4), size_t(4093), size_t(1) << 20}) {
        SCOPED_TRACE(std::string(c.name) + (inflater == infZlib ? ", zlib" : ", ISA-L") + ", pieces of " +
                     std::to_string(piece));
        TVTInflateStream stream(path, inflater);
        for (int pass = 0; pass < 2; ++pass) {
          stream.SetPosition(0);
          std::vector<uint8_t> got, buffer(piece);
          std::string message;
          try {
            for (size_t n; (n = stream.Read(buffer.data(), piece)) > 0;)
              got.insert(got.end(), buffer.begin(), buffer.begin() + ptrdiff_t(n));
          } catch (const EVTDecompressionError& e) {
            message = e.what();
          }
          ASSERT_FALSE(message.empty()) << "no error";
          ASSERT_EQ(got.size(), c.intact);
          EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin()));
          if (zlibMessage.empty()) zlibMessage = message;
          EXPECT_EQ(message, zlibMessage);
        }
      }
    }
  }
}
