#include "VT_Deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

#include "VT_Errors.h"

namespace vt {

namespace {

// Room after each piece for the empty stored block that ends it: up to two
// bytes for its header bits and padding, then LEN and NLEN.
constexpr size_t PieceTail = 6;
constexpr uint8_t ZlibHeader[2] = {0x78, 0xDA};  // deflate, 32 KiB window, FLEVEL 3

struct CompressorDeleter {
  void operator()(libdeflate_compressor* aCompressor) const { libdeflate_free_compressor(aCompressor); }
};
using TCompressor = std::unique_ptr<libdeflate_compressor, CompressorDeleter>;

TCompressor NewCompressor(int aLevel) {
  VT_ASSERT(aLevel >= 8 && aLevel <= 12, "Deflate level " + std::to_string(aLevel) + " does not declare FLEVEL 3");
  TCompressor compressor(libdeflate_alloc_compressor(aLevel));
  if (!compressor) throw std::bad_alloc();
  return compressor;
}

TVTDeflated DeflateInOneCall(std::span<const uint8_t> aData, int aLevel) {
  const TCompressor compressor = NewCompressor(aLevel);
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), aData.size());
  TVTDeflated out;
  out.Bytes = std::make_unique_for_overwrite<uint8_t[]>(bound);
  out.Size = libdeflate_zlib_compress(compressor.get(), aData.data(), aData.size(), out.Bytes.get(), bound);
  VT_ASSERT(out.Size > 0, "Compressed data outgrew its bound");
  return out;
}

struct TInflater {
  z_stream Stream{};
  TInflater() {
    // Through operator new, like the rest of the engine's memory.
    Stream.zalloc = [](voidpf, uInt aItems, uInt aSize) -> voidpf {
      return ::operator new(size_t(aItems) * aSize, std::nothrow);
    };
    Stream.zfree = [](voidpf, voidpf aPtr) { ::operator delete(aPtr); };
    if (inflateInit2(&Stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  ~TInflater() { inflateEnd(&Stream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
};

// libdeflate always marks a piece's last block final. Walks the piece's
// blocks with zlib to find that block's header bit, clears it, and ends the
// piece with an empty stored block, so that the next piece starts on a byte.
// aPiece has PieceTail bytes of room after aSize. Returns the new size.
size_t LeavePieceOpen(uint8_t* aPiece, size_t aSize) {
  TInflater inflater;
  z_stream& s = inflater.Stream;
  s.next_in = aPiece;
  s.avail_in = uInt(aSize);
  std::array<uint8_t, 32768> discard;
  uint64_t finalHeaderBit = 0, endBit = 0;
  for (;;) {
    s.next_out = discard.data();
    s.avail_out = uInt(discard.size());
    const int result = inflate(&s, Z_BLOCK);
    if (result == Z_STREAM_END) break;
    VT_ASSERT(result == Z_OK, "Compressed piece does not inflate");
    // At a block boundary; data_type's low bits are the unused bits of the last byte read.
    if (s.data_type & 128) {
      const uint64_t bit = uint64_t(s.total_in) * 8 - uint64_t(s.data_type & 7);
      if (s.data_type & 64)
        endBit = bit;  // after the final block
      else
        finalHeaderBit = bit;  // before a block that may be the final one
    }
  }
  VT_ASSERT(
      s.total_in == aSize && endBit > finalHeaderBit && (aPiece[finalHeaderBit / 8] >> (finalHeaderBit % 8) & 1) != 0,
      "Compressed piece does not end in one final block");
  aPiece[finalHeaderBit / 8] &= uint8_t(~(1u << (finalHeaderBit % 8)));

  // Stored block header (BFINAL 0, BTYPE 00) and padding to the byte, then LEN 0, NLEN 0xFFFF.
  size_t at = size_t(endBit / 8);
  aPiece[at] = endBit % 8 != 0 ? uint8_t(aPiece[at] & ((1u << (endBit % 8)) - 1)) : 0;
  for (++at; at < (endBit + 3 + 7) / 8; ++at) aPiece[at] = 0;
  for (const uint8_t byte : {0x00, 0x00, 0xFF, 0xFF}) aPiece[at++] = byte;
  return at;
}

TVTDeflated DeflateInPieces(std::span<const uint8_t> aData, const TVTDeflatePlan& aPlan) {
  const size_t pieces = (aData.size() + aPlan.PieceSize - 1) / aPlan.PieceSize;
  const auto pieceData = [&](size_t i) {
    return aData.subspan(i * aPlan.PieceSize, std::min(aPlan.PieceSize, aData.size() - i * aPlan.PieceSize));
  };
  // Each piece is kept at its compressed size rather than in a buffer sized to
  // the whole input's bound, which leaves room for two 9 MB compressors of level 10.
  std::vector<std::unique_ptr<uint8_t[]>> pieceBytes(pieces);
  std::vector<size_t> pieceSize(pieces);
  std::vector<uint32_t> pieceAdler(pieces);

  std::atomic<size_t> next{0};
  const size_t threads = std::clamp<size_t>(aPlan.Threads, 1, pieces);
  std::vector<std::exception_ptr> errors(threads);
  const auto work = [&](size_t aThread) {
    try {
      const size_t room = libdeflate_deflate_compress_bound(nullptr, aPlan.PieceSize);
      const auto scratch = std::make_unique_for_overwrite<uint8_t[]>(room + PieceTail);
      std::array<TCompressor, 13> compressors;  // by level
      for (size_t i; (i = next++) < pieces;) {
        const int level = aPlan.Levels[i % aPlan.Levels.size()];
        TCompressor& compressor = compressors.at(size_t(std::clamp(level, 0, 12)));
        if (!compressor) compressor = NewCompressor(level);
        const auto data = pieceData(i);
        size_t size = libdeflate_deflate_compress(compressor.get(), data.data(), data.size(), scratch.get(), room);
        VT_ASSERT(size > 0, "Compressed data outgrew its bound");
        if (i + 1 < pieces) size = LeavePieceOpen(scratch.get(), size);
        pieceBytes[i] = std::make_unique_for_overwrite<uint8_t[]>(size);
        std::memcpy(pieceBytes[i].get(), scratch.get(), size);
        pieceSize[i] = size;
        pieceAdler[i] = libdeflate_adler32(1, data.data(), data.size());
      }
    } catch (...) {
      errors[aThread] = std::current_exception();
      next = pieces;  // the others stop after their current piece
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(0);
  }
  for (const auto& error : errors)
    if (error) std::rethrow_exception(error);

  size_t total = sizeof ZlibHeader + 4;
  for (const size_t size : pieceSize) total += size;
  TVTDeflated out;
  out.Bytes = std::make_unique_for_overwrite<uint8_t[]>(total);
  std::memcpy(out.Bytes.get(), ZlibHeader, sizeof ZlibHeader);
  size_t at = sizeof ZlibHeader;
  uLong adler = pieceAdler[0];
  for (size_t i = 0; i < pieces; ++i) {
    std::memcpy(out.Bytes.get() + at, pieceBytes[i].get(), pieceSize[i]);
    pieceBytes[i].reset();
    at += pieceSize[i];
    if (i > 0) adler = adler32_combine(adler, pieceAdler[i], z_off_t(pieceData(i).size()));
  }
  for (const int shift : {24, 16, 8, 0}) out.Bytes[at++] = uint8_t(adler >> shift);
  out.Size = at;
  return out;
}

}  // namespace

TVTDeflated DeflateBest(std::span<const uint8_t> aData, const TVTDeflatePlan& aPlan) {
  // zlib takes a piece's length as 32 bits when walking its blocks.
  VT_ASSERT(aPlan.PieceSize > 0 && aPlan.PieceSize <= (size_t(1) << 30) && !aPlan.Levels.empty(),
            "Unusable deflate plan");
  if (aData.size() <= aPlan.PieceSize) return DeflateInOneCall(aData, aPlan.Levels[0]);
  return DeflateInPieces(aData, aPlan);
}

}  // namespace vt
