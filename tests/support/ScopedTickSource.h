#pragma once
// Replaces the engine's millisecond tick for one scope; the real clock comes
// back at its end.
#include <cstdint>
#include <functional>
#include <utility>

#include "VT_CommonUtils.h"

namespace vt::fixtures {

class ScopedTickSource {
public:
  explicit ScopedTickSource(std::function<uint32_t()> aSource) { SetTickSource(std::move(aSource)); }
  ~ScopedTickSource() { SetTickSource({}); }
  ScopedTickSource(const ScopedTickSource&) = delete;
  ScopedTickSource& operator=(const ScopedTickSource&) = delete;
};

}  // namespace vt::fixtures
