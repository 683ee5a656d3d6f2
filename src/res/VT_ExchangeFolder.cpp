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
#include "VT_Platform.h"

namespace vt {

namespace {

using json = nlohmann::json;

// The manifest nests three deep: the object, its sprite list, an entry.
constexpr size_t MaxManifestDepth = 3;
// An entry has ten fields, the manifest five: a few more leave room for
// fields of later versions, far fewer than a hostile file could pile up.
constexpr size_t MaxFieldsPerObject = 32;

std::string Quoted(const std::filesystem::path& aPath) { return "'" + Printable(aPath.string()) + "'"; }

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
  TManifestReader(const std::string& aName, int32_t aMaxCount) : MaxCount(aMaxCount), fName(Printable(aName)) {}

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
      Fail(aWhere + "\"" + aKey + "\" must name a file in the folder, not '" + Printable(name) + "'");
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
    // Readers differ on a repeated key (the first, the last, or both lists
    // joined): refused, so that every reader sees the same manifest.
    if (fields.contains(aKey) || (fDepth == 1 && aKey == "sprites" && SawSprites))
      fRead.Fail("\"" + Printable(aKey) + "\" is given twice");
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

std::string ReadManifestFile(const std::filesystem::path& aFile, const TVTReadLimits& aLimits) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(aFile, ec);
  if (ec) throw EVTFileError("Cannot read file (" + ec.message() + ")", aFile);
  if (size > aLimits.MaxManifestBytes)
    throw EVTStreamError(Quoted(aFile) + " is too large for a manifest (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(aLimits.MaxManifestBytes) + ")");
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
  bool PivotDiffers = false;  // the pivot file says otherwise than the manifest
  std::vector<std::string> Warnings;
};

TReadSprite ReadListedSprite(const TFolderListing& aFolder, const TExchangeEntry& aEntry, TVTPictureReader& aReader) {
  TReadSprite sprite;
  sprite.Size = aEntry.Size;
  sprite.Pivot = aEntry.PivotValue;
  sprite.HasMask = aEntry.HasMask;
  if (aEntry.Picture.empty()) return sprite;

  const std::optional<std::filesystem::path> picture = aFolder.Find(aEntry.Picture);
  if (!picture)
    throw EVTFileError("Sprite " + std::to_string(aEntry.ID) + ": the picture named in the manifest is missing",
                       aFolder.Folder() / PathOf(aEntry.Picture));
  aReader.ReadPicture(*picture, sprite.Size.X, sprite.Size.Y, sprite.RGBA);
  const size_t pixels = sprite.RGBA.size();
  sprite.Mask.assign(pixels, 0);
  sprite.HasMask = false;

  if (!aEntry.Mask.empty()) {
    const std::optional<std::filesystem::path> mask = aFolder.Find(aEntry.Mask);
    std::vector<uint32_t> intensities;
    if (!mask) {
      sprite.Warnings.push_back(Quoted(aFolder.Folder() / PathOf(aEntry.Mask)) + " has gone: sprite " +
                                std::to_string(aEntry.ID) + " has no team colour");
    } else if (aReader.ReadCompanion(*mask, sprite.Size.X, sprite.Size.Y, intensities)) {
      for (size_t p = 0; p < pixels; ++p) sprite.Mask[p] = uint8_t(intensities[p] & 0xFF);
      sprite.HasMask = true;
    } else {
      sprite.Warnings.push_back(Quoted(*mask) + " is not the size of its picture " + Quoted(*picture) +
                                ": the mask is dropped");
    }
  }

  if (!aEntry.Pivot.empty())
    if (const std::optional<std::filesystem::path> pivot = aFolder.Find(aEntry.Pivot)) {
      sprite.Pivot = ReadPivotFile(*pivot);
      // The file wins, as the modder edits files; but an edit of the
      // manifest's pivot would otherwise vanish without a word.
      sprite.PivotDiffers =
          !aEntry.Unlisted && (sprite.Pivot.X != aEntry.PivotValue.X || sprite.Pivot.Y != aEntry.PivotValue.Y);
    }
  return sprite;
}

// Says which pictures joined the pack without being in the manifest.
void WarnOfAddedPictures(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                         const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  std::vector<std::string> added;
  for (const TExchangeEntry& e : aManifest.Sprites)
    if (e.Unlisted) added.push_back(e.Picture);
  if (added.empty()) return;
  aOptions.OnWarning(std::to_string(added.size()) + (added.size() == 1 ? " picture" : " pictures") + " in " +
                     Quoted(aFolder.Folder()) + " not named in its manifest " +
                     (added.size() == 1 ? "was" : "were") + " added: " + SomeNames(added));
}

// Warns of the files of the kind's pattern in the folder that the manifest
// does not name: a build would otherwise drop a modder's new picture, or an
// earlier export's leftovers, without a word.
void WarnOfUnlistedFiles(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                         const TExchangeReadOptions& aOptions) {
  if (!aOptions.OnWarning) return;
  std::set<std::string> listed;
  for (const TExchangeEntry& e : aManifest.Sprites)
    for (const std::string* name : {&e.Picture, &e.Mask, &e.Pivot})
      if (!name->empty()) listed.insert(LowerCase(*name));
  std::vector<std::string> unlisted;  // in name order, as the listing is
  for (const TFolderListing::TEntry& entry : aFolder.Entries())
    if (ParseExchangeFileName(entry.Name, aManifest.Kind) && !listed.contains(LowerCase(entry.Name)))
      unlisted.push_back(entry.Name);
  if (unlisted.empty()) return;
  const std::string names = SomeNames(unlisted);
  aOptions.OnWarning(std::to_string(unlisted.size()) + (unlisted.size() == 1 ? " file" : " files") + " in " +
                     Quoted(aFolder.Folder()) + " not named in its manifest " +
                     (unlisted.size() == 1 ? "was" : "were") + " left out: " + names);
}

// Reads every sprite the manifest lists, on all cores. Nothing of the pack
// is touched, so that an error leaves it whole.
std::vector<TReadSprite> ReadListedSprites(const TFolderListing& aFolder, const TExchangeManifest& aManifest,
                                           const TVTReadLimits& aLimits, uint64_t aHeldPixels,
                                           const TExchangeReadOptions& aOptions) {
  const size_t total = aManifest.Sprites.size();
  std::vector<TReadSprite> sprites(total);
  TVTPictureReader reader(aLimits, TVTPictureReader::psManifest, aHeldPixels);
  ForEachParallelOrFail(
      total, [&](size_t k) { sprites[k] = ReadListedSprite(aFolder, aManifest.Sprites[k], reader); },
      aOptions.OnProgress);
  if (aOptions.OnWarning)
    for (const TReadSprite& s : sprites)
      for (const std::string& w : s.Warnings) aOptions.OnWarning(w);
  if (aOptions.OnWarning) {
    std::vector<std::string> differing;
    for (size_t k = 0; k < total; ++k)
      if (sprites[k].PivotDiffers)
        differing.push_back(std::to_string(aManifest.Sprites[k].ID) + " (" + std::to_string(sprites[k].Pivot.X) +
                            ", " + std::to_string(sprites[k].Pivot.Y) + " against " +
                            std::to_string(aManifest.Sprites[k].PivotValue.X) + ", " +
                            std::to_string(aManifest.Sprites[k].PivotValue.Y) + ")");
    if (!differing.empty())
      aOptions.OnWarning(std::to_string(differing.size()) +
                         (differing.size() == 1 ? " pivot file in " : " pivot files in ") + Quoted(aFolder.Folder()) +
                         (differing.size() == 1 ? " differs" : " differ") +
                         " from the manifest; the files are taken: sprite " + SomeNames(differing));
  }
  WarnOfAddedPictures(aFolder, aManifest, aOptions);
  WarnOfUnlistedFiles(aFolder, aManifest, aOptions);
  return sprites;
}

// Pictures whose numbers the manifest does not list join it: adding a
// picture is how a modder adds a sprite.
void AddUnlistedPictures(const TFolderListing& aFolder, TExchangeManifest& aManifest, const TVTReadLimits& aLimits) {
  std::set<int32_t> listed;
  for (const TExchangeEntry& e : aManifest.Sprites) listed.insert(e.ID);
  std::vector<TExchangeEntry> added;
  for (const TFolderListing::TEntry& entry : aFolder.Entries()) {
    const std::optional<TExchangeFile> file = ParseExchangeFileName(entry.Name, aManifest.Kind);
    if (!file || file->Role != efPicture || file->Number < 1 || file->Number > aLimits.MaxSpriteCount ||
        !listed.insert(file->Number).second)
      continue;
    TExchangeEntry e;
    e.ID = file->Number;
    e.Picture = entry.Name;
    const std::string stem = entry.Name.substr(0, entry.Name.size() - 4);  // without ".png"
    for (const auto& [name, companion] : {std::pair{stem + "m.png", &e.Mask}, std::pair{stem + ".txt", &e.Pivot}})
      if (aFolder.Find(name)) *companion = name;
    e.Unlisted = true;
    added.push_back(std::move(e));
  }
  if (added.empty()) return;
  for (const TExchangeEntry& e : added) aManifest.Count = std::max(aManifest.Count, e.ID);
  aManifest.Sprites.insert(aManifest.Sprites.end(), std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
  std::sort(aManifest.Sprites.begin(), aManifest.Sprites.end(),
            [](const TExchangeEntry& a, const TExchangeEntry& b) { return a.ID < b.ID; });
}

// The manifest of aRT in the listed folder, read and checked against the
// kind, with the folder's unlisted pictures.
TExchangeManifest ReadListedManifest(const TFolderListing& aFolder, TRXType aRT, const TVTReadLimits& aLimits) {
  const std::optional<std::filesystem::path> file = aFolder.Find(ExchangeManifestName(aRT));
  if (!file) throw EVTFileError("No manifest in the folder", aFolder.Folder() / ExchangeManifestName(aRT));
  TExchangeManifest manifest = ParseExchangeManifest(ReadManifestFile(*file, aLimits), file->string(), aLimits);
  if (manifest.Kind != aRT)
    throw EVTStreamError(Quoted(*file) + " describes a " + RXKindNames[manifest.Kind] + " pack, not " +
                         RXKindNames[aRT]);
  AddUnlistedPictures(aFolder, manifest, aLimits);
  return manifest;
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
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return {};
  const TFolderListing listing(aFolder);
  std::vector<TRXType> kinds;
  for (int t = 0; t < RXTypeCount; ++t)
    if (listing.Find(ExchangeManifestName(TRXType(t)))) kinds.push_back(TRXType(t));
  return kinds;
}

std::optional<TRXType> ExchangeFolderKind(const std::filesystem::path& aFolder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return std::nullopt;
  // An export's manifest, named as written, needs no read of the folder.
  std::vector<TRXType> written;
  for (int t = 0; t < RXTypeCount; ++t)
    if (std::filesystem::is_regular_file(aFolder / ExchangeManifestName(TRXType(t)), ec)) written.push_back(TRXType(t));
  if (written.size() == 1) return written.front();
  const TFolderListing listing(aFolder);
  std::set<TRXType> manifests, pictures;
  for (int t = 0; t < RXTypeCount; ++t) {
    if (listing.Find(ExchangeManifestName(TRXType(t)))) manifests.insert(TRXType(t));
    for (const TFolderListing::TEntry& entry : listing.Entries())
      if (const std::optional<TExchangeFile> file = ImportedFile(entry.Name, TRXType(t)); file && file->Role == efPicture) {
        pictures.insert(TRXType(t));
        break;
      }
  }
  const std::set<TRXType>& kinds = manifests.empty() ? pictures : manifests;
  if (kinds.size() != 1) return std::nullopt;
  return *kinds.begin();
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
  // The parser takes a NUL byte for the end of the text; anything after it
  // would pass unread.
  if (aText.find('\0') != std::string_view::npos) read.Fail("not valid JSON (a NUL byte)");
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
  if (known == RXKindNames.end())
    read.Fail("unknown pack kind '" + Printable(kind) + "' (kinds: " + RXKindList() + ")");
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

int32_t RemoveEarlierExport(const std::filesystem::path& aFolder, TRXType aRT) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return 0;
  const std::string manifest = ExchangeManifestName(aRT);
  const std::string countFile = CountFileName(aRT);
  int32_t removed = 0;
  for (const TFolderListing listing(aFolder); const TFolderListing::TEntry& entry : listing.Entries()) {
    if (entry.Type == std::filesystem::file_type::directory) continue;
    const std::string lower = LowerCase(entry.Name);
    if (lower != manifest && lower != countFile && !ParseExchangeFileName(entry.Name, aRT)) continue;
    // A link goes, not what it points to.
    const std::filesystem::path file = aFolder / PathOf(entry.Name);
    if (!std::filesystem::remove(file, ec) && ec)
      throw EVTFileError("Cannot remove the earlier export's file (" + ec.message() + ")", file);
    ++removed;
  }
  return removed;
}

TUnaccountedFiles UnaccountedFiles(const std::filesystem::path& aFolder, TRXType aRT, int32_t aCount) {
  TUnaccountedFiles found;
  for (const TFolderListing listing(aFolder); const TFolderListing::TEntry& entry : listing.Entries())
    if (const std::optional<TExchangeFile> file = ParseExchangeFileName(entry.Name, aRT)) {
      if (!ImportedFile(entry.Name, aRT))
        found.NotRead.push_back(entry.Name);
      else if (file->Number > aCount)
        found.AboveCount.push_back(entry.Name);
    }
  return found;
}

int32_t ExportExchangeFolder(const TVTSpritePack& aPack, const std::filesystem::path& aFolder, int32_t aLastSprite,
                             const TProgressEvent& aOnProgress) {
  const TRXData& d = aPack.RXData();
  const TRXType kind = aPack.RT();
  const int32_t last = std::clamp(aLastSprite, 0, d.Count);
  // What a build could not read back is refused before anything is written.
  const TVTReadLimits& limits = aPack.Limits();
  for (int32_t i = 1; i <= last; ++i)
    if (d.Flag[i] == 1 && (uint64_t(d.Size[i].X) * d.Size[i].Y > limits.MaxPicturePixels ||
                           d.Size[i].X > limits.MaxExchangeSide || d.Size[i].Y > limits.MaxExchangeSide))
      throw EVTDataError("Sprite " + std::to_string(i) + " is " + std::to_string(d.Size[i].X) + " x " +
                         std::to_string(d.Size[i].Y) + " pixels; an exchange folder takes at most " +
                         std::to_string(limits.MaxExchangeSide) + " a side and " +
                         std::to_string(limits.MaxPicturePixels) + " pixels");
  std::error_code ec;
  std::filesystem::create_directories(aFolder, ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", aFolder);
  RemoveEarlierExport(aFolder, kind);
  const std::filesystem::path countFile = aFolder / CountFileName(kind);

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
  const TFolderListing listing(aFolder);
  const TExchangeManifest manifest = ReadListedManifest(listing, aPack.RT(), aPack.Limits());
  std::vector<TReadSprite> sprites = ReadListedSprites(listing, manifest, aPack.Limits(), 0, aOptions);
  TRXData data;
  data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
  return manifest;
}

TExchangeManifest ReadExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT,
                                       const TVTReadLimits& aLimits) {
  return ReadListedManifest(TFolderListing(aFolder), aRT, aLimits);
}

std::vector<TExchangeReadFailure> ReloadExchangeSprites(TVTSpritePack& aPack, const std::filesystem::path& aFolder,
                                                        const TExchangeManifest& aManifest,
                                                        const std::vector<int32_t>& aIDs,
                                                        const TExchangeReadOptions& aOptions) {
  // Every sprite is read before the pack is touched: all of them change, or
  // none does.
  std::vector<std::pair<const TExchangeEntry*, TReadSprite>> read;
  std::vector<int32_t> absent;
  std::vector<TExchangeReadFailure> failures;
  // What the pack keeps beside the sprites read again counts towards its limit.
  const uint64_t held = HeldPixels(aPack.RXData(), aIDs);
  try {
    const TFolderListing listing(aFolder);
    TVTPictureReader reader(aPack.Limits(), TVTPictureReader::psManifest, held);
    for (const int32_t id : aIDs) {
      if (id < 1 || id > aManifest.Count) continue;
      const auto listed = std::lower_bound(aManifest.Sprites.begin(), aManifest.Sprites.end(), id,
                                           [](const TExchangeEntry& aEntry, int32_t aID) { return aEntry.ID < aID; });
      if (listed == aManifest.Sprites.end() || listed->ID != id) {
        absent.push_back(id);
        continue;
      }
      try {
        read.emplace_back(&*listed, ReadListedSprite(listing, *listed, reader));
      } catch (const std::exception& e) {
        failures.push_back({id, e.what()});
      }
    }
  } catch (const std::exception& e) {
    failures.push_back({0, e.what()});  // the folder itself
  }
  if (!failures.empty()) return failures;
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
  const TFolderListing listing(aFolder);
  const TExchangeManifest manifest = ReadListedManifest(listing, aPack.RT(), aPack.Limits());
  std::vector<TReadSprite> sprites =
      ReadListedSprites(listing, manifest, aPack.Limits(), HeldPixels(aPack.RXData()), aOptions);
  TRXData data = aPack.RXData();
  if (manifest.Count > data.Count) data.SetCount(manifest.Count);
  for (size_t k = 0; k < sprites.size(); ++k) PutSprite(data, manifest.Sprites[k], std::move(sprites[k]));
  aPack.AssignSprites(std::move(data));
  SoftenRead(aPack, manifest, aOptions);
}

}  // namespace vt
