// ParseExchangeManifest on any bytes: only EVTStreamError may come out; what
// parses holds numbers in range, in order, and plain file names, and writing
// it out and parsing again gives the same manifest.
#include <cstdlib>
#include <string_view>

#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"

namespace {

bool PlainName(const std::string& aName) {
  return aName != "." && aName != ".." && aName.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool SameEntries(const vt::TExchangeManifest& aA, const vt::TExchangeManifest& aB) {
  if (aA.Kind != aB.Kind || aA.Count != aB.Count || aA.Sprites.size() != aB.Sprites.size()) return false;
  for (size_t k = 0; k < aA.Sprites.size(); ++k) {
    const vt::TExchangeEntry &a = aA.Sprites[k], &b = aB.Sprites[k];
    if (a.ID != b.ID || a.Flag != b.Flag || a.Picture != b.Picture || a.Mask != b.Mask || a.Pivot != b.Pivot)
      return false;
    // What the writer leaves out: the pivot of an absent sprite, and the size
    // and mask flag of a sprite with a picture.
    if (a.Flag == 1 && (a.PivotValue.X != b.PivotValue.X || a.PivotValue.Y != b.PivotValue.Y)) return false;
    if (a.Flag == 1 && a.Picture.empty() &&
        (a.Size.X != b.Size.X || a.Size.Y != b.Size.Y || a.HasMask != b.HasMask))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
  vt::TExchangeManifest manifest;
  try {
    manifest = vt::ParseExchangeManifest(text, "fuzz.json", FuzzLimits);
  } catch (const vt::EVTStreamError&) {
    return 0;
  }
  if (manifest.Count < 0 || manifest.Count > FuzzLimits.MaxSpriteCount) std::abort();
  int32_t previous = 0;
  for (const vt::TExchangeEntry& e : manifest.Sprites) {
    if (e.ID <= previous || e.ID > manifest.Count) std::abort();
    if (!PlainName(e.Picture) || !PlainName(e.Mask) || !PlainName(e.Pivot)) std::abort();
    if (e.Picture.empty() && e.Size.X != 0 && e.Size.Y != 0) std::abort();
    previous = e.ID;
  }
  if (!SameEntries(manifest, vt::ParseExchangeManifest(vt::ExchangeManifestText(manifest), "again.json", FuzzLimits)))
    std::abort();
  return 0;
}
