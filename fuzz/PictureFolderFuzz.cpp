// A folder without a manifest, read through ReadSpriteSource under the fuzz
// limits: the input decides its count file and which of a fixed set of
// files it holds under which names (PictureFolderInput.h). Only the engine's
// errors may come out, and whether the read ends or fails, every sprite's
// arrays match its size and the pack stays within the limits.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzLimits.h"
#include "PictureFolderInput.h"
#include "VT_Errors.h"
#include "VT_PNG.h"
#include "VT_ResPalettes.h"
#include "VT_SpriteSource.h"

namespace {

using namespace picture_folder;

void WriteText(const std::filesystem::path& aFile, const std::string& aText) {
  std::ofstream(aFile, std::ios::binary | std::ios::trunc).write(aText.data(), std::streamsize(aText.size()));
}

std::vector<uint32_t> Pattern(size_t aCount, uint32_t aSeed) {
  std::vector<uint32_t> pixels(aCount);
  for (size_t p = 0; p < aCount; ++p) pixels[p] = uint32_t(p * 2654435761u + aSeed) | 0x40000000u;
  return pixels;
}

// The fixed files live in a store beside the folder, which takes hard links
// to them: plain files to the reader, and no picture is written per input.
// In memory (/dev/shm) when there is one.
class PictureFolder {
public:
  PictureFolder() {
    std::string pattern = std::filesystem::exists("/dev/shm") ? "/dev/shm/vt_fuzz_picturefolder_XXXXXX"
                                                              : "/tmp/vt_fuzz_picturefolder_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    fRoot = pattern;
    std::filesystem::create_directory(Stored(sfSmall).parent_path());
    vt::WritePngFile(4, 4, Pattern(16, 0xFF), Stored(sfSmall));
    vt::WriteGreyPngFile(4, 4, std::vector<uint8_t>{0, 40, 80, 120, 160, 200, 240, 255, 0, 0, 9, 9, 1, 2, 3, 4},
                         Stored(sfMask));
    // Opaque black dithered over transparency, as the game's shadows are, beside colour.
    std::vector<uint32_t> mid = Pattern(64 * 64, 0x12345);
    for (size_t p = 0; p < mid.size() / 2; ++p) mid[p] = (p / 64 + p) % 2 ? 0xFF000000u : 0;
    vt::WritePngFile(64, 64, mid, Stored(sfMid));
    std::vector<uint32_t> area(64 * 64);
    for (size_t p = 0; p < area.size(); ++p) area[p] = p % 3 ? 0xFF000000u : 0xFFFFFFFFu;
    vt::WritePngFile(64, 64, area, Stored(sfArea));
    vt::WritePngFile(128, 128, std::vector<uint32_t>(128 * 128, 0xFF336699u), Stored(sfFull));
    vt::WritePngFile(200, 200, std::vector<uint32_t>(200 * 200, 0xFF00FF00u), Stored(sfBig));
    vt::WritePngFile(1025, 1, std::vector<uint32_t>(1025, 0xFFFF0000u), Stored(sfWide));
    std::vector<uint32_t> noise(128 * 128);
    uint32_t state = 2463534242u;
    for (uint32_t& pixel : noise) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      pixel = state;
    }
    vt::WritePngFile(128, 128, noise, Stored(sfHeavy));
    std::ifstream small(Stored(sfSmall), std::ios::binary);
    std::string cut(40, '\0');
    small.read(cut.data(), std::streamsize(cut.size()));
    WriteText(Stored(sfBroken), cut);
    WriteText(Stored(sfPivot), "-3\r\n7\r\n");
    WriteText(Stored(sfBadPivot), "12\r\nseven\r\n");
    WriteText(Stored(sfLongPivot), std::string(5000, ' ') + "1\n2\n");
    WriteText(Stored(sfEmpty), "");
    // Each file must stay on its side of the limits, or the target tests less than it claims.
    const uintmax_t full = std::filesystem::file_size(Stored(sfFull));
    if (std::filesystem::file_size(Stored(sfHeavy)) <= FuzzLimits.MaxPictureBytes ||
        full > FuzzLimits.MaxPictureBytes || 128 * 128 != FuzzLimits.MaxPicturePixels ||
        4 * 128 * 128 != FuzzLimits.MaxPackPixels || 1025 <= FuzzLimits.MaxImportSide)
      std::abort();
  }
  ~PictureFolder() {
    std::error_code ec;
    std::filesystem::remove_all(fRoot, ec);
  }

  // The folder as the input describes it, made afresh.
  std::filesystem::path Fill(const TInput& aInput) {
    const std::filesystem::path folder = fRoot / "folder";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directory(folder);
    const int kind = aInput.Kind % vt::RXTypeCount + 1;
    if (aInput.HasCount) {
      std::string name = std::to_string(kind) + (aInput.CountCapitals ? ".TXT" : ".txt");
      std::string text = aInput.CountText;
      if (aInput.CountPadded) text += std::string(vt::CountFileHead, ' ');
      if (aInput.CountForm == fmFolder) {
        std::filesystem::create_directory(folder / name);
      } else if (aInput.CountForm == fmLink) {
        WriteText(folder / "count", text);
        std::filesystem::create_symlink("count", folder / name);
      } else {
        WriteText(folder / name, text);
      }
    }
    for (const TEntry& e : aInput.Entries) {
      const uint64_t number = uint64_t(e.Number) * (e.Huge ? 100003 : 1);
      char digits[24];
      std::snprintf(digits, sizeof(digits), "%0*llu", int(e.Digits), static_cast<unsigned long long>(number));
      std::string name =
          std::to_string(e.NextKind ? kind % vt::RXTypeCount + 1 : kind) + "_" + digits + Suffixes[e.Suffix];
      if (e.Capitals)
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      std::filesystem::path at = folder;
      if (e.InSubfolder) {
        at /= std::to_string(kind);
        std::filesystem::create_directory(at, ec);
      }
      at /= name;
      // A name given twice keeps its first file.
      if (e.Form == fmLink)
        std::filesystem::create_symlink(Stored(e.File), at, ec);
      else if (e.Form == fmFolder)
        std::filesystem::create_directory(at, ec);
      else
        std::filesystem::create_hard_link(Stored(e.File), at, ec);
    }
    return folder;
  }

private:
  std::filesystem::path Stored(uint8_t aFile) const { return fRoot / "store" / std::to_string(aFile); }

  std::filesystem::path fRoot;
};

// Runs aRead; true when it raised one of the errors that untrusted input may
// bring. Any other error goes on and stops the fuzzer.
template <typename F>
bool Refused(F aRead) {
  try {
    aRead();
    return false;
  } catch (const vt::EVTStreamError&) {
  } catch (const vt::EVTFileError&) {
  } catch (const vt::EVTAssertionFailed& e) {
    // The import's side limit is the game's assertion; any other is a fault.
    if (!e.Message().starts_with("Image size should be less than")) throw;
  }
  return true;
}

void CheckPack(const vt::TRXData& aData) {
  if (aData.Count < 0 || aData.Count > FuzzLimits.MaxSpriteCount) std::abort();
  uint64_t total = 0;
  for (int32_t i = 1; i <= aData.Count; ++i) {
    const vt::TVTPointW size = aData.Size[size_t(i)];
    const uint64_t pixels = uint64_t(size.X) * size.Y;
    if (aData.RGBA[size_t(i)].size() != pixels || aData.Mask[size_t(i)].size() != pixels) std::abort();
    if (pixels > FuzzLimits.MaxPicturePixels || size.X > FuzzLimits.MaxImportSide || size.Y > FuzzLimits.MaxImportSide)
      std::abort();
    total += pixels;
  }
  if (total > FuzzLimits.MaxPackPixels) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static PictureFolder store;
  static const vt::TVTResPalettes palettes;
  const TInput input = Decode(std::span(aData, aSize));
  const std::filesystem::path folder = store.Fill(input);
  Refused([&] { (void)vt::SpriteSourceKind(folder); });

  vt::TVTSpritePackEdit pack(vt::TRXType(input.Kind % vt::RXTypeCount), palettes);
  vt::TSpriteSourceOptions options;
  options.Limits = FuzzLimits;
  options.OnWarning = [](const std::string& aText) {
    if (aText.empty()) std::abort();
  };
  vt::TSpriteSourceReport report;
  const bool refused = Refused([&] { report = vt::ReadSpriteSource(pack, folder, options); });
  if (!refused && report.Form != vt::TSpriteSourceForm::PictureFolder) std::abort();
  CheckPack(pack.RXData());
  return 0;
}
