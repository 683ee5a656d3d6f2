/*
 * Compares two sprite sources and prints the result as text or JSON. Run loads both into packs of
 * one kind, vt::ComparePacks lists the sprites that differ, and AsText or AsJson turns that list
 * into output, with Count supplying the totals. The exit code carries the answer: 0 for equal, 1
 * for different, 2 for trouble. A source that ended early is compared with its lost sprites
 * absent, but one that failed its check stops the command.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "BrelUtils.h"
#include "VT_Platform.h"
#include "VT_SpriteDiff.h"
#include "vtres.h"

namespace vtres {

namespace {

// Exit codes as cmp and diff have them.
enum DiffExit { DiffEqual = 0, DiffDifferent = 1, DiffTrouble = 2 };

struct Tally {
  int changed = 0, added = 0, removed = 0;
};

Tally Count(const vt::TPackComparison& aResult) {
  Tally t;
  // The conditional yields one of the three counters itself, which is then incremented. Whatever
  // is neither added nor removed counts as changed.
  for (const vt::TSpriteDifference& d : aResult.Sprites)
    (d.Change == vt::scAdded ? t.added : d.Change == vt::scRemoved ? t.removed : t.changed)++;
  return t;
}

// For instance "3 sprites differ (1 changed, 2 added, 0 removed); the count is 5 in A and 7 in B".
// The part about the count appears only when the counts differ; for equal packs CountA stands for
// both.
std::string Summary(const vt::TPackComparison& aResult) {
  if (aResult.Equal())
    return "the packs are equal (" + std::to_string(aResult.CountA) + (aResult.CountA == 1 ? " sprite)" : " sprites)");
  const Tally t = Count(aResult);
  std::string text = std::to_string(aResult.Sprites.size()) +
                     (aResult.Sprites.size() == 1 ? " sprite differs" : " sprites differ") + " (" +
                     std::to_string(t.changed) + " changed, " + std::to_string(t.added) + " added, " +
                     std::to_string(t.removed) + " removed)";
  if (aResult.CountA != aResult.CountB)
    text +=
        "; the count is " + std::to_string(aResult.CountA) + " in A and " + std::to_string(aResult.CountB) + " in B";
  return text;
}

std::string AsText(const vt::TPackComparison& aResult) {
  std::string text;
  for (const vt::TSpriteDifference& d : aResult.Sprites)
    text += "sprite " + std::to_string(d.ID) + ": " + vt::DifferenceText(d) + "\n";
  return text + Summary(aResult) + "\n";
}

std::string AsJson(const vt::TPackComparison& aResult) {
  auto sprites = nlohmann::ordered_json::array();
  for (const vt::TSpriteDifference& d : aResult.Sprites) {
    auto fields = nlohmann::ordered_json::array();
    // Field names are listed for changed sprites only; added and removed ones get an empty array.
    // Fields is a bit set: the value 5 yields the names of bits 0 and 2.
    for (int bit = 0; d.Change == vt::scChanged && bit < vt::SpriteDiffFieldCount; ++bit)
      if (d.Fields & (1 << bit)) fields.push_back(vt::SpriteDiffFieldName(bit));
    const auto side = [](const vt::TSpriteSide& aSide) {
      return nlohmann::ordered_json{{"flag", aSide.Flag},      {"width", aSide.Size.X},   {"height", aSide.Size.Y},
                                    {"pivotX", aSide.Pivot.X}, {"pivotY", aSide.Pivot.Y}, {"hasMask", aSide.HasMask}};
    };
    // Both sides are written whatever the change, so a reader finds these keys in each entry; only
    // the two counts of differing pixels below are optional.
    nlohmann::ordered_json sprite = {{"id", d.ID},
                                     {"change", vt::SpriteChangeName(d.Change)},
                                     {"fields", std::move(fields)},
                                     {"a", side(d.A)},
                                     {"b", side(d.B)}};
    if (d.Fields & vt::sdPixels) sprite["pixelsDiffering"] = d.PixelsDiffering;
    if (d.Fields & vt::sdMask) sprite["maskDiffering"] = d.MaskDiffering;
    sprites.push_back(std::move(sprite));
  }
  const Tally t = Count(aResult);
  return JsonText({{"equal", aResult.Equal()},
                   {"countA", aResult.CountA},
                   {"countB", aResult.CountB},
                   {"changed", t.changed},
                   {"added", t.added},
                   {"removed", t.removed},
                   {"sprites", std::move(sprites)}}) +
         "\n";
}

class Diff final : public Command {
public:
  void Declare(CLI::App& aApp) override {
    aApp.add_option("A", fA);
    aApp.add_option("B", fB);
    aApp.add_option("--kind", fKind);
    aApp.add_option("--palettes", fPalettes);
    aApp.add_flag("--json", fJson);
  }

  int Run() override {
    if (fA.empty() || fB.empty()) throw UsageError("diff needs A and B");
    const std::vector<bool> isFolder = RequireSources(fKind, {fA, fB}, SourceKinds::ArchivesAndFolders);
    std::vector<std::filesystem::path> names, folders;
    bool needsKind = false;
    for (size_t i = 0; i < 2; ++i) {
      const std::filesystem::path source = vt::PathOf(i == 0 ? fA : fB);
      (isFolder[i] ? folders : names).push_back(source);
      // Set as soon as one of the two is a folder or an .rx archive. Without it and without
      // --kind, the packs take the kind that A's name tells, or rxCustom if it tells none.
      needsKind |= isFolder[i] || vt::ArchiveForm(source) == vt::TSpriteSourceForm::RXArchive;
    }
    if (fKind.empty()) RequireOneKind();
    // Two .rxx archives compare the same whatever their kind.
    const vt::TRXType kind = needsKind || !fKind.empty() ? ChooseKind(fKind, names, folders)
                                                         : vt::RXTypeOfArchive(vt::PathOf(fA)).value_or(vt::rxCustom);

    Progress progress;
    vt::TVTResPalettes palettes;
    LoadPalettes(palettes, fPalettes);
    // Both packs get the same kind and palettes, so differences come from the sources alone.
    vt::TVTSpritePackEdit a(kind, palettes), b(kind, palettes);
    // Pointers, so that the loop fills a and b themselves and not copies.
    for (auto [pack, source] : {std::pair{&a, &fA}, std::pair{&b, &fB}}) {
      const vt::TSpriteSourceReport info = LoadSource(*pack, *source, {false, &progress, fPalettes.empty()});
      // Its sprites may differ from what was stored: "equal" would be a guess.
      if (!info.CheckFailure.empty()) throw std::runtime_error(vt::CheckFailureText(*source, info.CheckFailure));
      if (!info.EndedEarly) continue;
      ReportWarning(vt::EndedEarlyText(*source, info.LastWholeSprite) + "; they count as absent");
      LeaveOutWhatDidNotArrive(*pack, info);
    }
    const vt::TPackComparison result = vt::ComparePacks(a.RXData(), b.RXData(), progress.Reporter("comparing"));
    progress.Clear();
    std::cout << (fJson ? AsJson(result) : AsText(result));
    return result.Equal() ? DiffEqual : DiffDifferent;
  }
  // Exit 1 means "different": an input that cannot be read is trouble.
  int ErrorExit() const override { return DiffTrouble; }

private:
  // Packs of two kinds differ in every sprite, which would say nothing.
  void RequireOneKind() const {
    // Refuses only when both kinds are known and differ; a source whose kind cannot be told
    // passes. Run calls this only without --kind, which is how the user overrides it.
    const std::optional<vt::TRXType> a = vt::SpriteSourceKind(vt::PathOf(fA)), b = vt::SpriteSourceKind(vt::PathOf(fB));
    if (a && b && *a != *b)
      throw std::runtime_error("'" + fA + "' holds " + vt::RXKindNames[*a] + " sprites and '" + fB + "' " +
                               vt::RXKindNames[*b] + " sprites: give --kind to compare them as one kind");
  }

  std::string fA, fB, fKind, fPalettes;
  bool fJson = false;
};

}  // namespace

// The class is hidden in the unnamed namespace, so other files get the command only through this
// function.
std::unique_ptr<Command> MakeDiff() { return std::make_unique<Diff>(); }

}  // namespace vtres
