#pragma once
// What the exchange folder's tests share: a manifest's text and the message
// of the stream error a call raises.
#include <functional>
#include <string>

#include "VT_Errors.h"

namespace exchange_fixtures {

inline std::string Manifest(const std::string& aSprites,
                            const std::string& aHead = R"("version": 1, "kind": "gui", "count": 3)") {
  return R"({"format": "vt-sprite-exchange", )" + aHead + R"(, "sprites": [)" + aSprites + "]}";
}

inline std::string StreamErrorOf(const std::function<void()>& aCall) {
  try {
    aCall();
  } catch (const vt::EVTStreamError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace exchange_fixtures
