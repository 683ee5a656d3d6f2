// The exchange folder's manifest: nothing in it is trusted, and what is
// written is what is read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <set>
#include <string>

#include "BrelUtils.h"
#include "ExchangeFixtures.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"
#include "VT_ResSpritesEdit.h"
#include "VT_SpriteDiff.h"

using namespace vt;
using namespace sprite_fixtures;
using exchange_fixtures::Manifest;
using exchange_fixtures::StreamErrorOf;
using ::testing::HasSubstr;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;

// A manifest comes with a folder from another modder: every value is checked
// before anything is allocated or read.
TEST(ExchangeManifest, RefusesWhatItCannotTrust) {
  // A manifest's text, and a fragment that the message of its refusal must hold.
  struct Case {
    std::string text;
    std::string error;
  };
  // Both nested texts are left unclosed. The list is turned down because its outermost value is no
  // object, the objects because of their depth, so neither may cost a stack frame for each of its
  // 100000 levels.
  const std::string deepLists(100000, '[');
  std::string deepObjects, wide = "{";
  for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\": ";
  // The 200000 keys all differ, so the refusal comes from the number of fields and not from a
  // repeated key.
  for (int i = 0; i < 200000; ++i) wide += "\"k" + std::to_string(i) + "\": 0, ";
  // Where a case gives no head of its own, Manifest supplies version 1, kind gui and count 3,
  // which is why an id of 4 is out of range. Of the odd counts, 1e300 is valid JSON but no
  // integer, and 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were squeezed
  // into a signed 64-bit value before the range check.
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"format": "other", "version": 1})", "not a sprite exchange manifest"},
      {Manifest("", R"("version": 2, "kind": "gui", "count": 3)"),
       "manifest version 2 is newer than this program reads"},
      {Manifest("", R"("version": 0, "kind": "gui", "count": 3)"), "\"version\" must lie between 1"},
      {Manifest("", R"("version": 1, "kind": "castle", "count": 3)"), "unknown pack kind 'castle'"},
      {Manifest("", R"("version": 1, "kind": "gui", "count": 2000000000)"), "\"count\" must lie between 0 and"},
      {Manifest("", R"("version": 1, "kind": "gui", "count": -1)"), "\"count\" must lie between 0 and"},
      {Manifest("", R"("version": 1, "kind": "gui", "count": 1e300)"), "\"count\" is not a whole number"},
      {Manifest("", R"("version": 1, "kind": "gui", "count": 18446744073709551615)"), "\"count\" must lie between"},
      {Manifest(R"({"id": 4})"), "\"id\" must lie between 1 and 3"},
      {Manifest(R"({"id": 0})"), "\"id\" must lie between 1 and"},
      {Manifest(R"({"id": 2}, {"id": 2})"), "listed once each, by increasing number"},
      {Manifest(R"({"id": 2}, {"id": 1})"), "listed once each, by increasing number"},
      {Manifest(R"({"id": 1, "picture": "../4_0001.png"})"), "must name a file in the folder, not '../4_0001.png'"},
      {Manifest(R"({"id": 1, "picture": "/etc/passwd"})"), "must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": "sub/4_0001.png"})"), "must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": "..\\x.png"})"), "must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": ".."})"), "must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": "a.png", "mask": "../m.png"})"), "\"mask\" must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": "a.png", "pivot": "/tmp/p.txt"})"), "\"pivot\" must name a file in the folder"},
      {Manifest(R"({"id": 1, "picture": 7})"), "\"picture\" is not a text"},
      {Manifest(R"({"id": 1, "width": 70000})"), "\"width\" must lie between 0 and 65535"},
      {Manifest(R"({"id": 1, "width": 40, "height": 40})"), "no picture, yet a size of 40 x 40"},
      {Manifest(R"({"id": 1, "flag": 2, "picture": "a.png"})"), "only a present sprite (flag 1) has a picture"},
      {Manifest(R"({"id": 1, "flag": 256})"), "\"flag\" must lie between 0 and 255"},
      {Manifest(R"({"id": 1, "hasMask": 1})"), "\"hasMask\" is not true or false"},
      {Manifest(R"({"id": 1}, {"id": 2}, {"id": 3})", R"("version": 1, "kind": "gui", "count": 2)"),
       "more sprites listed than the count"},
      {deepLists, "not a JSON object"},
      {deepObjects, "nested deeper than a manifest is"},
      {Manifest(R"({"id": 1, "width": [0]})"), "nested deeper than a manifest is"},
      {Manifest("[1]"), "nested deeper than a manifest is"},
      {Manifest("7"), "a sprite entry is not an object"},
      {wide + "\"x\": 1}", "an object holds more fields than a manifest has"},
      {R"({"format": "vt-sprite-exchange", "version": 1, "kind": "gui", "count": 3, "sprites": 4})",
       "\"sprites\" is not a list"},
      {Manifest(R"({"id": 1}, {"id": 2)"), "not valid JSON"},
      // Trailing bytes are refused, a NUL among them too: the parser would stop there.
      {Manifest("") + " x", "not valid JSON"},
      {Manifest("") + std::string("\0garbage", 8), "not valid JSON (a NUL byte)"},
      // A repeated key reads differently in other readers.
      {Manifest(R"({"id": 1, "flag": 1, "flag": 0})"), "\"flag\" is given twice"},
      {Manifest("", R"("version": 1, "kind": "gui", "kind": "units", "count": 3)"), "\"kind\" is given twice"},
      {Manifest(R"({"id": 1}], "sprites": [{"id": 2})"), "\"sprites\" is given twice"},
      // Control characters reach no terminal, and a huge text is cut.
      {Manifest("", R"("version": 1, "kind": "\u001b]0;pwned\u0007", "count": 3)"),
       "unknown pack kind '\\x1b]0;pwned\\x07'"},
      {Manifest("", R"("version": 1, "kind": ")" + std::string(100000, 'k') + R"(", "count": 3)"),
       std::string(190, 'k') + "\u2026' (kinds:"},
  };
  for (const Case& c : cases) {
    // Some of the texts run to megabytes, so the trace shows no more than their start.
    SCOPED_TRACE(c.text.substr(0, 120));
    // The parser takes the text itself, so no file is written. A text that is accepted yields "no
    // error", which matches none of the fragments; an exception other than EVTStreamError passes
    // through StreamErrorOf and fails the test.
    EXPECT_THAT(StreamErrorOf([&] { ParseExchangeManifest(c.text, "4.json"); }), HasSubstr(c.error));
  }
}

// Sends a manifest through the writer and back through the parser, so the two must agree on each
// field, including the empty names and the negative pivots.
TEST(ExchangeManifest, WritesWhatItReads) {
  TExchangeManifest manifest;
  manifest.Kind = rxTiles;
  // The count equals the last id below, the highest one that the parser accepts for it.
  manifest.Count = 12345;
  // Ids must increase, but gaps are allowed: 1, 7, 12345. The first entry names all three files,
  // the second is an absent sprite with flag 2, and the third has flag 1 without a picture. Its
  // size of 0 x 17 passes because one side is zero, where 40 x 40 without a picture is refused,
  // and its pivot takes the two ends of the 32-bit range.
  manifest.Sprites = {{1, 1, "7_0001.png", "7_0001m.png", "7_0001.txt", {0, 0}, {-4, 9}, false},
                      {7, 2, "", "", "", {0, 0}, {0, 0}, false},
                      {12345, 1, "", "", "", {0, 17}, {INT32_MIN, INT32_MAX}, true}};
  const TExchangeManifest back = ParseExchangeManifest(ExchangeManifestText(manifest), "7.json");
  EXPECT_EQ(back.Kind, rxTiles);
  EXPECT_EQ(back.Count, 12345);
  // Stops the test on a wrong number of entries, as the loop below indexes three of them.
  ASSERT_EQ(back.Sprites.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const TExchangeEntry &a = manifest.Sprites[k], &b = back.Sprites[k];
    // Ties the fields by reference and compares them in one go; size and pivot are compared apart,
    // so a failure there shows on its own line.
    EXPECT_EQ(std::tie(a.ID, a.Flag, a.Picture, a.Mask, a.Pivot, a.HasMask),
              std::tie(b.ID, b.Flag, b.Picture, b.Mask, b.Pivot, b.HasMask));
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.PivotValue, b.PivotValue);
  }
}
