// Writes the seed corpus of the fuzz targets with the test fixture builders:
// OUTDIR/rxx/..., OUTDIR/rx/..., OUTDIR/palette/..., OUTDIR/png/..., OUTDIR/pivot/..., OUTDIR/count/...,
// OUTDIR/manifest/... and OUTDIR/folder/...
#include <iostream>

#include "PictureFolderInput.h"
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
      // the most pixels and the widest side that the fuzz limits let a picture have
      {128, 128, 8, pngGrey, false, std::vector<uint16_t>(128 * 128, 7), {}, {}},
      {1024, 1, 1, pngGrey, false, std::vector<uint16_t>(1024, 1), {}, {}},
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
  // Gui manifests of the fuzz target's folder that name its 64 x 64 picture
  // as often as the fuzz limit of the pack's pixels takes, and once more.
  // Sprite 3 is listed, so that the folder's picture wider than a side does
  // not join them.
  for (const int count : {16, 17}) {
    std::string repeated = R"({"format": "vt-sprite-exchange", "version": 1, "kind": "gui", "count": )" +
                           std::to_string(count) + R"(, "sprites": [)";
    for (int id = 1; id <= count; ++id)
      repeated += std::string(id > 1 ? ", " : "") + R"({"id": )" + std::to_string(id) +
                  R"(, "picture": "4_0002.png", "mask": "4_0001m.png", "pivot": "4_0001.txt"})";
    manifests.push_back(repeated + "]}");
  }
  // One past the fuzz limit of a manifest's bytes, in blanks after it.
  manifests.push_back(manifests.back() + std::string(32 << 10, ' '));
  // Its pictures past the pixels and the bytes of one, as a picture and as a mask.
  const std::string head = R"({"format": "vt-sprite-exchange", "version": 1, "kind": "gui", "count": 3, "sprites": [)";
  const std::string rest = R"({"id": 2, "picture": "4_0002.png"}, {"id": 3, "picture": "4_0001.png"}]})";
  for (const char* first : {R"({"id": 1, "picture": "big.png"}, )", R"({"id": 1, "picture": "heavy.png"}, )",
                            R"({"id": 1, "picture": "4_0001.png", "mask": "heavy.png"}, )"})
    manifests.push_back(head + first + rest);
  for (size_t k = 0; k < manifests.size(); ++k)
    WriteFile(out / "manifest" / ("seed" + std::to_string(k) + ".json"), {manifests[k].begin(), manifests[k].end()});

  // Folders without a manifest, one near each limit of the fuzz target.
  using namespace picture_folder;
  const auto picture = [](uint8_t aFile, uint16_t aNumber, uint8_t aSuffix = 0) {
    TEntry e;
    e.File = aFile;
    e.Number = aNumber;
    e.Suffix = aSuffix;
    return e;
  };
  const TEntry subfolder = [&] {
    TEntry e = picture(sfSmall, 10);
    e.InSubfolder = true;
    return e;
  }();
  const TEntry fiveDigits = [&] {
    TEntry e = picture(sfSmall, 5);
    e.Digits = 5;
    return e;
  }();
  const TEntry link = [&] {
    TEntry e = picture(sfSmall, 2);
    e.Form = fmLink;
    return e;
  }();
  const TEntry capitals = [&] {
    TEntry e = picture(sfMid, 3);
    e.Capitals = true;
    return e;
  }();
  // clang-format off
  const std::vector<TInput> folders = {
      // gui with its count, a mask, an area companion and pivot files
      {3, true, false, false, fmFile, "3\r\n",
       {picture(sfSmall, 1), picture(sfMask, 1, 1), picture(sfPivot, 1, 3), picture(sfMid, 2), picture(sfArea, 2, 2),
        picture(sfSmall, 3)}},
      // counted by its pictures: a subfolder, a marker, five digits, capitals
      {3, false, false, false, fmFile, "", {picture(sfSmall, 1), subfolder, picture(sfEmpty, 1, 4), fiveDigits, capitals}},
      // four pictures of the most pixels fill the pack; a fifth passes it
      {2, true, true, false, fmFile, "4", {picture(sfFull, 1), picture(sfFull, 2), picture(sfFull, 3), picture(sfFull, 4)}},
      {0, false, false, false, fmFile, "",
       {picture(sfFull, 1), picture(sfFull, 2), picture(sfFull, 3), picture(sfFull, 4), picture(sfFull, 5)}},
      {3, true, false, false, fmFile, "1", {picture(sfBig, 1)}},
      {3, true, false, false, fmFile, "1", {picture(sfHeavy, 1)}},
      {3, true, false, false, fmFile, "1", {picture(sfWide, 1)}},
      {3, false, false, false, fmFile, "", {picture(sfSmall, 1), picture(sfLongPivot, 1, 3)}},
      {3, true, false, false, fmFile, "1", {picture(sfSmall, 1), picture(sfBadPivot, 1, 3)}},
      {3, false, false, false, fmFile, "", {picture(sfSmall, 4097)}},
      {3, true, false, true, fmFile, "4096", {picture(sfBroken, 7), link}},
      {1, true, false, false, fmLink, " 12 ", {picture(sfMid, 1), picture(sfMid, 2)}},
  };
  // clang-format on
  for (size_t k = 0; k < folders.size(); ++k)
    WriteFile(out / "folder" / ("seed" + std::to_string(k) + ".bin"), Encode(folders[k]));
  return 0;
}
