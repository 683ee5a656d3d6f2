// Files as modders name and hold them: folders in any script, and an archive
// that another program has open while it is rebuilt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <fstream>

#include "RunProcess.h"
#include "ScratchFolder.h"
#include "SpriteArchiveBuilder.h"

using namespace sprite_fixtures;
using ::testing::HasSubstr;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;
using vttest::RunVtres;

namespace {

std::string S(const std::filesystem::path& aPath) { return aPath.string(); }

// A pack of three sprites, one with a mask, one slot empty.
void WriteGui(const std::filesystem::path& aArchive) {
  std::filesystem::create_directories(aArchive.parent_path());
  WriteFile(aArchive,
            Deflate(RXXContent({CountingSprite(3, 2, 1, true), EmptySlot(), CountingSprite(2, 5, 7, false)})));
}

// Files beside aArchive left over from writing it.
std::vector<std::string> Leftovers(const std::filesystem::path& aFolder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(aFolder))
    if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// Export, build and diff through folders named in Polish, Czech and Russian
// letters: the names reach the files and the messages unchanged, on Windows
// too, where the system's code page need not hold them.
TEST(FileNames, TheRoundTripTakesFoldersNamedInAnyScript) {
  ScratchFolder dir;
  const auto original = dir / std::filesystem::path(u8"Zażółć gęślą jaźń") / "data" / "Sprites" / "GUI.rxx";
  const auto folder = dir / std::filesystem::path(u8"Příliš žluťoučký kůň");
  const auto rebuilt = dir / std::filesystem::path(u8"Привет, мир") / "GUI.rxx";
  WriteGui(original);

  const auto exported = RunVtres({"export", S(original), S(folder)});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(exported.out, "exported 2 sprites\n");
  EXPECT_EQ(exported.err, "");  // no progress bar into a file
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "4.json"));

  std::filesystem::create_directories(rebuilt.parent_path());
  const auto built = RunVtres({"build", S(folder), S(rebuilt)});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.out, "count 3\n");
  // The same sprites; the compressed bytes may differ from the fixture's.
  const auto diff = RunVtres({"diff", S(original), S(rebuilt)});
  EXPECT_EQ(diff.exitCode, 0) << diff.out << diff.err;

  // A message names the file in the letters it was given in.
  const auto missing = rebuilt.parent_path() / std::filesystem::path(u8"Žádný.rxx");
  const auto info = RunVtres({"info", S(missing)});
  EXPECT_EQ(info.exitCode, 1);
  EXPECT_EQ(info.err, "vtres: No such file: " + S(missing) + "\n");
}

// Rebuilding an archive that a game or viewer holds open. Windows refuses to
// replace it: the old archive stays whole, the temporary file goes, and the
// message says why. Linux replaces it; the reader keeps the old bytes.
TEST(FileNames, AnArchiveHeldOpenElsewhereIsReplacedWholeOrNotAtAll) {
  ScratchFolder dir;
  WriteGui(dir / "GUI.rxx");
  ASSERT_EQ(RunVtres({"export", S(dir / "GUI.rxx"), S(dir / "gui")}).exitCode, 0);
  const auto target = dir / "out" / "GUI.rxx";
  std::filesystem::create_directories(target.parent_path());
  ASSERT_EQ(RunVtres({"build", S(dir / "gui"), S(target)}).exitCode, 0);
  const std::string old = ReadWholeFile(target);
  const std::vector<std::string> changed = {"build", S(dir / "gui"), S(target), "--delete", "1"};

#ifdef _WIN32
  // As a program that reads a file usually opens it: others may read, not
  // delete or rename.
  const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto r = RunVtres(changed);
  CloseHandle(held);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("vtres: Cannot write file ("));
  EXPECT_THAT(r.err, HasSubstr("open in another program"));
  EXPECT_THAT(r.err, HasSubstr(S(target)));
  EXPECT_EQ(ReadWholeFile(target), old);
#else
  std::ifstream held(target, std::ios::binary);
  const auto r = RunVtres(changed);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(ReadWholeFile(target), old);
  const std::string stillRead{std::istreambuf_iterator<char>(held), {}};
  EXPECT_EQ(stillRead, old);
#endif
  EXPECT_THAT(Leftovers(target.parent_path()), ::testing::IsEmpty());
}
