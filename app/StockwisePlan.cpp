#include "StockwisePlan.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <span>

#include "BrelUtils.h"

namespace vt {

namespace {

// A plan is well under a kilobyte; a larger file is not one.
constexpr std::uintmax_t MaxPlanFileSize = 64 * 1024;

template <size_t N>
void ReadCounts(const nlohmann::json& aPlan, const char* aKey, std::array<int32_t, N>& aCounts) {
  const auto it = aPlan.find(aKey);
  if (it == aPlan.end() || !it->is_array())
    throw EPlanError(std::string("\"") + aKey + "\" must be a list of " + std::to_string(N) + " counts");
  if (it->size() != N)
    throw EPlanError(std::string("\"") + aKey + "\" holds " + std::to_string(it->size()) + " counts instead of " +
                     std::to_string(N));
  for (size_t i = 0; i < N; i++) {
    const nlohmann::json& v = (*it)[i];
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100)
      throw EPlanError(std::string("\"") + aKey + "\" count " + std::to_string(i + 1) + " is " + v.dump() +
                       ", not a whole number from 0 to 100");
    aCounts[i] = v.get<int32_t>();
  }
}

}  // namespace

std::string PlanToJson(const TStockwisePlan& aPlan) {
  nlohmann::ordered_json plan;
  plan["format"] = PlanFormat;
  plan["version"] = PlanVersion;
  plan["houses"] = aPlan.Houses;
  plan["units"] = aPlan.Units;
  return plan.dump() + "\n";
}

TStockwisePlan PlanFromJson(std::string_view aText) {
  const nlohmann::json plan = nlohmann::json::parse(aText, nullptr, false);
  if (plan.is_discarded()) throw EPlanError("it is not JSON text");
  if (!plan.is_object() || !plan.contains("format") || plan["format"] != PlanFormat)
    throw EPlanError("it is not a Stock Wise plan");
  if (!plan.contains("version") || plan["version"] != PlanVersion)
    throw EPlanError("it is a plan of another version than " + std::to_string(PlanVersion));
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
  const std::string name = aFileName.string();
  try {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(aFileName, ec);
    if (ec) throw EPlanError("it cannot be read");
    if (size > MaxPlanFileSize) throw EPlanError("it is too large to be a plan");
    std::ifstream in(aFileName, std::ios::binary);
    std::string text(size, '\0');
    if (!in.read(text.data(), std::streamsize(size))) throw EPlanError("it cannot be read");
    return PlanFromJson(text);
  } catch (const EPlanError& e) {
    throw EPlanError("Cannot open the plan " + name + ": " + e.what() + ".");
  }
}

}  // namespace vt
