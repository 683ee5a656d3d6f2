#pragma once
// Gives an engine global another value for one scope and restores it after,
// so that a test that needs another default cannot leak it into the next.
#include <utility>

namespace vt::fixtures {

template <typename T>
class ScopedGlobal {
public:
  ScopedGlobal(T& aGlobal, T aValue) : fGlobal(aGlobal), fSaved(std::exchange(aGlobal, std::move(aValue))) {}
  ~ScopedGlobal() { fGlobal = std::move(fSaved); }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

private:
  T& fGlobal;
  T fSaved;
};

}  // namespace vt::fixtures
