/*
 * Scans the given table in order and returns the first match's bytes as a view.
 */
#include "ExeResources.h"

namespace vt {

std::optional<std::span<const uint8_t>> FindExeResource(TExeResources aModule, uint16_t aType, uint16_t aName) {
  for (const TExeResource& r : aModule)
    if (r.Type == aType && r.Name == aName) return r.Data;
  return std::nullopt;
}

}  // namespace vt
