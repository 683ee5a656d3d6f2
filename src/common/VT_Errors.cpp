/*
 * Builds the texts and exceptions that report failures. Printable does the escaping and cutting;
 * QuotedName, SomeNames and EVTFileError pass names through it, so names take one form in
 * messages. A failed VT_ASSERT enters at RaiseAssertion, which trims the source path with
 * UnitPathOf and throws EVTAssertionFailed.
 */
#include "VT_Errors.h"

#include <algorithm>

namespace vt {

std::string Printable(std::string_view aText, size_t aMaxBytes) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string shown;
  size_t at = 0;
  // The limit is tested before each byte, and an escaped character adds four, so shown can end up
  // to three bytes over aMaxBytes.
  for (; at < aText.size() && shown.size() < aMaxBytes; ++at) {
    const auto c = static_cast<unsigned char>(aText[at]);
    if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += Hex[c >> 4];
      shown += Hex[c & 0xF];
    } else {
      shown += char(c);
    }
  }
  if (at == aText.size()) return shown;
  // Cut on a character's first byte: half a UTF-8 sequence shows as garbage.
  while (at > 0 && (static_cast<unsigned char>(aText[at]) & 0xC0) == 0x80) {
    --at;
    shown.pop_back();
  }
  return shown + "\u2026";
}

std::string QuotedName(std::string_view aName, size_t aMaxBytes) { return "'" + Printable(aName, aMaxBytes) + "'"; }

std::string SomeNames(const std::vector<std::string>& aNames, size_t aNamed) {
  std::string names;
  for (size_t i = 0; i < std::min(aNamed, aNames.size()); ++i) names += (i ? ", " : "") + Printable(aNames[i]);
  if (aNames.size() > aNamed) names += " and " + std::to_string(aNames.size() - aNamed) + " more";
  return names;
}

// The base class is initialised first, so aUnitPath is still whole when the text is composed and
// is moved from only afterwards.
EVTAssertionFailed::EVTAssertionFailed(const std::string& aMessage, std::string aUnitPath, int aLine)
    : std::logic_error(aMessage + " (" + aUnitPath + ", line " + std::to_string(aLine) + ")"),
      fMessage(aMessage),
      fUnitPath(std::move(aUnitPath)),
      fLine(aLine) {}

EVTFileError::EVTFileError(const std::string& aWhat, const std::filesystem::path& aPath)
    : std::runtime_error(aWhat + ": " + Printable(aPath.string())), fPath(aPath) {}

std::string UnitPathOf(const char* aSourceFile) {
  // The build maps the source root away from __FILE__ (cmake/Compiling.cmake).
  std::string path = aSourceFile;
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "lib.d/unit" stays as it is.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

void RaiseAssertion(const std::string& aMessage, const char* aSourceFile, int aLine) {
  throw EVTAssertionFailed(aMessage, UnitPathOf(aSourceFile), aLine);
}

}  // namespace vt
