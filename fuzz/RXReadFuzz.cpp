// ReadRXArchive on any bytes, from memory: only EVTStreamError may come out,
// and what it reads holds together: Count + 1 entries in every array, exactly
// width * height bytes for a sprite with flag 1 and none for any other.
#include <cstdlib>

#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  vt::TRXArchive rx;
  try {
    rx = vt::ReadRXArchive(std::span(aData, aSize), "fuzz.rx");
  } catch (const vt::EVTStreamError&) {
    return 0;
  }
  if (rx.Count < 0) std::abort();
  const size_t slots = size_t(rx.Count) + 1;
  if (rx.Flag.size() != slots || rx.Size.size() != slots || rx.Pivot.size() != slots || rx.Data.size() != slots)
    std::abort();
  for (size_t i = 0; i < slots; ++i) {
    const size_t expected = i > 0 && rx.Flag[i] == 1 ? size_t(rx.Size[i].X) * rx.Size[i].Y : 0;
    if (rx.Data[i].size() != expected) std::abort();
  }
  return 0;
}
