// vtres: the engine's resource library on the command line.
#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "vtres.h"

namespace vtres {

namespace {

struct CommandEntry {
  const char* name;
  const char* summary;
  const char* help;  // the full --help text
  std::unique_ptr<Command> (*make)();
};

const CommandEntry Commands[] = {
    {"checksum", "print the engine checksum of files",
     "usage: vtres checksum FILE...\n"
     "\n"
     "Prints one line per file: the engine's data checksum in decimal, two\n"
     "spaces and the path as given. A file that cannot be read is reported on\n"
     "stderr and the others are still printed; the exit code is then 1.\n",
     MakeChecksum},
    {"houses", "summarise houses.dat as CSV",
     "usage: vtres houses [--root DIR] --csv OUT\n"
     "\n"
     "Reads DIR/data/defines/houses.dat (DIR defaults to the current folder;\n"
     "folder and file names may differ in case), writes the CSV summary of\n"
     "each house's name, wood and stone cost, production and build area to\n"
     "OUT, and prints one line: CRC and the file's checksum in decimal.\n"
     "House names come from the engine's text library; with no texts loaded\n"
     "they read \"~~~String N out of range!~~~\".\n",
     MakeHouses},
    {"pattern", "report a tileset pattern file as CSV",
     "usage: vtres pattern FILE --csv OUT\n"
     "\n"
     "Reads the tileset pattern file FILE, writes its report (the value of\n"
     "each tile and the tile table) to OUT, and prints one line: CRC and the\n"
     "file's checksum in decimal. A file shorter than 10566 bytes is an error.\n",
     MakePattern},
    {"info", "list the sprites of an .rxx or .rx archive",
     "usage: vtres info ARCHIVE [--json]\n"
     "\n"
     "Reads a sprite archive, chosen by its extension (any case): .rxx is the\n"
     "compressed archive with colours and masks, .rx the older uncompressed one\n"
     "with palette indices (listed as stored, not expanded). Prints one row per\n"
     "sprite number from 1 to the count, empty slots included: flag, size,\n"
     "pivot, whether it has a mask, and the engine checksum of its pixels\n"
     "(RGBA bytes; palette indices for .rx) and of its mask.\n"
     "\n"
     "  --json  print one JSON object instead:\n"
     "          {\"count\": N, \"sprites\": [{\"id\", \"flag\", \"width\", \"height\",\n"
     "          \"pivotX\", \"pivotY\", \"hasMask\", \"rgbaChecksum\", \"maskChecksum\"}, ...]}\n"
     "\n"
     "A missing or damaged archive prints nothing on stdout, the reason on\n"
     "stderr, and exits with 1. An .rxx archive that ends early is listed with\n"
     "what arrived.\n",
     MakeInfo},
    {"palette", "print the 256 colours of a palette file",
     "usage: vtres palette FILE\n"
     "\n"
     "Reads a .bbm or .lbm palette file as the engine does (the colour map at\n"
     "byte 48; entries beyond a short file stay black) and prints 256 lines\n"
     "'INDEX R G B' in decimal. A missing file is an error (exit 1).\n",
     MakePalette},
    {"export", "take a sprite pack apart into PNG pictures",
     "usage: vtres export ARCHIVE OUTDIR [--kind K] [--palettes DIR]\n"
     "\n"
     "Loads an .rxx archive, or an .rx archive whose palette indices are\n"
     "expanded with the game's palettes from DIR (grey ramps without it), and\n"
     "writes every sprite into OUTDIR (created with its parents): K_NNNN.png\n"
     "with its pixels, K_NNNNa.png with its team-colour area when it has a mask,\n"
     "and K_NNNN.txt with its pivot (x, then y), K being the kind's number\n"
     "(1 trees ... 7 tiles), and K.txt with the pack's count, so that\n"
     "'vtres build OUTDIR NEW.rxx' puts the pack together again. Prints one\n"
     "line: exported N sprites.\n"
     "\n"
     "  --kind K      the pack's kind: trees houses units gui guimain custom tiles;\n"
     "                by default the archive's name tells it (GUI.rxx, gui_a.rxx:\n"
     "                gui; Tileset.rxx: tiles)\n"
     "  --palettes DIR  the game's palette folder (data/gfx), for .rx archives\n",
     MakeExport},
    {"build", "put a sprite pack together into an .rxx archive",
     "usage: vtres build SOURCE OUT.rxx [--kind K] [--palettes DIR] [--overload DIR]\n"
     "                   [--trim] [--delete LIST]\n"
     "\n"
     "Loads SOURCE: an .rxx archive, an .rx archive (expanded with the palettes\n"
     "from DIR, grey ramps without it) or a folder of pictures with its count\n"
     "file K.txt, as export writes it. Then, in this order: replaces and adds sprites from the pictures in\n"
     "the --overload folder, marks the sprites of LIST absent, cuts fully\n"
     "transparent borders off every sprite (--trim), and writes OUT.rxx; an\n"
     "old file of that name is replaced only once the new one is complete.\n"
     "Prints 'count N' (the pack's highest sprite number) and, with --trim,\n"
     "'trimmed P pixels'.\n"
     "\n"
     "  --kind K        as for export; by default SOURCE's or OUT's name tells it\n"
     "  --delete LIST   sprite numbers separated by commas, each from 1 to the\n"
     "                  pack's count\n"
     "\n"
     "A refused picture or number exits with 1 and leaves no new archive.\n",
     MakeBuild},
    {"atlas", "pack the sprites of an .rxx archive into texture atlases",
     "usage: vtres atlas ARCHIVE OUTDIR [--kind K] [--max-size N] [--alpha-shadows]\n"
     "\n"
     "Loads an .rxx archive and packs its sprites into atlases as the engine\n"
     "does before making textures: colour atlases from the pixels, team-colour\n"
     "atlases (white, the mask as alpha) from the sprites with a mask. Writes\n"
     "each into OUTDIR (created with its parents) as NAME_BaseI.png or\n"
     "NAME_MaskI.png (NAME the kind's file name, I from 1) with the atlas's\n"
     "pixel values as they are, and atlas.json:\n"
     "  {\"maxAtlasSize\": S, \"allTilesInOneAtlas\": B, \"atlases\": [{\"kind\",\n"
     "   \"index\", \"width\", \"height\", \"format\", \"sprites\": [{\"id\", \"x\", \"y\"}]}]}\n"
     "Prints one line: atlases B base, M mask.\n"
     "\n"
     "  --kind K          as for export; by default the archive's name tells it\n"
     "  --max-size N      the side of a standard atlas, a power of two; at most\n"
     "                    2048 is used (default 2048)\n"
     "  --alpha-shadows   32-bit colour atlases for trees, houses, units and gui\n"
     "                    (16-bit otherwise)\n",
     MakeAtlas},
};

void PrintOverview(std::ostream& aOut) {
  aOut << "usage: vtres COMMAND ARGS...\n\nCommands:\n";
  for (const CommandEntry& c : Commands)
    aOut << "  " << c.name << std::string(12 - std::strlen(c.name), ' ') << c.summary << "\n";
  aOut << "\nRun 'vtres COMMAND --help' for a command's arguments.\n"
          "Exit codes: 0 success, 1 data or file error, 2 usage error.\n";
}

// Anywhere on the line, whatever else is wrong with it.
bool WantsHelp(const std::vector<std::string>& aArgs) {
  for (const auto& a : aArgs)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Binds aArgs to aCommand's members through aApp, which must outlive the
// command's Run (commands keep its options to ask what was given). Every
// problem CLI11 finds becomes a UsageError in vtres's words; the first stray
// argument is the one named.
void Parse(CLI::App& aApp, Command& aCommand, const std::vector<std::string>& aArgs) {
  aApp.set_help_flag();
  aApp.allow_extras();
  aApp.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  aCommand.Declare(aApp);
  try {
    // CLI11 takes a vector of arguments last first.
    aApp.parse(std::vector<std::string>(aArgs.rbegin(), aArgs.rend()));
  } catch (const CLI::ArgumentMismatch&) {
    // An option takes the next argument whatever it is, so only the last one
    // on the line can lack its value.
    if (aApp.remaining().empty()) {
      const std::string& last = aArgs.back();
      throw UsageError(last.substr(0, last.find('=')) + " needs a value");
    }
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
  if (const auto extras = aApp.remaining(); !extras.empty()) {
    const std::string& a = extras.front();
    throw UsageError(a.size() > 1 && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
  }
}

int Run(const CommandEntry& aEntry, const std::vector<std::string>& aArgs) {
  if (WantsHelp(aArgs)) {
    std::cout << aEntry.help;
    return ExitOk;
  }
  int result = ExitOk;
  try {
    CLI::App app;
    const std::unique_ptr<Command> command = aEntry.make();
    Parse(app, *command, aArgs);
    result = command->Run();
  } catch (const UsageError& e) {
    ReportError(e.what());
    std::cerr << "Run 'vtres " << aEntry.name << " --help' for usage.\n";
    return ExitUsage;
  } catch (const std::exception& e) {
    ReportError(e.what());
    result = ExitDataError;
  }
  // Output that could not be written (a full disk, a closed pipe) is a failure.
  if (!std::cout.flush()) {
    ReportError("cannot write the output");
    if (result == ExitOk) result = ExitDataError;
  }
  return result;
}

}  // namespace

void ReportError(const std::string& aText) { std::cerr << "vtres: " << aText << "\n"; }

}  // namespace vtres

int main(int argc, char** argv) {
  using namespace vtres;
  if (argc < 2) {
    PrintOverview(std::cerr);
    return ExitUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintOverview(std::cout);
    return ExitOk;
  }
  for (const CommandEntry& c : Commands)
    if (name == c.name) return Run(c, std::vector<std::string>(argv + 2, argv + argc));
  ReportError("unknown command '" + name + "'");
  PrintOverview(std::cerr);
  return ExitUsage;
}
