// Writes the seed corpus of the fuzz targets with the test fixture builders:
// OUTDIR/rxx/..., OUTDIR/rx/..., OUTDIR/palette/..., OUTDIR/png/..., OUTDIR/pivot/..., OUTDIR/count/...
// and OUTDIR/manifest/...
#include <iostream>

#include "PngBuilder.h"
#include "SpriteArchiveBuilder.h"

using namespace sprite_fixtures;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds OUTDIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  TestSprite odd = CountingSprite(1, 1, 0x80FF0000, false);
  odd.hasMask = 9;
  odd.mask = {144};
  const std::vector<std::vector<TestSprite>> archives = {
      {},
      {CountingSprite(3, 2, 1, true)},
      {CountingSprite(4, 4, 0x11223344, false), EmptySlot(), EmptySlot(2), CountingSprite(0, 3, 0, true), odd},
      {EmptySlot(), EmptySlot(), CountingSprite(16, 8, 0xFF000000, true)},
  };
  for (size_t k = 0; k < archives.size(); ++k) {
    const auto content = RXXContent(archives[k]);
    WriteFile(out / "rxx" / ("seed" + std::to_string(k) + ".rxx"), Deflate(content));
    // A stored (level 0) copy lets the fuzzer change the content bytes directly.
    WriteFile(out / "rxx" / ("stored" + std::to_string(k) + ".rxx"), Deflate(content, 0));
    std::vector<TestSprite> indexed = archives[k];
    for (TestSprite& s : indexed)
      for (size_t p = 0; p < size_t(s.width) * s.height; ++p) s.indices.push_back(uint8_t(p * 3));
    WriteFile(out / "rx" / ("seed" + std::to_string(k) + ".rx"), RXContent(indexed));
  }
  WriteFile(out / "palette" / "full.bbm", IFFPalette(DistinctColors()));
  auto cut = IFFPalette(DistinctColors());
  cut.resize(51);
  WriteFile(out / "palette" / "cut.lbm", cut);

  using namespace png_fixtures;
  const std::vector<TestPng> pngs = {
      {2, 2, 8, pngRGBA, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {}, {}},
      {3, 3, 2, pngPalette, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 128}},
      {2, 1, 16, pngGrey, false, {0x1234, 0xFFFF}, {}, {0x12, 0x34}},
      {2, 1, 8, pngRGB, false, {1, 2, 3, 1, 2, 4}, {}, {0, 1, 0, 2, 0, 3}},
      {1, 1, 16, pngGreyAlpha, false, {0x8080, 0xFFFF}, {}, {}},
  };
  for (size_t k = 0; k < pngs.size(); ++k)
    WriteFile(out / "png" / ("seed" + std::to_string(k) + ".png"), BuildPng(pngs[k]));
  const std::vector<std::string> pivots = {"-12\r\n7\r\n", "5\n-3", "\n 5\n\n+6\n", "2147483647\r\n-2147483648\r\n"};
  for (size_t k = 0; k < pivots.size(); ++k)
    WriteFile(out / "pivot" / ("seed" + std::to_string(k) + ".txt"),
              std::vector<uint8_t>(pivots[k].begin(), pivots[k].end()));
  const std::vector<std::string> counts = {"12\r\n", "  \t\n+7 sprites\n", "-3", "1048577", "4x"};
  for (size_t k = 0; k < counts.size(); ++k)
    WriteFile(out / "count" / ("seed" + std::to_string(k) + ".txt"), {counts[k].begin(), counts[k].end()});
  std::vector<std::string> manifests = {
      R"({"format": "vt-sprite-exchange", "version": 1, "kind": "gui", "count": 0, "sprites": []})",
      "{\n  \"format\": \"vt-sprite-exchange\",\n  \"version\": 1,\n  \"kind\": \"units\",\n  \"count\": 10002,\n"
      "  \"sprites\": [\n"
      "    {\"id\":1,\"flag\":1,\"picture\":\"3_0001.png\",\"mask\":\"3_0001m.png\",\"pivot\":\"3_0001.txt\","
      "\"pivotX\":-3,\"pivotY\":7},\n"
      "    {\"id\":3,\"flag\":1,\"width\":0,\"height\":3,\"hasMask\":true,\"pivotX\":5,\"pivotY\":-9},\n"
      "    {\"id\":4,\"flag\":2},\n"
      "    {\"id\":10001,\"flag\":1,\"picture\":\"3_10001.png\",\"pivot\":\"3_10001.txt\",\"pivotX\":0,\"pivotY\":0}\n"
      "  ]\n}\n",
  };
  // A gui manifest of the fuzz target's folder that names its pictures
  // often enough to pass the fuzz limit of the pack's pixels.
  std::string repeated = R"({"format": "vt-sprite-exchange", "version": 1, "kind": "gui", "count": 24, "sprites": [)";
  for (int id = 1; id <= 24; ++id)
    repeated += std::string(id > 1 ? ", " : "") + R"({"id": )" + std::to_string(id) + R"(, "picture": "4_000)" +
                std::to_string(1 + id % 3) + R"(.png", "mask": "4_0001m.png", "pivot": "4_0001.txt"})";
  manifests.push_back(repeated + "]}");
  for (size_t k = 0; k < manifests.size(); ++k)
    WriteFile(out / "manifest" / ("seed" + std::to_string(k) + ".json"), {manifests[k].begin(), manifests[k].end()});
  return 0;
}
