#pragma once
// The program's own resources: a table of typed, numbered byte blocks linked
// into the executable, looked up the way a Windows module's resources are.
#include <cstdint>
#include <optional>
#include <span>

namespace vt {

inline constexpr uint16_t RT_VERSION = 16;

struct TExeResource {
  uint16_t Type;
  uint16_t Name;  // the numeric identifier ("#1" is 1)
  std::span<const uint8_t> Data;
};

using TExeResources = std::span<const TExeResource>;

// The resources of this executable (generated at configure time).
TExeResources ModuleResources();

// The bytes of a resource, or nothing when the module has no such resource.
std::optional<std::span<const uint8_t>> FindExeResource(TExeResources aModule, uint16_t aType, uint16_t aName);

}  // namespace vt
