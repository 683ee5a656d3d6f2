// TVTAtomicFile: the target changes only on Commit, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScratchFolder.h"
#include "VT_AtomicFile.h"
#include "VT_Errors.h"

using namespace vt;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;
using vt::fixtures::WriteWholeFile;

namespace {

size_t EntriesIn(const std::filesystem::path& aFolder) {
  return size_t(std::distance(std::filesystem::directory_iterator(aFolder), {}));
}

}  // namespace

TEST(AtomicFile, TargetChangesOnlyOnCommit) {
  ScratchFolder dir;
  const auto target = dir / "out.bin";
  WriteWholeFile(target, {'o', 'l', 'd', ' ', 'a', 'n', 'd', ' ', 'l', 'o', 'n', 'g'});
  {
    TVTAtomicFile file(target);
    file.Write("new", 3);
    EXPECT_EQ(ReadWholeFile(target), "old and long");
  }  // dropped without Commit, as when an error leaves early
  EXPECT_EQ(ReadWholeFile(target), "old and long");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);

  {
    TVTAtomicFile file(target);
    file.Write("new", 3);
    file.Commit();
  }
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicFile, MissingFolderIsAFileError) {
  ScratchFolder dir;
  EXPECT_THROW(TVTAtomicFile(dir / "absent" / "out.bin"), EVTFileError);
}
