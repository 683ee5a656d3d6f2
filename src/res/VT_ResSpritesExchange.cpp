// Sprite exchange with folders of PNG pictures: import, export, and the names of
// the kinds and files that modders use.
#include "VT_ResSprites.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "BrelUtils.h"
#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_Platform.h"

namespace vt {

namespace {

// Moves sprites between a pack's arrays and folders of PNG pictures whose names carry the kind,
// the sprite number and the role. An import has two steps: StageImage reads a picture with its
// companions into a TVTStagedImage without touching the pack, so it can run on several threads,
// and CommitImage then moves the result into fRXData on the calling thread. ScanFolder stages in
// batches and commits in name order, while ReloadImages commits only after everything has been
// staged. One TVTPictureReader serves a whole read, so its pixel count covers all the pictures
// together. Export paints mask strength into the picture's colours, and the area import reads it
// back from their lightness.
constexpr uint32_t DarkTeamColor = 0xFF101010;  // (16, 16, 16, 255)

// k of the exchange file names.
int KindNumber(TRXType aRT) { return int(aRT) + 1; }

// Searches a lower-cased copy but cuts the pieces from the original, so the untouched part keeps
// its case: "3_0042.PNG" with ".png" replaced by "m.png" gives "3_0042m.png". aWhat must be in
// lower case and not empty, since an empty one would match at the same place for ever.
std::string ReplaceAllNoCase(const std::string& aText, const std::string& aWhat, const std::string& aBy) {
  const std::string lower = LowerCase(aText);
  std::string result;
  size_t from = 0;
  for (size_t at = lower.find(aWhat); at != std::string::npos; at = lower.find(aWhat, from)) {
    result.append(aText, from, at - from).append(aBy);
    from = at + aWhat.size();
  }
  return result.append(aText, from, std::string::npos);
}

// Reads one signed decimal integer after any white space, as a text file's
// Read does, and moves past it.
std::optional<int32_t> ReadInteger(const std::string& aText, size_t& aPos) {
  while (aPos < aText.size() && std::isspace(static_cast<unsigned char>(aText[aPos]))) ++aPos;
  // from_chars takes a minus sign but not a plus, so the plus is stepped over first. A number that
  // does not fit 32 bits, or that runs into other text such as "12abc", yields nothing, and aPos
  // then stays at the first character after the white space.
  int32_t value = 0;
  const char* first = aText.data() + aPos;
  const char* last = aText.data() + aText.size();
  if (first < last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || (end < last && !std::isspace(static_cast<unsigned char>(*end)))) return std::nullopt;
  aPos = size_t(end - aText.data());
  return value;
}

// Houses whose pictures keep their own colours where they carry team colour.
bool KeepsOwnTeamColors(TRXType aRT, int32_t aIndex) {
  return aRT == rxHouses && (aIndex < 680 || aIndex == 1657 || aIndex == 1659 || aIndex == 1681 || aIndex == 1683);
}

}  // namespace

// With a one-digit kind this name has five characters, too few for ParseExchangeFileName, so a
// folder scan passes over the count file.
std::string CountFileName(TRXType aRT) { return std::to_string(KindNumber(aRT)) + ".txt"; }

uint64_t HeldPixels(const TRXData& aData, const std::vector<int32_t>& aLeftOut) {
  uint64_t pixels = 0;
  for (int32_t i = 1; i <= aData.Count; ++i) pixels += aData.RGBA[size_t(i)].size();
  // The set drops repeated numbers. Subtracting a sprite twice could take the unsigned total below
  // zero and wrap it to a huge count. Numbers outside 1 to Count hold nothing and are skipped.
  for (const int32_t id : std::set<int32_t>(aLeftOut.begin(), aLeftOut.end()))
    if (id >= 1 && id <= aData.Count) pixels -= aData.RGBA[size_t(id)].size();
  return pixels;
}

std::string ExchangeFileName(TRXType aRT, int32_t aIndex, const char* aSuffix) {
  char name[32];
  // The precision pads to four digits but never cuts: 42 becomes "0042" and 12345 stays "12345".
  std::snprintf(name, sizeof(name), "%d_%.4d%s", KindNumber(aRT), int(aIndex), aSuffix);
  return name;
}

std::optional<TExchangeFile> ParseExchangeFileName(std::string_view aName, TRXType aRT) {
  // "k_": most names of a folder fail here, before anything is copied.
  if (aName.size() < 6 || aName[0] != char('0' + KindNumber(aRT)) || aName[1] != '_') return std::nullopt;
  const std::string name = LowerCase(std::string(aName));
  const std::string prefix = std::to_string(KindNumber(aRT)) + "_";
  size_t end = prefix.size();
  int64_t number = 0;
  // Stops after ten digits, enough to tell that a number is too long without overflowing the
  // 64-bit sum. The nine digits accepted below always fit an int32_t. For "3_0042m.png" the loop
  // ends at position 6 with number 42 and four digits, leaving "m.png", which is a mask.
  for (; end < name.size() && name[end] >= '0' && name[end] <= '9' && end - prefix.size() < 10; ++end)
    number = number * 10 + (name[end] - '0');
  const auto digits = int32_t(end - prefix.size());
  if (digits < 4 || digits > 9) return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(end);
  TExchangeFileRole role;
  if (rest == ".png")
    role = efPicture;
  else if (rest == "m.png")
    role = efMask;
  else if (rest == "a.png")
    role = efArea;
  else if (rest == ".txt")
    role = efPivot;
  else if (rest.empty())
    role = efMarker;
  else
    return std::nullopt;
  return TExchangeFile{int32_t(number), digits, role};
}

std::optional<TExchangeFile> ImportedFile(std::string_view aName, TRXType aRT) {
  std::optional<TExchangeFile> file = ParseExchangeFileName(aName, aRT);
  // Exactly four digits gives each number one spelling, so "3_0042.png" and "3_00042.png" cannot
  // both claim sprite 42. It also keeps imported numbers within MaxImportedNumber.
  if (!file || file->Digits != 4 || file->Number < 1) return std::nullopt;
  return file;
}

TVTPoint ReadPivotFile(const std::filesystem::path& aFile) {
  // A pivot file is two short lines; anything this long is not one.
  constexpr std::uintmax_t MaxPivotFileBytes = 4096;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(aFile, ec);
  if (ec) throw EVTFileError("Cannot read file", aFile);
  if (size > MaxPivotFileBytes) throw EVTStreamError("'" + aFile.string() + "' is too large for a pivot file");
  std::ifstream in(aFile, std::ios::binary);
  std::string text(size_t(size), '\0');
  // A file that could not be opened, or that has shrunk since its size was taken, fails here. An
  // empty file passes and is refused below for lack of integers.
  if (!in.read(text.data(), std::streamsize(size))) throw EVTFileError("Cannot read file", aFile);
  size_t pos = 0;
  const std::optional<int32_t> x = ReadInteger(text, pos);
  // Skips whatever follows x on its line, so y has to come from a later line: "10 20" and then
  // "30" gives (10, 30), while "10 20" alone is refused. Without a line break the position becomes
  // the end of the text, and reading y fails.
  pos = std::min(text.find('\n', pos), text.size());
  const std::optional<int32_t> y = x ? ReadInteger(text, pos) : std::nullopt;
  if (!y) throw EVTStreamError("'" + aFile.string() + "': the pivot is not two integers");
  return {*x, *y};
}

std::string PivotFileText(TVTPoint aPivot) {
  return std::to_string(aPivot.X) + "\r\n" + std::to_string(aPivot.Y) + "\r\n";
}

std::string RXKindList() {
  std::string list;
  for (const char* name : RXKindNames) list += (list.empty() ? "" : " ") + std::string(name);
  return list;
}

std::optional<TRXType> RXTypeOfArchive(const std::filesystem::path& aArchive) {
  std::string stem = LowerCase(aArchive.stem().string());
  // Archives with alpha shadows carry "_a" after the kind's name and belong to the same kind. Only
  // the stem is compared, so the extension plays no part.
  if (stem.size() > 2 && stem.ends_with("_a")) stem.resize(stem.size() - 2);
  for (int t = 0; t < RXTypeCount; ++t)
    if (stem == LowerCase(RXInfoTable[size_t(t)].FileName)) return TRXType(t);
  return std::nullopt;
}

void TVTPictureReader::CheckFileSize(const std::filesystem::path& aFile) const {
  std::error_code ec;
  // The size is checked before the file is opened for decoding, so an oversized file costs no
  // reading. A file of exactly the limit passes.
  const uintmax_t size = std::filesystem::file_size(aFile, ec);
  if (ec) throw EVTFileError("Cannot read file (" + ec.message() + ")", aFile);
  if (size > fLimits.MaxPictureBytes)
    throw EVTStreamError("'" + Printable(aFile.string()) + "' is too large for a picture (" + std::to_string(size) +
                         " bytes, at most " + std::to_string(fLimits.MaxPictureBytes) + ")");
}

void TVTPictureReader::ReadPicture(const std::filesystem::path& aFile, uint16_t& aWidth, uint16_t& aHeight,
                                   std::vector<uint32_t>& aPixels) {
  CheckFileSize(aFile);
  // The callback receives the picture's dimensions and refuses it by throwing. The side is tested
  // first, then the picture's area, then the pack's total, so a picture refused for itself adds
  // nothing to the shared count.
  ReadPngFile(aFile, aWidth, aHeight, aPixels, [&](uint32_t aW, uint32_t aH) {
    if (fSource == psImport) {
      const std::string side = std::to_string(fLimits.MaxImportSide);
      // Clamping the limit at 0 keeps a negative one from turning into a huge unsigned number that
      // would let every picture through. A side equal to the limit is accepted.
      VT_ASSERT(
          aW <= uint32_t(std::max(fLimits.MaxImportSide, 0)) && aH <= uint32_t(std::max(fLimits.MaxImportSide, 0)),
          "Image size should be less than " + side + "x" + side + " pixels: " + Printable(aFile.string()));
    } else if (aW > uint32_t(std::max(fLimits.MaxExchangeSide, 0)) ||
               aH > uint32_t(std::max(fLimits.MaxExchangeSide, 0))) {
      throw EVTStreamError("'" + Printable(aFile.string()) + "' is " + std::to_string(aW) + " x " + std::to_string(aH) +
                           " pixels; a picture takes at most " + std::to_string(fLimits.MaxExchangeSide) + " a side");
    }
    // Widened before multiplying, because the product of two 32-bit sides can exceed 32 bits.
    const uint64_t pixels = uint64_t(aW) * aH;
    if (pixels > fLimits.MaxPicturePixels)
      throw EVTStreamError("'" + Printable(aFile.string()) + "' is " + std::to_string(aW) + " x " + std::to_string(aH) +
                           " pixels; a picture takes at most " + std::to_string(fLimits.MaxPicturePixels) + " pixels");
    // fetch_add returns the count before this picture, so adding its pixels again gives the total
    // up to and including it. Each thread sees its own step of the sum, and relaxed order is
    // enough because no other data depends on the counter. The pixels stay counted even if
    // decoding fails later.
    const uint64_t total = fPixels.fetch_add(pixels, std::memory_order_relaxed) + pixels;
    if (total > fLimits.MaxPackPixels)
      throw EVTStreamError("'" + Printable(aFile.string()) + "' takes the pack beyond " +
                           std::to_string(fLimits.MaxPackPixels) + " pixels in all");
  });
}

bool TVTPictureReader::ReadCompanion(const std::filesystem::path& aFile, uint16_t aWidth, uint16_t aHeight,
                                     std::vector<uint32_t>& aPixels) {
  CheckFileSize(aFile);
  // A private type thrown from the size callback to leave ReadPngFile early. Only this function
  // catches it, so a real read error still reaches the caller instead of passing for a size
  // mismatch. Companion pixels are not counted towards the pack.
  struct OtherSize {};
  uint16_t width = 0, height = 0;
  try {
    ReadPngFile(aFile, width, height, aPixels, [&](uint32_t aW, uint32_t aH) {
      if (aW != aWidth || aH != aHeight) throw OtherSize{};
    });
  } catch (const OtherSize&) {
    return false;
  }
  return true;
}

struct TVTStagedImage {
  int32_t index = 0;
  uint16_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // True as soon as a companion file exists, even one of the wrong size. In that case maskRead
  // stays false, and the sprite is marked as masked while its old mask values remain.
  bool hasMask = false;
  bool maskRead = false;  // false: the sprite's mask keeps what it held
  std::vector<uint8_t> mask;
  // Empty when the folder has no pivot file; the pack's pivot then stays as it was.
  std::optional<TVTPoint> pivot;
};

namespace {

// The file of that name in the folder being imported, if any.
using TVTFileLookup = std::function<std::optional<std::filesystem::path>(const std::string& aName)>;

// Reads everything one sprite needs and reports any trouble by throwing, before the pack has
// changed. Threads may share aFind and aReader, so the lookup must allow calls at the same time.
TVTStagedImage StageImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex,
                          const TVTFileLookup& aFind, TVTPictureReader& aReader) {
  VT_ASSERT(LowerCase(std::filesystem::path(aFilename).extension().string()) == ".png",
            "Not a PNG file: " + Printable(aFolder + aFilename));
  VT_ASSERT(aIndex >= 1, "Sprites are numbered from 1: " + Printable(aFolder + aFilename));

  TVTStagedImage image;
  image.index = aIndex;
  // When the lookup finds nothing, the plain path is tried, so that a missing picture fails in the
  // reader with its file name.
  aReader.ReadPicture(aFind(aFilename).value_or(PathOf(aFolder + aFilename)), image.width, image.height, image.pixels);
  const size_t count = image.pixels.size();

  // An intensity mask ("m.png") takes precedence; the area picture ("a.png") is looked for only
  // when there is none.
  const std::optional<std::filesystem::path> intensity = aFind(ReplaceAllNoCase(aFilename, ".png", "m.png"));
  const std::optional<std::filesystem::path> area =
      intensity ? std::nullopt : aFind(ReplaceAllNoCase(aFilename, ".png", "a.png"));
  image.hasMask = intensity || area;
  if (image.hasMask) {
    std::vector<uint32_t> companion;
    // One of another size is ignored: the mask keeps what it held.
    image.maskRead = aReader.ReadCompanion(intensity ? *intensity : *area, image.width, image.height, companion);
    if (image.maskRead) image.mask.resize(count);
    for (size_t p = 0; image.maskRead && p < count; ++p) {
      const uint32_t c = companion[p];
      uint32_t& pixel = image.pixels[p];
      if (intensity) {
        // The mask strength is the low byte, which is red in this pixel layout. The picture's own
        // colours stay as they are.
        image.mask[p] = uint8_t(c & 0xFF);
      } else if ((c & 0xFFFFFF) != 0) {
        // Any area pixel that is not black, whatever its alpha, marks team colour. The strength
        // then comes from the picture's lightness: 0 at black or white, 255 at the middle. A
        // painted (100, 0, 0) has lightness 100/510, about 0.196, so it becomes dark team colour
        // with a mask of about 100.
        float hue, saturation, lightness;
        RGBToHSL(int32_t(pixel & 0xFF), int32_t(pixel >> 8 & 0xFF), int32_t(pixel >> 16 & 0xFF), hue, saturation,
                 lightness);
        // The stored colour is replaced by one of two opaque values, dark or white. ExportImage
        // compares against the same dark constant to choose how to paint, so the two must change
        // together.
        pixel = lightness < 0.5f ? DarkTeamColor : 0xFFFFFFFF;
        image.mask[p] = uint8_t((0.5 - std::abs(double(lightness) - 0.5)) * 510);
      }
    }
  }

  // The first six characters are "k_nnnn", which holds for a one-digit kind and a four-digit
  // number. ImportedFile and ReloadImages keep folder imports to such names; a longer number would
  // be cut short here.
  if (const std::optional<std::filesystem::path> pivotFile = aFind(aFilename.substr(0, 6) + ".txt"))
    image.pivot = ReadPivotFile(*pivotFile);
  return image;
}

}  // namespace

// Imports a single picture. Its reader starts from zero rather than from the pixels the pack
// already holds, and SoftenShadows is not run here as it is after folder imports.
void TVTSpritePack::AddImage(const std::string& aFolder, const std::string& aFilename, int32_t aIndex) {
  TVTPictureReader reader(fLimits, TVTPictureReader::psImport);
  TVTStagedImage image = StageImage(
      aFolder, aFilename, aIndex,
      [&](const std::string& aName) { return FindDataFile(PathOf(aFolder), PathOf(aName)); }, reader);
  CommitImage(image);
}

// Must not run beside another commit, since it may resize the pack's arrays. It moves the pixels
// and mask out of aImage, so a staged image can be committed only once.
void TVTSpritePack::CommitImage(TVTStagedImage& aImage) {
  const int32_t i = aImage.index;
  // The pack only grows; importing a number within the count replaces that sprite in place.
  if (fRXData.Count < i) SetSpriteCount(i);
  const size_t count = aImage.pixels.size();
  fRXData.Flag[i] = count != 0 ? 1 : 0;
  fRXData.Size[i] = {aImage.width, aImage.height};
  fRXData.RGBA[i] = std::move(aImage.pixels);
  // Either way the mask ends up as long as the pixels, which the export relies on. Without a mask
  // that was read, old values are kept up to the new length and added ones are zero.
  if (aImage.maskRead)
    fRXData.Mask[i] = std::move(aImage.mask);
  else
    fRXData.Mask[i].resize(count);
  fRXData.HasMask[i] = aImage.hasMask;
  if (aImage.pivot) fRXData.Pivot[i] = *aImage.pivot;
}

// The folder itself is read first and the kind's subfolder second, so a picture in the subfolder
// replaces one of the same number above it.
void TVTSpritePack::OverloadFromFolder(const std::string& aFolder) {
  if (SkipSpriteLoading) return;
  const std::filesystem::path folder = PathOf(aFolder);
  ScanFolder(folder);
  // The kind's subfolder is part of the folder; as a link it could lead out of it.
  const std::filesystem::path kindFolder = folder / std::to_string(KindNumber(fRT));
  std::error_code ec;
  if (std::filesystem::is_symlink(kindFolder, ec))
    throw EVTFileError("A link, not a plain folder; a shared folder holds plain files", kindFolder);
  ScanFolder(kindFolder);
}

// A folder that does not exist is no error and changes nothing, which lets callers pass optional
// folders.
void TVTSpritePack::ScanFolder(const std::filesystem::path& aFolder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(aFolder, ec)) return;

  const TFolderListing listing(aFolder);
  const TVTFileLookup find = [&listing](const std::string& aName) { return listing.Find(aName); };
  // Listing order differs between file systems; the listing's name order
  // makes imports repeatable. Of names that differ only in case, the first counts.
  std::vector<std::pair<std::string, int32_t>> jobs;
  std::vector<int32_t> markers;
  // Keyed by number and role, so a picture and its mask do not shut each other out, while
  // "3_0042.png" and "3_0042.PNG" count once.
  std::set<std::pair<int32_t, TExchangeFileRole>> seen;
  for (const TFolderListing::TEntry& entry : listing.Entries()) {
    const std::optional<TExchangeFile> file = ImportedFile(entry.Name, fRT);
    if (!file || !seen.insert({file->Number, file->Role}).second) continue;
    if (file->Number > fLimits.MaxSpriteCount)
      throw EVTStreamError("'" + Printable((aFolder / PathOf(entry.Name)).string()) + "' is numbered beyond " +
                           std::to_string(fLimits.MaxSpriteCount) + ", the most sprites a pack takes");
    // Masks, areas and pivots get no job of their own: StageImage finds them through their
    // picture, so without one they have no effect.
    if (file->Role == efPicture) jobs.emplace_back(entry.Name, file->Number);
    if (file->Role == efMarker) markers.push_back(file->Number);
  }

  // Files are read on all cores a batch at a time and committed in name
  // order; the first failure stops the import at its file.
  const std::string folder = (aFolder / "").string();
  // The count starts from all that the pack holds, including sprites this folder is about to
  // replace, so a replaced sprite counts with both its old and its new pixels.
  TVTPictureReader reader(fLimits, TVTPictureReader::psImport, HeldPixels(fRXData));
  // Bounds the decoded pictures waiting in memory: 600 jobs run as batches of 256, 256 and 88.
  constexpr size_t BatchSize = 256;
  std::vector<std::string> added;
  for (size_t first = 0; first < jobs.size(); first += BatchSize) {
    const size_t count = std::min(BatchSize, jobs.size() - first);
    std::vector<TVTStagedImage> staged(count);
    std::vector<std::exception_ptr> errors(count);
    // Each call writes only slot k of the two vectors, so no lock is needed. Exceptions are kept
    // per slot rather than let out, which makes the error reported the first in name order, not
    // the first in time.
    ForEachParallel(count, [&](size_t k) {
      try {
        staged[k] = StageImage(folder, jobs[first + k].first, jobs[first + k].second, find, reader);
      } catch (...) {
        errors[k] = std::current_exception();
      }
    });
    // Pictures before the failed one are committed and stay in the pack. Later ones of the same
    // batch are dropped, even if they were read without trouble.
    for (size_t k = 0; k < count; ++k) {
      if (errors[k]) {
        SoftenShadows(added);  // what was imported is finished before the error goes on
        std::rethrow_exception(errors[k]);
      }
      CommitImage(staged[k]);
      added.push_back(std::to_string(jobs[first + k].second));
    }
    ReportProgress(int32_t(first + count), int32_t(jobs.size()));
  }
  SoftenShadows(added);

  // Runs after the pictures, so a marker wins over a picture of the same number and switches the
  // sprite off. Markers beyond the pack's count have nothing to switch off.
  for (const int32_t n : markers)
    if (n <= fRXData.Count) fRXData.Flag[size_t(n)] = 0;
}

// Replaces only the listed sprites and returns what went wrong as pairs of number and message,
// empty on success. Number 0 stands for a failure of the folder as a whole.
std::vector<std::pair<int32_t, std::string>> TVTSpritePack::ReloadImages(const std::filesystem::path& aFolder,
                                                                         const std::vector<int32_t>& aIDs) {
  std::vector<std::pair<int32_t, std::string>> failures;
  std::vector<int32_t> cleared;
  std::vector<TVTStagedImage> staged;
  try {
    const TFolderListing listing(aFolder);
    const TVTFileLookup find = [&listing](const std::string& aName) { return listing.Find(aName); };
    // Joining an empty name leaves a separator at the end, which StageImage needs because it
    // appends the file name directly.
    const std::string folder = (aFolder / "").string();
    // The sprites to be replaced are left out of the starting count, so reloading a nearly full
    // pack does not count their old pixels beside the new.
    TVTPictureReader reader(fLimits, TVTPictureReader::psImport, HeldPixels(fRXData, aIDs));
    for (const int32_t id : aIDs) {
      // The numbers that a full read takes: four digits, within the limit.
      if (id < 1 || id > std::min(MaxImportedNumber, fLimits.MaxSpriteCount)) continue;
      try {
        const std::optional<std::filesystem::path> picture = find(ExchangeFileName(fRT, id, ".png"));
        // A marker, or the lack of a picture, means that the sprite is to be emptied. This is only
        // noted here and carried out after every number has been read.
        if (find(ExchangeFileName(fRT, id, "")) || !picture)
          cleared.push_back(id);
        else
          staged.push_back(StageImage(folder, picture->filename().string(), id, find, reader));
      } catch (const std::exception& e) {
        // Goes on with the next number, so one call reports all the pictures that fail, not just
        // the first.
        failures.emplace_back(id, e.what());
      }
    }
  } catch (const std::exception& e) {
    failures.emplace_back(0, e.what());  // the folder itself
  }
  // All or nothing: a reload that stops half way would show a pack that is
  // neither the old one nor the new.
  if (!failures.empty()) return failures;
  std::vector<std::string> added;
  // A number beyond the count is already absent. Clearing does not grow the pack, whereas
  // committing a picture may.
  for (const int32_t id : cleared)
    if (id <= fRXData.Count) fRXData.ClearSprite(size_t(id));
  for (TVTStagedImage& image : staged) {
    CommitImage(image);
    added.push_back(std::to_string(image.index));
  }
  SoftenShadows(added);
  return failures;
}

// aFolder must end with a separator, since the file names are appended to it as plain text. Job k
// writes sprite k + 1, because sprites are numbered from 1.
void TVTSpritePack::ExportAll(const std::string& aFolder) {
  std::error_code ec;
  std::filesystem::create_directories(PathOf(aFolder), ec);
  if (ec) throw EVTFileError("Cannot create the folder (" + ec.message() + ")", PathOf(aFolder));

  // Sprites are independent; the first error stops the others and goes on
  // to the caller.
  ForEachParallelOrFail(
      size_t(std::max(fRXData.Count, 0)), [&](size_t k) { ExportFullImageData(aFolder, int32_t(k) + 1); }, fOnProgress);
}

void TVTSpritePack::ExportFullImageData(const std::string& aFolder, int32_t aIndex,
                                        std::vector<std::string>* aTempList) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  // A picture of no pixels cannot be a PNG; such a sprite is left out whole.
  if (fRXData.Flag[aIndex] != 1 || fRXData.Size[aIndex].X == 0 || fRXData.Size[aIndex].Y == 0) return;
  ExportImage(aFolder + ExchangeFileName(fRT, aIndex, ".png"), aIndex);
  if (fRXData.HasMask[aIndex]) ExportMask(aFolder + ExchangeFileName(fRT, aIndex, "a.png"), aIndex);

  std::vector<std::string> ownList;
  // Without a list from the caller each call uses its own, which is what lets ExportAll run this
  // on several threads. A caller's list is emptied first and afterwards holds the two pivot lines.
  std::vector<std::string>& list = aTempList ? *aTempList : ownList;
  list.clear();
  list.push_back(std::to_string(fRXData.Pivot[aIndex].X));
  list.push_back(std::to_string(fRXData.Pivot[aIndex].Y));
  std::string text;
  for (const std::string& line : list) text += line + "\r\n";
  WriteFileAtomically(PathOf(aFolder + ExchangeFileName(fRT, aIndex, ".txt")), text.data(), text.size());
}

void TVTSpritePack::ExportImage(const std::string& aFile, int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  const TVTPointW size = fRXData.Size[aIndex];
  const std::vector<uint32_t>& rgba = fRXData.RGBA[aIndex];
  // The loop below and the PNG writer rely on one pixel per position, so a sprite whose size and
  // data disagree stops here.
  VT_ASSERT(rgba.size() == size_t(size.X) * size.Y, "Sprite " + std::to_string(aIndex) + " holds no pixels to export");
  // Sprites without a mask, and the houses that keep their own colours, are written unchanged. For
  // such houses the area picture still marks the place, but an import takes the strength from the
  // original colours.
  if (!fRXData.HasMask[aIndex] || KeepsOwnTeamColors(fRT, aIndex)) {
    WritePngFile(size.X, size.Y, rgba, PathOf(aFile));
    return;
  }
  const std::vector<uint8_t>& mask = fRXData.Mask[aIndex];
  VT_ASSERT(mask.size() == rgba.size(), "Sprite " + std::to_string(aIndex) + " holds no mask to export");
  // Team-colour pixels are painted so that importing the area companion gives
  // back colour and mask: dark team colour as (m, 0, 0), any other as
  // (255, 255 - m, 255 - m), each with its own alpha.
  std::vector<uint32_t> painted(rgba.size());
  for (size_t p = 0; p < rgba.size(); ++p) {
    // With mask 100, a dark pixel is written as (100, 0, 0) and any other as (255, 155, 155).
    // Their lightness lies equally far from the ends of the scale, one below the middle and one
    // above, which is how StageImage tells them apart and recovers the strength.
    const uint32_t c = rgba[p];
    const uint32_t m = mask[p];
    if (m == 0)
      painted[p] = c;
    else if (c == DarkTeamColor)
      painted[p] = (c & 0xFF000000) | m;
    else
      painted[p] = (c & 0xFF000000) | (255 - m) << 16 | (255 - m) << 8 | 0xFF;
  }
  WritePngFile(size.X, size.Y, painted, PathOf(aFile));
}

// Writes only where team colour is, not how strong: mask values 1 and 255 both become white, and 0
// becomes opaque black. The strength travels in the colours that ExportImage paints, so the two
// files belong together.
void TVTSpritePack::ExportMask(const std::string& aFile, int32_t aIndex) {
  VT_ASSERT(aIndex >= 1 && aIndex <= fRXData.Count, "No sprite " + std::to_string(aIndex));
  if (!fRXData.HasMask[aIndex]) return;
  const TVTPointW size = fRXData.Size[aIndex];
  const std::vector<uint8_t>& mask = fRXData.Mask[aIndex];
  VT_ASSERT(mask.size() == size_t(size.X) * size.Y, "Sprite " + std::to_string(aIndex) + " holds no mask to export");
  std::vector<uint32_t> area(mask.size());
  for (size_t p = 0; p < mask.size(); ++p) area[p] = mask[p] > 0 ? 0xFFFFFFFF : 0xFF000000;
  WritePngFile(size.X, size.Y, area, PathOf(aFile));
}

}  // namespace vt
