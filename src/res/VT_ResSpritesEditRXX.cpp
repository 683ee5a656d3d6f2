// The RXX archive written: the pack laid out whole, compressed, and put in place at once.
#include "VT_ResSpritesEdit.h"

#include <cstring>
#include <memory>

#include "BrelUtils.h"
#include "VT_Deflate.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

// Writes the pack as one compressed archive: count, flags, then a record for each sprite whose
// flag is 1. A first pass checks the loaded pixels and adds up the exact size, a second copies the
// data into a buffer of that size, and the result is compressed and handed to WriteFileAtomically.
// Both passes must select the same sprites and fields, or the copying would run past the buffer or
// leave part of it unset.
void TVTSpritePackEdit::SaveToRXXFile(const std::string& aFileName) {
  const std::filesystem::path target = PathOf(aFileName);
  // Laid out in one piece, sized exactly first: the compressor takes it whole.
  size_t size = sizeof(int32_t) + size_t(fRXData.Count);
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    VT_ASSERT(fRXData.RGBA[i].size() >= pixels, "Sprite pixels are not loaded");
    VT_ASSERT(!fRXData.HasMask[i] || fRXData.Mask[i].size() >= pixels, "Sprite mask is not loaded");
    // Besides size and pivot, a masked 2 x 3 sprite adds 24 bytes of colours, 1 for the mask flag
    // and 6 of mask.
    size += sizeof(TVTPointW) + sizeof(TVTPoint) + pixels * 4 + 1 + (fRXData.HasMask[i] ? pixels : 0);
  }
  std::unique_ptr<uint8_t[]> content = std::make_unique_for_overwrite<uint8_t[]>(size);
  uint8_t* at = content.get();
  const auto put = [&](const void* aData, size_t aSize) {
    if (aSize > 0) std::memcpy(at, aData, aSize);
    at += aSize;
  };
  put(&fRXData.Count, sizeof(int32_t));
  // Skips the unused entry 0.
  put(fRXData.Flag.data() + 1, size_t(fRXData.Count));
  for (int32_t i = 1; i <= fRXData.Count; ++i) {
    if (fRXData.Flag[i] != 1) continue;
    const size_t pixels = size_t(fRXData.Size[i].X) * fRXData.Size[i].Y;
    const uint8_t hasMask = fRXData.HasMask[i] ? 1 : 0;
    put(&fRXData.Size[i], sizeof(TVTPointW));
    put(&fRXData.Pivot[i], sizeof(TVTPoint));
    put(fRXData.RGBA[i].data(), pixels * 4);
    put(&hasMask, 1);
    if (hasMask) put(fRXData.Mask[i].data(), pixels);
  }
  VT_ASSERT(at == content.get() + size, "RXX content size mismatch");

  TVTDeflated compressed = DeflateBest(std::span(content.get(), size));
  // The uncompressed copy is no longer needed, so its memory goes before the file is written.
  content.reset();

  std::error_code error;
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) throw EVTFileError("Cannot create folder (" + error.message() + ")", target.parent_path());
  }
  WriteFileAtomically(target, compressed.Bytes.get(), compressed.Size);
}

}  // namespace vt
