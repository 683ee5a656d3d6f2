#include "VT_ExchangeFolder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Errors.h"
#include "VT_PNG.h"

namespace vt {

namespace {

using json = nlohmann::json;

// The manifest nests three deep: the object, its sprite list, an entry.
constexpr size_t MaxManifestDepth = 3;
// An entry has ten fields, the manifest five: a few more leave room for
// fields of later versions, far fewer than a hostile file could pile up.
constexpr size_t MaxFieldsPerObject = 32;

std::string Quoted(const std::filesystem::path& aPath) { return "'" + aPath.string() + "'"; }

// One value of an object's field: the manifest holds no deeper values.
struct TScalar {
  enum TKind : uint8_t { skNull, skSigned, skUnsigned, skFloat, skText, skBool, skStructure } Kind = skNull;
  int64_t Signed = 0;
  uint64_t Unsigned = 0;
  std::string Text;
  bool Bool = false;
};
using TFields = std::map<std::string, TScalar, std::less<>>;

// Reads checked values from an object's fields, with errors naming the manifest.
class TManifestReader {
public:
  TManifestReader(const std::string& aName, int32_t aMaxCount) : MaxCount(aMaxCount), fName(aName) {}

  // The highest count and sprite number taken.
  const int32_t MaxCount;

  [[noreturn]] void Fail(const std::string& aWhat) const { throw EVTStreamError("'" + fName + "': " + aWhat); }

  int64_t Integer(const TFields& aFields, const char* aKey, int64_t aLow, int64_t aHigh,
                  std::optional<int64_t> aDefault, const std::string& aWhere) const {
    const auto it = aFields.find(aKey);
    if (it == aFields.end()) {
      if (!aDefault) Fail(aWhere + "\"" + aKey + "\" is missing");
      return *aDefault;
    }
    const TScalar& v = it->second;
    bool inRange = false;
    if (v.Kind == TScalar::skUnsigned) inRange = v.Unsigned <= uint64_t(aHigh) && int64_t(v.Unsigned) >= aLow;
    else if (v.Kind == TScalar::skSigned) inRange = v.Signed >= aLow && v.Signed <= aHigh;
    else Fail(aWhere + "\"" + aKey + "\" is not a whole number");
    if (!inRange)
      Fail(aWhere + "\"" + aKey + "\" must lie between " + std::to_string(aLow) + " and " + std::to_string(aHigh));
    return v.Kind == TScalar::skUnsigned ? int64_t(v.Unsigned) : v.Signed;
  }

  std::string Text(const TFields& aFields, const char* aKey, const std::string& aWhere) const {
    const auto it = aFields.find(aKey);
    if (it == aFields.end()) return {};
    if (it->second.Kind != TScalar::skText) Fail(aWhere + "\"" + aKey + "\" is not a text");
    return it->second.Text;
  }

  // A file of the folder itself: nothing that could reach outside it.
  std::string FileName(const TFields& aFields, const char* aKey, const std::string& aWhere) const {
    std::string name = Text(aFields, aKey, aWhere);
    if (!name.empty() && (name == "." || name == ".." || name.size() > 255 ||
                          name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos))
      Fail(aWhere + "\"" + aKey + "\" must name a file in the folder, not '" + name + "'");
    return name;
  }

  bool Flag(const TFields& aFields, const char* aKey, const std::string& aWhere) const {
    const auto it = aFields.find(aKey);
    if (it == aFields.end()) return false;
    if (it->second.Kind != TScalar::skBool) Fail(aWhere + "\"" + aKey + "\" is not true or false");
    return it->second.Bool;
  }

  TExchangeEntry Entry(const TFields& aFields) const {
    TExchangeEntry e;
    e.ID = int32_t(Integer(aFields, "id", 1, MaxCount, std::nullopt, "sprite entry: "));
    const std::string where = "sprite " + std::to_string(e.ID) + ": ";
    e.Flag = uint8_t(Integer(aFields, "flag", 0, 255, 1, where));
    e.Picture = FileName(aFields, "picture", where);
    e.Mask = FileName(aFields, "mask", where);
    e.Pivot = FileName(aFields, "pivot", where);
    e.Size.X = uint16_t(Integer(aFields, "width", 0, UINT16_MAX, 0, where));
    e.Size.Y = uint16_t(Integer(aFields, "height", 0, UINT16_MAX, 0, where));
    e.PivotValue.X = int32_t(Integer(aFields, "pivotX", INT32_MIN, INT32_MAX, 0, where));
    e.PivotValue.Y = int32_t(Integer(aFields, "pivotY", INT32_MIN, INT32_MAX, 0, where));
    e.HasMask = Flag(aFields, "hasMask", where);
    if (!e.Picture.empty() && e.Flag != 1) Fail(where + "only a present sprite (flag 1) has a picture");
    if (e.Picture.empty() && (!e.Mask.empty() || !e.Pivot.empty())) Fail(where + "a mask or pivot file needs a picture");
    // Without a picture there are no pixels: such a sprite must have a side of 0.
    if (e.Picture.empty() && e.Size.X != 0 && e.Size.Y != 0)
      Fail(where + "no picture, yet a size of " + std::to_string(e.Size.X) + " x " + std::to_string(e.Size.Y));
    return e;
  }

private:
  std::string fName;
};

// Reads the manifest as it streams past: each sprite entry becomes a checked
// TExchangeEntry at once, so memory follows the sprites listed rather than
// the file, and nothing deeper or wider than a manifest is ever held.
class TManifestSax final : public nlohmann::json_sax<json> {
public:
  explicit TManifestSax(const TManifestReader& aRead) : fRead(aRead) {}

  TFields Root;
  std::vector<TExchangeEntry> Entries;
  bool SawSprites = false;

  bool null() override { return Put({}); }
  bool boolean(bool aValue) override { return Put({TScalar::skBool, 0, 0, {}, aValue}); }
  bool number_integer(number_integer_t aValue) override { return Put({TScalar::skSigned, aValue, 0, {}, false}); }
  bool number_unsigned(number_unsigned_t aValue) override { return Put({TScalar::skUnsigned, 0, aValue, {}, false}); }
  bool number_float(number_float_t, const string_t&) override { return Put({TScalar::skFloat, 0, 0, {}, false}); }
  bool string(string_t& aValue) override { return Put({TScalar::skText, 0, 0, std::move(aValue), false}); }
  bool binary(binary_t&) override { return Put({TScalar::skStructure, 0, 0, {}, false}); }

  bool start_object(std::size_t) override {
    if (fDepth == 0) return Enter();
    if (InSpriteList()) {
      fEntry.clear();
      return Enter();
    }
    fRead.Fail("nested deeper than a manifest is");
  }
  bool end_object() override {
    --fDepth;
    if (fDepth == 2) {  // an entry ends
      if (Entries.size() >= MaxEntries())
        fRead.Fail("more sprites listed than " + std::string(fCount ? "the count" : "a pack can hold"));
      Entries.push_back(fRead.Entry(fEntry));
    }
    return true;
  }
  bool start_array(std::size_t) override {
    if (fDepth == 1 && fKey == "sprites") {
      SawSprites = true;
      return Enter();
    }
    fRead.Fail(fDepth == 0 ? "not a JSON object" : "nested deeper than a manifest is");
  }
  bool end_array() override {
    --fDepth;
    return true;
  }
  bool key(string_t& aKey) override {
    TFields& fields = fDepth == 1 ? Root : fEntry;
    if (fields.size() >= MaxFieldsPerObject) fRead.Fail("an object holds more fields than a manifest has");
    fKey = std::move(aKey);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    fRead.Fail("not valid JSON");
  }

private:
  bool Enter() {
    if (++fDepth > MaxManifestDepth) fRead.Fail("nested deeper than a manifest is");
    return true;
  }
  bool InSpriteList() const { return fDepth == 2; }
  size_t MaxEntries() const { return fCount ? size_t(*fCount) : size_t(fRead.MaxCount); }

  bool Put(TScalar aValue) {
    if (fDepth == 0) fRead.Fail("not a JSON object");
    if (InSpriteList()) fRead.Fail("a sprite entry is not an object");
    TFields& fields = fDepth == 1 ? Root : fEntry;
    if (fDepth == 1 && fKey == "count" && aValue.Kind == TScalar::skUnsigned && aValue.Unsigned <= uint64_t(fRead.MaxCount))
      fCount = int32_t(aValue.Unsigned);
    fields.insert_or_assign(fKey, std::move(aValue));
    return true;
  }

  const TManifestReader& fRead;
  size_t fDepth = 0;
  std::string fKey;
  TFields fEntry;
  std::optional<int32_t> fCount;  // once read: the list may hold no more
};

// The file aName of the folder, if there is one; a link is refused, since it
// could lead out of a folder that came from someone else.
std::optional<std::filesystem::path> FolderFile(const std::filesystem::path& aFolder, const std::string& aName) {
  std::optional<std::filesystem::path> file = FindDataFile(aFolder, aName);
  std::error_code ec;
  if (file && std::filesystem::is_symlink(std::filesystem::symlink_status(*file, ec)))
    throw EVTStreamError(Quoted(*file) + " is a link; an exchange folder holds plain files");
  return file;
}

void CheckPictureSize(const std::filesystem::path& aFile, uint32_t aWidth, uint32_t aHeight) {
  if (uint64_t(aWidth) * aHeight > MaxExchangePixels)
    throw EVTStreamError(Quoted(aFile) + " is " + std::to_string(aWidth) + " x " + std::to_string(aHeight) +
                         " pixels; a sprite takes at most " + std::to_string(MaxExchangePixels) + " pixels");
}

std::string ReadManifestFile(const std::filesystem::path& aFile) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(aFile, ec);
  if (ec) throw EVTFileError("Cannot read file (" + ec.message() + ")", aFile);
  if (size > MaxManifestBytes)
    throw EVTStreamError(Quoted(aFile) + " is too large for a manifest (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(MaxManifestBytes) + ")");
  std::ifstream in(aFile, std::ios::binary);
  std::string text(size_t(size), '\0');
  if (!in.read(text.data(), std::streamsize(size))) throw EVTFileError("Cannot read file", aFile);
  return text;
}

// One listed sprite as its files give it.
struct TReadSprite {
  TVTPointW Size{0, 0};
  TVTPoint Pivot{0, 0};
  std::vector<uint32_t> RGBA;
  std::vector<uint8_t> Mask;
  bool HasMask = false;
  std::vector<std::string> Warnings;
};

TReadSprite ReadListedSprite(const std::filesystem::path& aFolder, const TExchangeEntry& aEntry) {
  TReadSprite sprite;
  sprite.Size = aEntry.Size;
  sprite.Pivot = aEntry.PivotValue;
  sprite.HasMask = aEntry.HasMask;
  if (aEntry.Picture.empty()) return sprite;

  const std::optional<std::filesystem::path> picture = FolderFile(aFolder, aEntry.Picture);
  if (!picture)
    throw EVTFileError("Sprite " + std::to_string(aEntry.ID) + ": the picture named in the manifest is missing",
                       aFolder / aEntry.Picture);
  ReadPngFile(*picture, sprite.Size.X, sprite.Size.Y, sprite.RGBA,
              [&](uint32_t aWidth, uint32_t aHeight) { CheckPictureSize(*picture, aWidth, aHeight); });
  const size_t pixels = sprite.RGBA.size();
  sprite.Mask.assign(pixels, 0);
  sprite.HasMask = false;

  if (!aEntry.Mask.empty()) {
    const std::optional<std::filesystem::path> mask = FolderFile(aFolder, aEntry.Mask);
    if (!mask) {
      sprite.Warnings.push_back(Quoted(aFolder / aEntry.Mask) + " has gone: sprite " + std::to_string(aEntry.ID) +
                                " has no team colour");
    } else {
      struct OtherSize {};
      uint16_t width = 0, height = 0;
      std::vector<uint32_t> intensities;
      try {
        ReadPngFile(*mask, width, height, intensities, [&](uint32_t aWidth, uint32_t aHeight) {
          if (aWidth != sprite.Size.X || aHeight != sprite.Size.Y) throw OtherSize{};
        });
        for (size_t p = 0; p < pixels; ++p) sprite.Mask[p] = uint8_t(intensities[p] & 0xFF);
        sprite.HasMask = true;
      } catch (const OtherSize&) {
        sprite.Warnings.push_back(Quoted(*mask) + " is not the size of its picture " + Quoted(*picture) +
                                  ": the mask is dropped");
      }
    }
  }

  if (!aEntry.Pivot.empty())
    if (const std::optional<std::filesystem::path> pivot = FolderFile(aFolder, aEntry.Pivot))
      sprite.Pivot = ReadPivotFile(*pivot);
  return sprite;
}

// "k_" and at least four digits, ".png": a picture as export names them.
bool LooksLikePicture(const std::string& aName, TRXType aRT) {
  const std::string prefix = std::to_string(int(aRT) + 1) + "_";
  if (aName.size() < prefix.size() + 8 || !aName.starts_with(prefix)) return false;
  if (!LowerCase(aName).ends_with(".png")) return false;
  const std::string_view digits(aName.data() + prefix.size(), aName.size() - prefix.size() - 4);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Warns of pictures in the folder that the manifest leaves out: a build
// would otherwise drop a modder's new picture without a word.
void WarnOfUnlistedPictures(const std::filesystem::path& aFolder, const TExchangeManifest& aManifest,
                            const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  std::set<std::string> listed;
  for (const TExchangeEntry& e : aManifest.Sprites) listed.insert(e.Picture);
  std::vector<std::string> unlisted;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(aFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (LooksLikePicture(name, aManifest.Kind) && !listed.contains(name)) unlisted.push_back(name);
  }
  if (unlisted.empty()) return;
  std::sort(unlisted.begin(), unlisted.end());
  constexpr size_t Named = 5;
  std::string names;
  for (size_t i = 0; i < std::min(Named, unlisted.size()); ++i) names += (i ? ", " : "") + unlisted[i];
  if (unlisted.size() > Named) names += " and " + std::to_string(unlisted.size() - Named) + " more";
  aOptions.OnWarning(std::to_string(unlisted.size()) + (unlisted.size() == 1 ? " picture" : " pictures") + " in " +
                     Quoted(aFolder) + " not named in its manifest " + (unlisted.size() == 1 ? "was" : "were") +
                     " left out: " + names);
}

// Reads every sprite the manifest lists, on all cores. Nothing of the pack
// is touched, so that an error leaves it whole.
std::vector<TReadSprite> ReadListedSprites(const std::filesystem::path& aFolder, const TExchangeManifest& aManifest,
                                           const TExchangeReadOptions& aOptions) {
  const size_t total = aManifest.Sprites.size();
  std::vector<TReadSprite> sprites(total);
  ForEachParallelOrFail(
      total, [&](size_t k) { sprites[k] = ReadListedSprite(aFolder, aManifest.Sprites[k]); }, aOptions.OnProgress);
  if (aOptions.OnWarning)
    for (const TReadSprite& s : sprites)
      for (const std::string& w : s.Warnings) aOptions.OnWarning(w);
  WarnOfUnlistedPictures(aFolder, aManifest, aOptions);
  return sprites;
}

void PutSprite(TRXData& aData, const TExchangeEntry& aEntry, TReadSprite&& aSprite) {
  const auto i = size_t(aEntry.ID);
  aData.Flag[i] = aEntry.Flag;
  aData.Size[i] = aSprite.Size;
  aData.Pivot[i] = aSprite.Pivot;
  aData.RGBA[i] = std::move(aSprite.RGBA);
  aData.Mask[i] = std::move(aSprite.Mask);
  aData.HasMask[i] = aSprite.HasMask;
}

void SoftenRead(TVTSpritePack& aPack, const TExchangeManifest& aManifest, const TExchangeReadOptions& aOptions) {
  if (!aOptions.SoftenShadows) return;
  std::vector<std::string> ids;
  for (const TExchangeEntry& e : aManifest.Sprites)
    if (!e.Picture.empty()) ids.push_back(std::to_string(e.ID));
  aPack.SoftenShadows(ids);
}

}  // namespace

std::string ExchangeManifestName(TRXType aRT) { return std::to_string(int(aRT) + 1) + ".json"; }

bool HasExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT) {
  std::error_code ec;
  return std::filesystem::is_directory(aFolder, ec) && FindDataFile(aFolder, ExchangeManifestName(aRT)).has_value();
}

std::vector<TRXType> ExchangeManifestKinds(const std::filesystem::path& aFolder) {
  // One pass over the folder for every kind: looking up a name without regard
  // to case reads the whole folder for each kind that it lacks.
  // The name as it stands in the folder, for each kind that has one.
  std::array<std::string, RXTypeCount> named;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(aFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string lower = LowerCase(name);
    for (int t = 0; t < RXTypeCount; ++t)
      if (lower == ExchangeManifestName(TRXType(t))) named[size_t(t)] = name;
  }
  std::vector<TRXType> kinds;
  for (int t = 0; t < RXTypeCount; ++t)
    if (!named[size_t(t)].empty() && FindDataFile(aFolder, named[size_t(t)])) kinds.push_back(TRXType(t));
  return kinds;
}

std::string ExchangeManifestText(const TExchangeManifest& aManifest) {
  // One sprite to a line: readable, and a changed sprite is one changed line.
  std::string text = "{\n";
  text += "  \"format\": " + json(ExchangeFormatName).dump() + ",\n";
  text += "  \"version\": " + std::to_string(ExchangeFormatVersion) + ",\n";
  text += "  \"kind\": " + json(RXKindNames[aManifest.Kind]).dump() + ",\n";
  text += "  \"count\": " + std::to_string(aManifest.Count) + ",\n";
  text += "  \"sprites\": [";
  for (size_t k = 0; k < aManifest.Sprites.size(); ++k) {
    const TExchangeEntry& e = aManifest.Sprites[k];
    json entry = {{"id", e.ID}, {"flag", e.Flag}};
    if (!e.Picture.empty()) entry["picture"] = e.Picture;
    if (!e.Mask.empty()) entry["mask"] = e.Mask;
    if (!e.Pivot.empty()) entry["pivot"] = e.Pivot;
    if (e.Picture.empty() && e.Flag == 1) {
      entry["width"] = e.Size.X;
      entry["height"] = e.Size.Y;
      entry["hasMask"] = e.HasMask;
    }
    if (e.Flag == 1) {
      entry["pivotX"] = e.PivotValue.X;
      entry["pivotY"] = e.PivotValue.Y;
    }
    text += (k == 0 ? "\n    " : ",\n    ") + entry.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  text += aManifest.Sprites.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

TExchangeManifest ParseExchangeManifest(std::string_view aText, const std::string& aName,
                                        const TVTReadLimits& aLimits) {
  const TManifestReader read(aName, aLimits.MaxSpriteCount);
  TManifestSax sax(read);
  json::sax_parse(aText.begin(), aText.end(), &sax);
  const TFields& root = sax.Root;
  if (read.Text(root, "format", "") != ExchangeFormatName)
    read.Fail(std::string("not a sprite exchange manifest (\"format\" must be \"") + ExchangeFormatName + "\")");
  const int64_t version = read.Integer(root, "version", 1, std::numeric_limits<int32_t>::max(), std::nullopt, "");
  if (version > ExchangeFormatVersion)
    read.Fail("manifest version " + std::to_string(version) + " is newer than this program reads (up to " +
              std::to_string(ExchangeFormatVersion) + ")");

  TExchangeManifest manifest;
  const std::string kind = read.Text(root, "kind", "");
  const auto known = std::find(RXKindNames.begin(), RXKindNames.end(), kind);
  if (known == RXKindNames.end()) read.Fail("unknown pack kind '" + kind + "' (kinds: " + RXKindList() + ")");
  manifest.Kind = TRXType(known - RXKindNames.begin());
  manifest.Count = int32_t(read.Integer(root, "count", 0, read.MaxCount, std::nullopt, ""));
  if (!sax.SawSprites) read.Fail("\"sprites\" is not a list");
  if (sax.Entries.size() > size_t(manifest.Count)) read.Fail("more sprites listed than the count");
  int32_t previous = 0;
  for (const TExchangeEntry& e : sax.Entries) {
    if (e.ID > manifest.Count)
      read.Fail("sprite entry: \"id\" must lie between 1 and " + std::to_string(manifest.Count));
    if (e.ID <= previous)
      read.Fail("sprite " + std::to_string(e.ID) + ": sprites must be listed once each, by increasing number");
    previous = e.ID;
  }
  manifest.Sprites = std::move(sax.Entries);
  return manifest;
}

int32_t ExportExchangeFolder(const TVTSpritePack& aPack, const std::filesystem::path& aFolder, int32_t aLastSprite,
                             const TProgressEvent& aOnProgress) {
  const TRXData& d = aPack.RXData();
  const TRXType kind = aPack.RT();
  const int32_t last = std::clamp(aLastSprite, 0, d.Count);
  for (int32_t i = 1; i <= last; ++i)
    if (d.Flag[i] == 1 && (uint64_t(d.Size[i].X) * d.Size[i].Y > MaxExchangePixels || d.Size[i].X > MaxPngSide ||
                           d.Size[i].Y > MaxPngSide))
      throw EVTDataError("Sprite " + std::to_string(i) + " is " + std::to_string(d.Size[i].X) + " x " +
                         std::to_string(d.Size[i].Y) + " pixels; an exchange folder takes at most " +
                         std::to_string(MaxExchangePixels) + " pixels and " + std::to_string(MaxPngSide) +
                         " a side");
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", aFolder);
  const std::filesystem::path countFile = aFolder / (std::to_string(int(kind) + 1) + ".txt");
  for (const std::filesystem::path& old : {aFolder / ExchangeManifestName(kind), countFile}) {
    std::filesystem::remove(old, ec);
    if (ec) throw EVTFileError("Cannot remove the earlier export's file (" + ec.message() + ")", old);
  }

  TExchangeManifest manifest;
  manifest.Kind = kind;
  manifest.Count = d.Count;
  for (int32_t i = 1; i <= last; ++i) {
    if (d.Flag[i] == 0) continue;
    TExchangeEntry e;
    e.ID = i;
    e.Flag = d.Flag[i];
    if (e.Flag == 1) e.PivotValue = d.Pivot[i];
    if (d.Flag[i] == 1 && d.Size[i].X > 0 && d.Size[i].Y > 0) {
      VT_ASSERT(d.RGBA[i].size() == size_t(d.Size[i].X) * d.Size[i].Y,
                "Sprite " + std::to_string(i) + " holds no pixels to export");
      VT_ASSERT(!d.HasMask[i] || d.Mask[i].size() == d.RGBA[i].size(),
                "Sprite " + std::to_string(i) + " holds no mask to export");
      e.Picture = ExchangeFileName(kind, i, ".png");
      e.Pivot = ExchangeFileName(kind, i, ".txt");
      if (d.HasMask[i]) e.Mask = ExchangeFileName(kind, i, "m.png");
    } else if (d.Flag[i] == 1) {
      e.Size = d.Size[i];
      e.HasMask = d.HasMask[i];
    }
    manifest.Sprites.push_back(std::move(e));
  }

  std::vector<size_t> withPictures;
  for (size_t k = 0; k < manifest.Sprites.size(); ++k)
    if (!manifest.Sprites[k].Picture.empty()) withPictures.push_back(k);

  // Sprites are independent; the first error stops the others.
  ForEachParallelOrFail(
      withPictures.size(),
      [&](size_t k) {
        const TExchangeEntry& e = manifest.Sprites[withPictures[k]];
        const auto i = size_t(e.ID);
        WritePngFile(d.Size[i].X, d.Size[i].Y, d.RGBA[i], aFolder / e.Picture);
        if (!e.Mask.empty()) WriteGreyPngFile(d.Size[i].X, d.Size[i].Y, d.Mask[i], aFolder / e.Mask);
        const std::string pivot = PivotFileText(d.Pivot[i]);
        WriteFileAtomically(aFolder / e.Pivot, pivot.data(), pivot.size());
      },
      aOnProgress);

  const std::string count = std::to_string(d.Count) + "\r\n";
  WriteFileAtomically(countFile, count.data(), count.size());
  // Last: a folder with a manifest holds every file the manifest names.
  const std::string text = ExchangeManifestText(manifest);
  WriteFileAtomically(aFolder / ExchangeManifestName(kind), text.data(), text.size());
  return int32_t(withPictures.size());
}

TExchangeManifest LoadExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                     const TExchangeReadOptions& aOptions) {
  const TExchangeManifest manifest = ReadExchangeManifest(aFolder, aPack.RT(), aPack.Limits());
  std::vector<TReadSprite> sprites = ReadListedSprites(aFolder, manifest, aOptions);
  TRXData data;
  data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
  return manifest;
}

TExchangeManifest ReadExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT,
                                       const TVTReadLimits& aLimits) {
  const std::optional<std::filesystem::path> file = FolderFile(aFolder, ExchangeManifestName(aRT));
  if (!file) throw EVTFileError("No manifest in the folder", aFolder / ExchangeManifestName(aRT));
  TExchangeManifest manifest = ParseExchangeManifest(ReadManifestFile(*file), file->string(), aLimits);
  if (manifest.Kind != aRT)
    throw EVTStreamError(Quoted(*file) + " describes a " + RXKindNames[manifest.Kind] + " pack, not " +
                         RXKindNames[aRT]);
  return manifest;
}

std::vector<TExchangeReadFailure> ReloadExchangeSprites(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                                        const TExchangeManifest& aManifest,
                                                        const std::vector<int32_t>& aIDs,
                                                        const TExchangeReadOptions& aOptions) {
  // Each sprite is read before the pack is touched, so nothing is lost if
  // reading raises what it should not.
  std::vector<std::pair<const TExchangeEntry*, TReadSprite>> read;
  std::vector<int32_t> absent;
  std::vector<TExchangeReadFailure> failures;
  for (const int32_t id : aIDs) {
    if (id < 1 || id > aManifest.Count) continue;
    const auto listed = std::lower_bound(aManifest.Sprites.begin(), aManifest.Sprites.end(), id,
                                         [](const TExchangeEntry& aEntry, int32_t aID) { return aEntry.ID < aID; });
    if (listed == aManifest.Sprites.end() || listed->ID != id) {
      absent.push_back(id);
      continue;
    }
    try {
      read.emplace_back(&*listed, ReadListedSprite(aFolder, *listed));
    } catch (const std::exception& e) {
      failures.push_back({id, e.what()});
    }
  }
  TRXData data = aPack.TakeSprites();
  if (aManifest.Count != data.Count) data.SetCount(aManifest.Count);
  for (const int32_t id : absent) data.ClearSprite(size_t(id));
  std::vector<std::string> softened;  // decimal numbers
  for (auto& [entry, sprite] : read) {
    if (aOptions.OnWarning)
      for (const std::string& w : sprite.Warnings) aOptions.OnWarning(w);
    PutSprite(data, *entry, std::move(sprite));
    if (!entry->Picture.empty()) softened.push_back(std::to_string(entry->ID));
  }
  aPack.AssignSprites(std::move(data));
  if (aOptions.SoftenShadows) aPack.SoftenShadows(softened);
  return failures;
}

void OverloadFromExchangeFolder(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                const TExchangeReadOptions& aOptions) {
  const TExchangeManifest manifest = ReadExchangeManifest(aFolder, aPack.RT(), aPack.Limits());
  std::vector<TReadSprite> sprites = ReadListedSprites(aFolder, manifest, aOptions);
  TRXData data = aPack.RXData();
  if (manifest.Count > data.Count) data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
}

}  // namespace vt
