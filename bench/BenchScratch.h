#pragma once
// Scratch files of the benchmarks, in a folder of this process's own under
// the temporary folder, removed when the program ends: other runs of the
// benchmarks may share the machine and its temporary folder.
#include <filesystem>
#include <string>

namespace vt::bench {

// aName in this process's scratch folder, which exists.
std::filesystem::path ScratchPath(const std::string& aName);

}  // namespace vt::bench
