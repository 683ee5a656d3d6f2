#include "VT_PNG.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are handed over as their RGBA memory image");

// Ancillary chunks are held in memory while a file is read: text or profiles
// larger than this are damage, not sprites.
constexpr png_alloc_size_t MaxChunkBytes = png_alloc_size_t(4) << 20;

// libpng reports errors by a long jump back to the setjmp of the step that
// called it. The steps below hold no objects with destructors, so the jump
// skips nothing; the caller turns a failed step into an engine exception.
struct PngSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  bool writing = false;
  char message[256] = "";

  ~PngSession() {
    if (writing)
      png_destroy_write_struct(&png, &info);
    else
      png_destroy_read_struct(&png, &info, nullptr);
  }
};

// libpng and zlib allocate and free a few large blocks (zlib's window and
// tables) for every picture. Returning them to the system each time made the
// kernel flush the page tables of every core running the process, a fifth of
// an export's time on two threads; so freed large blocks stay with the thread,
// by power-of-two size, for its next picture.
class TVTBlockCache {
public:
  static constexpr size_t MinBlock = size_t(16) << 10;
  static constexpr size_t MaxKept = 16;
  // Rows, zlib's state and chunks of up to MaxChunkBytes are far smaller; a
  // larger request comes from a damaged chunk length that libpng did not
  // check, and gets the out-of-memory answer libpng turns into an error.
  static constexpr size_t MaxBlock = size_t(16) << 20;

  ~TVTBlockCache() {
    for (void* block : fKept) std::free(block);
  }
  void* Allocate(size_t aSize) {
    if (aSize > MaxBlock) return nullptr;
    const size_t size = aSize < MinBlock ? aSize + Header : std::bit_ceil(aSize + Header);
    for (size_t i = 0; size >= MinBlock && i < fKept.size(); ++i)
      if (SizeOf(fKept[i]) == size) {
        void* block = fKept[i];
        fKept[i] = fKept.back();
        fKept.pop_back();
        return static_cast<uint8_t*>(block) + Header;
      }
    void* block = std::malloc(size);
    if (block == nullptr) return nullptr;
    std::memcpy(block, &size, sizeof(size));
    return static_cast<uint8_t*>(block) + Header;
  }
  void Free(void* aPointer) {
    if (aPointer == nullptr) return;
    void* block = static_cast<uint8_t*>(aPointer) - Header;
    if (SizeOf(block) >= MinBlock && fKept.size() < MaxKept)
      fKept.push_back(block);
    else
      std::free(block);
  }

private:
  static constexpr size_t Header = alignof(std::max_align_t);
  static size_t SizeOf(const void* aBlock) {
    size_t size;
    std::memcpy(&size, aBlock, sizeof(size));
    return size;
  }
  std::vector<void*> fKept;
};

// Per thread, not per read: its blocks serve the next picture the thread
// reads, and libpng's allocator callbacks reach no state of the read but this.
thread_local TVTBlockCache gBlockCache;

png_voidp CachedMalloc(png_structp, png_alloc_size_t aSize) {
  if constexpr (ThreadLocalDestructorsWork)
    return gBlockCache.Allocate(aSize);
  else
    return aSize > TVTBlockCache::MaxBlock ? nullptr : std::malloc(aSize);
}
void CachedFree(png_structp, png_voidp aPointer) {
  if constexpr (ThreadLocalDestructorsWork)
    gBlockCache.Free(aPointer);
  else
    std::free(aPointer);
}

void OnError(png_structp aPng, png_const_charp aMessage) {
  auto* session = static_cast<PngSession*>(png_get_error_ptr(aPng));
  std::snprintf(session->message, sizeof(session->message), "%s", aMessage);
  png_longjmp(aPng, 1);
}

void OnWarning(png_structp, png_const_charp) {}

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

// Reads the header and sets up every form to come out as 8-bit RGBA:
// palettes and grey expanded, tRNS turned into alpha, 16 bits scaled to 8.
bool ReadHeader(PngSession& aSession, FILE* aFile, png_uint_32& aWidth, png_uint_32& aHeight) {
  png_structp png = aSession.png;
  png_infop info = aSession.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, aFile);
  png_set_user_limits(png, MaxPngSide, MaxPngSide);
  png_set_chunk_malloc_max(png, MaxChunkBytes);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  aWidth = png_get_image_width(png, info);
  aHeight = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != size_t(aWidth) * 4) png_error(png, "unexpected row layout after expansion");
  return true;
}

bool ReadRows(PngSession& aSession, png_bytepp aRows) {
  png_structp png = aSession.png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, aRows);
  png_read_end(png, nullptr);
  return true;
}

// The encoded file grows in a plain buffer: nothing may throw inside libpng.
struct OutBuffer {
  uint8_t* data = nullptr;
  size_t size = 0, capacity = 0;
  ~OutBuffer() { std::free(data); }
};

void WriteToBuffer(png_structp aPng, png_bytep aData, png_size_t aSize) {
  auto* out = static_cast<OutBuffer*>(png_get_io_ptr(aPng));
  if (out->size + aSize > out->capacity) {
    const size_t capacity = std::max(out->capacity * 2, out->size + aSize);
    auto* grown = static_cast<uint8_t*>(std::realloc(out->data, capacity));
    if (grown == nullptr) png_error(aPng, "out of memory");
    out->data = grown;
    out->capacity = capacity;
  }
  std::memcpy(out->data + out->size, aData, aSize);
  out->size += aSize;
}

void FlushNothing(png_structp) {}

// aRows: aHeight rows of aWidth samples of aColorType, 8 bits each, one after the other.
bool Encode(PngSession& aSession, OutBuffer& aOut, png_uint_32 aWidth, png_uint_32 aHeight, int aColorType,
            const uint8_t* aRows) {
  png_structp png = aSession.png;
  png_infop info = aSession.info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &aOut, WriteToBuffer, FlushNothing);
  png_set_compression_level(png, PngWriteLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, aWidth, aHeight, 8, aColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  for (png_uint_32 y = 0; y < aHeight; ++y) png_write_row(png, aRows + size_t(y) * rowBytes);
  png_write_end(png, info);
  return true;
}

void WriteEncoded(uint16_t aWidth, uint16_t aHeight, int aColorType, const uint8_t* aRows,
                  const std::filesystem::path& aFile) {
  if (aWidth == 0 || aHeight == 0) throw EVTStreamError("'" + aFile.string() + "': a PNG cannot hold an empty picture");
  PngSession session;
  session.writing = true;
  session.png =
      png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning, nullptr, CachedMalloc, CachedFree);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.info) throw std::bad_alloc();
  OutBuffer out;
  if (!Encode(session, out, aWidth, aHeight, aColorType, aRows))
    throw EVTStreamError("'" + aFile.string() + "': cannot encode the PNG (" + session.message + ")");
  WriteFileAtomically(aFile, out.data, out.size);
}

}  // namespace

void WritePngFile(uint16_t aWidth, uint16_t aHeight, std::span<const uint32_t> aPixels,
                  const std::filesystem::path& aFile) {
  VT_ASSERT(aPixels.size() == size_t(aWidth) * aHeight, "Pixel count does not match the picture size");
  WriteEncoded(aWidth, aHeight, PNG_COLOR_TYPE_RGBA, reinterpret_cast<const uint8_t*>(aPixels.data()), aFile);
}

void WriteGreyPngFile(uint16_t aWidth, uint16_t aHeight, std::span<const uint8_t> aSamples,
                      const std::filesystem::path& aFile) {
  VT_ASSERT(aSamples.size() == size_t(aWidth) * aHeight, "Sample count does not match the picture size");
  WriteEncoded(aWidth, aHeight, PNG_COLOR_TYPE_GRAY, aSamples.data(), aFile);
}

void ReadPngFile(const std::filesystem::path& aFile, uint16_t& aWidth, uint16_t& aHeight,
                 std::vector<uint32_t>& aPixels, const TVTPngSizeCheck& aCheckSize) {
  const std::unique_ptr<FILE, int (*)(FILE*)> file(OpenFile(aFile, "rb"), &std::fclose);
  if (!file) throw EVTFileError("Cannot open file", aFile);
  if (!TransparencyKnown(file.get())) throw EVTStreamError("'" + aFile.string() + "': Unknown PNG transparency mode");

  PngSession session;
  session.png =
      png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning, nullptr, CachedMalloc, CachedFree);
  if (session.png) session.info = png_create_info_struct(session.png);
  if (!session.info) throw std::bad_alloc();
  auto damaged = [&] {
    return EVTStreamError("'" + aFile.string() + "': not a readable PNG (" + session.message + ")");
  };
  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(session, file.get(), width, height)) throw damaged();
  if (aCheckSize) aCheckSize(width, height);

  std::vector<uint32_t> pixels(size_t(width) * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t(y) * width);
  if (!ReadRows(session, rows.data())) throw damaged();
  aWidth = uint16_t(width);
  aHeight = uint16_t(height);
  aPixels = std::move(pixels);
}

}  // namespace vt
