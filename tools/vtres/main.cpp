// vtres: the engine's resource library on the command line.
#include <cstring>
#include <exception>
#include <iostream>

#include "vtres.h"

namespace vtres {

namespace {

const Command Commands[] = {
    {"checksum", "print the engine checksum of files",
     "usage: vtres checksum FILE...\n"
     "\n"
     "Prints one line per file: the engine's data checksum in decimal, two\n"
     "spaces and the path as given. A file that cannot be read is reported on\n"
     "stderr and the others are still printed; the exit code is then 1.\n",
     RunChecksum},
    {"houses", "summarise houses.dat as CSV",
     "usage: vtres houses [--root DIR] --csv OUT\n"
     "\n"
     "Reads DIR/data/defines/houses.dat (DIR defaults to the current folder;\n"
     "folder and file names may differ in case), writes the CSV summary of\n"
     "each house's name, wood and stone cost, production and build area to\n"
     "OUT, and prints one line: CRC and the file's checksum in decimal.\n"
     "House names come from the engine's text library; with no texts loaded\n"
     "they read \"~~~String N out of range!~~~\".\n",
     RunHouses},
    {"pattern", "report a tileset pattern file as CSV",
     "usage: vtres pattern FILE --csv OUT\n"
     "\n"
     "Reads the tileset pattern file FILE, writes its report (the value of\n"
     "each tile and the tile table) to OUT, and prints one line: CRC and the\n"
     "file's checksum in decimal. A file shorter than 10566 bytes is an error.\n",
     RunPattern},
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
     RunInfo},
    {"palette", "print the 256 colours of a palette file",
     "usage: vtres palette FILE\n"
     "\n"
     "Reads a .bbm or .lbm palette file as the engine does (the colour map at\n"
     "byte 48; entries beyond a short file stay black) and prints 256 lines\n"
     "'INDEX R G B' in decimal. A missing file is an error (exit 1).\n",
     RunPalette},
};

void PrintOverview(std::ostream& aOut) {
  aOut << "usage: vtres COMMAND ARGS...\n\nCommands:\n";
  for (const Command& c : Commands) aOut << "  " << c.name << std::string(12 - std::strlen(c.name), ' ') << c.summary << "\n";
  aOut << "\nRun 'vtres COMMAND --help' for a command's arguments.\n"
          "Exit codes: 0 success, 1 data or file error, 2 usage error.\n";
}

}  // namespace

void ReportError(const std::string& aText) { std::cerr << "vtres: " << aText << "\n"; }

int UsageError(const Command& aCommand, const std::string& aText) {
  ReportError(aText);
  std::cerr << "Run 'vtres " << aCommand.name << " --help' for usage.\n";
  return ExitUsage;
}

bool WantsHelp(const Args& aArgs) {
  for (const auto& a : aArgs)
    if (a == "--help" || a == "-h") return true;
  return false;
}

const Command& CommandNamed(const std::string& aName) {
  for (const Command& c : Commands)
    if (aName == c.name) return c;
  throw std::out_of_range(aName);
}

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
  const Args args(argv + 2, argv + argc);
  for (const Command& c : Commands) {
    if (name != c.name) continue;
    if (WantsHelp(args)) {
      std::cout << c.help;
      return ExitOk;
    }
    int result = ExitOk;
    try {
      result = c.run(args);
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
  ReportError("unknown command '" + name + "'");
  PrintOverview(std::cerr);
  return ExitUsage;
}
