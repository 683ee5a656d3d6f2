#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "VT_ResPalettes.h"
#include "vtres.h"

namespace vtres {

namespace {

class Palette final : public Command {
public:
  void Declare(CLI::App& aApp) override { aApp.add_option("FILE", fFiles); }

  int Run() override {
    if (fFiles.size() != 1) throw UsageError("palette needs exactly one FILE");
    // The engine turns a missing file into the grey ramp; here the user asked for this file.
    vt::TVTPaletteInfo palette;
    palette.LoadFromFile(vt::RequireDataFile({}, vt::PathOf(fFiles[0])));
    std::ostringstream out;
    const auto& d = palette.Data();
    for (int i = 0; i < 256; ++i)
      out << i << ' ' << int(d[i * 3]) << ' ' << int(d[i * 3 + 1]) << ' ' << int(d[i * 3 + 2]) << '\n';
    std::cout << out.str();
    return ExitOk;
  }

private:
  std::vector<std::string> fFiles;
};

}  // namespace

std::unique_ptr<Command> MakePalette() { return std::make_unique<Palette>(); }

}  // namespace vtres
