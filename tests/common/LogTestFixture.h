/*
 * Gives log tests a clock, tick count and separators they control, so the text written to the log
 * file can be compared exactly. A test changes fNow or fTick and reads the result with FileText.
 */
#pragma once
// A log in a scratch folder at a fixed tick, date and set of separators.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ScopedGlobal.h"
#include "ScopedTickSource.h"
#include "ScratchFolder.h"
#include "VT_CommonUtils.h"
#include "VT_Log.h"

namespace vt::fixtures {

// Whole days plus a fraction of a day: 14:03:27.125 is 50607.125 seconds, divided by 86400.
inline constexpr TDateTime Dec15At140327125 = 46371 + (14 * 3600 + 3 * 60 + 27.125) / 86400.0;
inline constexpr TDateTime Dec16At000001 = 46372 + 1 / 86400.0;
inline const std::string Header = "   Timestamp    Elapsed     Delta     Description\r\n";
inline const std::string Bar = "========================\r\n";

class LogTest : public ::testing::Test {
protected:
  std::unique_ptr<TVTLog> MakeLog(uint8_t aKinds = 0x01) {
    auto log = std::make_unique<TVTLog>(fDir / "sub" / "engine.log", aKinds);
    // The log calls back into the fixture for the time, so it must not outlive the fixture.
    log->SetNowSource([this] { return fNow; });
    log->SetSeparators({"/", ":", "."});
    return log;
  }

  std::string FileText() const {
    std::ifstream in(fDir / "sub" / "engine.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  ScratchFolder fDir;
  std::atomic<uint32_t> fTick{1000};
  TDateTime fNow = Dec15At140327125;
  ScopedTickSource fTickSource{[this] { return fTick.load(); }};
  ScopedGlobal<std::unique_ptr<TVTLog>> fNoEngineLog{gEngineLog, nullptr};
};

}  // namespace vt::fixtures
