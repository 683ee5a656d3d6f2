// ParseSpriteCount on any bytes, as the whole file and as the head of a longer
// one: only EVTStreamError may come out, a count lies within the limit,
// and a head that gives a count gives the same count as a whole file.
#include <cstdlib>

#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

namespace {

int64_t Parse(std::span<const uint8_t> aText, bool aMoreFollows) {
  try {
    return vt::ParseSpriteCount(aText, aMoreFollows, "fuzz.txt", FuzzLimits);
  } catch (const vt::EVTStreamError&) {
    return -1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::span<const uint8_t> text(aData, aSize);
  const int64_t whole = Parse(text, false);
  const int64_t head = Parse(text, true);
  if (whole > FuzzLimits.MaxSpriteCount || head > FuzzLimits.MaxSpriteCount) std::abort();
  if (head >= 0 && head != whole) std::abort();
  return 0;
}
