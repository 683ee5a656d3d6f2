/*
 * Loads one sprite source, packs it into texture atlases and writes them as PNG files, with an
 * atlas.json that tells where the sprites landed. Run checks the arguments, loads the pack, drops
 * the sprites that did not arrive and has MakeGFX fill the global vt::gPendingAtlases, from which
 * the pictures are then written. The maximum atlas size is a static setting of the sprite class,
 * so it is set before the atlases are built. Damage that loading reports leads to warnings here,
 * not to a refusal.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "BrelUtils.h"
#include "VT_PNG.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

namespace {

constexpr const char* FormatNames[] = {"RGB5A1", "RGBA8", "Alpha8"};  // by TTexFormat

// A power of two from 1 on; anything else is a usage error.
int32_t AtlasSizeOption(const std::string& aText) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
  // from_chars stops at the first character that does not fit, so the end is compared too: '2048x'
  // would otherwise pass as 2048.
  if (ec != std::errc() || end != aText.data() + aText.size())
    throw UsageError("--max-size needs a number, not '" + aText + "'");
  // 2048 & 2047 is 0, while 3000 & 2999 is not. The test for less than 1 is needed because 0 would
  // pass the bit test. The largest size accepted is 1073741824, as the next power exceeds
  // INT32_MAX.
  if (value < 1 || value > INT32_MAX || (value & (value - 1)) != 0)
    throw UsageError("--max-size must be a power of two, not " + aText);
  return int32_t(value);
}

class Atlas final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("SOURCE", fSource);
    aApp.add_option("OUTDIR", fOutDir);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--max-size", fMaxSize);
    aApp.add_flag("--alpha-shadows", fAlphaShadows);
  }

  int Run() override {
    if (fSource.empty() || fOutDir.empty()) throw UsageError("atlas needs SOURCE and OUTDIR");
    const bool sourceIsFolder = RequireSources(fKind, {fSource}, SourceKinds::ArchivesAndFolders).front();
    if (!sourceIsFolder && vt::ArchiveForm(fSource) != vt::TSpriteSourceForm::RXXArchive)
      throw UsageError("'" + fSource + "' is not an .rxx archive (convert an .rx one with 'vtres build')");
    const vt::TRXType kind =
        sourceIsFolder ? ChooseKind(fKind, {}, {vt::PathOf(fSource)}) : ChooseKind(fKind, {vt::PathOf(fSource)});
    vt::TVTResSprites::SetMaxAtlasSize(fMaxSize.empty() ? 2048 : AtlasSizeOption(fMaxSize));

    Progress progress;
    vt::TVTResPalettes palettes;
    vt::TVTSpritePackEdit pack(kind, palettes);
    const vt::TSpriteSourceReport source = LoadSource(pack, fSource, {false, &progress});
    // Atlases of what arrived are still worth a look; the damage is named.
    if (source.EndedEarly) ReportWarning(vt::EndedEarlyText(fSource, source.LastWholeSprite) + "; they are left out");
    if (!source.CheckFailure.empty())
      ReportWarning(vt::CheckFailureText(fSource, source.CheckFailure) + "; its sprites are taken as they read");
    // Before MakeGFX, so that lost sprites take no room in the atlases.
    LeaveOutWhatDidNotArrive(pack, source);
    pack.SetOnProgress(progress.Reporter("building atlases"));
    pack.MakeGFX(fAlphaShadows, 1, false);
    pack.SetOnProgress({});

    const size_t atlasCount = vt::gPendingAtlases[vt::atlBase].size() + vt::gPendingAtlases[vt::atlMask].size();
    size_t done = 0;
    std::filesystem::create_directories(vt::PathOf(fOutDir));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int written[vt::AtlasKindCount] = {};
    for (const vt::TAtlasKind atlasKind : {vt::atlBase, vt::atlMask}) {
      const auto& atlases = vt::gPendingAtlases[atlasKind];
      for (size_t i = 0; i < atlases.size(); ++i) {
        const vt::TPendingAtlas& atlas = atlases[i];
        if (atlas.SpriteInfo.Sprites.empty()) continue;  // an atlas the builder skipped
        // Numbered by position from 1, with skipped atlases counted: if the second of three is
        // empty, files 1 and 3 are written. The index in atlas.json follows the same numbering.
        const std::string name = vt::AtlasFileName(kind, atlasKind, i + 1) + ".png";
        vt::WritePngFile(atlas.SpriteInfo.Width, atlas.SpriteInfo.Height, atlas.Data, vt::PathOf(fOutDir) / name);
        nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
        for (const auto& s : atlas.SpriteInfo.Sprites)
          sprites.push_back({{"id", s.SpriteID}, {"x", s.PosX}, {"y", s.PosY}});
        list.push_back({{"kind", vt::AtlasKindNames[atlasKind]},
                        {"index", i + 1},
                        {"width", atlas.SpriteInfo.Width},
                        {"height", atlas.SpriteInfo.Height},
                        {"format", FormatNames[atlas.TexType]},
                        {"sprites", std::move(sprites)}});
        ++written[atlasKind];
        progress.Show("writing into " + fOutDir, int64_t(++done), int64_t(atlasCount));
      }
    }
    const nlohmann::ordered_json description = {{"maxAtlasSize", vt::MaxAtlasSize},
                                                {"allTilesInOneAtlas", vt::TVTResSprites::AllTilesInOneAtlas()},
                                                {"atlases", std::move(list)}};
    const std::string text = JsonText(description) + "\n";
    // Written after the pictures, so a run that fails on one of them leaves no new description
    // behind.
    vt::WriteFileAtomically(vt::PathOf(fOutDir) / "atlas.json", text.data(), text.size());
    vt::TVTResSprites::ClearGameResGenTemp();
    progress.Clear();
    std::cout << "atlases " << written[vt::atlBase] << " base, " << written[vt::atlMask] << " mask\n";
    return ExitOk;
  }

private:
  // fMaxSize stays text so that AtlasSizeOption can word the error; empty means 2048.
  std::string fSource, fOutDir, fKind, fMaxSize;
  bool fAlphaShadows = false;
};

}  // namespace

std::unique_ptr<Command> MakeAtlas() { return std::make_unique<Atlas>(); }

}  // namespace vtres
