// The game's folder import: a count file, then the pictures it accounts for.
#include "VT_ResSpritesEdit.h"

#include <fstream>
#include <optional>
#include <string>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

// Fills a pack from a folder whose text file states the sprite count and whose pictures supply the
// sprites. ReadCountFile takes the head of that file and hands it to ParseSpriteCount, which
// returns a count within the limit or throws. LoadFromFolder sizes the pack by that count before
// OverloadFromFolder runs, and returns quietly when the folder or count file is missing.
// LoadPictureFolder goes the same way when there is a count file; otherwise it starts from an
// empty pack and throws if that is still empty afterwards.
int32_t ParseSpriteCount(std::span<const uint8_t> aText, bool aMoreFollows, const std::string& aName,
                         const TVTReadLimits& aLimits) {
  const int32_t maxCount = aLimits.MaxSpriteCount;
  const auto blank = [](uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const auto fail = [&](const std::string& aWhat) -> int32_t { throw EVTStreamError("'" + aName + "': " + aWhat); };
  size_t at = 0;
  while (at < aText.size() && blank(aText[at])) ++at;
  const bool negative = at < aText.size() && aText[at] == '-';
  if (at < aText.size() && (aText[at] == '-' || aText[at] == '+')) ++at;
  const size_t digitsAt = at;
  int64_t count = 0;
  // Capping at one above the limit keeps a long run of digits from overflowing, yet still marks it
  // as too large: with a limit of 1000, 99999 goes 9, 99, 999, 1001, 1001.
  for (; at < aText.size() && aText[at] >= '0' && aText[at] <= '9'; ++at)
    count = std::min<int64_t>(count * 10 + (aText[at] - '0'), int64_t(maxCount) + 1);
  if (at == digitsAt) {
    if (at == aText.size() && aMoreFollows)
      return fail("no sprite count in the first " + std::to_string(aText.size()) + " bytes");
    return fail(at == aText.size() ? "no sprite count, the file holds only blanks"
                                   : "the sprite count is not a number");
  }
  // Digits that touch the end of a cut text may be incomplete: 12 could be the head of 1234.
  if (at == aText.size() && aMoreFollows)
    return fail("the sprite count does not end within the first " + std::to_string(aText.size()) + " bytes");
  if (at < aText.size() && !blank(aText[at])) return fail("the sprite count is not a whole number");
  if (negative && count > 0) return fail("the sprite count is negative");
  if (count > maxCount) return fail("the sprite count is too large (at most " + std::to_string(maxCount) + " sprites)");
  return int32_t(count);
}

int32_t ReadCountFile(const std::filesystem::path& aFile, const TVTReadLimits& aLimits) {
  std::ifstream file(aFile, std::ios::binary);
  if (!file) throw EVTFileError("Cannot open file", aFile);
  // The extra byte tells whether the file goes on: 4096 bytes read means all of it was seen, 4097
  // means more follows.
  std::array<uint8_t, CountFileHead + 1> head;
  file.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  if (file.bad()) throw EVTFileError("Cannot read file", aFile);
  const size_t got = size_t(file.gcount());
  const bool moreFollows = got > CountFileHead;
  return ParseSpriteCount(std::span(head.data(), std::min(got, CountFileHead)), moreFollows, aFile.string(), aLimits);
}

namespace {

// The folder's count file in any case, if there is one; a link is refused, as
// the folder's pictures are.
std::optional<std::filesystem::path> FindCountFile(const std::filesystem::path& aFolder, TRXType aRT) {
  return TFolderListing(aFolder).Find(CountFileName(aRT));
}

}  // namespace

void TVTSpritePackEdit::LoadFromFolder(const std::string& aFolder) {
  std::error_code error;
  if (!std::filesystem::is_directory(PathOf(aFolder), error)) return;
  const std::optional<std::filesystem::path> found = FindCountFile(PathOf(aFolder), fRT);
  if (!found) return;
  // The count is read before SetSpriteCount is entered, so a damaged one throws with the pack
  // unchanged.
  SetSpriteCount(ReadCountFile(*found, Limits()));
  OverloadFromFolder(aFolder);
}

std::optional<int32_t> TVTSpritePackEdit::LoadPictureFolder(const std::filesystem::path& aFolder) {
  const std::optional<std::filesystem::path> countFile = FindCountFile(aFolder, fRT);
  // Appending an empty name adds the trailing separator that LoadFromFolder requires.
  const std::string folder = (aFolder / "").string();
  if (countFile) {
    // Read here for the return value; LoadFromFolder finds and reads the file again.
    const int32_t count = ReadCountFile(*countFile, Limits());
    LoadFromFolder(folder);
    return count;
  }
  TRXData empty;
  empty.SetCount(0);
  AssignSprites(std::move(empty));
  OverloadFromFolder(folder);
  // Nothing at all is more likely the wrong folder than an empty pack.
  if (fRXData.Count == 0)
    throw EVTFileError("No count file " + CountFileName(fRT) + " and no pictures of the kind", aFolder);
  return std::nullopt;
}

}  // namespace vt
