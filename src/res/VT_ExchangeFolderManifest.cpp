// The exchange folder's manifest: its text, its streaming parser that trusts
// nothing in it, and reading it from a folder with the pictures it does not list.
#include "VT_ExchangeFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "BrelUtils.h"
#include "VT_Errors.h"

namespace vt {

namespace {

std::string Quoted(const std::filesystem::path& aPath) { return QuotedName(aPath.string()); }

using json = nlohmann::json;

// The manifest nests three deep: the object, its sprite list, an entry.
constexpr size_t MaxManifestDepth = 3;
// An entry has ten fields, the manifest five: a few more leave room for
// fields of later versions, far fewer than a hostile file could pile up.
constexpr size_t MaxFieldsPerObject = 32;

// One value of an object's field: the manifest holds no deeper values.
struct TScalar {
  // Names which member below holds the value. skNull, skFloat and skStructure carry no value,
  // since no manifest field accepts one: the kind alone is enough to refuse it with the right
  // message.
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
  // The limit also bounds sprite numbers, so an "id" cannot exceed it even before the manifest's
  // own count is known. The name goes through Printable once here, and Fail can then quote it as
  // it stands.
  TManifestReader(const std::string& aName, int32_t aMaxCount) : MaxCount(aMaxCount), fName(Printable(aName)) {}

  // The highest count and sprite number taken.
  const int32_t MaxCount;

  [[noreturn]] void Fail(const std::string& aWhat) const { throw EVTStreamError("'" + fName + "': " + aWhat); }

  // A missing field takes aDefault, or raises when there is none. A field given as null is not
  // missing: its kind is skNull, so it fails as no whole number, as do 3.0 and 1e2, which the
  // parser reports as floats.
  int64_t Integer(const TFields& aFields, const char* aKey, int64_t aLow, int64_t aHigh,
                  std::optional<int64_t> aDefault, const std::string& aWhere) const {
    const auto it = aFields.find(aKey);
    if (it == aFields.end()) {
      if (!aDefault) Fail(aWhere + "\"" + aKey + "\" is missing");
      return *aDefault;
    }
    const TScalar& v = it->second;
    bool inRange = false;
    // The parser hands over non-negative numbers as unsigned and negative ones as signed, so a
    // pivot of 5 comes this way and one of -5 the other. The upper bound is compared before the
    // cast: 18446744073709551615 would otherwise turn into -1 and could pass a range that reaches
    // below 0. This needs an aHigh of 0 or more.
    if (v.Kind == TScalar::skUnsigned)
      inRange = v.Unsigned <= uint64_t(aHigh) && int64_t(v.Unsigned) >= aLow;
    else if (v.Kind == TScalar::skSigned)
      inRange = v.Signed >= aLow && v.Signed <= aHigh;
    else
      Fail(aWhere + "\"" + aKey + "\" is not a whole number");
    if (!inRange)
      Fail(aWhere + "\"" + aKey + "\" must lie between " + std::to_string(aLow) + " and " + std::to_string(aHigh));
    return v.Kind == TScalar::skUnsigned ? int64_t(v.Unsigned) : v.Signed;
  }

  // A missing field reads as an empty text, which Entry takes as "no such file". For "format" the
  // caller's comparison then turns the missing field into an error.
  std::string Text(const TFields& aFields, const char* aKey, const std::string& aWhere) const {
    const auto it = aFields.find(aKey);
    if (it == aFields.end()) return {};
    if (it->second.Kind != TScalar::skText) Fail(aWhere + "\"" + aKey + "\" is not a text");
    return it->second.Text;
  }

  // A file of the folder itself: nothing that could reach outside it.
  std::string FileName(const TFields& aFields, const char* aKey, const std::string& aWhere) const {
    std::string name = Text(aFields, aKey, aWhere);
    // An empty name passes, meaning no file. The view is given its length of 3 because a plain C
    // string would end at the NUL and leave that character out of the search.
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

  // Turns one entry's fields into a checked entry. Fields it does not ask for are ignored, so an
  // extra field with a plain value does no harm.
  TExchangeEntry Entry(const TFields& aFields) const {
    TExchangeEntry e;
    // Read first, so that the errors of all later fields can name the sprite by its number.
    e.ID = int32_t(Integer(aFields, "id", 1, MaxCount, std::nullopt, "sprite entry: "));
    const std::string where = "sprite " + std::to_string(e.ID) + ": ";
    // An entry without "flag" counts as present, the same default as in TExchangeEntry.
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
    if (e.Picture.empty() && (!e.Mask.empty() || !e.Pivot.empty()))
      Fail(where + "a mask or pivot file needs a picture");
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
  // Keeps a reference, so the reader must outlive this object.
  explicit TManifestSax(const TManifestReader& aRead) : fRead(aRead) {}

  // The plain fields of the outer object, unknown ones included. The sprite list never gets in
  // here, which is why SawSprites records it separately.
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

  // An object may open in two places: as the whole manifest at depth 0, or as an entry directly
  // inside the sprite list at depth 2. The fields of the previous entry are cleared first, or key
  // would refuse the second entry's "id" as a repeat.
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
    // The depth has just been lowered: closing an entry goes from 3 to 2, closing the manifest
    // itself from 1 to 0. The room is tested before the entry is checked and stored, so the list
    // never grows past MaxEntries.
    if (fDepth == 2) {  // an entry ends
      if (Entries.size() >= MaxEntries())
        fRead.Fail("more sprites listed than " + std::string(fCount ? "the count" : "a pack can hold"));
      Entries.push_back(fRead.Entry(fEntry));
    }
    return true;
  }
  bool start_array(std::size_t) override {
    // The one list a manifest has. Its name is tested through fKey, which still holds the key read
    // just before the bracket.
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
    // Raises instead of returning false, so the caller of sax_parse has no result to test.
    fRead.Fail("not valid JSON");
  }

private:
  bool Enter() {
    // A second guard: start_object and start_array call this from depths 0, 1 and 2 only, which
    // ends at 3 at most.
    if (++fDepth > MaxManifestDepth) fRead.Fail("nested deeper than a manifest is");
    return true;
  }
  bool InSpriteList() const { return fDepth == 2; }
  // With "count" ahead of "sprites", as ExchangeManifestText writes them, the list is bounded by
  // the count while it streams. In the other order the pack limit bounds it, and
  // ParseExchangeManifest compares with the count afterwards.
  size_t MaxEntries() const { return fCount ? size_t(*fCount) : size_t(fRead.MaxCount); }

  bool Put(TScalar aValue) {
    if (fDepth == 0) fRead.Fail("not a JSON object");
    if (InSpriteList()) fRead.Fail("a sprite entry is not an object");
    TFields& fields = fDepth == 1 ? Root : fEntry;
    // Takes the count early only when it is usable. A negative, fractional or too large one leaves
    // fCount empty, and the error comes later, when ParseExchangeManifest reads the field through
    // Integer.
    if (fDepth == 1 && fKey == "count" && aValue.Kind == TScalar::skUnsigned &&
        aValue.Unsigned <= uint64_t(fRead.MaxCount))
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
  // Tested before the buffer is allocated, so the size of the file cannot make the program take
  // more memory than the limit.
  if (size > aLimits.MaxManifestBytes)
    throw EVTStreamError(Quoted(aFile) + " is too large for a manifest (" + std::to_string(size) + " bytes, at most " +
                         std::to_string(aLimits.MaxManifestBytes) + ")");
  std::ifstream in(aFile, std::ios::binary);
  std::string text(size_t(size), '\0');
  // Fails when the file could not be opened, and also when it has become shorter since its size
  // was taken. An empty file passes here and is then refused by the parser.
  if (!in.read(text.data(), std::streamsize(size))) throw EVTFileError("Cannot read file", aFile);
  return text;
}

}  // namespace

// File names count the kinds from 1, the enumeration from 0: the kind with value 2 gives "3.json".
std::string ExchangeManifestName(TRXType aRT) { return std::to_string(int(aRT) + 1) + ".json"; }

// Tells only that the file is there. Whether it can be read and describes this kind is found out
// by ReadListedManifest.
bool HasExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT) {
  std::error_code ec;
  return std::filesystem::is_directory(aFolder, ec) && FindDataFile(aFolder, ExchangeManifestName(aRT)).has_value();
}

std::vector<TRXType> ExchangeFolderKinds(const std::filesystem::path& aFolder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return {};
  // An export's manifest, named as written, needs no read of the folder.
  std::vector<TRXType> written;
  for (int t = 0; t < RXTypeCount; ++t)
    if (std::filesystem::is_regular_file(aFolder / ExchangeManifestName(TRXType(t)), ec)) written.push_back(TRXType(t));
  // With none or several found this way, the folder is listed and both manifests and pictures are
  // looked for.
  if (written.size() == 1) return written;
  const TFolderListing listing(aFolder);
  std::vector<TRXType> manifests, pictures;
  for (int t = 0; t < RXTypeCount; ++t) {
    if (listing.Find(ExchangeManifestName(TRXType(t)))) manifests.push_back(TRXType(t));
    for (const TFolderListing::TEntry& entry : listing.Entries())
      if (const std::optional<TExchangeFile> file = ImportedFile(entry.Name, TRXType(t));
          file && file->Role == efPicture) {
        pictures.push_back(TRXType(t));
        // One picture is enough to tell the kind, and stopping here keeps the kind from being
        // added twice.
        break;
      }
  }
  // Manifests decide as soon as there is one; pictures of other kinds lying beside it then do not
  // count.
  return manifests.empty() ? pictures : manifests;
}

std::optional<TRXType> ExchangeFolderKind(const std::filesystem::path& aFolder) {
  const std::vector<TRXType> kinds = ExchangeFolderKinds(aFolder);
  // No kind and several kinds give the same answer, so a caller that must tell them apart needs
  // ExchangeFolderKinds.
  if (kinds.size() != 1) return std::nullopt;
  return kinds.front();
}

// The frame is put together by hand to fix the order of its fields: "count" must stay ahead of
// "sprites" for the parser to bound the list while reading. Within an entry the json object sorts
// its fields by name, whatever the order they are set in below.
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
    // The size and the mask flag are written only for a present sprite without a picture, as there
    // is no file to take them from.
    if (e.Picture.empty() && e.Flag == 1) {
      entry["width"] = e.Size.X;
      entry["height"] = e.Size.Y;
      entry["hasMask"] = e.HasMask;
    }
    if (e.Flag == 1) {
      entry["pivotX"] = e.PivotValue.X;
      entry["pivotY"] = e.PivotValue.Y;
    }
    // A file name that is not valid UTF-8 would make dump throw; with the replace handler its bad
    // bytes become replacement characters instead.
    text += (k == 0 ? "\n    " : ",\n    ") + entry.dump(-1, ' ', false, json::error_handler_t::replace);
  }
  text += aManifest.Sprites.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

// The entries are checked one by one while the text streams through TManifestSax. What follows
// checks the outer fields and what holds between entries: their number against the count, and
// their order.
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
  // The version is tested before the kind and the count, so that a newer manifest is reported as
  // newer rather than as having an unknown kind.
  const int64_t version = read.Integer(root, "version", 1, std::numeric_limits<int32_t>::max(), std::nullopt, "");
  if (version > ExchangeFormatVersion)
    read.Fail("manifest version " + std::to_string(version) + " is newer than this program reads (up to " +
              std::to_string(ExchangeFormatVersion) + ")");

  TExchangeManifest manifest;
  const std::string kind = read.Text(root, "kind", "");
  const auto known = std::find(RXKindNames.begin(), RXKindNames.end(), kind);
  if (known == RXKindNames.end())
    read.Fail("unknown pack kind '" + Printable(kind) + "' (kinds: " + RXKindList() + ")");
  // The position in RXKindNames is the kind's value, so that table must keep the order of TRXType.
  // ExchangeManifestText relies on the same order when it writes the name.
  manifest.Kind = TRXType(known - RXKindNames.begin());
  manifest.Count = int32_t(read.Integer(root, "count", 0, read.MaxCount, std::nullopt, ""));
  if (!sax.SawSprites) read.Fail("\"sprites\" is not a list");
  // Still needed after the parser's own limit, which did not know the count if "count" came after
  // the list.
  if (sax.Entries.size() > size_t(manifest.Count)) read.Fail("more sprites listed than the count");
  int32_t previous = 0;
  for (const TExchangeEntry& e : sax.Entries) {
    if (e.ID > manifest.Count)
      read.Fail("sprite entry: \"id\" must lie between 1 and " + std::to_string(manifest.Count));
    // Numbers start at 1, so 0 lets the first one through. With 2, 5, 5 the third entry fails
    // because 5 is not above 5, which rules out repeats and disorder in one test.
    if (e.ID <= previous)
      read.Fail("sprite " + std::to_string(e.ID) + ": sprites must be listed once each, by increasing number");
    previous = e.ID;
  }
  manifest.Sprites = std::move(sax.Entries);
  return manifest;
}

namespace {

// Pictures whose numbers the manifest does not list join it: adding a
// picture is how a modder adds a sprite.
void AddUnlistedPictures(const TFolderListing& aFolder, TExchangeManifest& aManifest, const TVTReadLimits& aLimits) {
  // Holds every number the manifest lists, including sprites without a picture: a picture with
  // such a number does not replace the entry.
  std::set<int32_t> listed;
  for (const TExchangeEntry& e : aManifest.Sprites) listed.insert(e.ID);
  std::vector<TExchangeEntry> added;
  for (const TFolderListing::TEntry& entry : aFolder.Entries()) {
    const std::optional<TExchangeFile> file = ParseExchangeFileName(entry.Name, aManifest.Kind);
    // The insert comes last, so only a usable number is recorded. It also settles two spellings of
    // one number: of "3_0042.png" and "3_00042.png" the one listed first joins and the other is
    // passed over.
    if (!file || file->Role != efPicture || file->Number < 1 || file->Number > aLimits.MaxSpriteCount ||
        !listed.insert(file->Number).second)
      continue;
    TExchangeEntry e;
    e.ID = file->Number;
    e.Picture = entry.Name;
    const std::string stem = entry.Name.substr(0, entry.Name.size() - 4);  // without ".png"
    // For "3_0042.png" the stem is "3_0042", so the companions are "3_0042m.png" and "3_0042.txt".
    // One that is not in the folder leaves its name empty.
    for (const auto& [name, companion] : {std::pair{stem + "m.png", &e.Mask}, std::pair{stem + ".txt", &e.Pivot}})
      if (aFolder.Find(name)) *companion = name;
    e.Unlisted = true;
    added.push_back(std::move(e));
  }
  if (added.empty()) return;
  // With a count of 10 and an added picture 12 the count becomes 12, and 11 stays absent unless it
  // has a picture too.
  for (const TExchangeEntry& e : added) aManifest.Count = std::max(aManifest.Count, e.ID);
  aManifest.Sprites.insert(aManifest.Sprites.end(), std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
  // Restores the increasing order that TExchangeManifest promises. No two numbers are equal, so
  // the order is fully determined.
  std::sort(aManifest.Sprites.begin(), aManifest.Sprites.end(),
            [](const TExchangeEntry& a, const TExchangeEntry& b) { return a.ID < b.ID; });
}

}  // namespace

// The manifest of aRT in the listed folder, read and checked against the
// kind, with the folder's unlisted pictures.
TExchangeManifest ReadListedManifest(const TFolderListing& aFolder, TRXType aRT, const TVTReadLimits& aLimits) {
  const std::optional<std::filesystem::path> file = aFolder.Find(ExchangeManifestName(aRT));
  if (!file) throw EVTFileError("No manifest in the folder", aFolder.Folder() / ExchangeManifestName(aRT));
  TExchangeManifest manifest = ParseExchangeManifest(ReadManifestFile(*file, aLimits), file->string(), aLimits);
  // The kind in the text may differ from the one in the file name, for instance after a renaming.
  // This must come before the pictures are added, since those are matched by manifest.Kind.
  if (manifest.Kind != aRT)
    throw EVTStreamError(Quoted(*file) + " describes a " + RXKindNames[manifest.Kind] + " pack, not " +
                         RXKindNames[aRT]);
  AddUnlistedPictures(aFolder, manifest, aLimits);
  return manifest;
}

TExchangeManifest ReadExchangeManifest(const std::filesystem::path& aFolder, TRXType aRT,
                                       const TVTReadLimits& aLimits) {
  return ReadListedManifest(TFolderListing(aFolder), aRT, aLimits);
}

}  // namespace vt
