#pragma once
// Arrays and callbacks that several engine units share.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

using TVTCardinalArray = std::vector<uint32_t>;
using TVTByte2Array = std::vector<std::vector<uint8_t>>;  // row first

struct TRGB {
  uint8_t R, G, B;
};
using TRGBArray = std::vector<TRGB>;

using TEvent = std::function<void()>;
using TUnicodeStringEvent = std::function<void(const std::u16string&)>;
using TBooleanFuncSimple = std::function<bool()>;

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

}  // namespace vt
