#include "VT_PNG.h"

#include <spng.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BrelUtils.h"
#include "VT_Errors.h"

namespace vt {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are handed over as their RGBA memory image");

// Ancillary chunks are kept in memory while a file is read: text or profiles
// larger than this are damage, not sprites.
constexpr size_t MaxChunkBytes = size_t(4) << 20;
constexpr size_t MaxChunkCacheBytes = size_t(16) << 20;

struct SpngFree {
  void operator()(spng_ctx* aCtx) const { spng_ctx_free(aCtx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngFree>;

struct FileClose {
  void operator()(FILE* aFile) const { std::fclose(aFile); }
};

[[noreturn]] void RaiseSpng(int aError, const std::filesystem::path& aFile) {
  if (aError == SPNG_ETRNS_COLOR_TYPE || aError == SPNG_ETRNS_NO_PLTE)
    throw EVTStreamError("'" + aFile.string() + "': Unknown PNG transparency mode");
  throw EVTStreamError("'" + aFile.string() + "': not a readable PNG (" + spng_strerror(aError) + ")");
}

uint32_t BigEndian32(const uint8_t* aBytes) {
  return uint32_t(aBytes[0]) << 24 | uint32_t(aBytes[1]) << 16 | uint32_t(aBytes[2]) << 8 | aBytes[3];
}

// Whether a tRNS chunk, if any, has a form the PNG standard defines: at most
// one alpha per palette entry, or one grey or RGB key colour; never beside an
// alpha channel. The decoder would drop any other form silently. Walks the
// chunk headers up to the image data and leaves the file where it began.
bool TransparencyKnown(FILE* aFile) {
  uint8_t colorType = 0xFF;
  uint32_t paletteEntries = 0;
  bool known = true;
  uint8_t head[8];
  if (std::fread(head, 1, 8, aFile) == 8) {  // signature
    while (known && std::fread(head, 1, 8, aFile) == 8) {
      const uint32_t length = BigEndian32(head);
      const std::string type(reinterpret_cast<const char*>(head) + 4, 4);
      if (length > 0x7FFFFFFF || type == "IDAT" || type == "IEND") break;
      long skip = long(length) + 4;  // data and CRC
      uint8_t ihdr[13];
      if (type == "IHDR" && length == 13 && std::fread(ihdr, 1, 13, aFile) == 13) {
        colorType = ihdr[9];
        skip = 4;
      } else if (type == "PLTE") {
        paletteEntries = length / 3;
      } else if (type == "tRNS") {
        known = (colorType == 0 && length == 2) || (colorType == 2 && length == 6) ||
                (colorType == 3 && length <= paletteEntries);
      }
      if (std::fseek(aFile, skip, SEEK_CUR) != 0) break;
    }
  }
  std::rewind(aFile);
  return known;
}

}  // namespace

std::vector<uint8_t> EncodePng(uint16_t aWidth, uint16_t aHeight, const std::vector<uint32_t>& aPixels) {
  if (aWidth == 0 || aHeight == 0) throw EVTStreamError("A PNG cannot hold an empty picture");
  VT_ASSERT(aPixels.size() == size_t(aWidth) * aHeight, "Pixel count does not match the picture size");
  SpngPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) throw std::bad_alloc();
  spng_ihdr ihdr{};
  ihdr.width = aWidth;
  ihdr.height = aHeight;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int rc = spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  if (rc == 0) rc = spng_set_ihdr(ctx.get(), &ihdr);
  if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, PngWriteLevel);
  if (rc == 0)
    rc = spng_encode_image(ctx.get(), aPixels.data(), aPixels.size() * sizeof(uint32_t), SPNG_FMT_PNG,
                           SPNG_ENCODE_FINALIZE);
  size_t size = 0;
  std::unique_ptr<uint8_t, decltype(&std::free)> png(nullptr, &std::free);
  if (rc == 0) png.reset(static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &size, &rc)));
  if (rc != 0 || !png) throw EVTStreamError(std::string("Cannot encode a PNG: ") + spng_strerror(rc));
  return std::vector<uint8_t>(png.get(), png.get() + size);
}

void WritePngFile(uint16_t aWidth, uint16_t aHeight, const std::vector<uint32_t>& aPixels,
                  const std::filesystem::path& aFile) {
  const std::vector<uint8_t> png = EncodePng(aWidth, aHeight, aPixels);
  SaveFileAtomically(aFile, png.data(), png.size());
}

void ReadPngFile(const std::filesystem::path& aFile, uint16_t& aWidth, uint16_t& aHeight,
                 std::vector<uint32_t>& aPixels, const TVTPngSizeCheck& aCheckSize) {
  std::unique_ptr<FILE, FileClose> file(std::fopen(aFile.c_str(), "rb"));
  if (!file) throw EVTFileError("Cannot open file", aFile);
  if (!TransparencyKnown(file.get())) throw EVTStreamError("'" + aFile.string() + "': Unknown PNG transparency mode");
  SpngPtr ctx(spng_ctx_new(0));
  if (!ctx) throw std::bad_alloc();
  int rc = spng_set_image_limits(ctx.get(), MaxPngSide, MaxPngSide);
  if (rc == 0) rc = spng_set_chunk_limits(ctx.get(), MaxChunkBytes, MaxChunkCacheBytes);
  if (rc == 0) rc = spng_set_png_file(ctx.get(), file.get());
  spng_ihdr ihdr{};
  if (rc == 0) rc = spng_get_ihdr(ctx.get(), &ihdr);
  if (rc != 0) RaiseSpng(rc, aFile);
  if (aCheckSize) aCheckSize(ihdr.width, ihdr.height);

  size_t bytes = 0;
  rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
  if (rc != 0) RaiseSpng(rc, aFile);
  std::vector<uint32_t> pixels(bytes / sizeof(uint32_t));
  rc = spng_decode_image(ctx.get(), pixels.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  if (rc != 0) RaiseSpng(rc, aFile);
  aWidth = uint16_t(ihdr.width);
  aHeight = uint16_t(ihdr.height);
  aPixels = std::move(pixels);
}

}  // namespace vt
