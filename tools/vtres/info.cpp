/*
 * Lists the sprites of one archive, reading it whole into a Listing before a row is printed. The
 * form told by the file name picks the reader: ReadRXX loads through a sprite pack and sums RGBA
 * and mask bytes, while ReadRX sums the palette indices as they are stored. Both fill the same
 * rows, so AsJson and AsTable do not need to know where a row came from. Trouble that still leaves
 * something to list travels in the Listing and becomes a warning ahead of the output.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "VT_ResSprites.h"
#include "VT_ResSpritesEdit.h"
#include "vtres.h"

namespace vtres {

namespace {

// Both readers fill this by position, so a member added or moved here has to be added or moved in
// both push_back lists as well.
struct SpriteInfo {
  int32_t id = 0;
  int flag = 0;
  uint32_t width = 0, height = 0;
  int32_t pivotX = 0, pivotY = 0;
  bool hasMask = false;
  uint32_t rgbaChecksum = 0, maskChecksum = 0;
};

// Only ReadRXX sets the last two members; a listing from ReadRX keeps their defaults and so raises
// no warning in Run.
struct Listing {
  std::vector<SpriteInfo> sprites;
  bool endedEarly = false;
  std::string checkFailure;
};

template <typename T>
uint32_t ChecksumOf(const std::vector<T>& aArray) {
  // The length is in bytes: six 4-byte elements are summed as 24 bytes, in the order they have in
  // memory. An empty array gives length 0.
  return vt::StreamChecksum(reinterpret_cast<const uint8_t*>(aArray.data()), aArray.size() * sizeof(T));
}

Listing ReadRXX(const std::filesystem::path& aPath) {
  const vt::TVTResPalettes palettes;
  vt::TVTSpritePackEdit pack(vt::rxCustom, palettes);
  vt::TSpriteSourceOptions options;
  options.OnWarning = ReportWarning;
  const vt::TSpriteSourceReport report = vt::ReadSpriteSource(pack, aPath, options);
  const vt::TRXData& d = pack.RXData();
  Listing listing{{}, report.EndedEarly, report.CheckFailure};
  // Slots count from 1 and empty ones are kept, so row k of the vector has id k + 1 and the number
  // of rows is the pack's count.
  for (int32_t i = 1; i <= d.Count; ++i)
    listing.sprites.push_back({i, d.Flag[i], d.Size[i].X, d.Size[i].Y, d.Pivot[i].X, d.Pivot[i].Y, bool(d.HasMask[i]),
                               ChecksumOf(d.RGBA[i]),
                               // A sprite without a mask has none to sum, as an .rx sprite.
                               d.HasMask[i] ? ChecksumOf(d.Mask[i]) : vt::StreamChecksum(nullptr, 0)});
  return listing;
}

// Palette indices as stored; an RX archive has no masks.
Listing ReadRX(const std::filesystem::path& aPath) {
  const vt::TRXArchive rx = vt::ReadRXArchive(aPath);
  const uint32_t empty = vt::StreamChecksum(nullptr, 0);
  Listing listing;
  for (int32_t i = 1; i <= rx.Count; ++i)
    listing.sprites.push_back({i, rx.Flag[i], rx.Size[i].X, rx.Size[i].Y, rx.Pivot[i].X, rx.Pivot[i].Y, false,
                               ChecksumOf(rx.Data[i]), empty});
  return listing;
}

std::string AsJson(const std::vector<SpriteInfo>& aSprites) {
  auto sprites = nlohmann::ordered_json::array();
  for (const SpriteInfo& s : aSprites)
    sprites.push_back({{"id", s.id},
                       {"flag", s.flag},
                       {"width", s.width},
                       {"height", s.height},
                       {"pivotX", s.pivotX},
                       {"pivotY", s.pivotY},
                       {"hasMask", s.hasMask},
                       {"rgbaChecksum", s.rgbaChecksum},
                       {"maskChecksum", s.maskChecksum}});
  // The count is the number of rows, empty slots included, not the number of sprites present.
  return JsonText({{"count", aSprites.size()}, {"sprites", std::move(sprites)}}) + "\n";
}

std::string AsTable(const std::string& aPath, const std::vector<SpriteInfo>& aSprites) {
  std::ostringstream out;
  out << aPath << ": " << aSprites.size() << (aSprites.size() == 1 ? " sprite\n" : " sprites\n");
  if (aSprites.empty()) return out.str();
  // The widest row fits: full-range numbers need at most 11 characters signed and 10 unsigned,
  // which with the padded columns, spaces, newline and final zero makes 102 bytes.
  char line[128];
  std::snprintf(line, sizeof line, "%7s %4s %6s %6s %7s %7s %4s %12s %12s\n", "id", "flag", "width", "height", "pivotX",
                "pivotY", "mask", "rgbaChecksum", "maskChecksum");
  out << line;
  for (const SpriteInfo& s : aSprites) {
    std::snprintf(line, sizeof line, "%7d %4d %6u %6u %7d %7d %4s %12u %12u\n", s.id, s.flag, s.width, s.height,
                  s.pivotX, s.pivotY, s.hasMask ? "yes" : "no", s.rgbaChecksum, s.maskChecksum);
    out << line;
  }
  return out.str();
}

class Info final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_flag("--json", fJson);
    aApp.add_option("ARCHIVE", fPaths);
  }

  int Run() override {
    if (fPaths.size() != 1) throw UsageError("info needs exactly one ARCHIVE");
    const std::string& path = fPaths[0];
    // Settled before the file is required to exist, so a name with another ending is a usage error
    // and not a data error.
    const std::optional<vt::TSpriteSourceForm> form = vt::ArchiveForm(vt::PathOf(path));
    if (!form) throw UsageError("cannot tell the kind of '" + path + "': the name must end in .rxx or .rx");
    // The engine skips a missing archive silently; here the user asked for it.
    const std::filesystem::path found = vt::RequireDataFile({}, vt::PathOf(path));
    // Everything is read before anything is printed: a damaged archive prints nothing.
    const Listing listing = form == vt::TSpriteSourceForm::RXXArchive ? ReadRXX(found) : ReadRX(found);
    if (listing.endedEarly) ReportWarning("'" + path + "' ends early; sprites that did not arrive are listed as empty");
    if (!listing.checkFailure.empty())
      ReportWarning(vt::CheckFailureText(path, listing.checkFailure) + "; its sprites are listed as they read");
    std::cout << (fJson ? AsJson(listing.sprites) : AsTable(path, listing.sprites));
    return ExitOk;
  }

private:
  bool fJson = false;
  std::vector<std::string> fPaths;
};

}  // namespace

std::unique_ptr<Command> MakeInfo() { return std::make_unique<Info>(); }

}  // namespace vtres
