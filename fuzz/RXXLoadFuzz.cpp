// LoadFromRXXFile on any bytes: only the engine's own errors may come out, a
// loaded sprite always has pixels for its size, and the zlib and ISA-L paths
// agree: both finish or both raise the same error, with the same pack.
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFile.h"
#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ResSpritesEdit.h"

namespace {

struct Outcome {
  std::unique_ptr<vt::TVTSpritePackEdit> pack;
  std::string error;  // "" when the load finished
};

Outcome Load(const std::filesystem::path& aPath, vt::TVTInflater aInflater, const vt::TVTResPalettes& aPalettes) {
  Outcome o{std::make_unique<vt::TVTSpritePackEdit>(vt::rxGui, aPalettes), {}};
  o.pack->SetLimits(FuzzLimits);
  try {
    o.pack->LoadFromRXXFile(aPath, 1, aInflater);
  } catch (const vt::EVTDecompressionError& e) {
    o.error = std::string("decompression: ") + e.what();
  } catch (const vt::EVTStreamError& e) {
    o.error = std::string("stream: ") + e.what();
  }
  return o;
}

bool Same(const vt::TRXData& a, const vt::TRXData& b) {
  return a.Count == b.Count && a.Flag == b.Flag && a.Size == b.Size && a.Pivot == b.Pivot && a.RGBA == b.RGBA &&
         a.Mask == b.Mask && a.HasMask == b.HasMask;
}

// Bytes zlib decodes from aData before its data error; -1 when it meets none.
int64_t ZlibErrorAt(const uint8_t* aData, size_t aSize, uint8_t* aScratch, size_t aScratchSize) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) std::abort();
  z.next_in = const_cast<Bytef*>(aData);
  z.avail_in = uInt(aSize);
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = aScratch;
    z.avail_out = uInt(aScratchSize);
    rc = inflate(&z, Z_NO_FLUSH);
  }
  const int64_t at = rc == Z_DATA_ERROR || rc == Z_NEED_DICT ? int64_t(z.total_out) : -1;
  inflateEnd(&z);
  return at;
}

// ISA-L accepts some code tables that zlib rejects (an incomplete literal or
// length code, for one) and may decode on where zlib raises. The engine hands
// over to zlib when ISA-L sees an error or cannot go on, so only bytes that
// ISA-L decodes past zlib's error may make the two loads differ.
bool IsalMissesZlibError(const uint8_t* aData, size_t aSize) {
  static uint8_t scratch[64 * 1024];
  const int64_t zlibError = ZlibErrorAt(aData, aSize, scratch, sizeof(scratch));
  if (zlibError < 0) return false;
  auto state = std::make_unique<inflate_state>();
  isal_inflate_init(state.get());
  state->crc_flag = ISAL_ZLIB;
  state->next_in = const_cast<uint8_t*>(aData);
  state->avail_in = uint32_t(aSize);
  int64_t produced = 0;
  for (;;) {
    state->next_out = scratch;
    state->avail_out = sizeof(scratch);
    const int rc = isal_inflate(state.get());
    produced += int64_t(sizeof(scratch) - state->avail_out);
    if (produced > zlibError) return true;
    if (rc < 0 || rc == ISAL_NEED_DICT) return false;  // ISA-L sees damage no later than zlib
    if (state->block_state == ISAL_BLOCK_FINISH) return true;
    if (state->avail_out != 0 && state->avail_in == 0) return false;  // stuck at the end of the input
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const auto path = WriteFuzzFile(aData, aSize, ".rxx");
  static const vt::TVTResPalettes palettes;
  const Outcome zlib = Load(path, vt::infZlib, palettes);
  const Outcome isal = Load(path, vt::infIsal, palettes);
  const bool agree = zlib.error == isal.error && zlib.pack->EndedEarly() == isal.pack->EndedEarly() &&
                     Same(zlib.pack->RXData(), isal.pack->RXData());
  if (!agree && !IsalMissesZlibError(aData, aSize)) {
    std::fprintf(stderr, "zlib and ISA-L disagree\n  zlib:  %s\n  ISA-L: %s\n", zlib.error.c_str(), isal.error.c_str());
    std::abort();
  }
  // Equal packs show the same pictures: one of them is enough.
  vt::TVTBitmap bmp, mask;
  for (const Outcome* o : {&zlib, &isal}) {
    for (int32_t i = 1; i <= o->pack->RXData().Count; ++i) o->pack->GetImageToBitmap(i, bmp, &mask);
    if (agree) break;
  }
  return 0;
}
