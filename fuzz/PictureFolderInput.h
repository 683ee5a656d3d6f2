#pragma once
// The input of fuzz_picturefolder, shared with the seed writer so that both
// read the bytes alike: a folder without a manifest, as its count file and
// the files of a fixed set that it holds under which names.
//
// Byte 0: bits 0-2 the pack's kind (modulo the kinds), bit 3 a count file,
// bit 4 its name in capitals, bit 5 blanks after its text past the head
// that the reader looks at, bits 6-7 the count file as a file (0, 1), a
// folder (2) or a link (3). Byte 1: the count text's length, then the text.
// Then up to MaxEntries entries of 4 bytes:
//   0: bits 0-3 the stored file (modulo their number), bits 4-5 as a file
//      (0, 1), a link (2) or a folder (3), bit 6 in the kind's subfolder,
//      bit 7 named for the next kind;
//   1: bits 0-2 the suffix, bit 3 the name in capitals, bits 4-6 the digits
//      beyond 3 (numbers are zero-padded to them), bit 7 the number times
//      100003 (ten digits at most);
//   2, 3: the number, high byte first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace picture_folder {

// The fixed files: the limits of the fuzz targets (FuzzLimits.h) each have
// a file just within and one past them.
enum TStored : uint8_t {
  sfSmall,      // 4 x 4
  sfMask,       // 4 x 4 grey: the small picture's intensity mask
  sfMid,        // 64 x 64, with shadow-like pixels for the soft shadows
  sfArea,       // 64 x 64 area companion of the mid picture
  sfFull,       // 128 x 128: the most pixels a picture may have; four fill a pack
  sfBig,        // 200 x 200: within the side, beyond the pixels
  sfWide,       // 1025 x 1: beyond the import's side
  sfHeavy,      // 128 x 128 of noise: a file beyond the bytes of a picture
  sfBroken,     // the small picture cut short
  sfPivot,      // "-3\r\n7\r\n"
  sfBadPivot,   // not two integers
  sfLongPivot,  // too long for a pivot file
  sfEmpty,      // no bytes
  sfStoredCount
};

enum TForm : uint8_t { fmFile, fmFileToo, fmLink, fmFolder };

inline constexpr const char* Suffixes[8] = {".png", "m.png", "a.png", ".txt", "", "b.png", ".jpg", "m.txt"};

inline constexpr size_t MaxEntries = 64;

struct TEntry {
  uint8_t File = sfSmall;
  uint8_t Form = fmFile;
  bool InSubfolder = false;
  bool NextKind = false;
  uint8_t Suffix = 0;
  bool Capitals = false;
  uint8_t Digits = 4;  // 3 to 10
  bool Huge = false;
  uint16_t Number = 1;
};

struct TInput {
  uint8_t Kind = 3;  // gui
  bool HasCount = false;
  bool CountCapitals = false;
  bool CountPadded = false;
  uint8_t CountForm = fmFile;
  std::string CountText;
  std::vector<TEntry> Entries;
};

inline TInput Decode(std::span<const uint8_t> aBytes) {
  TInput input;
  if (aBytes.empty()) return input;
  const uint8_t flags = aBytes[0];
  input.Kind = flags & 7;
  input.HasCount = flags & 8;
  input.CountCapitals = flags & 16;
  input.CountPadded = flags & 32;
  input.CountForm = flags >> 6;
  size_t at = 1;
  if (at < aBytes.size()) {
    const size_t length = std::min<size_t>(aBytes[at], aBytes.size() - at - 1);
    input.CountText.assign(reinterpret_cast<const char*>(aBytes.data() + at + 1), length);
    at += 1 + length;
  }
  for (; at + 4 <= aBytes.size() && input.Entries.size() < MaxEntries; at += 4) {
    const uint8_t what = aBytes[at], name = aBytes[at + 1];
    TEntry e;
    e.File = uint8_t((what & 15) % sfStoredCount);
    e.Form = (what >> 4) & 3;
    e.InSubfolder = what & 64;
    e.NextKind = what & 128;
    e.Suffix = name & 7;
    e.Capitals = name & 8;
    e.Digits = uint8_t(3 + ((name >> 4) & 7));
    e.Huge = name & 128;
    e.Number = uint16_t(aBytes[at + 2] << 8 | aBytes[at + 3]);
    input.Entries.push_back(e);
  }
  return input;
}

inline std::vector<uint8_t> Encode(const TInput& aInput) {
  std::vector<uint8_t> bytes;
  bytes.push_back(uint8_t(aInput.Kind | aInput.HasCount << 3 | aInput.CountCapitals << 4 | aInput.CountPadded << 5 |
                          aInput.CountForm << 6));
  bytes.push_back(uint8_t(aInput.CountText.size()));
  bytes.insert(bytes.end(), aInput.CountText.begin(), aInput.CountText.end());
  for (const TEntry& e : aInput.Entries) {
    bytes.push_back(uint8_t(e.File | e.Form << 4 | e.InSubfolder << 6 | e.NextKind << 7));
    bytes.push_back(uint8_t(e.Suffix | e.Capitals << 3 | (e.Digits - 3) << 4 | e.Huge << 7));
    bytes.push_back(uint8_t(e.Number >> 8));
    bytes.push_back(uint8_t(e.Number));
  }
  return bytes;
}

}  // namespace picture_folder
