/*
 * Checks that an executable's version is read from the fixed binary part of its version resource
 * and turned into dotted text. The first two tests build a resource by hand, put it in a one-entry
 * table and read it back, so cut or wrongly labelled ones can be tried too. The last test looks up
 * the resource through ModuleResources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Versions.h"

using namespace vt;

namespace {

// Stores the value low byte first, as the resource does. The vector must already reach aOffset +
// 1, since nothing is grown here.
void PutU16(std::vector<uint8_t>& aBytes, size_t aOffset, uint16_t aValue) {
  aBytes[aOffset] = static_cast<uint8_t>(aValue);
  aBytes[aOffset + 1] = static_cast<uint8_t>(aValue >> 8);
}

// A version resource as a resource compiler lays it out: the VS_VERSIONINFO
// header, VS_FIXEDFILEINFO, then a string table that claims another version.
std::vector<uint8_t> VersionInfo(uint16_t aMajor, uint16_t aMinor, uint16_t aRelease, uint16_t aBuild) {
  // Header, key and padding take 40 bytes and the fixed data 52, so 92 in all; fields not set
  // below stay zero.
  std::vector<uint8_t> b(92, 0);
  PutU16(b, 0, 92);
  PutU16(b, 2, 52);
  const std::u16string key = u"VS_VERSION_INFO";
  for (size_t i = 0; i < key.size(); i++) PutU16(b, 6 + 2 * i, key[i]);
  PutU16(b, 40, 0x04BD);
  PutU16(b, 42, 0xFEEF);
  PutU16(b, 48, aMinor);
  PutU16(b, 50, aMajor);
  PutU16(b, 52, aBuild);
  PutU16(b, 54, aRelease);
  for (char16_t c : std::u16string(u"StringFileInfo FileVersion 9.9.9.9")) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
  }
  return b;
}

std::u16string Version(const std::vector<uint8_t>& aBlob, bool aWithRelease, bool aWithBuild,
                       uint16_t aType = RT_VERSION, uint16_t aName = 1) {
  const TExeResource module[] = {{aType, aName, aBlob}};
  return GetExeVersion(module, aWithRelease, aWithBuild);
}

}  // namespace

TEST(Versions, FixedFileVersionAsDottedText) {
  struct Case {
    uint16_t major, minor, release, build;
    bool withRelease, withBuild;
    std::u16string expected;
  };
  const Case cases[] = {
      {0, 0, 6568, 5977, true, true, u"0.0.6568.5977"},
      {0, 0, 6568, 5977, true, false, u"0.0.6568"},
      {0, 0, 6568, 5977, false, true, u"0.0.5977"},
      {0, 0, 6568, 5977, false, false, u"0.0"},
      {1, 2, 3, 4, true, true, u"1.2.3.4"},  // the string table's 9.9.9.9 is not read
      {65535, 0, 0, 1, true, true, u"65535.0.0.1"},
      {65535, 65535, 65535, 65535, true, true, u"65535.65535.65535.65535"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Version(VersionInfo(c.major, c.minor, c.release, c.build), c.withRelease, c.withBuild), c.expected);
}

TEST(Versions, NoUsableResourceGivesEmptyText) {
  std::vector<uint8_t> full = VersionInfo(1, 2, 3, 4);
  EXPECT_EQ(GetExeVersion(TExeResources{}, true, true), u"");
  EXPECT_EQ(Version(full, true, true, /*aType=*/6), u"");    // another resource type
  EXPECT_EQ(Version(full, true, true, RT_VERSION, 2), u"");  // another name
  EXPECT_EQ(Version({}, true, true), u"");
  // Cut inside the file version: no numbers are made up from what is missing.
  EXPECT_EQ(Version(std::vector<uint8_t>(full.begin(), full.begin() + 55), true, true), u"");
  // The release word takes bytes 54 and 55, so 56 bytes are the least that hold all four numbers;
  // at 55 its high byte is gone.
  EXPECT_EQ(Version(std::vector<uint8_t>(full.begin(), full.begin() + 56), true, true), u"1.2.3.4");
}

TEST(Versions, ExecutableCarriesTheProjectVersion) {
  std::optional<std::span<const uint8_t>> blob = FindExeResource(ModuleResources(), RT_VERSION, 1);
  ASSERT_TRUE(blob);
  ASSERT_EQ(blob->size(), 92u);
  const std::span<const uint8_t> b = *blob;
  EXPECT_EQ(b[0] | b[1] << 8, 92);  // wLength
  EXPECT_EQ(b[2] | b[3] << 8, 52);  // wValueLength
  std::u16string key;
  for (size_t i = 6; i < 38; i += 2) key += static_cast<char16_t>(b[i] | b[i + 1] << 8);
  EXPECT_EQ(key, std::u16string(u"VS_VERSION_INFO", 16));  // with its terminator
  // The top byte is widened before the shift, as 0xFE << 24 does not fit in a signed int.
  EXPECT_EQ(uint32_t(b[40] | b[41] << 8 | b[42] << 16) | uint32_t(b[43]) << 24, 0xFEEF04BDu);
  const std::string expected = PROJECT_VERSION_TEXT;
  EXPECT_EQ(GetExeVersion(true, true), std::u16string(expected.begin(), expected.end()));
}
