#include <nlohmann/json.hpp>

#include "vtres.h"

namespace vtres {

namespace {

// nlohmann's compact form has no spaces and its indented form spans lines;
// the output keeps its "key": value, ... layout, so only the containers are
// laid out here and every scalar is nlohmann's own text.
void Append(std::string& aOut, const nlohmann::ordered_json& aValue) {
  if (aValue.is_object()) {
    aOut += '{';
    const char* separator = "";
    for (const auto& [key, value] : aValue.items()) {
      aOut += separator;
      aOut += nlohmann::ordered_json(key).dump();
      aOut += ": ";
      Append(aOut, value);
      separator = ", ";
    }
    aOut += '}';
  } else if (aValue.is_array()) {
    aOut += '[';
    const char* separator = "";
    for (const auto& value : aValue) {
      aOut += separator;
      Append(aOut, value);
      separator = ", ";
    }
    aOut += ']';
  } else {
    aOut += aValue.dump();
  }
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& aValue) {
  std::string out;
  Append(out, aValue);
  return out;
}

}  // namespace vtres
