#include "VT_Deflate.h"

#include <libdeflate.h>

#include <new>

#include "VT_Errors.h"

namespace vt {

namespace {

// The lowest libdeflate level whose zlib header declares maximum compression.
constexpr int DeflateLevel = 9;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* aCompressor) const { libdeflate_free_compressor(aCompressor); }
};

}  // namespace

TVTDeflated DeflateBest(std::span<const uint8_t> aData) {
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(DeflateLevel));
  if (!compressor) throw std::bad_alloc();
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), aData.size());
  TVTDeflated out;
  out.Bytes = std::make_unique_for_overwrite<uint8_t[]>(bound);
  out.Size = libdeflate_zlib_compress(compressor.get(), aData.data(), aData.size(), out.Bytes.get(), bound);
  VT_ASSERT(out.Size > 0, "Compressed data outgrew its bound");
  return out;
}

}  // namespace vt
