#pragma once
// The eight 256-colour palettes of the game: six read from its palette files,
// two made here.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vt {

enum TVTPal : uint8_t { pal_map, pal_0, pal_set, pal_set2, pal_bw, pal_lin, pal2_mapgold, pal2_setup };
inline constexpr int PaletteCount = 8;

// Indexed by TVTPal; the two generated kinds have no file.
inline constexpr std::array<const char*, PaletteCount> PaletteFileNames = {
    "map.bbm",      // pal_map
    "pal0.bbm",     // pal_0, the default palette
    "setup.bbm",    // pal_set
    "setup2.bbm",   // pal_set2
    "",             // pal_bw: black and white
    "",             // pal_lin: grey ramp
    "mapgold.lbm",  // pal2_mapgold
    "setup.lbm",    // pal2_setup
};

class TVTPaletteInfo {
public:
  // The colour map sits at this fixed offset of the game's IFF palette files.
  static constexpr size_t ColorMapOffset = 48;

  // Entries 0..255 from the file's bytes 48..815; a shorter file changes only
  // the entries it holds. A missing file gives the grey ramp; an existing file
  // that cannot be read raises EVTFileError.
  void LoadFromFile(const std::filesystem::path& aFileName);
  // Red in bits 0-7, green 8-15, blue 16-23; alpha 0 for entry 0, else 255.
  uint32_t Color32(uint8_t aIdx) const;
  // Red, green, blue of entry i at bytes 3i, 3i+1, 3i+2.
  const std::array<uint8_t, 768>& Data() const { return fData; }

private:
  friend class TVTResPalettes;
  void FillBlackWhite();
  void FillGreyRamp();

  std::array<uint8_t, 768> fData{};
};

class TVTResPalettes {
public:
  TVTResPalettes();

  // aPath is a folder name ending with a separator: the file names are
  // appended to it as they are.
  void LoadPalettes(const std::string& aPath);
  void LoadDefaultPalette(const std::string& aPath);
  // Every palette as if its file were missing: grey ramps, black and white
  // for pal_bw. For tools that expand sprites without the game's palettes.
  void UseGreyRamps();
  const TVTPaletteInfo& DefaultPalette() const { return GetPalette(pal_0); }
  static std::string PalFile(TVTPal aIndex) { return PaletteFileNames[aIndex]; }
  const TVTPaletteInfo& GetPalette(TVTPal aIndex) const { return *fPalettes[aIndex]; }
  const TVTPaletteInfo& operator[](TVTPal aIndex) const { return GetPalette(aIndex); }

private:
  std::array<std::unique_ptr<TVTPaletteInfo>, PaletteCount> fPalettes;
};

}  // namespace vt
