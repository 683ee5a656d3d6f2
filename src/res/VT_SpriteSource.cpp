/*
 * Works out what kind of sprite source a path holds, loads it into the caller's pack and reports
 * what was odd about it. ReadSpriteSource takes the form from SpriteSourceForm and hands the pack
 * to the loader for that form, so the pack's kind must be right beforehand: it decides which
 * manifest is looked for. An archive that is cut short or fails its check is noted in the report,
 * while other errors pass to the caller as exceptions.
 */
#include "VT_SpriteSource.h"

#include "BrelUtils.h"
#include "VT_Errors.h"

namespace vt {

namespace {

// Paths are shown whole: a message names the file the modder must find.
std::string Quoted(const std::string& aPath) { return QuotedName(aPath, 4096); }

std::string Files(size_t aCount) { return std::to_string(aCount) + (aCount == 1 ? " file" : " files"); }

// The count file accounts for the pictures numbered up to its count.
void WarnOfUnaccountedFiles(const std::filesystem::path& aFolder, TRXType aRT, int32_t aCount,
                            const TSpriteSourceOptions& aOptions) {
  // The folder is examined only to word warnings, so without a listener that work is skipped.
  if (!aOptions.OnWarning) return;
  const TUnaccountedFiles files = UnaccountedFiles(aFolder, aRT, aCount);
  if (!files.AboveCount.empty())
    aOptions.OnWarning(Files(files.AboveCount.size()) + " in " + Quoted(aFolder.string()) +
                       " numbered above the count in " + CountFileName(aRT) + " (" + std::to_string(aCount) +
                       ") raised the count: " + SomeNames(files.AboveCount));
  if (!files.NotRead.empty())
    aOptions.OnWarning(Files(files.NotRead.size()) + " in " + Quoted(aFolder.string()) +
                       " not named with four digits from 0001 " + (files.NotRead.size() == 1 ? "was" : "were") +
                       " left out: " + SomeNames(files.NotRead));
}

void ReadRXX(TVTSpritePackEdit& aPack, const std::filesystem::path& aFile, const TSpriteSourceOptions& aOptions,
             TSpriteSourceReport& aReport) {
  try {
    aPack.LoadFromRXXFile(aFile, 1);
  } catch (const EVTStreamError&) {
    // The archive ended inside a sprite too large to read before its data
    // arrived: what came before it stands, as for any early end.
    if (!aPack.EndedEarly()) throw;
  }
  // Reached after a tolerated early end too, so the report is filled the same way in both cases.
  aReport.EndedEarly = aPack.EndedEarly();
  aReport.LastWholeSprite = aPack.LastWholeSprite();
  aReport.CheckFailure = aPack.CheckFailure();
  if (aPack.TrailingBytes() > 0 && aOptions.OnWarning)
    aOptions.OnWarning(TrailingBytesText(aFile.string(), aPack.TrailingBytes()));
}

}  // namespace

// Only the last extension counts: "units.RXX" is an archive, "units.rxx.bak" is not.
std::optional<TSpriteSourceForm> ArchiveForm(const std::filesystem::path& aName) {
  const std::string extension = LowerCase(aName.extension().string());
  if (extension == ".rxx") return TSpriteSourceForm::RXXArchive;
  if (extension == ".rx") return TSpriteSourceForm::RXArchive;
  return std::nullopt;
}

TSpriteSourceForm SpriteSourceForm(const std::filesystem::path& aSource, TRXType aRT) {
  std::error_code ec;
  if (std::filesystem::is_directory(aSource, ec))
    return HasExchangeManifest(aSource, aRT) ? TSpriteSourceForm::ManifestFolder : TSpriteSourceForm::PictureFolder;
  // Called for its exceptions alone. It comes before the extension test so that a missing "a.png"
  // is reported as missing, not as the wrong type.
  RequireDataFile({}, aSource);
  if (const std::optional<TSpriteSourceForm> form = ArchiveForm(aSource)) return *form;
  throw EVTDataError("Not a sprite archive (.rxx or .rx) or folder: " + Printable(aSource.string()));
}

std::vector<TRXType> SpriteSourceKinds(const std::filesystem::path& aSource) {
  std::error_code ec;
  if (std::filesystem::is_directory(aSource, ec)) return ExchangeFolderKinds(aSource);
  if (const std::optional<TRXType> kind = RXTypeOfArchive(aSource)) return {*kind};
  return {};
}

std::optional<TRXType> SpriteSourceKind(const std::filesystem::path& aSource) {
  const std::vector<TRXType> kinds = SpriteSourceKinds(aSource);
  // No kind and several kinds both give none; a folder holding two kinds is left for the caller to
  // decide.
  if (kinds.size() != 1) return std::nullopt;
  return kinds.front();
}

// Only aName is lowered, so RXKindNames must be in lower case and in the order of TRXType, whose
// value is the index.
std::optional<TRXType> RXKindOfName(std::string_view aName) {
  for (int t = 0; t < RXTypeCount; ++t)
    if (LowerCase(std::string(aName)) == RXKindNames[size_t(t)]) return TRXType(t);
  return std::nullopt;
}

TSpriteSourceReport ReadSpriteSource(TVTSpritePackEdit& aPack, const std::filesystem::path& aSource,
                                     const TSpriteSourceOptions& aOptions) {
  if (aOptions.Limits) aPack.SetLimits(*aOptions.Limits);
  TSpriteSourceReport report;
  report.Form = SpriteSourceForm(aSource, aPack.RT());
  aPack.SetOnProgress(aOptions.OnProgress);
  // Clears the callback on return and on a throw alike, so the pack never keeps one that outlives
  // the call. Limits, by contrast, stay set.
  struct TProgressOff {
    TVTSpritePackEdit& Pack;
    ~TProgressOff() { Pack.SetOnProgress({}); }
  } progressOff{aPack};
  switch (report.Form) {
    case TSpriteSourceForm::ManifestFolder:
      report.Manifest =
          LoadExchangeFolder(aPack, aSource, {aOptions.SoftenShadows, aOptions.OnProgress, aOptions.OnWarning});
      break;
    case TSpriteSourceForm::PictureFolder: {
      const std::optional<int32_t> counted = aPack.LoadPictureFolder(aSource);
      // Uses the returned count where there is one: with 10 counted and a picture 12 loaded,
      // passing the pack's count would hide the extra file.
      WarnOfUnaccountedFiles(aSource, aPack.RT(), counted.value_or(aPack.RXData().Count), aOptions);
      break;
    }
    // Returns at once, since the line after the switch would overwrite the LastWholeSprite that
    // ReadRXX stored.
    case TSpriteSourceForm::RXXArchive: ReadRXX(aPack, RequireDataFile({}, aSource), aOptions, report); return report;
    case TSpriteSourceForm::RXArchive: aPack.LoadFromRXFile(RequireDataFile({}, aSource).string()); break;
  }
  report.LastWholeSprite = aPack.RXData().Count;
  return report;
}

// With 41 whole sprites the text says "from 42 on"; with 0 it says "from 1 on".
std::string EndedEarlyText(const std::string& aSource, int32_t aLastWholeSprite) {
  return Quoted(aSource) + " ends early; sprites from " + std::to_string(aLastWholeSprite + 1) + " on did not arrive";
}

// Meant for a non-empty aFailure; an empty one would leave bare brackets.
std::string CheckFailureText(const std::string& aSource, const std::string& aFailure) {
  return Quoted(aSource) + " is damaged after its last sprite (" + aFailure + ")";
}

std::string TrailingBytesText(const std::string& aSource, uint64_t aBytes) {
  return Quoted(aSource) + " holds " + std::to_string(aBytes) + (aBytes == 1 ? " byte" : " bytes") +
         " after its archive, which are ignored";
}

}  // namespace vt
