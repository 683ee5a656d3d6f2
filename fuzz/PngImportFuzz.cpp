// AddImage on any bytes, with the CRCs of their chunks made right, as the
// picture and as its area companion, under the fuzz limits: only the engine's
// errors may come out, a sprite's size always matches its arrays, and no
// sprite holds more pixels than a picture may.
#include <zlib.h>

#include <cstdlib>
#include <vector>

#include "ExchangeFolder.h"
#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ResSprites.h"

namespace {

// libpng refuses a chunk whose CRC does not match, and the fuzzer cannot
// work one out: without new CRCs no changed size in IHDR got past libpng,
// so the picture limits were never reached. A chunk cut short keeps its bytes.
std::vector<uint8_t> WithChunkCrcs(const uint8_t* aData, size_t aSize) {
  std::vector<uint8_t> bytes(aData, aData + aSize);
  for (size_t at = 8; at + 12 <= bytes.size();) {  // after the signature
    const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
                            uint32_t(bytes[at + 3]);
    if (length > bytes.size() - at - 12) break;
    const auto crc = uint32_t(crc32(0, bytes.data() + at + 4, uInt(4 + length)));
    for (size_t k = 0; k < 4; ++k) bytes[at + 8 + length + k] = uint8_t(crc >> (24 - 8 * k));
    at += 12 + length;
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const ExchangeFolder folder({"4_0001.png", "4_0001a.png"});
  const std::vector<uint8_t> png = WithChunkCrcs(aData, aSize);
  WriteFuzzFile(png.data(), png.size(), "");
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
