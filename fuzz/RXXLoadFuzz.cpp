// LoadFromRXXFile on any bytes: only the engine's own errors may come out, a
// loaded sprite always has pixels for its size, and the zlib and ISA-L paths
// agree whenever both finish.
#include <cstdlib>
#include <memory>

#include "FuzzFile.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

namespace {

std::unique_ptr<vt::TVTSpritePackEdit> Load(const std::filesystem::path& aPath, vt::TVTInflater aInflater,
                                            const vt::TVTResPalettes& aPalettes) {
  auto pack = std::make_unique<vt::TVTSpritePackEdit>(vt::rxGui, aPalettes);
  try {
    pack->LoadFromRXXFile(aPath, 1, aInflater);
  } catch (const vt::EVTDecompressionError&) {
    return nullptr;
  } catch (const vt::EVTStreamError&) {
    return nullptr;
  }
  return pack;
}

bool Same(const vt::TRXData& a, const vt::TRXData& b) {
  return a.Count == b.Count && a.Flag == b.Flag && a.Size == b.Size && a.Pivot == b.Pivot && a.RGBA == b.RGBA &&
         a.Mask == b.Mask && a.HasMask == b.HasMask;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const auto path = WriteFuzzFile(aData, aSize, ".rxx");
  static const vt::TVTResPalettes palettes;
  const auto zlib = Load(path, vt::infZlib, palettes);
  const auto isal = Load(path, vt::infIsal, palettes);
  if (zlib && isal && !Same(zlib->RXData(), isal->RXData())) std::abort();
  for (const auto* pack : {zlib.get(), isal.get()}) {
    if (!pack) continue;
    vt::TVTBitmap bmp, mask;
    for (int32_t i = 1; i <= pack->RXData().Count; ++i) pack->GetImageToBitmap(i, bmp, &mask);
  }
  return 0;
}
