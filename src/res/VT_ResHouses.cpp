/*
 * Fills one record per house type from houses.dat and answers questions about a house by joining
 * that record with the built-in tables, which are indexed by house type. Construction runs in a
 * fixed order: create the specifications, read the file into them, then patch what the file lacks
 * or has to be changed. Afterwards lookups hand out references to specifications the table owns,
 * while animal loops are returned as copies. The CSV export walks the same specifications and
 * takes the house names from the global texts.
 */
#include "VT_ResHouses.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <system_error>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_Outline.h"
#include "VT_ResTexts.h"

namespace vt {

namespace {

// The loops are read straight into the nested array, so it must have no padding: 2 houses x 5
// beasts x 3 ages x 70 bytes.
constexpr size_t BeastAnimSize = 2 * 5 * 3 * sizeof(TVTAnimLoop);  // 2100
static_assert(sizeof(std::array<std::array<std::array<TVTAnimLoop, 3>, 5>, 2>) == BeastAnimSize);

// House names come as UTF-16; the CSV is 8-bit text, UTF-8 on this platform.
std::string ToUtf8(const std::u16string& aText) {
  std::string out;
  for (size_t i = 0; i < aText.size(); ++i) {
    uint32_t c = aText[i];
    // A surrogate pair takes two units, and the bounds test must come before the look at i + 1.
    // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F 98
    // 80.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < aText.size() && aText[i + 1] >= 0xDC00 && aText[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (aText[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = 0xFFFD;  // a lone surrogate
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// aSteps may hold at most the 30 entries of Step; the copy does not check this. Entries after the
// new Count keep their old values.
void SetHouseAnim(TVTAnimLoop& aLoop, int32_t aMoveX, int32_t aMoveY, std::initializer_list<int16_t> aSteps) {
  aLoop.MoveX = aMoveX;
  aLoop.MoveY = aMoveY;
  aLoop.Count = int16_t(aSteps.size());
  std::copy(aSteps.begin(), aSteps.end(), aLoop.Step);
}

}  // namespace

// ---------------------------------------------------------------------------
// TVTHouseSpec

TVTHouseSpec::TVTHouseSpec(THouseType aHouseType) : fHouseType(aHouseType), fNameTextID(0) {
  // Must precede the table lookup: for ht_None, Slot() would wrap round to a huge index.
  VT_ASSERT(TVTResHouses::IsValid(aHouseType), "Not a house type");
  fNameTextID = HouseTextsTable[Slot()].HouseNameTextID;
}

void TVTHouseSpec::LoadFromStream(TVTMemoryStream& aStream) { aStream.Read(&fHouseDat, sizeof(fHouseDat)); }

// The record's number is signed, so the marketplace's -1 fails the range test and gives ut_None,
// as do the unassigned numbers within the table.
TUnitType TVTHouseSpec::OwnerType() const {
  const int owner = fHouseDat.OwnerType;
  return owner >= 0 && size_t(owner) < UnitDatOrder.size() ? UnitDatOrder[size_t(owner)] : ut_None;
}

std::u16string TVTHouseSpec::HouseName() const { return gTexts.LookupText(uint16_t(fNameTextID)); }

// The first slot is enough because the table fills wares from the front. The marketplace lists no
// input and needs its own test.
bool TVTHouseSpec::AcceptsWares() const { return ResInput()[0] != wt_None || fHouseType == ht_Marketplace; }

// The store lists wt_All as output, which names no single product, so it does not count as a
// producer.
bool TVTHouseSpec::ProducesWares() const {
  const TWareType first = ResOutput()[0];
  return first != wt_None && first != wt_All && first != wt_Warfare;
}

// Two 8-bit costs add up to 510 at most, so the product stays within 25500 and fits the result.
uint16_t TVTHouseSpec::MaxHealth() const { return uint16_t((WoodCost() + StoneCost()) * 50); }

void TVTHouseSpec::Outline(TVTPointList& aList) const {
  aList.Clear();
  // The area inside a border of empty cells, so that its edge is traced too.
  TVTByte2Array mask(6, std::vector<uint8_t>(6, 0));
  const THouseArea area = BuildArea();
  // Cells 1 and 2 both become 1, so the entrance belongs to the same shape as the rest of the
  // house.
  for (size_t r = 0; r < 4; ++r)
    for (size_t c = 0; c < 4; ++c)
      if (area[r][c] != 0) mask[r + 1][c + 1] = 1;
  TVTShapesArray outlines;
  TraceOutlines(mask, 2, outlines);
  VT_ASSERT(outlines.Count == 1, "Houses are expected to have single outline");
  const TVTNodesArray& shape = outlines.Shape[0];
  for (int32_t i = 0; i < shape.Count; ++i) aList.Add(shape.Nodes[size_t(i)]);
}

// ---------------------------------------------------------------------------
// TVTResHouses

TVTResHouses::TVTResHouses(const std::filesystem::path& aRoot) {
  // Loading writes through these objects, so all must exist first. The patches come last, since
  // loading would overwrite the tannery's.
  for (int t = HouseTypeFirst; t <= HouseTypeLast; ++t)
    fItems[size_t(t - HouseTypeFirst)] = std::make_unique<TVTHouseSpec>(THouseType(t));
  fCRC = LoadHousesFile(HousesFilePath(aRoot));
  PatchTannery();
  PatchMarketplace();
}

TVTResHouses::~TVTResHouses() = default;

std::filesystem::path TVTResHouses::HousesFilePath(const std::filesystem::path& aRoot) {
  return ResolvePathNoCase(aRoot, std::filesystem::path("data") / "defines" / "houses.dat");
}

uint32_t TVTResHouses::LoadHousesFile(const std::filesystem::path& aPath) {
  VT_ASSERT(FindDataFile({}, aPath).has_value());

  TVTMemoryStream stream;
  stream.LoadFromFile(aPath);
  stream.Read(fBeastAnim.data(), BeastAnimSize);
  // Records follow the file's own order, not the enumeration: the first one after the animal loops
  // belongs to ht_Sawmill. The unused record at position 27 must still be passed over, or the inn
  // and the wineyard would read the wrong bytes.
  for (const THouseType house : HouseDatOrder) {
    if (house == ht_None)
      stream.Seek(sizeof(TVTHouseDat));
    else
      HouseDat(house).LoadFromStream(stream);
  }
  return StreamChecksum(stream);
}

// Only the first Count steps of a loop are used, so a zero switches this flag off without clearing
// its steps.
void TVTResHouses::PatchTannery() { fItems[ht_Tannery - HouseTypeFirst]->fHouseDat.Anim[ha_Flag3].Count = 0; }

// No file record reaches this house, so every field not set here stays zero, among them SupplyOut,
// ResProductionX and the other animation loops.
void TVTResHouses::PatchMarketplace() {
  TVTHouseSpec& spec = *fItems[ht_Marketplace - HouseTypeFirst];
  TVTHouseDat& dat = spec.fHouseDat;
  spec.fHouseType = ht_Marketplace;
  dat.OwnerType = -1;
  dat.StonePic = 150;
  dat.WoodPic = 151;
  dat.WoodPal = 152;
  dat.StonePal = 153;
  dat.SupplyIn[0] = {154, 155, 156, 157, 158};
  dat.WoodPicSteps = 23;
  dat.StonePicSteps = 140;
  dat.EntranceOffsetX = 1;
  dat.EntranceOffsetXpx = 4;
  dat.EntranceOffsetYpx = 10;
  dat.WoodCost = 5;
  dat.StoneCost = 6;
  dat.BuildSupply[0] = {{{-55, 15}, {-62, 15}, {-81, 15}, {-81, 15}, {-81, 14}, {-81, 11}}};
  dat.BuildSupply[1] = {{{28, 20}, {28, 20}, {21, 20}, {21, 16}, {12, 16}, {12, 16}}};
  dat.Sight = 10;
  dat.SizeArea = 11;
  dat.SizeX = 4;
  dat.SizeY = 3;
  // Equals what MaxHealth() computes from the costs above: (5 + 6) x 50.
  dat.MaxHealth = 550;

  // Loops sharing pictures start at different ones: the first flag begins at 1165 and the second
  // at 1163, so they do not move in step.
  SetHouseAnim(dat.Anim[ha_Flag1], -80, -33, {1165, 1166, 1167, 1163, 1164});
  SetHouseAnim(dat.Anim[ha_Flag2], -73, -7, {1163, 1164, 1165, 1166, 1167});
  SetHouseAnim(dat.Anim[ha_Flag3], 73, -80, {1161, 1162, 1158, 1159, 1160});
  SetHouseAnim(dat.Anim[ha_Fire1], 18, -83, {1623, 1624, 1625, 1620, 1621, 1622});
  SetHouseAnim(dat.Anim[ha_Fire2], 78, -67, {1637, 1632, 1633, 1634, 1635, 1636});
  SetHouseAnim(dat.Anim[ha_Fire3], -30, -103, {1620, 1621, 1622, 1623, 1624, 1625});
  SetHouseAnim(dat.Anim[ha_Fire4], -3, -54, {1617, 1618, 1619, 1614, 1615, 1616});
  SetHouseAnim(dat.Anim[ha_Fire5], -12, -38, {1632, 1633, 1634, 1635, 1636, 1637});
  SetHouseAnim(dat.Anim[ha_Fire6], 39, -47, {1629, 1630, 1631, 1626, 1627, 1628});
  SetHouseAnim(dat.Anim[ha_Fire7], 25, 13, {1635, 1636, 1637, 1632, 1633, 1634});
  SetHouseAnim(dat.Anim[ha_Fire8], -82, -40, {1621, 1622, 1623, 1624, 1625, 1620});

  // Each list has exactly 30 steps, the full capacity of a loop. Repeated numbers hold a picture
  // for longer, and the end leads back to the start: 2002, then 2001.
  SetHouseAnim(fMarketBeastAnim[0], -93, -88,
               {2001, 2000, 1999, 1998, 1997, 1996, 1995, 1994, 1994, 1994, 1994, 1994, 1995, 1996, 1997,
                1998, 1999, 2000, 2000, 2001, 2002, 2003, 2004, 2005, 2005, 2005, 2005, 2004, 2003, 2002});
  SetHouseAnim(fMarketBeastAnim[1], -93, -88,
               {1989, 1988, 1987, 1986, 1985, 1984, 1983, 1982, 1981, 1980, 1981, 1982, 1983, 1984, 1985,
                1986, 1987, 1988, 1989, 1990, 1991, 1992, 1993, 1993, 1993, 1993, 1993, 1992, 1991, 1990});
}

TVTHouseSpec& TVTResHouses::HouseDat(THouseType aType) {
  VT_ASSERT(IsValid(aType), "Not a house type");
  return *fItems[size_t(aType - HouseTypeFirst)];
}

const TVTHouseSpec& TVTResHouses::HouseDat(THouseType aType) const {
  VT_ASSERT(IsValid(aType), "Not a house type");
  return *fItems[size_t(aType - HouseTypeFirst)];
}

TVTAnimLoop TVTResHouses::BeastAnim(THouseType aType, int aBeast, int aAge) const {
  VT_ASSERT(aType == ht_Swine || aType == ht_Stables || aType == ht_Marketplace);
  VT_ASSERT(aBeast >= 1 && aBeast <= 5);
  VT_ASSERT(aAge >= 1 && aAge <= 3);
  switch (aType) {
    case ht_Swine: return fBeastAnim[0][size_t(aBeast - 1)][size_t(aAge - 1)];
    case ht_Stables: return fBeastAnim[1][size_t(aBeast - 1)][size_t(aAge - 1)];
    // Beast 3 still lies inside the array, whose third loop is never filled; beasts 4 and 5 do
    // not.
    default:
      // Beyond the marketplace's entries there is no animal: an empty loop.
      if (size_t(aBeast) > fMarketBeastAnim.size()) return TVTAnimLoop{};
      return fMarketBeastAnim[size_t(aBeast - 1)];
  }
}

void TVTResHouses::ExportCSV(const std::filesystem::path& aPath) const {
  std::string text = "House name;WoodCost;StoneCost;ResProductionX\r\n";
  for (int t = HouseTypeFirst; t <= HouseTypeLast; ++t) {
    const TVTHouseSpec& spec = HouseDat(THouseType(t));
    // to_string widens the 8-bit values to int, so they appear as numbers rather than characters.
    text += ToUtf8(spec.HouseName()) + ";" + std::to_string(spec.WoodCost()) + ";" + std::to_string(spec.StoneCost()) +
            ";" + std::to_string(spec.ResProductionX()) + ";\r\n";
    for (const auto& row : spec.BuildArea()) {
      for (const uint8_t cell : row) text += std::to_string(cell) + ";";
      text += "\r\n";
    }
    text += "\r\n";
  }
  TVTMemoryStream report;
  report.Write(text.data(), text.size());
  report.SaveToFile(aPath);
}

}  // namespace vt
