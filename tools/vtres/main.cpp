// vtres: the engine's resource library on the command line.
#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_Platform.h"
#include "VT_ResSprites.h"
#include "vtres.h"

namespace vtres {

namespace {

// One row of the command table. The name is also what the user types, compared exactly, and must
// not exceed 12 characters because PrintOverview pads it to that width. A command object is made
// through the function pointer only when it is needed, so listing the commands or printing a help
// text creates none.
struct CommandEntry {
  const char* name;
  const char* summary;
  const char* help;  // the full --help text
  std::unique_ptr<Command> (*make)();
};

// Dispatch, the overview, the help texts and the completion all walk this table, and its order is
// the order users see. A new row is therefore enough to make a command run and be listed; only the
// file name filters in PrintCompletion name commands by hand.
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
     "(RGBA bytes; palette indices for .rx) and of its mask. What holds no\n"
     "bytes (a sprite without pixels, or without a mask) has the checksum of no\n"
     "bytes, 65536.\n"
     "\n"
     "  --json  print one JSON object instead:\n"
     "          {\"count\": N, \"sprites\": [{\"id\", \"flag\", \"width\", \"height\",\n"
     "          \"pivotX\", \"pivotY\", \"hasMask\", \"rgbaChecksum\", \"maskChecksum\"}, ...]}\n"
     "\n"
     "A missing or damaged archive prints nothing on stdout, the reason on\n"
     "stderr, and exits with 1. An .rxx archive that ends early is listed with\n"
     "what arrived, and one whose check value is wrong as it reads, each with a\n"
     "warning.\n",
     MakeInfo},
    {"palette", "print the 256 colours of a palette file",
     "usage: vtres palette FILE\n"
     "\n"
     "Reads a .bbm or .lbm palette file as the engine does (the colour map at\n"
     "byte 48; entries beyond a short file stay black) and prints 256 lines\n"
     "'INDEX R G B' in decimal. A missing file is an error (exit 1).\n",
     MakePalette},
    {"export", "take a sprite pack apart into PNG pictures",
     "usage: vtres export ARCHIVE OUTDIR [--kind K] [--palettes DIR] [--painted]\n"
     "\n"
     "Loads an .rxx archive, or an .rx archive whose palette indices are\n"
     "expanded with the game's palettes from DIR (grey ramps without it), and\n"
     "writes every sprite into OUTDIR (created with its parents), K being the\n"
     "kind's number (1 trees ... 7 tiles) and NNNN the sprite's number, at\n"
     "least four digits:\n"
     "  K_NNNN.png   its pixels, its own colours with their alpha\n"
     "  K_NNNNm.png  its team-colour mask as grey levels, when it has one\n"
     "  K_NNNN.txt   its pivot (x, then y)\n"
     "  K.txt        the pack's count\n"
     "  K.json       the manifest: every sprite's number, flag and files, the\n"
     "               sprites without pixels and the pack's kind\n"
     "'vtres build OUTDIR NEW.rxx' puts exactly the same pack together again.\n"
     "What an earlier export of the same kind left in OUTDIR (the manifest, the\n"
     "count file and files named as above, also K_NNNNa.png) is removed first,\n"
     "and nothing else; a line 'removed N files of an earlier export' says so.\n"
     "Prints one line: exported N sprites (the pictures written).\n"
     "\n"
     "An .rxx archive that ends early is exported as far as it arrived, with a\n"
     "warning; the sprites that did not arrive are left out. One whose check\n"
     "value is wrong is exported as it reads, with a warning.\n"
     "\n"
     "  --kind K        the pack's kind: %KINDS%;\n"
     "                  by default the archive's name tells it (GUI.rxx, gui_a.rxx:\n"
     "                  gui; Tileset.rxx: tiles)\n"
     "  --palettes DIR  the game's folder, or its palette folder data/gfx, for .rx\n"
     "                  archives (without it they are expanded with grey ramps and a\n"
     "                  warning)\n"
     "  --painted       write the game's own exchange form instead, for tools that\n"
     "                  expect it: team-colour pixels painted so that K_NNNNa.png\n"
     "                  (white where the sprite has team colour) restores them, no\n"
     "                  manifest. Reading it back softens shadows, loses a step of\n"
     "                  some masks and takes only four-digit numbers.\n",
     MakeExport},
    {"build", "put a sprite pack together into an .rxx archive",
     "usage: vtres build SOURCE OUT.rxx [--kind K] [--palettes DIR] [--overload DIR]\n"
     "                   [--trim] [--delete LIST] [--soften-shadows] [--allow-damaged]\n"
     "\n"
     "Loads SOURCE: an .rxx archive, an .rx archive (expanded with the palettes\n"
     "from DIR, grey ramps without it), or a folder as export writes it. A folder\n"
     "with its manifest K.json is built exactly from it, each picture taken as it\n"
     "is; a folder without one is read as the game reads its sprite folder\n"
     "(four-digit names up to the count file K.txt's count, or to the highest\n"
     "picture without one; shadows softened; masks from K_NNNNm.png or\n"
     "K_NNNNa.png). Then, in this order: replaces and adds sprites from the\n"
     "--overload folder (either kind), marks the sprites of LIST absent, cuts fully\n"
     "transparent borders off every sprite (--trim), and writes OUT.rxx; an\n"
     "old file of that name is replaced only once the new one is complete.\n"
     "Prints 'count N' (the pack's highest sprite number) and, with --trim,\n"
     "'trimmed P pixels'.\n"
     "\n"
     "  --kind K           as for export; by default SOURCE's or OUT's name tells\n"
     "                     it, or a folder's manifest or its pictures' names\n"
     "  --delete LIST      sprite numbers or ranges (3-5) separated by commas, each\n"
     "                     from 1 to the pack's count; they become absent and keep\n"
     "                     their numbers, so the count stays\n"
     "  --soften-shadows   soften the shadows of the pictures read through a\n"
     "                     manifest, for pictures drawn in the game's hard style\n"
     "  --allow-damaged    build from an .rxx archive that ends early, leaving out\n"
     "                     the sprites that did not arrive, or whose check value\n"
     "                     is wrong, taking its sprites as they are (also\n"
     "                     --allow-truncated)\n"
     "\n"
     "A refused picture or number, an archive that ends early or whose check\n"
     "value is wrong exit with 1 and leave no new archive. A mask whose picture\n"
     "changed size is dropped, and files of the kind's names that the manifest\n"
     "or the count does not account for are named, with a warning.\n",
     MakeBuild},
    {"atlas", "pack a sprite pack's sprites into texture atlases",
     "usage: vtres atlas SOURCE OUTDIR [--kind K] [--max-size N] [--alpha-shadows]\n"
     "\n"
     "Loads SOURCE, an .rxx archive or a folder as build reads it, and packs its\n"
     "sprites into atlases as the engine does before making textures: colour\n"
     "atlases from the pixels, team-colour atlases (white, the mask as alpha)\n"
     "from the sprites with a mask. Writes each into OUTDIR (created with its\n"
     "parents) as NAME_BaseI.png or NAME_MaskI.png (NAME the kind's file name,\n"
     "I from 1) with the atlas's pixel values as they are, and atlas.json:\n"
     "  {\"maxAtlasSize\": S, \"allTilesInOneAtlas\": B, \"atlases\": [{\"kind\",\n"
     "   \"index\", \"width\", \"height\", \"format\", \"sprites\": [{\"id\", \"x\", \"y\"}]}]}\n"
     "Prints one line: atlases B base, M mask.\n"
     "\n"
     "  --kind K          as for export; by default the archive's name tells it,\n"
     "                    or the folder's manifest or its pictures' names\n"
     "  --max-size N      the side of a standard atlas, a power of two; at most\n"
     "                    2048 is used (default 2048)\n"
     "  --alpha-shadows   32-bit colour atlases for trees, houses, units and gui\n"
     "                    (16-bit otherwise)\n",
     MakeAtlas},
    {"diff", "compare two sprite packs sprite by sprite",
     "usage: vtres diff A B [--json] [--kind K] [--palettes DIR]\n"
     "\n"
     "A and B are each an .rxx or .rx archive or a folder as export writes it.\n"
     "Compares them sprite by sprite: flag, size, pivot, mask flag, pixels and\n"
     "mask. Prints one line per sprite that differs, 'sprite N: WHAT' (WHAT the\n"
     "fields that differ with A's and B's values, such as 'size 3x2 -> 2x2' or\n"
     "'pixels (12 of 400)', or added or removed), then a summary line.\n"
     "\n"
     "  --json          print one JSON object instead:\n"
     "                  {\"equal\", \"countA\", \"countB\", \"changed\", \"added\",\n"
     "                   \"removed\", \"sprites\": [{\"id\", \"change\", \"fields\", \"a\", \"b\",\n"
     "                   \"pixelsDiffering\", \"maskDiffering\"}, ...]}, \"a\" and \"b\"\n"
     "                   each {\"flag\", \"width\", \"height\", \"pivotX\", \"pivotY\", \"hasMask\"}\n"
     "  --kind K        as for export; needed for folders and .rx archives whose\n"
     "                  names, manifests and pictures do not tell it, and to\n"
     "                  compare packs whose names tell two kinds\n"
     "  --palettes DIR  the game's folder or its palette folder, for .rx archives\n"
     "\n"
     "Exit codes: 0 equal, 1 different, 2 a usage error or an input that cannot\n"
     "be read, is empty, or whose check value is wrong, and packs whose names\n"
     "or manifests tell two kinds.\n",
     MakeDiff},
};

// The caller picks the stream: stdout when the overview was asked for, stderr when it follows a
// mistake, so that a pipe never receives it in place of results.
void PrintOverview(std::ostream& aOut) {
  aOut << "usage: vtres COMMAND ARGS...\n\nCommands:\n";
  // Pads each name to 12 columns: "info" gets 8 spaces and "checksum" 4. The subtraction is
  // unsigned, so a name of more than 12 characters would ask for an enormous string instead of
  // none.
  for (const CommandEntry& c : Commands)
    aOut << "  " << c.name << std::string(12 - std::strlen(c.name), ' ') << c.summary << "\n";
  aOut << "\nRun 'vtres COMMAND --help' for a command's arguments.\n"
          "Exit codes: 0 success, 1 data or file error, 2 usage error.\n";
}

// Anywhere on the line, whatever else is wrong with it.
bool WantsHelp(const std::vector<std::string>& aArgs) {
  // Whole arguments are compared, so "--csv --help" asks for help and does not name a file, while
  // "--help=x" is left for Parse to refuse.
  for (const auto& a : aArgs)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Binds aArgs to aCommand's members through aApp, which must outlive the
// command's Run (commands keep its options to ask what was given). Every
// problem CLI11 finds becomes a UsageError in vtres's words; the first stray
// argument is the one named.
void Parse(CLI::App& aApp, Command& aCommand, const std::vector<std::string>& aArgs) {
  // Called without a name, this removes CLI11's own help flag. Help is answered by WantsHelp
  // before parsing starts, with the text from the table.
  aApp.set_help_flag();
  // The options are Linux's on Windows too: "/games/x.rxx" is a path there.
  aApp.allow_windows_style_options(false);
  // Unknown arguments are collected instead of thrown, which lets the check after the parse name
  // the first one in vtres's own words.
  aApp.allow_extras();
  // New options copy these defaults when they are created, so this has to come before Declare.
  // With it a repeated option is no error and the last value wins: "--csv a --csv b" writes to b.
  aApp.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  aCommand.Declare(aApp);
  // ArgumentMismatch derives from ParseError, so its handler has to stand first; the other way
  // round a missing value would be reported in CLI11's words.
  try {
    // CLI11 takes a vector of arguments last first.
    aApp.parse(std::vector<std::string>(aArgs.rbegin(), aArgs.rend()));
  } catch (const CLI::ArgumentMismatch&) {
    // An option takes the next argument whatever it is, so only the last one
    // on the line can lack its value.
    if (aApp.remaining().empty()) {
      // Cuts the value part off, so "--csv=" is reported as "--csv needs a value". Without an
      // equals sign find returns npos and substr keeps the whole argument. When there are stray
      // arguments too, this branch is passed over and the check below reports the first of them.
      const std::string& last = aArgs.back();
      throw UsageError(last.substr(0, last.find('=')) + " needs a value");
    }
  } catch (const CLI::ParseError& e) {
    throw UsageError(e.what());
  }
  // Reached after a clean parse and also after a mismatch that was passed over above, so one place
  // words the complaint about stray arguments.
  if (const auto extras = aApp.remaining(); !extras.empty()) {
    // A dash with something after it reads as an option: "--foo" is an unknown option, but a lone
    // "-" or an empty string is an unexpected argument. The length is tested first so that an
    // empty string is not taken for an option.
    const std::string& a = extras.front();
    throw UsageError(a.size() > 1 && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'");
  }
}

// A command's help, with the kinds as the engine names them.
std::string HelpText(const CommandEntry& aEntry) {
  // Works on a copy, since the table's text is constant. Only the first %KINDS% is replaced, 7
  // being its length, and a text without one passes through unchanged; of the present texts only
  // export's has it.
  std::string text = aEntry.help;
  if (const size_t at = text.find("%KINDS%"); at != std::string::npos) text.replace(at, 7, vt::RXKindList());
  return text;
}

// The bash completion, its lists taken from the commands' own declarations,
// so that an option declared is an option completed.
void PrintCompletion(std::ostream& aOut) {
  // The first string becomes one space-separated list of names, the second one line of a bash case
  // statement for each command.
  std::string commands, options;
  for (const CommandEntry& c : Commands) {
    commands += (commands.empty() ? "" : " ") + std::string(c.name);
    CLI::App app;
    app.set_help_flag();
    // The command is a temporary that is gone after this statement, while the app still refers to
    // its members. Only the option names may be read from the app afterwards; parsing with it
    // would write into a destroyed object.
    c.make()->Declare(app);
    std::string names;
    // Positional arguments such as ARCHIVE have no long name and so add nothing. CLI11 returns
    // long names without their dashes, which are put back here.
    for (const CLI::Option* option : app.get_options())
      for (const std::string& name : option->get_lnames()) names += "--" + name + " ";
    // For houses this gives: houses) options="--root --csv --help" ;; with --help added by hand
    // because the app's own help flag was removed.
    options += "    " + std::string(c.name) + ") options=\"" + names + "--help\" ;;\n";
  }
  // The script looks at the previous word first, so what follows --kind is completed with kinds
  // even when it begins with a dash. _init_completion and _filedir belong to the bash-completion
  // package. Options that take a value, and commands that want certain file endings, are listed by
  // hand here: a new one is still offered by name, but its value or file gets the general
  // treatment until it is added.
  aOut << "# bash completion for vtres (made by 'vtres --completion'): its commands, each\n"
          "# command's options, the pack kinds, and files or folders where a command\n"
          "# takes them.\n"
          "_vtres() {\n"
          "  local cur prev words cword\n"
          "  _init_completion || return\n"
          "\n"
          "  local commands=\""
       << commands
       << "\"\n"
          "  local kinds=\""
       << vt::RXKindList()
       << "\"\n"
          "  if [[ $cword -eq 1 ]]; then\n"
          "    COMPREPLY=($(compgen -W \"$commands --help --version\" -- \"$cur\"))\n"
          "    return\n"
          "  fi\n"
          "\n"
          "  case $prev in\n"
          "    --kind) COMPREPLY=($(compgen -W \"$kinds\" -- \"$cur\")); return ;;\n"
          "    --palettes|--overload|--root) _filedir -d; return ;;\n"
          "    --csv) _filedir csv; return ;;\n"
          "    --max-size) COMPREPLY=($(compgen -W \"256 512 1024 2048\" -- \"$cur\")); return ;;\n"
          "    --delete) return ;;\n"
          "  esac\n"
          "\n"
          "  local options\n"
          "  case ${words[1]} in\n"
       << options
       << "    *) return ;;\n"
          "  esac\n"
          "  if [[ $cur == -* ]]; then\n"
          "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
          "    return\n"
          "  fi\n"
          "  case ${words[1]} in\n"
          "    info|atlas) _filedir '@(rxx|rx|RXX|RX)' ;;\n"
          "    palette) _filedir '@(bbm|lbm|BBM|LBM)' ;;\n"
          "    *) _filedir ;;\n"
          "  esac\n"
          "}\n"
          "complete -F _vtres vtres\n";
}

// Takes one command from its arguments to an exit code: help first, then parsing, the work, and
// last a check that the output really went out. Exceptions from parsing and from the work end
// here, so a command reports failure by throwing.
int Run(const CommandEntry& aEntry, const std::vector<std::string>& aArgs) {
  if (WantsHelp(aArgs)) {
    std::cout << HelpText(aEntry);
    return ExitOk;
  }
  // Made outside the try block because the handlers and the flush check still ask it for its error
  // code. It also outlives the app, which holds references to its members.
  const std::unique_ptr<Command> command = aEntry.make();
  int result = ExitOk;
  try {
    CLI::App app;
    Parse(app, *command, aArgs);
    // A code returned without an exception passes through as it is; diff uses 1 this way to say
    // that the packs differ.
    result = command->Run();
  } catch (const UsageError& e) {
    // Wrong usage has the same exit code for every command and returns at once, without asking the
    // command for its own code.
    ReportError(e.what());
    std::cerr << "Run 'vtres " << aEntry.name << " --help' for usage.\n";
    return ExitUsage;
  } catch (const std::exception& e) {
    ReportError(e.what());
    // The command chooses the code for a failure, because 1 is not free to mean that everywhere:
    // for diff it already means different.
    result = command->ErrorExit();
  }
  // Output that could not be written (a full disk, a closed pipe) is a failure.
  if (!std::cout.flush()) {
    ReportError("cannot write the output");
    // A success turns into the command's error code, and an earlier failure normally keeps its
    // own. A command whose error code is not ExitDataError has its result replaced even when it
    // was not ExitOk: if diff found differences but could not print them, 1 would claim a finished
    // comparison.
    if (result == ExitOk || command->ErrorExit() != ExitDataError) result = command->ErrorExit();
  }
  return result;
}

}  // namespace

// Names in messages are already cut; a whole line is cut only far beyond them.
void ReportError(const std::string& aText) {
  // Callers pass bare text, as the prefix and the newline are added here. It goes to stderr, which
  // leaves stdout to the results.
  ClearProgress();
  std::cerr << "vtres: " << vt::Printable(aText, 4096) << "\n";
}

}  // namespace vtres

// The first argument decides everything. The built-in words are tested before the table, so a
// command named "help" or one of the built-in options could never be reached.
int main(int argc, char** argv) {
  using namespace vtres;
  vt::PrepareConsole();
  // In UTF-8 on every system, as the engine takes file names.
  const std::vector<std::string> args = vt::CommandLineArguments(argc, argv);
  // The first element is the program's name, so fewer than two means no command was given. That
  // counts as wrong usage, unlike an explicit --help, which prints the same text to stdout and
  // succeeds.
  if (args.size() < 2) {
    PrintOverview(std::cerr);
    return ExitUsage;
  }
  const std::string& name = args[1];
  if (name == "--help" || name == "-h" || name == "help") {
    // "vtres help export" is "vtres export --help".
    if (name == "help" && args.size() > 2) {
      // Passing --help as the sole argument makes Run print the text and return before it creates
      // the command. Only the word "help" takes a command name; "vtres --help export" prints the
      // overview.
      for (const CommandEntry& c : Commands)
        if (args[2] == c.name) return Run(c, {"--help"});
      ReportError("unknown command '" + args[2] + "'");
      PrintOverview(std::cerr);
      return ExitUsage;
    }
    PrintOverview(std::cout);
    return ExitOk;
  }
  if (name == "--completion") {
    // To stdout, or written whole into FILE for the build.
    if (args.size() < 3) {
      PrintCompletion(std::cout);
      return ExitOk;
    }
    std::ostringstream text;
    PrintCompletion(text);
    // Run's handlers do not cover this path, so an exception from the write has to be caught here
    // or it would end the program without a message.
    try {
      // Each str() call returns its own copy of the same text, and both copies live until the call
      // is over, so the pointer stays valid while the file is written.
      vt::WriteFileAtomically(vt::PathOf(args[2]), text.str().data(), text.str().size());
    } catch (const std::exception& e) {
      ReportError(e.what());
      return ExitDataError;
    }
    return ExitOk;
  }
  if (name == "--version") {
    // VTRES_VERSION has to expand to a string literal, since it is joined to its neighbours at
    // compile time.
    std::cout << "vtres " VTRES_VERSION "\n";
    return ExitOk;
  }
  // At least two arguments are certain here, so begin() + 2 is at most the end. "vtres export"
  // alone hands over an empty list, and the command's own Run then says what it needs.
  for (const CommandEntry& c : Commands)
    if (name == c.name) return Run(c, std::vector<std::string>(args.begin() + 2, args.end()));
  // An option placed ahead of the command ends here too: "vtres --json info" is answered with
  // unknown command '--json'.
  ReportError("unknown command '" + name + "'");
  PrintOverview(std::cerr);
  return ExitUsage;
}
