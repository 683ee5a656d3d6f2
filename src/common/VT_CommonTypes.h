#pragma once
// Arrays and callbacks that several engine units share.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vt {

// A fixed number of 32-bit values, zero when made. Texture atlases are tens
// of megabytes, made and freed a pack at a time: a large array is mapped
// from the system on its own (offered for huge pages), and when it is freed
// its memory is kept (up to 256 MiB in all) for the next array of its size.
class TVTCardinalArray {
public:
  TVTCardinalArray() = default;
  explicit TVTCardinalArray(size_t aCount);
  TVTCardinalArray(TVTCardinalArray&& aOther) noexcept
      : fValues(std::move(aOther.fValues)), fCount(std::exchange(aOther.fCount, 0)) {}
  TVTCardinalArray& operator=(TVTCardinalArray&& aOther) noexcept {
    fValues = std::move(aOther.fValues);
    fCount = std::exchange(aOther.fCount, 0);
    return *this;
  }

  // Unmaps the kept memory; safe from any thread.
  static void ReleaseRetainedMemory();

  uint32_t* data() { return fValues.get(); }
  const uint32_t* data() const { return fValues.get(); }
  size_t size() const { return fCount; }
  bool empty() const { return fCount == 0; }
  uint32_t& operator[](size_t aIndex) { return fValues[aIndex]; }
  uint32_t operator[](size_t aIndex) const { return fValues[aIndex]; }
  uint32_t* begin() { return data(); }
  uint32_t* end() { return data() + fCount; }
  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + fCount; }

private:
  struct TFree {
    size_t MappedBytes;  // 0 (value-initialised): from the allocator
    void operator()(uint32_t* aValues) const;
  };
  std::unique_ptr<uint32_t[], TFree> fValues;
  size_t fCount = 0;
};
using TVTByte2Array = std::vector<std::vector<uint8_t>>;  // row first

struct TRGB {
  uint8_t R, G, B;
};
using TRGBArray = std::vector<TRGB>;

using TEvent = std::function<void()>;
using TUnicodeStringEvent = std::function<void(const std::u16string&)>;
using TBooleanFuncSimple = std::function<bool()>;
// How far long work has come: aDone of aTotal steps (sprites, as a rule).
using TProgressEvent = std::function<void(int32_t aDone, int32_t aTotal)>;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

}  // namespace vt
