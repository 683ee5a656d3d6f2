#include "Versions.h"

#include <string>

namespace vt {
namespace {

// VS_VERSIONINFO header (40 bytes) followed by the first four fields of
// VS_FIXEDFILEINFO; the file version halves sit at 48 to 55.
constexpr size_t VersionHeadSize = 56;

uint16_t Word(std::span<const uint8_t> aData, size_t aOffset) {
  return static_cast<uint16_t>(aData[aOffset] | aData[aOffset + 1] << 8);
}

std::u16string Decimal(uint16_t aNumber) {
  std::string s = std::to_string(aNumber);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

std::u16string GetExeVersion(TExeResources aModule, bool aWithRelease, bool aWithBuild) {
  std::optional<std::span<const uint8_t>> data = FindExeResource(aModule, RT_VERSION, 1);
  // A resource cut short holds no file version; showing numbers made of
  // whatever follows it would be invented.
  if (!data || data->size() < VersionHeadSize) return {};
  std::u16string text = Decimal(Word(*data, 50));
  text.append(u".").append(Decimal(Word(*data, 48)));
  if (aWithRelease) text.append(u".").append(Decimal(Word(*data, 54)));
  if (aWithBuild) text.append(u".").append(Decimal(Word(*data, 52)));
  return text;
}

std::u16string GetExeVersion(bool aWithRelease, bool aWithBuild) {
  return GetExeVersion(ModuleResources(), aWithRelease, aWithBuild);
}

}  // namespace vt
