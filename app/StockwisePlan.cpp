/*
 * Converts plans to and from JSON text and files, and builds the errors that explain a refused
 * plan. Loading runs from LoadPlanFile through PlanFromJson to ReadCounts, each step checking what
 * the next relies on; the reasons raised on the way do not know the file, so LoadPlanFile adds its
 * name last. Saving builds the whole text before the file is touched.
 */
#include "StockwisePlan.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>

#include "BrelUtils.h"

namespace vt {

namespace {

// A plan is well under a kilobyte; a larger file is not one.
constexpr std::uintmax_t MaxPlanFileSize = 64 * 1024;

// On an error aCounts may be partly filled; PlanFromJson reads into a local plan, which is then
// dropped.
template <size_t N>
void ReadCounts(const nlohmann::json& aPlan, const char* aKey, std::array<int32_t, N>& aCounts) {
  const auto it = aPlan.find(aKey);
  if (it == aPlan.end() || !it->is_array())
    throw EPlanError(VT_TRANSLATE_N_NOOP("Plans", "\"%1\" must be a list of %n count(s)"), {aKey}, int(N));
  if (it->size() != N)
    throw EPlanError(VT_TRANSLATE_N_NOOP("Plans", "\"%1\" holds %n count(s) instead of %2"), {aKey, std::to_string(N)},
                     int(std::min<size_t>(it->size(), INT32_MAX)));
  for (size_t i = 0; i < N; i++) {
    const nlohmann::json& v = (*it)[i];
    // The type is tested first, since get would raise its own error for a string and cut 2.5 down
    // to 2. An unsigned value too large for int64_t turns negative in the conversion and is
    // refused as well.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100)
      throw EPlanError(VT_TRANSLATE_NOOP("Plans", "\"%1\" count %2 is %3, not a whole number from 0 to 100"),
                       {aKey, std::to_string(i + 1), v.dump()});
    aCounts[i] = v.get<int32_t>();
  }
}

}  // namespace

std::string FillPattern(std::string_view aPattern, const std::vector<std::string>& aArgs, std::optional<int> aCount) {
  std::string text;
  for (size_t i = 0; i < aPattern.size(); i++) {
    // A character below '0' wraps to a huge n and fails the range test below; at the end of the
    // pattern n is 0, which fails too.
    const size_t n = i + 1 < aPattern.size() ? size_t(aPattern[i + 1] - '0') : 0;
    if (aPattern[i] == '%' && aCount && i + 1 < aPattern.size() && aPattern[i + 1] == 'n') {
      text += std::to_string(*aCount);
      i++;
    } else if (aPattern[i] == '%' && n >= 1 && n <= aArgs.size() && n <= 9) {
      // Inserted text is not scanned again, so an argument holding "%2" stays as it is. Only one
      // digit is read: "%10" is argument 1 followed by "0".
      text += aArgs[n - 1];
      i++;
    } else {
      text += aPattern[i];
    }
  }
  return text;
}

// The base class is initialised first, so FillPattern reads aArgs before it is moved from. Only
// the pointer aReason is kept: pass a string literal.
EPlanError::EPlanError(const char* aReason, std::vector<std::string> aArgs, std::optional<int> aCount)
    : std::runtime_error(FillPattern(aReason, aArgs, aCount)),
      fReason(aReason),
      fArgs(std::move(aArgs)),
      fCount(aCount) {}

EPlanError::EPlanError(const std::filesystem::path& aFile, const EPlanError& aCause)
    : std::runtime_error("Cannot open the plan " + aFile.string() + ": " + aCause.what() + "."),
      fReason(aCause.fReason),
      fArgs(aCause.fArgs),
      fCount(aCause.fCount),
      fFile(aFile.string()) {}

std::string PlanToJson(const TStockwisePlan& aPlan) {
  // The ordered type writes the keys in the order they are set here; plain json would sort them.
  nlohmann::ordered_json plan;
  plan["format"] = PlanFormat;
  plan["version"] = PlanVersion;
  plan["houses"] = aPlan.Houses;
  plan["units"] = aPlan.Units;
  return plan.dump() + "\n";
}

TStockwisePlan PlanFromJson(std::string_view aText) {
  // With exceptions turned off, malformed text yields a discarded value instead of a parse error
  // of the library's own type.
  const nlohmann::json plan = nlohmann::json::parse(aText, nullptr, false);
  if (plan.is_discarded()) throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it is not JSON text"));
  // The key must be known to exist before [] is used, because a const object cannot add a missing
  // one.
  if (!plan.is_object() || !plan.contains("format") || plan["format"] != PlanFormat)
    throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it is not a Stock Wise plan"));
  if (!plan.contains("version") || plan["version"] != PlanVersion)
    throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it is a plan of another version than %1"),
                     {std::to_string(PlanVersion)});
  TStockwisePlan result;
  ReadCounts(plan, "houses", result.Houses);
  ReadCounts(plan, "units", result.Units);
  return result;
}

void SavePlanFile(const std::filesystem::path& aFileName, const TStockwisePlan& aPlan) {
  const std::string text = PlanToJson(aPlan);
  WriteFileAtomically(aFileName, text.data(), text.size());
}

TStockwisePlan LoadPlanFile(const std::filesystem::path& aFileName) {
  try {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(aFileName, ec);
    if (ec) throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it cannot be read"));
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > MaxPlanFileSize) throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it is too large to be a plan"));
    std::ifstream in(aFileName, std::ios::binary);
    std::string text(size, '\0');
    // A file that shrank since it was measured fails here. An empty one reads successfully and is
    // then refused as not being JSON.
    if (!in.read(text.data(), std::streamsize(size))) throw EPlanError(VT_TRANSLATE_NOOP("Plans", "it cannot be read"));
    return PlanFromJson(text);
  } catch (const EPlanError& e) {
    throw EPlanError(aFileName, e);
  }
}

}  // namespace vt
