#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::fixtures {

class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return fPath; }
  std::filesystem::path operator/(const std::filesystem::path& aName) const { return fPath / aName; }

private:
  std::filesystem::path fPath;
};

std::string ReadWholeFile(const std::filesystem::path& aPath);
void WriteWholeFile(const std::filesystem::path& aPath, const std::vector<uint8_t>& aBytes);

}  // namespace vt::fixtures
