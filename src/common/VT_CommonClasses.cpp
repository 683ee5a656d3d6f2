/*
 * Implements a growable byte buffer with a single position shared by reads and writes, and a point
 * list that keeps its used count apart from its allocated slots. Typed and length-prefixed values
 * advance that position, so a reader must ask for the same types in the same order as the writer
 * stored them. The length-prefixed readers cut a stored length to what the stream still holds
 * before they allocate, so a damaged length yields a short value. The list saves itself through
 * the stream as a count followed by its points.
 */
#include "VT_CommonClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"

namespace vt {

// ---------------------------------------------------------------- TVTMemoryStream

size_t TVTMemoryStream::Read(void* aBuffer, size_t aCount) {
  // Remaining is 0 when the position lies at or past the end, so the copy below never starts
  // outside the data.
  const size_t count = size_t(std::min<uint64_t>(aCount, Remaining()));
  if (count == 0) return 0;
  std::memcpy(aBuffer, fData.data() + fPosition, count);
  fPosition += count;
  return count;
}

size_t TVTMemoryStream::Write(const void* aBuffer, size_t aCount) {
  // A position before the start takes nothing; its end would wrap into the buffer.
  if (aCount == 0 || int64_t(fPosition) < 0) return 0;
  const uint64_t end = fPosition + aCount;
  // Writing past the end zero-fills the gap: with 4 bytes held and the position at 10, writing 2
  // bytes gives size 12 with bytes 4 to 9 zero.
  if (end > fData.size()) fData.resize(size_t(end));
  std::memcpy(fData.data() + fPosition, aBuffer, aCount);
  fPosition = end;
  return aCount;
}

void TVTMemoryStream::WriteBuffer(const void* aBuffer, size_t aCount) {
  if (Write(aBuffer, aCount) != aCount) throw EVTStreamError("Stream write error");
}

void TVTMemoryStream::SetSize(uint64_t aSize) {
  fData.resize(size_t(aSize));
  // Shrinking pulls the position back to the new end; growing leaves it alone and appends zeros.
  if (fPosition > aSize) fPosition = aSize;
}

void TVTMemoryStream::Clear() {
  fData.clear();
  fData.shrink_to_fit();
  fPosition = 0;
}

void TVTMemoryStream::LoadFromFile(const std::filesystem::path& aFileName) {
  // A folder opens as a stream but reports a nonsense size.
  std::error_code ec;
  if (std::filesystem::exists(aFileName, ec) && !std::filesystem::is_regular_file(aFileName, ec))
    throw EVTFileError("Not a file", aFileName);
  std::ifstream file(aFileName, std::ios::binary);
  if (!file) throw EVTFileError("Cannot open file", aFileName);
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 0) throw EVTFileError("Cannot read file", aFileName);
  file.seekg(0, std::ios::beg);
  // Read into a local buffer first, so a failed read leaves the stream's old contents and position
  // untouched.
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (size > 0 && !file.read(reinterpret_cast<char*>(data.data()), size))
    throw EVTFileError("Cannot read file", aFileName);
  fData = std::move(data);
  fPosition = 0;
}

void TVTMemoryStream::SaveToFile(const std::filesystem::path& aFileName) const {
  WriteFileAtomically(aFileName, [&](std::FILE* aFile) {
    if (std::fwrite(fData.data(), 1, fData.size(), aFile) != fData.size())
      throw EVTFileError("Cannot write file", aFileName);
  });
}

// Whole units only: with 5 bytes left and 2-byte units, a stored count of 100 becomes 2.
size_t TVTMemoryStream::ClampedCount(uint64_t aCount, size_t aUnitSize) const {
  return size_t(std::min<uint64_t>(aCount, Remaining() / aUnitSize));
}

void TVTMemoryStream::ReadA(std::string& Value) {
  // Starts at zero so that an exhausted stream gives an empty string.
  uint16_t len = 0;
  Read(len);
  Value.assign(ClampedCount(len, 1), '\0');
  Read(Value.data(), Value.size());
}

void TVTMemoryStream::WriteA(const std::string& Value) {
  const uint16_t len = uint16_t(Value.size());
  Write(len);
  if (len > 0) Write(Value.data(), len);
}

// Consumes the string whether or not it matches, so the position ends up behind it.
void TVTMemoryStream::ReadAssert(const std::string& Value) {
  std::string s;
  ReadA(s);
  VT_ASSERT(s == Value, "TVTMemoryStream.Read <> Value: " + Value);
}

void TVTMemoryStream::ReadHugeString(std::string& Value) {
  int32_t len = 0;
  Read(len);
  // The length is read as signed here, and a negative one gives an empty string.
  Value.assign(len > 0 ? ClampedCount(uint32_t(len), 1) : 0, '\0');
  Read(Value.data(), Value.size());
}

void TVTMemoryStream::WriteHugeString(const std::string& Value) {
  const uint32_t len = uint32_t(Value.size());
  Write(len);
  if (len != 0) Write(Value.data(), len);
}

void TVTMemoryStream::ReadBytes(std::vector<uint8_t>& Value) {
  uint16_t len = 0;
  Read(len);
  Value.assign(ClampedCount(len, 1), 0);
  Read(Value.data(), Value.size());
}

void TVTMemoryStream::WriteBytes(const std::vector<uint8_t>& Value) {
  const uint16_t len = uint16_t(Value.size());
  Write(len);
  if (len > 0) Write(Value.data(), len);
}

void TVTMemoryStream::ReadW(std::u16string& Value) {
  uint16_t len = 0;
  Read(len);
  // The prefix counts 16-bit units, not bytes, hence the doubled byte count in the read below.
  Value.assign(ClampedCount(len, 2), u'\0');
  Read(Value.data(), Value.size() * 2);
}

void TVTMemoryStream::WriteW(const std::u16string& Value) {
  const uint16_t len = uint16_t(Value.size());
  Write(len);
  if (len > 0) Write(Value.data(), size_t(len) * 2);
}

void TVTMemoryStream::CopyFromDecompression(TVTStream& aSource) {
  constexpr size_t BufferSize = 61440;
  aSource.SetPosition(0);
  std::vector<uint8_t> buffer(BufferSize);
  // Only a read of 0 ends the loop; a source may return short blocks before its end.
  for (size_t count = aSource.Read(buffer.data(), BufferSize); count > 0;
       count = aSource.Read(buffer.data(), BufferSize))
    WriteBuffer(buffer.data(), count);
}

void TVTMemoryStream::Write(const TVTPointDir& Value) {
  // Written field by field, so any padding inside the struct stays out of the stream; Read must
  // keep the same order.
  Write(Value.Loc);
  Write(Value.Dir);
}

void TVTMemoryStream::Read(TVTPointDir& Value) {
  Read(Value.Loc);
  Read(Value.Dir);
}

size_t TVTMemoryStream::Read(bool& Value) {
  // Seeded with the old value, so a read at the end of the stream leaves Value unchanged. Any
  // nonzero byte counts as true.
  uint8_t b = Value ? 1 : 0;
  const size_t n = Read(b);
  Value = b != 0;
  return n;
}

// ---------------------------------------------------------------- TVTPointList

void TVTPointList::SetCount(int32_t aCount) {
  VT_ASSERT(aCount >= 0 && aCount <= Capacity());
  fCount = aCount;
}

void TVTPointList::Clear() { fCount = 0; }

void TVTPointList::Copy(const TVTPointList& aSrc) {
  TVTPointArray items(aSrc.fItems.begin(), aSrc.fItems.begin() + aSrc.fCount);  // also safe for Copy(*this)
  fItems = std::move(items);
  fCount = aSrc.fCount;
}

void TVTPointList::GrowIfFull() {
  // Grows by 32 slots at a time; the new slots lie beyond fCount and are not part of the list
  // until it rises.
  if (Capacity() <= fCount) fItems.resize(size_t(fCount) + 32);
}

void TVTPointList::Add(TVTPoint aLoc) {
  GrowIfFull();
  fItems[size_t(fCount)] = aLoc;
  ++fCount;
}

int32_t TVTPointList::Remove(TVTPoint aLoc) {
  int32_t found = -1;
  // Scans to the end without stopping, so among duplicates the last one is removed, the same one
  // IndexOf finds. Returns its former index, or -1.
  for (int32_t i = 0; i < fCount; ++i)
    if (SamePoint(fItems[size_t(i)], aLoc)) found = i;
  if (found != -1) Delete(found);
  return found;
}

void TVTPointList::Delete(int32_t aIndex) {
  if (aIndex < 0 || aIndex >= fCount) return;
  // Closes the gap while keeping the order; the capacity stays as it was.
  std::copy(fItems.begin() + aIndex + 1, fItems.begin() + fCount, fItems.begin() + aIndex);
  --fCount;
}

void TVTPointList::Insert(int32_t ID, TVTPoint aLoc) {
  VT_ASSERT(ID >= 0 && ID <= fCount);
  GrowIfFull();
  // Copies from the back because the ranges overlap, and needs the free slot GrowIfFull has just
  // ensured. With ID equal to fCount nothing moves and the point is appended.
  std::copy_backward(fItems.begin() + ID, fItems.begin() + fCount, fItems.begin() + fCount + 1);
  fItems[size_t(ID)] = aLoc;
  ++fCount;
}

bool TVTPointList::GetRandom(TVTPoint& Point) const {
  if (fCount == 0) return false;
  Point = fItems[size_t(EngineRandom(fCount))];
  return true;
}

bool TVTPointList::GetClosest(TVTPoint aLoc, TVTPoint& Point) const {
  if (fCount == 0) return false;
  Point = fItems[0];
  // The strict comparison lets the lowest index win a tie.
  for (int32_t i = 1; i < fCount; ++i)
    if (DistanceSqr(fItems[size_t(i)], aLoc) < DistanceSqr(Point, aLoc)) Point = fItems[size_t(i)];
  return true;
}

int32_t TVTPointList::IndexOf(const TVTPoint& aLoc) const {
  for (int32_t i = fCount - 1; i >= 0; --i)
    if (SamePoint(fItems[size_t(i)], aLoc)) return i;
  return -1;
}

void TVTPointList::Inverse() {
  // An odd count leaves the middle point in place: with 5 points only 0 and 4, then 1 and 3, are
  // swapped.
  for (int32_t i = 0; i < fCount / 2; ++i) SwapPoints(fItems[size_t(i)], fItems[size_t(fCount - 1 - i)]);
}

// Fills the gaps between consecutive points so that neighbours differ by at most one in X and Y.
// From (0,0) to (4,2) there are 4 steps of 1 and 0.5, which insert (1,0), (2,1) and (3,2); the end
// point is added by the next pass of the loop.
void TVTPointList::SparseToDense() {
  TVTPointArray result;
  result.reserve(8192);  // the usual size; longer paths simply grow
  for (int32_t j = 0; j < fCount; ++j) {
    const TVTPoint p = fItems[size_t(j)];
    result.push_back(p);
    if (j == fCount - 1) break;
    const TVTPoint next = fItems[size_t(j + 1)];
    const int64_t dx = int64_t(next.X) - p.X;
    const int64_t dy = int64_t(next.Y) - p.Y;
    const uint16_t steps = uint16_t(std::max(std::llabs(dx), std::llabs(dy)));
    // Touching or equal points need nothing between them, and this also keeps zero out of the
    // divisions below.
    if (steps <= 1) continue;
    // Extended precision; the default rounding mode sends halves to the even neighbour.
    const long double stepX = static_cast<long double>(dx) / steps;
    const long double stepY = static_cast<long double>(dy) / steps;
    for (int c = 1; c < steps; ++c)
      result.push_back({int32_t(p.X + std::llrint(stepX * c)), int32_t(p.Y + std::llrint(stepY * c))});
  }
  fItems = std::move(result);
  fItems.shrink_to_fit();
  fCount = int32_t(fItems.size());
}

bool TVTPointList::GetBounds(TVTRect& Bounds) const {
  if (fCount == 0) return false;
  // Starts from the first point, not zero, so that lists lying wholly away from the origin get
  // tight bounds. Right and Bottom are inclusive: (3,5) and (1,9) give 1, 5, 3, 9.
  Bounds = {fItems[0].X, fItems[0].Y, fItems[0].X, fItems[0].Y};
  for (int32_t i = 1; i < fCount; ++i) {
    const TVTPoint p = fItems[size_t(i)];
    Bounds.Left = std::min(Bounds.Left, p.X);
    Bounds.Top = std::min(Bounds.Top, p.Y);
    Bounds.Right = std::max(Bounds.Right, p.X);
    Bounds.Bottom = std::max(Bounds.Bottom, p.Y);
  }
  return true;
}

void TVTPointList::SaveToStream(TVTMemoryStream& SaveStream) const {
  SaveStream.Write(fCount);
  // Stores just the points in use, not the spare slots.
  for (int32_t i = 0; i < fCount; ++i) SaveStream.Write(fItems[size_t(i)]);
}

void TVTPointList::LoadFromStream(TVTMemoryStream& LoadStream) {
  int32_t count = 0;
  LoadStream.Read(count);
  // A damaged count (negative, or more points than the stream holds) must not
  // corrupt the list or allocate without bound: keep only the points present.
  const uint64_t available = LoadStream.Remaining() / sizeof(TVTPoint);
  fCount = count > 0 ? int32_t(std::min<uint64_t>(uint64_t(count), available)) : 0;
  // Makes the capacity equal to the count, so the loop below reads exactly the points kept.
  fItems.assign(size_t(fCount), TVTPoint{0, 0});
  for (auto& p : fItems) LoadStream.Read(p);
}

}  // namespace vt
