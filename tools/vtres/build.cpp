/*
 * Builds one .rxx archive from an archive or a folder of sprites. Run parses and checks the
 * options before it loads anything, then changes one pack in a fixed order: load, leave out what
 * was lost, overload, delete, trim, save. The output is written only in that final save, so a
 * failure before it leaves the file at OUT as it was. A damaged source stops the build unless
 * --allow-damaged was given.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>

#include "BrelUtils.h"
#include "VT_Errors.h"
#include "VT_ExchangeFolder.h"
#include "VT_Platform.h"
#include "vtres.h"

namespace vtres {

namespace {

// The whole decimal number aText, if it is one.
std::optional<int32_t> WholeNumber(const std::string& aText) {
  int32_t n = 0;
  // Neither spaces nor a leading '+' are taken, and the number must fill the whole text: ' 5' and
  // '5x' give nothing.
  const auto [end, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), n);
  if (ec != std::errc() || end != aText.data() + aText.size() || aText.empty()) return std::nullopt;
  return n;
}

// "3,17,250" or "3-5,9": every entry a number or a range of them, or a usage
// error naming it.
std::vector<int32_t> NumberList(const std::string& aList) {
  std::vector<int32_t> numbers;
  std::stringstream in(aList);
  for (std::string item; std::getline(in, item, ',');) {
    // '3-5' splits at index 1 into 3 and 5; '-5' has no dash from index 1 on and stays -5, which
    // Run refuses later. An empty entry, as in '3,,5', is an error, yet a comma at the very end
    // adds no entry.
    const size_t dash = item.find('-', 1);  // a leading '-' is a sign
    std::optional<int32_t> first = WholeNumber(item.substr(0, dash)), last = first;
    if (dash != std::string::npos) last = WholeNumber(item.substr(dash + 1));
    if (!first || !last || *last < *first)
      throw UsageError("--delete takes numbers or ranges (3-5) separated by commas, not '" + item + "'");
    // A range is checked against the pack later, number by number; one far
    // beyond any pack is refused here, before it is spelled out.
    if (int64_t(*last) - *first >= vt::TVTReadLimits{}.MaxSpriteCount)
      throw UsageError("--delete: the range '" + item + "' is longer than any pack");
    // Counted in 64 bits, since an int32_t counter would overflow when the range ends at
    // INT32_MAX.
    for (int64_t n = *first; n <= *last; ++n) numbers.push_back(int32_t(n));
  }
  return numbers;
}

class Build final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("SOURCE", fSource);
    aApp.add_option("OUT", fOut);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--palettes", fPalettes);
    aApp.add_option("--overload", fOverload);
    aApp.add_flag("--trim", fTrim);
    aApp.add_flag("--soften-shadows", fSoften);
    aApp.add_flag("--allow-damaged,--allow-truncated", fAllowDamaged);
    fDeleteOption = aApp.add_option("--delete", fDelete);
  }

  int Run() override {
    if (fSource.empty() || fOut.empty()) throw UsageError("build needs SOURCE and OUT");
    if (vt::ArchiveForm(fOut) != vt::TSpriteSourceForm::RXXArchive)
      throw UsageError("the output '" + fOut + "' must end in .rxx");
    const std::vector<int32_t> deletions = NumberList(fDelete);
    // An empty LIST parses to no numbers without an error, so only the option's count tells it
    // from --delete not being given.
    if (fDeleteOption->count() > 0 && deletions.empty()) throw UsageError("--delete needs a LIST");
    const bool sourceIsFolder = RequireSources(fKind, {fSource}, SourceKinds::ArchivesAndFolders).front();
    std::vector<std::filesystem::path> names = {vt::PathOf(fOut)}, folders;
    if (sourceIsFolder)
      folders.push_back(vt::PathOf(fSource));
    else
      names.insert(names.begin(), vt::PathOf(fSource));
    const vt::TRXType kind = ChooseKind(fKind, names, folders);
    const std::filesystem::path overload = vt::PathOf(fOverload);
    std::error_code ec;
    // With an error code is_directory returns false instead of throwing, so a path that cannot be
    // examined ends in the same error as a missing one.
    if (!fOverload.empty() && !std::filesystem::is_directory(overload, ec))
      throw vt::EVTFileError("No such folder", overload);

    Progress progress;
    vt::TVTResPalettes palettes;
    LoadPalettes(palettes, fPalettes);
    vt::TVTSpritePackEdit pack(kind, palettes);
    const vt::TSpriteSourceReport source = LoadSource(pack, fSource, {fSoften, &progress, fPalettes.empty()});
    if (source.EndedEarly) {
      // A pack built from it would hold the lost sprites as present and empty,
      // and nothing after would show the damage.
      if (!fAllowDamaged)
        throw std::runtime_error(vt::EndedEarlyText(fSource, source.LastWholeSprite) +
                                 "; nothing was written (--allow-damaged builds from what arrived)");
      ReportWarning(vt::EndedEarlyText(fSource, source.LastWholeSprite) + "; they are left out");
      LeaveOutWhatDidNotArrive(pack, source);
    }
    if (!source.CheckFailure.empty()) {
      // Its sprites read, but any of them may be damaged: a new archive would
      // carry the damage under a check value that matches.
      if (!fAllowDamaged)
        throw std::runtime_error(vt::CheckFailureText(fSource, source.CheckFailure) +
                                 "; nothing was written (--allow-damaged builds from its sprites as they read)");
      ReportWarning(vt::CheckFailureText(fSource, source.CheckFailure) + "; its sprites are taken as they read");
    }
    if (!fOverload.empty()) {
      if (vt::HasExchangeManifest(overload, kind)) {
        vt::OverloadFromExchangeFolder(pack, overload,
                                       {fSoften, progress.Reporter("overloading from " + fOverload), ReportWarning});
      } else {
        pack.SetOnProgress(progress.Reporter("overloading from " + fOverload));
        pack.OverloadFromFolder(AsFolder(fOverload));
      }
    }
    // All numbers are checked before the first deletion, and after overloading, so the range is
    // that of the pack as it now stands.
    for (const int32_t n : deletions)
      if (n < 1 || n > pack.RXData().Count)
        throw vt::EVTStreamError("cannot delete sprite " + std::to_string(n) + ": the pack holds sprites 1 to " +
                                 std::to_string(pack.RXData().Count));
    for (const int32_t n : deletions) pack.Delete(n);
    int32_t trimmed = 0;
    // Last of the changes, so that it works on the sprites as they will be saved.
    if (fTrim) {
      progress.Show("trimming", 0, 0);
      trimmed = pack.TrimSprites();
    }
    progress.Show("writing " + fOut, 0, 0);
    pack.SaveToRXXFile(fOut);
    progress.Clear();
    std::cout << "count " << pack.RXData().Count << "\n";
    if (fTrim) std::cout << "trimmed " << trimmed << " pixels\n";
    return ExitOk;
  }

private:
  std::string fSource, fOut, fKind, fPalettes, fOverload, fDelete;
  bool fTrim = false, fSoften = false, fAllowDamaged = false;
  // Owned by the CLI::App that Declare was given; Run reads it, so Declare has to come first and
  // the app has to be alive still.
  CLI::Option* fDeleteOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeBuild() { return std::make_unique<Build>(); }

}  // namespace vtres
