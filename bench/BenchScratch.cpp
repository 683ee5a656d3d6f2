/*
 * The first call makes the folder; destroying the static object at exit deletes it.
 */
#include "BenchScratch.h"

#include <system_error>

#include "VT_Platform.h"

namespace vt::bench {

std::filesystem::path ScratchPath(const std::string& aName) {
  struct TScratch {
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("vt_bench_" + std::to_string(ProcessId()));
    TScratch() { std::filesystem::create_directories(Folder); }
    ~TScratch() {
      // Taking an error code keeps a failed removal from throwing in a destructor.
      std::error_code ignored;
      std::filesystem::remove_all(Folder, ignored);
    }
  };
  static const TScratch scratch;
  return scratch.Folder / aName;
}

}  // namespace vt::bench
