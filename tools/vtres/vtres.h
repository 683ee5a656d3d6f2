#pragma once
// Shared pieces of the vtres commands.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VT_SpriteSource.h"

namespace CLI {
class App;
}

namespace vtres {

enum ExitCode { ExitOk = 0, ExitDataError = 1, ExitUsage = 2 };

// A wrong command line: reported with the command's help hint, exit 2.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One command: its arguments are bound to members by Declare, then Run acts
// on them. Run raises UsageError for arguments it finds wrong; any other
// exception is a data or file error (exit 1).
class Command {
public:
  virtual ~Command() = default;
  virtual void Declare(CLI::App& aApp) = 0;
  virtual int Run() = 0;
  // The exit code of a data or file error, and of output that cannot be written.
  virtual int ErrorExit() const { return ExitDataError; }
};

std::unique_ptr<Command> MakeChecksum();
std::unique_ptr<Command> MakeHouses();
std::unique_ptr<Command> MakePattern();
std::unique_ptr<Command> MakeInfo();
std::unique_ptr<Command> MakePalette();
std::unique_ptr<Command> MakeExport();
std::unique_ptr<Command> MakeBuild();
std::unique_ptr<Command> MakeAtlas();
std::unique_ptr<Command> MakeDiff();

// Sprite packs on the command line: the kind of a pack, its palettes and its
// source (an .rxx or .rx archive, or a folder of pictures).
// aKindOption when given (a usage error if unknown), else the first of aNames
// that names a kind, else the kind of the first of aFolders that tells one
// (vt::SpriteSourceKind); a usage error, naming the folder, when none does.
vt::TRXType ChooseKind(const std::string& aKindOption, const std::vector<std::filesystem::path>& aNames,
                       const std::vector<std::filesystem::path>& aFolders = {});
// Sources that must exist, checked after the usage (the --kind option among
// it) and before any question of format or kind, so that a mistyped name is
// a missing file (exit 1): each is a folder where aKinds takes one, or an
// archive that its name calls .rxx or .rx (found in any case). Tells which
// of aSources are folders.
enum class SourceKinds { Archives, ArchivesAndFolders };
std::vector<bool> RequireSources(const std::string& aKindOption, const std::vector<std::string>& aSources,
                                 SourceKinds aKinds);
// aFolder with a trailing separator, as the engine's folder operations expect.
std::string AsFolder(const std::string& aFolder);
// The game's palettes from aFolder (the palette folder data/gfx, or the game's
// folder that holds it), or grey ramps when it is empty.
void LoadPalettes(vt::TVTResPalettes& aPalettes, const std::string& aFolder);
// A bar on stderr that moves with the sprites while long work runs, only when
// stderr is a terminal. Its line is cleared before a result goes to stdout
// (Clear) and before any message (ReportError), so that no line of the
// terminal mixes the two.
class Progress {
public:
  Progress();
  ~Progress();
  // Redraws when the text or the whole percent changes; without a total,
  // the text alone (work whose end is not known).
  void Show(const std::string& aWhat, int64_t aDone, int64_t aTotal);
  // Clears the bar's line; the next Show draws it again.
  void Clear();
  // A callback for the engine's loops, showing aWhat; it may be called from
  // several threads, one at a time.
  vt::TProgressEvent Reporter(const std::string& aWhat);

private:
  bool fShown;
  bool fStarted = false;
  std::string fLastText;  // aWhat and the percent last drawn
};

struct SourceOptions {
  bool softenShadows = false;  // for a folder with a manifest
  Progress* progress = nullptr;
  bool greyPalettes = false;  // no --palettes: an .rx archive is expanded with grey ramps, and says so
};

// An archive, an exchange folder with its manifest, or a folder of pictures,
// read by the engine's one reader with a progress bar. Warnings go to stderr:
// an .rx archive expanded with grey ramps, bytes after an archive's stream,
// and files of a folder that its count or manifest does not account for.
vt::TSpriteSourceReport LoadSource(vt::TVTSpritePackEdit& aPack, const std::string& aSource,
                                   const SourceOptions& aOptions = {});

// Marks absent the sprites of an archive that ended early which did not
// arrive whole, so that nothing takes them for empty sprites.
void LeaveOutWhatDidNotArrive(vt::TVTSpritePackEdit& aPack, const vt::TSpriteSourceReport& aSource);

// Clears the progress bar on the terminal, if one is shown.
void ClearProgress();
// Prints "vtres: TEXT" on stderr, its control characters escaped, on a line
// of its own.
void ReportError(const std::string& aText);
// Prints "vtres: warning: TEXT" on stderr.
void ReportWarning(const std::string& aText);

// aValue as JSON text with a space after each ':' and ',', on one line.
std::string JsonText(const nlohmann::ordered_json& aValue);

}  // namespace vtres
