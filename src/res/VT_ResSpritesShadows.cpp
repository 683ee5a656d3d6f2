// Soft shadows: which sprites a pack softens, and how.
#include "VT_ResSprites.h"

#include <charconv>
#include <string>
#include <vector>

#include "VT_Errors.h"
#include "VT_ResUnits.h"
#include "VT_SoftShadows.h"

namespace vt {

namespace {

// Both ends belong to the range: Between(892, 889, 892) is true.
bool Between(int32_t aValue, int32_t aLow, int32_t aHigh) { return aValue >= aLow && aValue <= aHigh; }

// The unit action whose pictures are dithered over the whole figure.
constexpr int32_t DitheredUnitAction = 123;

// Walks the units from ut_Serf to ut_Horseman in all eight directions. A step holds a picture
// number one below its sprite number, so step 6000 stands for sprite 6001, and a step of -1 gives
// 0 and matches nothing. While gUnitSpecs is empty the answer is false for every sprite, which
// leaves the fixed unit range as the only source of sstBoth.
bool UsedByDitheredUnitAction(int32_t aID) {
  if (!gUnitSpecs) return false;
  for (size_t unit = ut_Serf; unit <= ut_Horseman; ++unit)
    for (uint8_t dir = dir_N; dir <= dir_NW; ++dir) {
      const TVTAnimLoop loop = UnitActionAnim((*gUnitSpecs)[unit], DitheredUnitAction, TVTDirection(dir));
      // Every step, whatever the loop's Count.
      for (const int16_t picture : loop.Step)
        if (picture + 1 > 0 && picture + 1 == aID) return true;
    }
  return false;
}

// The whole text must be a number. "12a" stops before the end and throws, as do an empty text, a
// leading space and a value beyond int32_t. "-5" passes here, so the range is left to
// CheckSpriteIndex.
int32_t SpriteNumberOf(const std::string& aText) {
  int32_t number = 0;
  const char* end = aText.data() + aText.size();
  const auto [stop, error] = std::from_chars(aText.data(), end, number);
  if (aText.empty() || error != std::errc{} || stop != end) throw EVTDataError("Not a sprite number: '" + aText + "'");
  return number;
}

}  // namespace

// House 890 gives sstBoth and house 900 sstOnlyShadow. In rxGui only the listed sprites have a
// shadow to soften, and the rest stay as they are.
TSoftenShadowType TVTSpritePack::GetSoftenShadowType(int32_t aID) const {
  switch (fRT) {
    case rxTrees: return sstOnlyShadow;
    case rxHouses: return Between(aID, 889, 892) || Between(aID, 1615, 1638) ? sstBoth : sstOnlyShadow;
    case rxUnits: return Between(aID, 6251, 6314) || UsedByDitheredUnitAction(aID) ? sstBoth : sstOnlyShadow;
    case rxGui:
      return Between(aID, 105, 128) || Between(aID, 249, 281) || Between(aID, 461, 468) || aID == 660 ? sstOnlyShadow
                                                                                                      : sstNone;
    case rxGuiMain:
    case rxCustom:
    case rxTiles: break;
  }
  return sstNone;
}

void TVTSpritePack::SoftenShadows(const std::vector<std::string>& aIdList) {
  TVTSoftShadowConverter converter(fRXData);
  for (const std::string& entry : aIdList) {
    // Entries are parsed one at a time, so a bad number in the middle of the list throws after the
    // earlier sprites were already converted.
    const int32_t id = SpriteNumberOf(entry);
    CheckSpriteIndex(id);
    if (fRXData.Flag[size_t(id)] == 0) continue;
    switch (GetSoftenShadowType(id)) {
      case sstNone: break;
      case sstOnlyShadow: converter.ConvertShadows(id, true); break;
      case sstBoth:
        // The figure pass must come first. The shadow pass leaves partly transparent pixels
        // behind, and with aOnlyShadows false these would count as visible shadow and be blurred
        // again.
        converter.ConvertShadows(id, false);
        converter.ConvertShadows(id, true);
        break;
    }
  }
}

void TVTSpritePack::SoftenShadows(int32_t aStart, int32_t aEnd, bool aOnlyShadows) {
  // An end of -1 stands for the last sprite. A start past the end is an empty range and returns
  // before the index checks, for example start 11 in a pack of 10.
  if (aEnd == -1) aEnd = fRXData.Count;
  if (aStart > aEnd) return;
  CheckSpriteIndex(aStart);
  CheckSpriteIndex(aEnd);
  TVTSoftShadowConverter converter(fRXData);
  for (int32_t id = aStart; id <= aEnd; ++id)
    if (fRXData.Flag[size_t(id)] != 0) converter.ConvertShadows(id, aOnlyShadows);
}

void TVTSpritePack::SoftenShadows(int32_t aID, bool aOnlyShadows) {
  CheckSpriteIndex(aID);
  // The number is checked before it indexes Flag, and a sprite with flag 0 is left alone.
  if (fRXData.Flag[size_t(aID)] == 0) return;
  TVTSoftShadowConverter(fRXData).ConvertShadows(aID, aOnlyShadows);
}

}  // namespace vt
