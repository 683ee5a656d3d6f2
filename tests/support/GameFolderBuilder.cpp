/*
 * Draws numbered disc icons in memory and writes them as compressed sprite archives, with palette
 * files beside them, into a folder laid out like the game's. An icon's number alone decides its
 * colour, size and mask, so a test can work out the expected picture from IconColor, IconWidth and
 * IconHeight without opening an archive. Both public writers go through WritePack, which takes a
 * function from sprite number to icon number: WriteGameFolder uses the number itself,
 * WriteAllPacks one that differs from pack to pack.
 */
#include "GameFolderBuilder.h"

#include "SpriteArchiveBuilder.h"

namespace sprite_fixtures {

namespace {

// 3 x 5 digits, one row per string, '#' set.
constexpr const char* Digits[10][5] = {{"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
                                       {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
                                       {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
                                       {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
                                       {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"}};

// aNumber must not be negative, since every character of its decimal text becomes an index into
// Digits.
TestSprite Icon(int32_t aNumber) {
  const int w = IconWidth(aNumber), h = IconHeight(aNumber);
  TestSprite s;
  s.width = uint16_t(w);
  s.height = uint16_t(h);
  s.pivotX = -w / 2;
  s.pivotY = -h;
  s.rgba.assign(size_t(w) * h, 0);
  const uint32_t color = IconColor(aNumber);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distances run from the pixel's centre and are scaled to -1..1 across the icon, so an icon
      // that is not square gets an ellipse. The limit 0.8 keeps it off the corners: at 22 x 20 the
      // corner pixel gives about 0.91 + 0.90 = 1.81 and stays transparent.
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      if (dx * dx + dy * dy <= 0.8) s.rgba[size_t(y) * w + x] = color;
    }
  // The number in white, two pixels per font pixel, across the middle.
  const std::string text = std::to_string(aNumber);
  // A digit is 6 pixels wide with a gap of 2, and the last gap is dropped: "301" takes 3 * 8 - 2 =
  // 22 pixels and starts at (90 - 22) / 2 = 34.
  const int textWidth = int(text.size()) * 8 - 2;
  const int left = (w - textWidth) / 2, top = h / 2 - 3;
  for (size_t k = 0; k < text.size(); ++k)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (Digits[text[k] - '0'][row][col] == '#')
          for (int py = 0; py < 2; ++py)
            for (int px = 0; px < 2; ++px) {
              const int x = left + int(k) * 8 + col * 2 + px, y = top + row * 2 + py;
              // Four digits can be wider than the icon. Number 1008 needs 30 pixels on a width of
              // 28, so left is -1 and the outer columns are cut off here.
              if (x >= 0 && x < w && y >= 0 && y < h) s.rgba[size_t(y) * w + x] = 0xFFFFFFFF;
            }
  // The team-colour mask is not drawn by the calculator; a few carry one anyway.
  if (aNumber % 7 == 0) {
    s.hasMask = 1;
    s.mask.assign(s.rgba.size(), 0);
    for (size_t p = 0; p < s.mask.size(); p += 3) s.mask[p] = 144;
  }
  return s;
}

}  // namespace

uint32_t IconColor(int32_t aNumber) {
  // Distinct, saturated and never white or black.
  const uint32_t h = uint32_t(aNumber) * 2654435761u;
  // Each channel lies in 40..199. For number 1 the hash is 0x9E3779B1, which gives red 129, green
  // 63, blue 198 and the result 0xFFC63F81.
  const uint32_t r = 40 + (h >> 8) % 160, g = 40 + (h >> 16) % 160, b = 40 + (h >> 24) % 160;
  return 0xFF000000u | (b << 16) | (g << 8) | r;
}

namespace {
bool IsHouseIcon(int32_t aNumber) { return aNumber >= 301 && aNumber <= 329; }
// Ware icons sit in the storehouse cells' smaller picture area.
bool IsWareIcon(int32_t aNumber) { return (aNumber >= 351 && aNumber <= 378) || aNumber == 154; }
}  // namespace

// Ware icons come out 22 to 26 pixels wide and the remaining ones 28 to 36: icon 351 has 351 % 5 =
// 1 and is 23 wide.
int IconWidth(int32_t aNumber) {
  return IsHouseIcon(aNumber) ? 90 : IsWareIcon(aNumber) ? 22 + aNumber % 5 : 28 + aNumber % 9;
}
int IconHeight(int32_t aNumber) {
  return IsHouseIcon(aNumber) ? 75 : IsWareIcon(aNumber) ? 20 + aNumber % 5 : 30 + aNumber % 7;
}

namespace {

// All palette files get the same colours, so a reader finds the same palette whichever of them it
// opens.
void WritePalettes(const std::filesystem::path& aGame) {
  std::filesystem::create_directories(aGame / "data" / "gfx");
  for (const char* name : {"map.bbm", "pal0.bbm", "setup.bbm", "setup2.bbm", "mapgold.lbm", "setup.lbm"})
    WriteFile(aGame / "data" / "gfx" / name, IFFPalette(DistinctColors()));
}

// Sprite n is the icon aNumberOf(n), or an empty slot.
template <typename NumberOf>
void WritePack(const std::filesystem::path& aArchive, int32_t aCount, const std::set<int32_t>& aEmptySlots,
               NumberOf aNumberOf) {
  std::vector<TestSprite> sprites;
  // An empty slot still takes its place in the archive, so the sprites after it keep their
  // numbers.
  for (int32_t n = 1; n <= aCount; ++n) sprites.push_back(aEmptySlots.count(n) ? EmptySlot() : Icon(aNumberOf(n)));
  std::filesystem::create_directories(aArchive.parent_path());
  WriteFile(aArchive, Deflate(RXXContent(sprites), 6));
}

}  // namespace

void WriteGameFolder(const std::filesystem::path& aGame, const GameFolderOptions& aOptions) {
  // Made even without sprites, so a test can have the folder but no GUI.rxx in it.
  std::filesystem::create_directories(aGame / "data" / "Sprites");
  if (aOptions.withPalettes) WritePalettes(aGame);
  if (aOptions.withSprites)
    WritePack(aGame / "data" / "Sprites" / "GUI.rxx", aOptions.spriteCount, aOptions.emptySlots,
              [](int32_t n) { return n; });
}

const char* const PackFileNames[7] = {"Trees", "Houses", "Units", "GUI", "GUIMain", "Custom", "Tileset"};

// For aSprite from 1, only pack 0 reaches the house and ware numbers: its sprite 301 is 90 x 75,
// while the same sprite of pack 1 is icon 1301 and 33 x 36.
int32_t PackIconNumber(int aPack, int32_t aSprite) { return aPack * 1000 + aSprite; }

void WriteAllPacks(const std::filesystem::path& aGame, int32_t aCount, const std::set<int32_t>& aEmptySlots) {
  WritePalettes(aGame);
  for (int pack = 0; pack < 7; ++pack)
    WritePack(aGame / "data" / "Sprites" / (std::string(PackFileNames[pack]) + ".rxx"), aCount, aEmptySlots,
              [pack](int32_t n) { return PackIconNumber(pack, n); });
}

}  // namespace sprite_fixtures
