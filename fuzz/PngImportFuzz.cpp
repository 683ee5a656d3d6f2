// AddImage on any bytes as the picture and as its area companion, under the
// fuzz limits: only the engine's errors may come out, a sprite's size always
// matches its arrays, and no sprite holds more pixels than a picture may.
#include <cstdlib>

#include "ExchangeFolder.h"
#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ResSprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const ExchangeFolder folder({"4_0001.png", "4_0001a.png"});
  WriteFuzzFile(aData, aSize, "");
  vt::TVTSpritePack pack(vt::rxGui);
  pack.SetLimits(FuzzLimits);
  try {
    pack.AddImage(folder.Path(), "4_0001.png", 1);
  } catch (const vt::EVTStreamError&) {
  } catch (const vt::EVTFileError&) {
  } catch (const vt::EVTAssertionFailed&) {  // above 1024 pixels a side
  }
  const vt::TRXData& d = pack.RXData();
  for (int32_t i = 1; i <= d.Count; ++i) {
    const size_t pixels = size_t(d.Size[i].X) * d.Size[i].Y;
    if (d.RGBA[i].size() != pixels || d.Mask[i].size() != pixels) std::abort();
    if (pixels > FuzzLimits.MaxPicturePixels) std::abort();
  }
  return 0;
}
