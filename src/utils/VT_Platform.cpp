/*
 * Two implementations of one set of system services, for Windows and for POSIX systems, of which
 * the build compiles one. On Windows, text crosses the boundary as UTF-8 and is converted to and
 * from UTF-16 here; on POSIX, names pass through as plain bytes. CreateNewFile, CopyAccessRights
 * and MoveIntoPlace fit together in that order: write a new file, give it the rights of the old
 * one, then rename it over the old one. MapPages, DiscardPages and UnmapPages likewise serve one
 * block of pages through its life.
 */
#include "VT_Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <langinfo.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vt {

#ifdef _WIN32

namespace {

// The first call measures and the second converts. Empty text returns early because the system
// call treats a length of 0 as an error.
std::wstring Wide(std::string_view aText) {
  if (aText.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, aText.data(), int(aText.size()), nullptr, 0);
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, aText.data(), int(aText.size()), wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view aText) {
  if (aText.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, aText.data(), int(aText.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, aText.data(), int(aText.size()), text.data(), n, nullptr, nullptr);
  return text;
}

// The system's words for aCode, in UTF-8, without the closing full stop.
std::string SystemMessage(DWORD aCode) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the pointer
  // argument, hence the cast; LocalFree releases it. IGNORE_INSERTS leaves placeholders such as %1
  // alone, as no arguments are supplied for them.
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, aCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = n ? Utf8(std::wstring_view(buffer, n)) : "error " + std::to_string(aCode);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text;
}

// The code page to restore at exit, or 0 when it was not changed. It is a global because an atexit
// function takes no arguments.
UINT gOutputCodePage = 0;

void RestoreCodePage() {
  if (gOutputCodePage) SetConsoleOutputCP(gOutputCodePage);
}

}  // namespace

// The char8_t view makes the path read the bytes as UTF-8; plain char would be read in the
// system's ANSI code page.
std::filesystem::path PathOf(std::string_view aName) {
  return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(aName.data()), aName.size()));
}

std::FILE* OpenFile(const std::filesystem::path& aPath, const char* aMode) {
  return _wfopen(aPath.c_str(), Wide(aMode).c_str());
}

namespace {
// The user's separator of the given kind, or aFallback.
std::string LocaleSeparator(LCTYPE aKind, const char* aFallback) {
  wchar_t separator[8] = {};
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, aKind, separator, 8);
  // n counts the closing zero: "/" gives 2 and one character is kept. A failed call (0) and an
  // empty separator (1) both give the fallback.
  return n > 1 ? Utf8(std::wstring_view(separator, size_t(n - 1))) : aFallback;
}
}  // namespace

std::string LocaleDateFormat() {
  // Only the separator follows the user's settings; the order stays day, month, year.
  const std::string s = LocaleSeparator(LOCALE_SDATE, "/");
  return "%d" + s + "%m" + s + "%y";
}

std::string LocaleTimeFormat() {
  const std::string s = LocaleSeparator(LOCALE_STIME, ":");
  return "%H" + s + "%M" + s + "%S";
}

void LocalTime(std::time_t aTime, std::tm& aLocal) { localtime_s(&aLocal, &aTime); }

uint64_t ProcessId() { return GetCurrentProcessId(); }

std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv) {
  int count = 0;
  // Windows fills aArgv in the ANSI code page, which loses characters outside it, so the arguments
  // are parsed again from the wide command line. The array is a single block, and one LocalFree
  // releases it with its strings.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(aArgv, aArgv + aArgc);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

void PrepareConsole() {
  // Bytes out as on Linux: "\n" stays "\n", in files and pipes alike.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const UINT codePage = GetConsoleOutputCP();
  // A code page of 0 means there is no console. The exit handler is registered only after a
  // successful change.
  if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    // The console is the user's: it gets its code page back.
    gOutputCodePage = codePage;
    std::atexit(RestoreCodePage);
  }
}

bool ErrorIsTerminal() {
  DWORD mode = 0;
  // The call succeeds only for a console, so a redirected stderr gives false.
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void ClearErrorLine() {
  // Buffered text must reach the console first, or the cursor row read below would be out of date.
  std::fflush(stderr);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  if (!GetConsoleScreenBufferInfo(error, &screen)) {
    std::fputs("\r", stderr);
    return;
  }
  const COORD start = {0, screen.dwCursorPosition.Y};
  DWORD written = 0;
  // Filling does not move the cursor, so it is set to the start of the row afterwards.
  FillConsoleOutputCharacterW(error, L' ', DWORD(screen.dwSize.X), start, &written);
  SetConsoleCursorPosition(error, start);
}

void* MapPages(size_t aLength, size_t) {
  // Windows gives 64 KiB boundaries; large pages need a privilege users lack.
  void* pages = VirtualAlloc(nullptr, aLength, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!pages) throw std::bad_alloc();
  return pages;
}

// MEM_RELEASE demands a size of 0 and the address VirtualAlloc returned: a block is released
// whole, never in part.
void UnmapPages(void* aPages, size_t) { VirtualFree(aPages, 0, MEM_RELEASE); }

// MEM_RESET keeps the range committed but lets the system drop its contents, so they must be
// written again before they are read.
void DiscardPages(void* aPages, size_t aLength) { VirtualAlloc(aPages, aLength, MEM_RESET, PAGE_READWRITE); }

size_t HeapBlockSize(void* aBlock) { return _msize(aBlock); }

double ProcessCpuSeconds() {
  FILETIME creation, exit, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user)) return 0;
  // Both in units of 100 ns.
  const auto ticks = [](const FILETIME& aTime) { return (uint64_t(aTime.dwHighDateTime) << 32) | aTime.dwLowDateTime; };
  return double(ticks(kernel) + ticks(user)) * 1e-7;
}

std::FILE* CreateNewFile(const std::filesystem::path& aPath, std::string& aError) {
  // CREATE_NEW fails when the name exists, so no existing file is overwritten. Others may read the
  // file while it is being written.
  const HANDLE handle =
      CreateFileW(aPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    aError = SystemMessage(GetLastError());
    return nullptr;
  }
  // From here the descriptor owns the handle, and closing the descriptor closes both. CloseHandle
  // is right only when this call fails.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileW(aPath.c_str());
    aError = std::strerror(errno);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) {
    _close(fd);
    DeleteFileW(aPath.c_str());
    // Failure can come with an empty message, so callers must test the returned pointer and not
    // aError.
    aError.clear();
  }
  return file;
}

void CopyAccessRights(std::FILE*, const std::filesystem::path&) {}

std::string MoveIntoPlace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo) {
  // One step, and on the disk before it returns.
  if (MoveFileExW(aFrom.c_str(), aTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  // Read at once, before another system call can replace the code.
  const DWORD code = GetLastError();
  // Another program holding the file open: the usual case, and the words of
  // Windows for it name no program.
  if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION)
    return "the file is open in another program; close it and try again";
  if (code == ERROR_ACCESS_DENIED) return "access denied: the file is read-only or open in another program";
  return SystemMessage(code);
}

#else

std::filesystem::path PathOf(std::string_view aName) { return std::filesystem::path(aName); }

std::FILE* OpenFile(const std::filesystem::path& aPath, const char* aMode) { return std::fopen(aPath.c_str(), aMode); }

std::string LocaleDateFormat() {
  // The pattern follows the program's current locale, which is the C locale until setlocale is
  // called.
  const char* format = nl_langinfo(D_FMT);
  return format ? format : "";
}

std::string LocaleTimeFormat() {
  const char* format = nl_langinfo(T_FMT);
  return format ? format : "";
}

void LocalTime(std::time_t aTime, std::tm& aLocal) { localtime_r(&aTime, &aLocal); }

uint64_t ProcessId() { return uint64_t(getpid()); }

std::vector<std::string> CommandLineArguments(int aArgc, char** aArgv) {
  return std::vector<std::string>(aArgv, aArgv + aArgc);
}

void PrepareConsole() {}

bool ErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void ClearErrorLine() { std::fputs("\r\033[K", stderr); }

void* MapPages(size_t aLength, size_t aAlignment) {
  // Maps aAlignment bytes too many, so that an aligned start is sure to lie inside, then cuts off
  // both ends. With alignment 0x200000 and begin 0x345000, aligned is 0x400000: 0xBB000 bytes go
  // in front and 0x145000 behind. The mask needs a power of two, and aLength must be a multiple of
  // the page size for the tail to start on a page.
  void* mapped = mmap(nullptr, aLength + aAlignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto begin = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (begin + aAlignment - 1) & ~uintptr_t(aAlignment - 1);
  if (aligned > begin) munmap(mapped, aligned - begin);
  munmap(reinterpret_cast<void*>(aligned + aLength), begin + aAlignment - aligned);
  // Fresh pages are zero already; a hint only: faulting tens of megabytes
  // in 4 KiB at a time costs more than writing them.
  madvise(reinterpret_cast<void*>(aligned), aLength, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// aLength is the length given to MapPages; the extra bytes mapped for alignment are already gone.
void UnmapPages(void* aPages, size_t aLength) { munmap(aPages, aLength); }

// The kernel takes the pages back when it needs memory. Until they are written again, a read may
// find old data or zeros.
void DiscardPages(void* aPages, size_t aLength) { madvise(aPages, aLength, MADV_FREE); }

// May exceed the size that was requested, because the allocator rounds up.
size_t HeapBlockSize(void* aBlock) { return malloc_usable_size(aBlock); }

double ProcessCpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

std::FILE* CreateNewFile(const std::filesystem::path& aPath, std::string& aError) {
  // O_EXCL makes the call fail when the name exists, and O_CLOEXEC keeps the descriptor out of
  // programs started by exec.
  const int fd = open(aPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    aError = std::strerror(errno);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    std::remove(aPath.c_str());
    aError.clear();
  }
  return file;
}

void CopyAccessRights(std::FILE* aFile, const std::filesystem::path& aModel) {
  // A file replaced keeps its rights; a new one takes the usual ones (umask).
  struct stat old {};
  // The mask 07777 drops the file type bits and keeps the permissions with setuid, setgid and
  // sticky. When aModel is missing or not a regular file, nothing changes.
  if (stat(aModel.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fileno(aFile), old.st_mode & 07777);
}

std::string MoveIntoPlace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo) {
  // Replaces an existing target in one step, but works only within one file system; across two it
  // fails and the error text is returned.
  if (std::rename(aFrom.c_str(), aTo.c_str()) == 0) return {};
  return std::strerror(errno);
}

#endif

}  // namespace vt
