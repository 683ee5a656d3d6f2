#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "BrelUtils.h"
#include "ScratchFolder.h"
#include "VT_CommonClasses.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

using namespace vt;

namespace {

// The checksum straight from its definition, byte by byte.
uint32_t ReferenceChecksum(const std::vector<uint8_t>& aData) {
  uint32_t a = 1, b = 0;
  for (uint8_t c : aData) {
    a += c;
    b = (a + b) % 65521;
  }
  a %= 65521;
  return (a << 16) + b;
}

std::vector<uint8_t> RandomBytes(size_t aSize, uint32_t aSeed, int aMax = 255) {
  std::mt19937 rng(aSeed);
  std::uniform_int_distribution<int> byte(0, aMax);
  std::vector<uint8_t> data(aSize);
  for (auto& c : data) c = uint8_t(byte(rng));
  return data;
}

}  // namespace

TEST(BrelUtils, NextPowerOfTwo) {
  const std::pair<uint32_t, uint32_t> cases[] = {
      {1, 1}, {2, 2}, {3, 4}, {1025, 2048}, {0, 0}, {0x80000000u, 0x80000000u}, {0x80000001u, 0}, {0xFFFFFFFFu, 0}};
  for (auto [value, expected] : cases) EXPECT_EQ(NextPowerOfTwo(value), expected) << value;
}

TEST(BrelUtils, StreamChecksumKnownValues) {
  TVTMemoryStream s;
  EXPECT_EQ(StreamChecksum(s), 65536u);
  s.Write("abc", 3);
  EXPECT_EQ(StreamChecksum(s), 19333709u);  // 0x0127024D: Adler-32 of "abc" with its halves swapped
  s.SetPosition(1);
  EXPECT_EQ(StreamChecksum(s), 19333709u);  // the whole content, whatever the position
  EXPECT_EQ(s.Position(), 1u);
}

// Sizes around the internal block and vector step widths, on random data.
TEST(BrelUtils, StreamChecksumMatchesTheDefinition) {
  for (size_t size : {1u, 31u, 32u, 33u, 63u, 64u, 65u, 127u, 1000u, 8191u, 8192u, 8193u, 100000u, 1234567u}) {
    const auto data = RandomBytes(size, uint32_t(size));
    EXPECT_EQ(StreamChecksum(data.data(), data.size()), ReferenceChecksum(data)) << size;
  }
}

// Beyond 16 MiB of high bytes the unreduced sum A passes 2^32 and wraps.
TEST(BrelUtils, StreamChecksumWhereTheSumWraps) {
  std::vector<uint8_t> ones(17u << 20, 0xFF);
  EXPECT_EQ(StreamChecksum(ones.data(), ones.size()), ReferenceChecksum(ones));
  const auto noisy = RandomBytes(40u << 20, 7, 255);
  EXPECT_EQ(StreamChecksum(noisy.data(), noisy.size()), ReferenceChecksum(noisy));
}

// Fed in pieces, the checksum must equal the whole-buffer value wherever the
// pieces split: inside a SIMD chunk, across a block, and in the byte-by-byte
// region where the unreduced sum A passes 2^32.
TEST(BrelUtils, ChecksumInPiecesEqualsTheWhole) {
  // 0xFF bytes take A to the wrap in 16 MiB; random bytes after it.
  std::vector<uint8_t> data(17u << 20, 0xFF);
  const auto tail = RandomBytes(3u << 20, 11);
  data.insert(data.end(), tail.begin(), tail.end());
  const uint32_t whole = ReferenceChecksum(data);
  ASSERT_EQ(StreamChecksum(data.data(), data.size()), whole);
  // After this many 0xFF bytes A = 1 + their sum reaches 2^32.
  const size_t wrap = size_t(((1ull << 32) - 1 + 254) / 255);

  // A first piece, then pieces of `size` up to `upTo`, then the rest at once.
  struct Split {
    size_t first, size, upTo;
  };
  const size_t end = data.size();
  const Split splits[] = {
      {1, 1, 64u << 10},
      {wrap - 300, 1, wrap + 300},  // byte by byte: at the start and across the wrap
      {0, 31, end},
      {0, 32, end},
      {0, 33, end},
      {0, 8191, end},
      {0, 8192, end},
      {0, 8193, end},
      {0, 262144, end},
      {0, 1000003, end},
      {wrap - 1, 8192, end},
      {wrap, 8192, end},
      {wrap + 1, 8192, end},
      {wrap - 5, 7, wrap + 5000},
      {wrap - 8192 * 3 + 17, 65536, end},
  };
  for (const Split& split : splits) {
    TVTChecksum sum;
    sum.Update(data.data(), split.first);
    size_t at = split.first;
    for (; at < split.upTo; at += split.size) sum.Update(data.data() + at, std::min(split.size, split.upTo - at));
    at = std::min(at, split.upTo);
    sum.Update(data.data() + at, end - at);
    EXPECT_EQ(sum.Value(), whole) << "first " << split.first << ", then " << split.size << " up to " << split.upTo;
  }
  TVTChecksum nothing;
  nothing.Update(nullptr, 0);
  EXPECT_EQ(nothing.Value(), 65536u);

  // A file is read in pieces too.
  vt::fixtures::ScratchFolder dir;
  vt::fixtures::WriteWholeFile(dir / "wraps.bin", data);
  EXPECT_EQ(FileChecksum(dir / "wraps.bin"), whole);
}

TEST(BrelUtils, FileChecksum) {
  vt::fixtures::ScratchFolder dir;
  const auto path = dir / "checksum.bin";
  EXPECT_EQ(FileChecksum(path), 0u);
  std::ofstream(path, std::ios::binary) << "abc";
  EXPECT_EQ(FileChecksum(path), 19333709u);
  EXPECT_THROW(FileChecksum(dir.Path()), EVTFileError);
}

TEST(BrelUtils, ResolvePathNoCase) {
  vt::fixtures::ScratchFolder dir;
  const auto root = dir.Path();
  std::filesystem::create_directories(root / "Data" / "Sprites");
  std::ofstream(root / "Data" / "Sprites" / "GUI.RXX") << "x";
#ifdef _WIN32
  // The file system itself finds the file in any case.
  EXPECT_TRUE(std::filesystem::equivalent(ResolvePathNoCase(root, "data/sprites/gui.rxx"),
                                          root / "Data" / "Sprites" / "GUI.RXX"));
#else
  EXPECT_EQ(ResolvePathNoCase(root, "data/sprites/gui.rxx"), root / "Data" / "Sprites" / "GUI.RXX");
#endif
  EXPECT_EQ(ResolvePathNoCase(root, "Data/Sprites/GUI.RXX"), root / "Data" / "Sprites" / "GUI.RXX");
  EXPECT_EQ(ResolvePathNoCase(root, "data/sprites/missing.rxx"), root / "data/sprites/missing.rxx");
}

TEST(BrelUtils, WriteFileAtomicallyReplacesOnlyWhenComplete) {
  vt::fixtures::ScratchFolder dir;
  const std::filesystem::path target = dir / "out.bin";
  auto put = [](const std::string& aText) {
    return [aText](std::FILE* aFile) { std::fwrite(aText.data(), 1, aText.size(), aFile); };
  };
  WriteFileAtomically(target, put("a longer old content"));
  // A writer that fails halfway leaves the old file as it was.
  EXPECT_THROW(WriteFileAtomically(target,
                                   [&](std::FILE* aFile) {
                                     put("new")(aFile);
                                     throw EVTStreamError("refused");
                                   }),
               EVTStreamError);
  EXPECT_EQ(vt::fixtures::ReadWholeFile(target), "a longer old content");
  WriteFileAtomically(target, put("new"));
  EXPECT_EQ(vt::fixtures::ReadWholeFile(target), "new");
  // No temporary file is left behind, and a folder that does not exist is an error.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  EXPECT_THROW(WriteFileAtomically(dir / "missing" / "x", put("x")), EVTFileError);
}

// A replaced file keeps its rights; a name that fits the folder fits its
// temporary file too.
TEST(BrelUtils, WriteFileAtomicallyKeepsTheModeAndTheName) {
  vt::fixtures::ScratchFolder dir;
  const std::filesystem::path target = dir / "private.rxx";
  WriteFileAtomically(target, "old", 3);
#ifndef _WIN32  // Windows files have no Unix rights to keep
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WriteFileAtomically(target, "new", 3);
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  const std::filesystem::path longest = dir / (std::string(251, 'n') + ".rxx");
  WriteFileAtomically(longest, "x", 1);
  EXPECT_EQ(vt::fixtures::ReadWholeFile(longest), "x");
}

#ifndef _WIN32
// A write that fails says why, and the old file stays: here the write passes
// the process's file size limit, as it would a full disk.
TEST(BrelUtils, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  vt::fixtures::ScratchFolder dir;
  const std::filesystem::path target = dir / "pack.rxx";
  WriteFileAtomically(target, "old", 3);
  const auto writeBeyondTheLimit = [&target] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{2, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileAtomically(target, "too long", 8);
    } catch (const EVTFileError& e) {
      limit.rlim_cur = RLIM_INFINITY;  // the test reads stderr from a file
      setrlimit(RLIMIT_FSIZE, &limit);
      std::fputs(e.what(), stderr);
      std::exit(0);
    }
    std::exit(1);
  };
  EXPECT_EXIT(writeBeyondTheLimit(), ::testing::ExitedWithCode(0), "Cannot write file \\(File too large\\)");
  EXPECT_EQ(vt::fixtures::ReadWholeFile(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}
#endif

// A name in UTF-8 names the same file when written, listed, found in other
// case and read; on Windows the C runtime would read it as Latin-1.
TEST(BrelUtils, NamesInAnyScriptKeepTheirLetters) {
  vt::fixtures::ScratchFolder dir;
  const std::string name = "Zażółć Příliš Привет.rxx";
  WriteFileAtomically(dir.Path() / PathOf(name), "abc", 3);
  const TFolderListing listing(dir.Path());
  ASSERT_EQ(listing.Entries().size(), 1u);
  EXPECT_EQ(listing.Entries()[0].Name, name);
  const auto found = listing.Find("ZAżółć Příliš Привет.RXX");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(FileChecksum(*found), 19333709u);
  EXPECT_TRUE(std::filesystem::equivalent(*found, dir.Path() / std::filesystem::path(u8"Zażółć Příliš Привет.rxx")));
}

TEST(BrelUtils, FolderListingLooksNamesUpWithoutReadingTheFolderAgain) {
#ifdef _WIN32
  GTEST_SKIP() << "needs two names that differ only in case in one folder, and a symbolic link";
#endif
  vt::fixtures::ScratchFolder dir;
  for (const char* name : {"3_0001.PNG", "3_0001.png", "Other.TXT"}) std::ofstream(dir / name) << name;
  std::filesystem::create_directory(dir / "3_0002.png");
  std::filesystem::create_symlink(dir / "Other.TXT", dir / "link.png");
  const uint64_t before = FolderReads();
  const TFolderListing listing(dir.Path());
  EXPECT_EQ(listing.Find("3_0001.png"), dir / "3_0001.png");  // the exact name first
  EXPECT_EQ(FolderReads() - before, 0u);                      // found as written: no read of the folder
  EXPECT_EQ(listing.Find("3_0001.Png"), dir / "3_0001.PNG");  // else the first in name order
  EXPECT_EQ(listing.Find("other.txt"), dir / "Other.TXT");
  EXPECT_EQ(listing.Find("missing.png"), std::nullopt);
  EXPECT_THROW(listing.Find("3_0002.png"), EVTFileError);
  try {
    listing.Find("LINK.png");
    ADD_FAILURE() << "a link was taken";
  } catch (const EVTFileError& e) {
    EXPECT_NE(std::string(e.what()).find("A link, not a plain file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FolderReads() - before, 1u);
  EXPECT_THROW(TFolderListing(dir / "missing").Entries(), EVTFileError);
}

// Names in messages: control characters escaped, and cut on a character.
TEST(BrelUtils, PrintableEscapesAndCuts) {
  struct Case {
    std::string text;
    size_t max;
    std::string shown;
  };
  const Case cases[] = {
      {"plain name.png", 200, "plain name.png"},
      {"\x1b]0;title\x07", 200, "\\x1b]0;title\\x07"},
      {std::string("a\0b\x7f\n", 5), 200, "a\\x00b\\x7f\\x0a"},
      {"abcdef", 3, "abc\u2026"},
      {"\u00fc\u00fc\u00fc", 3, "\u00fc\u2026"},  // two bytes each: the second is not cut in half
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text, c.max), c.shown) << c.text;
}
