// ParseExchangeManifest on any bytes: only EVTStreamError may come out; what
// parses holds numbers in range, in order, and plain file names, and writing
// it out and parsing again gives the same manifest. Then the bytes as the
// manifest of a folder of a few pictures, read under the fuzz limits: only
// the engine's errors may come out, and the pack stays within them however
// often the manifest names a picture.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "FuzzLimits.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_PNG.h"

namespace {

bool PlainName(const std::string& aName) {
  return aName != "." && aName != ".." && aName.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

bool SameEntries(const vt::TExchangeManifest& aA, const vt::TExchangeManifest& aB) {
  if (aA.Kind != aB.Kind || aA.Count != aB.Count || aA.Sprites.size() != aB.Sprites.size()) return false;
  for (size_t k = 0; k < aA.Sprites.size(); ++k) {
    const vt::TExchangeEntry &a = aA.Sprites[k], &b = aB.Sprites[k];
    if (a.ID != b.ID || a.Flag != b.Flag || a.Picture != b.Picture || a.Mask != b.Mask || a.Pivot != b.Pivot)
      return false;
    // What the writer leaves out: the pivot of an absent sprite, and the size
    // and mask flag of a sprite with a picture.
    if (a.Flag == 1 && (a.PivotValue.X != b.PivotValue.X || a.PivotValue.Y != b.PivotValue.Y)) return false;
    if (a.Flag == 1 && a.Picture.empty() && (a.Size.X != b.Size.X || a.Size.Y != b.Size.Y || a.HasMask != b.HasMask))
      return false;
  }
  return true;
}

// A gui folder in memory (/dev/shm when there is one) with pictures of a few
// sizes, one past each limit of a picture, a mask and a pivot file; the input
// becomes its manifest. Plain files, not links: the reader refuses links.
class ManifestFolder {
public:
  ManifestFolder() {
    std::string pattern =
        std::filesystem::exists("/dev/shm") ? "/dev/shm/vt_fuzz_manifest_XXXXXX" : "/tmp/vt_fuzz_manifest_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    fPath = pattern;
    vt::WritePngFile(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu), fPath / "4_0001.png");
    vt::WriteGreyPngFile(4, 4, std::vector<uint8_t>(16, 200), fPath / "4_0001m.png");
    vt::WritePngFile(64, 64, std::vector<uint32_t>(64 * 64, 0x80FF00FFu), fPath / "4_0002.png");
    vt::WritePngFile(300, 1, std::vector<uint32_t>(300, 0xFF00FF00u), fPath / "4_0003.png");
    std::ofstream(fPath / "4_0001.txt") << "-3\r\n7\r\n";
    // Named as no sprite, so read only where the manifest names them: within
    // the side but past the pixels of a picture, and noise past its bytes.
    vt::WritePngFile(200, 200, std::vector<uint32_t>(200 * 200, 0xFF0000FFu), fPath / "big.png");
    std::vector<uint32_t> noise(128 * 128);
    uint32_t state = 2463534242u;
    for (uint32_t& pixel : noise) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      pixel = state;
    }
    vt::WritePngFile(128, 128, noise, fPath / "heavy.png");
    if (std::filesystem::file_size(fPath / "heavy.png") <= FuzzLimits.MaxPictureBytes ||
        200 > FuzzLimits.MaxExchangeSide || 200 * 200 <= FuzzLimits.MaxPicturePixels)
      std::abort();
  }
  ~ManifestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(fPath, ec);
  }
  const std::filesystem::path& Path() const { return fPath; }

private:
  std::filesystem::path fPath;
};

void ReadAsFolder(std::string_view aText) {
  static const ManifestFolder folder;
  std::ofstream(folder.Path() / "4.json", std::ios::binary | std::ios::trunc)
      .write(aText.data(), std::streamsize(aText.size()));
  vt::TVTSpritePack pack(vt::rxGui);
  pack.SetLimits(FuzzLimits);
  try {
    vt::LoadExchangeFolder(pack, folder.Path());
  } catch (const vt::EVTStreamError&) {
    return;
  } catch (const vt::EVTFileError&) {
    return;
  }
  uint64_t pixels = 0;
  for (const std::vector<uint32_t>& sprite : pack.RXData().RGBA) pixels += sprite.size();
  if (pixels > FuzzLimits.MaxPackPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
  vt::TExchangeManifest manifest;
  try {
    manifest = vt::ParseExchangeManifest(text, "fuzz.json", FuzzLimits);
  } catch (const vt::EVTStreamError&) {
    return 0;
  }
  ReadAsFolder(text);
  if (manifest.Count < 0 || manifest.Count > FuzzLimits.MaxSpriteCount) std::abort();
  int32_t previous = 0;
  for (const vt::TExchangeEntry& e : manifest.Sprites) {
    if (e.ID <= previous || e.ID > manifest.Count) std::abort();
    if (!PlainName(e.Picture) || !PlainName(e.Mask) || !PlainName(e.Pivot)) std::abort();
    if (e.Picture.empty() && e.Size.X != 0 && e.Size.Y != 0) std::abort();
    previous = e.ID;
  }
  if (!SameEntries(manifest, vt::ParseExchangeManifest(vt::ExchangeManifestText(manifest), "again.json", FuzzLimits)))
    std::abort();
  return 0;
}
