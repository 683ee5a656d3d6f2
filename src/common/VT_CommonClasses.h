#pragma once
// The engine's data stream with its fixed byte layout of values and strings,
// and the growable point list.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "VT_CommonTypes.h"
#include "VT_Points.h"

namespace vt {

// What CopyFromDecompression needs of a source: restart and read.
class TVTStream {
public:
  virtual ~TVTStream() = default;
  // Copies up to aCount bytes and returns how many it copied; 0 at the end.
  virtual size_t Read(void* aBuffer, size_t aCount) = 0;
  virtual void SetPosition(uint64_t aPosition) = 0;
};

// Growable in-memory byte stream. Reads never raise: at the end they deliver
// fewer bytes (or none) and say so through their result.
class TVTMemoryStream : public TVTStream {
public:
  TVTMemoryStream() = default;

  // Base stream operations.
  size_t Read(void* aBuffer, size_t aCount) override;
  size_t Write(const void* aBuffer, size_t aCount);
  void WriteBuffer(const void* aBuffer, size_t aCount);  // raises EVTStreamError when short
  void SetPosition(uint64_t aPosition) override { fPosition = aPosition; }
  uint64_t Position() const { return fPosition; }
  // From the current position. A position before the start (its top bit set)
  // stays as it is: reads and writes there do nothing, as in the base stream.
  void Seek(int64_t aOffset) { fPosition += uint64_t(aOffset); }
  uint64_t Size() const { return fData.size(); }
  void SetSize(uint64_t aSize);
  uint64_t Remaining() const { return fPosition < fData.size() ? fData.size() - fPosition : 0; }
  const uint8_t* Memory() const { return fData.data(); }
  uint8_t* Memory() { return fData.data(); }
  void Clear();
  // Size = file size, position 0. Raises EVTFileError when the file cannot be read.
  void LoadFromFile(const std::filesystem::path& aFileName);
  void SaveToFile(const std::filesystem::path& aFileName) const;

  // Strings and byte arrays with a length prefix.
  void ReadA(std::string& Value);
  void WriteA(const std::string& Value);
  void ReadAssert(const std::string& Value);
  void ReadHugeString(std::string& Value);
  void WriteHugeString(const std::string& Value);
  void ReadBytes(std::vector<uint8_t>& Value);
  void WriteBytes(const std::vector<uint8_t>& Value);
  void ReadW(std::u16string& Value);
  void WriteW(const std::u16string& Value);

  // Copies all of aSource (restarted at 0) to this stream's position.
  void CopyFromDecompression(TVTStream& aSource);

  // Typed values: the value's little-endian memory image, unpadded.
  void Write(const TVTPointDir& Value);
  size_t Write(TVTDirection Value) { return WriteValue(Value); }
  size_t Write(const TVTPoint& Value) { return WriteValue(Value); }
  size_t Write(const TVTPointW& Value) { return WriteValue(Value); }
  size_t Write(const TVTPointF& Value) { return WriteValue(Value); }
  size_t Write(const TVTRect& Value) { return WriteValue(Value); }
  size_t Write(float Value) { return WriteValue(Value); }
  size_t Write(int32_t Value) { return WriteValue(Value); }
  size_t Write(uint32_t Value) { return WriteValue(Value); }
  size_t Write(uint8_t Value) { return WriteValue(Value); }
  size_t Write(bool Value) { return WriteValue(uint8_t(Value ? 1 : 0)); }
  size_t Write(uint16_t Value) { return WriteValue(Value); }
  size_t Write(int8_t Value) { return WriteValue(Value); }
  size_t Write(int16_t Value) { return WriteValue(Value); }
  size_t Write(TDateTime Value) { return WriteValue(Value); }

  // A value cut short by the end of the stream keeps its old bytes beyond
  // those that were read.
  void Read(TVTPointDir& Value);
  size_t Read(TVTDirection& Value) { return ReadValue(Value); }
  size_t Read(TVTPoint& Value) { return ReadValue(Value); }
  size_t Read(TVTPointW& Value) { return ReadValue(Value); }
  size_t Read(TVTPointF& Value) { return ReadValue(Value); }
  size_t Read(TVTRect& Value) { return ReadValue(Value); }
  size_t Read(float& Value) { return ReadValue(Value); }
  size_t Read(int32_t& Value) { return ReadValue(Value); }
  size_t Read(uint32_t& Value) { return ReadValue(Value); }
  size_t Read(uint8_t& Value) { return ReadValue(Value); }
  size_t Read(bool& Value);
  size_t Read(uint16_t& Value) { return ReadValue(Value); }
  size_t Read(int8_t& Value) { return ReadValue(Value); }
  size_t Read(int16_t& Value) { return ReadValue(Value); }
  size_t Read(TDateTime& Value) { return ReadValue(Value); }

private:
  static_assert(std::endian::native == std::endian::little, "the stream layout is the little-endian memory image");

  template <typename T>
  size_t WriteValue(const T& aValue) {
    return Write(&aValue, sizeof(T));
  }
  // Inline fast path: typed reads are the hot loop of every file loader.
  template <typename T>
  size_t ReadValue(T& aValue) {
    if (sizeof(T) > Remaining()) return Read(&aValue, sizeof(T));
    std::memcpy(&aValue, fData.data() + fPosition, sizeof(T));
    fPosition += sizeof(T);
    return sizeof(T);
  }
  // Reads a length-prefixed run of aCount units of aUnitSize bytes, keeping
  // only as many units as the stream still holds.
  size_t ClampedCount(uint64_t aCount, size_t aUnitSize) const;

  std::vector<uint8_t> fData;
  uint64_t fPosition = 0;
};

using TVTPointArray = std::vector<TVTPoint>;

class TVTPointList {
public:
  TVTPointList() = default;
  virtual ~TVTPointList() = default;

  int32_t Count() const { return fCount; }
  // Changes only the number of points in use; must stay within the capacity.
  void SetCount(int32_t aCount);
  int32_t Capacity() const { return int32_t(fItems.size()); }

  TVTPoint GetPoint(int32_t aIndex) const { return fItems[size_t(aIndex)]; }
  void SetPoint(int32_t aIndex, const TVTPoint& aValue) { fItems[size_t(aIndex)] = aValue; }
  TVTPoint operator[](int32_t aIndex) const { return GetPoint(aIndex); }

  virtual void Clear();
  void Copy(const TVTPointList& aSrc);
  void Add(TVTPoint aLoc);
  virtual int32_t Remove(TVTPoint aLoc);
  void Delete(int32_t aIndex);
  void Insert(int32_t ID, TVTPoint aLoc);
  bool GetRandom(TVTPoint& Point) const;
  bool GetClosest(TVTPoint aLoc, TVTPoint& Point) const;
  bool Contains(const TVTPoint& aLoc) const { return IndexOf(aLoc) != -1; }
  int32_t IndexOf(const TVTPoint& aLoc) const;
  void Inverse();
  void SparseToDense();
  bool GetBounds(TVTRect& Bounds) const;
  virtual void SaveToStream(TVTMemoryStream& SaveStream) const;
  virtual void LoadFromStream(TVTMemoryStream& LoadStream);

private:
  void GrowIfFull();

  int32_t fCount = 0;
  TVTPointArray fItems;  // its length is the capacity
};

}  // namespace vt
