// A pivot file of any bytes beside a valid picture: the pivot is read or the
// import raises EVTStreamError and leaves the sprite alone.
#include <cstdlib>
#include <vector>

#include "ExchangeFolder.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResSprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const ExchangeFolder folder({"4_0001.txt"});
  static const bool picture = [] {
    vt::WritePngFile(1, 1, {0xFF102030}, folder.Path() + "4_0001.png");
    return true;
  }();
  (void)picture;
  WriteFuzzFile(aData, aSize, "");
  vt::TVTSpritePack pack(vt::rxGui);
  try {
    pack.AddImage(folder.Path(), "4_0001.png", 1);
    if (pack.RXData().Count != 1 || pack.RXData().RGBA[1] != std::vector<uint32_t>{0xFF102030}) std::abort();
  } catch (const vt::EVTStreamError&) {
    if (pack.RXData().Count != 0) std::abort();
  }
  return 0;
}
