#pragma once
// What differs between Linux and Windows, in one place: file names, opening
// and replacing files, the console, the process, the heap and memory pages.
// Everywhere else the engine, vtres and the benchmarks use these and the
// standard library alone.
//
// File names are UTF-8 in every std::string, on both systems. On Windows
// std::filesystem::path holds UTF-16 and turns a plain std::string into it
// with the C runtime's locale, not as UTF-8, so a name kept in a std::string
// becomes a path through PathOf; path::string() gives UTF-8 there already.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// MinGW's emulated thread-local storage can free a thread_local object's
// storage before running its destructor at thread exit: on Windows such
// objects are left out.
#ifdef _WIN32
inline constexpr bool ThreadLocalDestructorsWork = false;
#else
inline constexpr bool ThreadLocalDestructorsWork = true;
#endif

// The path named by aName in UTF-8.
std::filesystem::path PathOf(std::string_view aName);

// std::fopen for a path of any name.
std::FILE* OpenFile(const std::filesystem::path& aPath, const char* aMode);

// The locale's date and time formats, as strftime's conversions ("%d.%m.%y").
std::string LocaleDateFormat();
std::string LocaleTimeFormat();

// aTime in the local time zone.
void LocalTime(std::time_t aTime, std::tm& aLocal);

// This process's number, for names of temporary files.
uint64_t ProcessId();

// The command line's arguments in UTF-8, whatever the system's code page.
std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv);

// Sets the console up for UTF-8 text; a no-op on Linux.
void PrepareConsole();

// Whether standard error is a terminal (a console window on Windows), and
// not a file or a pipe.
bool ErrorIsTerminal();

// Returns to the start of standard error's terminal line and clears it:
// with a control sequence on Linux, through the console on Windows, whose
// consoles do not all take the sequence.
void ClearErrorLine();

// Fresh zeroed pages of aLength bytes (a multiple of aAlignment, a power of
// two), starting on an aAlignment boundary where the system allows it.
// Raises std::bad_alloc.
void* MapPages(size_t aLength, size_t aAlignment);
void UnmapPages(void* aPages, size_t aLength);
// The pages' contents may be dropped: the next write gives them back, with
// any contents. A hint; the pages stay mapped.
void DiscardPages(void* aPages, size_t aLength);

// The bytes the C heap holds for aBlock, from std::malloc: at least what
// was asked for, as the heap counts it (for measuring what a program holds).
size_t HeapBlockSize(void* aBlock);

// The CPU time this process has used, all its threads together, in seconds.
// std::clock gives it on Linux but the wall time on Windows.
double ProcessCpuSeconds();

// A file created anew for writing, failing when the name exists. Empty, with
// the reason in aError, when it cannot be made.
std::FILE* CreateNewFile(const std::filesystem::path& aPath, std::string& aError);

// Gives aFile the access rights of aModel when that is a regular file (Linux;
// Windows files take their folder's).
void CopyAccessRights(std::FILE* aFile, const std::filesystem::path& aModel);

// Puts aFrom in aTo's place in one step, replacing aTo if it exists. An
// empty string on success, else why not; aFrom is then left as it was.
std::string MoveIntoPlace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo);

}  // namespace vt
