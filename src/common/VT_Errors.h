#pragma once
// The engine's exceptions, in one place. The engine never aborts, exits or
// prints; callers (the calculator, vtres) catch these and show them.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// aText as a message may show it: control characters escaped ("\x1b"), so
// that a file name cannot retitle or clear a terminal, and cut after
// aMaxBytes with an ellipsis, so that one name cannot fill a screen.
std::string Printable(std::string_view aText, size_t aMaxBytes = 200);
// 'aName' as Printable shows it: how messages name a file.
std::string QuotedName(std::string_view aName, size_t aMaxBytes = 200);
// "a.png, b.png and 7 more": the first aNamed of aNames, each Printable.
std::string SomeNames(const std::vector<std::string>& aNames, size_t aNamed = 5);

// A violated precondition or an internal inconsistency. what() reads
// "message (unit path, line N)".
class EVTAssertionFailed : public std::logic_error {
public:
  EVTAssertionFailed(const std::string& aMessage, std::string aUnitPath, int aLine);
  const std::string& Message() const { return fMessage; }
  const std::string& UnitPath() const { return fUnitPath; }
  int Line() const { return fLine; }

private:
  std::string fMessage;
  std::string fUnitPath;
  int fLine;
};

// A file that cannot be opened, read or written. The text names the path,
// as Printable shows it.
class EVTFileError : public std::runtime_error {
public:
  EVTFileError(const std::string& aWhat, const std::filesystem::path& aPath);
  const std::filesystem::path& Path() const { return fPath; }

private:
  std::filesystem::path fPath;
};

// A stream that cannot deliver or take the bytes asked of it.
class EVTStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Damaged compressed data; carries zlib's message.
class EVTDecompressionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Data that cannot be processed as asked: a sprite number that is not a
// number, or game data naming sprites a pack lacks. The text says what.
class EVTDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "src/res/VT_ResSprites" from a __FILE__ path that the build gives relative
// to the source root: the path without the extension.
std::string UnitPathOf(const char* aSourceFile);

[[noreturn]] void RaiseAssertion(const std::string& aMessage, const char* aSourceFile, int aLine);

}  // namespace vt

// Raises EVTAssertionFailed with the message, or "Assertion failure" when the
// check has none, and the calling unit's path and line.
#define VT_ASSERT(aCondition, ...)                                                                                  \
  do {                                                                                                              \
    if (!(aCondition))                                                                                              \
      ::vt::RaiseAssertion(                                                                                         \
          std::string{__VA_ARGS__}.empty() ? std::string("Assertion failure") : std::string{__VA_ARGS__}, __FILE__, \
          __LINE__);                                                                                                \
  } while (0)
