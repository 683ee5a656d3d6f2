#pragma once
// A plan: the counts typed into the house and unit grids, kept as a small
// JSON file so that it can be reopened or shared:
//   {"format": "stockwise-plan", "version": 1, "houses": [29 counts], "units": [28 counts]}
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "StockwiseCosts.h"

namespace vt {

struct TStockwisePlan {
  std::array<int32_t, HouseCellCount> Houses{};
  std::array<int32_t, UnitCellCount> Units{};
};

// A plan file that cannot be read or is not a plan; the text says why. The
// reason is kept as its English pattern (marked for translation in the
// context "Plans") with the values for its %1, %2, ..., so that the window
// can show it in the user's language; what() is the English text.
class EPlanError : public std::runtime_error {
public:
  // aCount, when given, fills %n: the number that chooses the plural form.
  explicit EPlanError(const char* aReason, std::vector<std::string> aArgs = {}, std::optional<int> aCount = {});
  // aCause's reason, naming the plan file: "Cannot open the plan FILE: REASON."
  EPlanError(const std::filesystem::path& aFile, const EPlanError& aCause);

  const char* Reason() const { return fReason; }
  const std::vector<std::string>& Args() const { return fArgs; }
  const std::optional<int>& Count() const { return fCount; }
  // The plan file; empty until it is named.
  const std::string& File() const { return fFile; }

private:
  const char* fReason;
  std::vector<std::string> fArgs;
  std::optional<int> fCount;
  std::string fFile;
};

// aPattern with %1, %2, ... replaced by aArgs, all at once, and %n by aCount.
std::string FillPattern(std::string_view aPattern, const std::vector<std::string>& aArgs,
                        std::optional<int> aCount = {});

inline constexpr std::string_view PlanFormat = "stockwise-plan";
inline constexpr int PlanVersion = 1;

std::string PlanToJson(const TStockwisePlan& aPlan);
// The whole text must be one plan of this version, every count an integer
// from 0 to 100; anything else raises EPlanError.
TStockwisePlan PlanFromJson(std::string_view aText);

// Written atomically: a failure leaves the old file. Raises EVTFileError.
void SavePlanFile(const std::filesystem::path& aFileName, const TStockwisePlan& aPlan);
// Raises EPlanError naming the file.
TStockwisePlan LoadPlanFile(const std::filesystem::path& aFileName);

}  // namespace vt
