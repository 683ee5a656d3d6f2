// TVTPaletteInfo::LoadFromFile on any bytes.
#include "FuzzFile.h"
#include "VT_ResPalettes.h"

// Loads the input through the in-memory file, then reads back all 256 entries, whatever the load
// made of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  vt::TVTPaletteInfo palette;
  palette.LoadFromFile(WriteFuzzFile(aData, aSize, ".bbm"));
  uint32_t all = 0;
  for (int i = 0; i < 256; ++i) all ^= palette.Color32(uint8_t(i));
  // Entry 0 is always transparent.
  if (palette.Color32(0) >> 24) __builtin_trap();
  // The mask makes this 0 for any colours, the value libFuzzer expects.
  return int(all & 0);
}
