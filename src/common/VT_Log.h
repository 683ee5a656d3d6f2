#pragma once
// The engine's plain-text log. Each entry opens, appends to and closes the
// file, so the file is complete on disk after every entry.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "VT_CommonTypes.h"

namespace vt {

// Regional separators of dates, times and decimal numbers.
struct TVTLogSeparators {
  std::string Date = "/";
  std::string Time = ":";
  std::string Decimal = ".";
  // Taken from the C library's current locale.
  static TVTLogSeparators FromLocale();
};

// The local date and time now.
TDateTime NowAsDateTime();

class TVTLog {
public:
  // aKinds: bit k enables timed entries of kind k; the engine writes kind 0.
  explicit TVTLog(std::filesystem::path aLogFileName, uint8_t aKinds = 0x01);

  void LogTimed(const std::string& aText) { WriteTimed(aText, 0); }
  void LogTimedNumber(const std::string& aText, int32_t aNum) { WriteTimed(aText + " " + std::to_string(aNum), 0); }
  void LogUntimed(const std::string& aText) { WriteUntimed(aText); }

  void WriteTimed(const std::string& aText, uint8_t aKind);
  void WriteUntimed(const std::string& aText);

  // When set, every write holds the log's re-entrant lock.
  bool ThreadSafe = false;

  void SetOnMessage(std::function<void(const std::string&)> aOnMessage) { fOnMessage = std::move(aOnMessage); }
  // Wall clock and separators; tests pin them.
  void SetNowSource(std::function<TDateTime()> aNow) { fNow = std::move(aNow); }
  void SetSeparators(TVTLogSeparators aSeparators) { fSeparators = std::move(aSeparators); }

private:
  // Raises EVTFileError when the path cannot be inspected (no permission).
  bool LogFileMissing() const;
  void CreateLogFile();
  std::string FormatTime(TDateTime aNow) const;
  std::string FormatDate(TDateTime aNow) const;

  std::recursive_mutex fLogLock;
  std::filesystem::path fLogFileName;
  uint32_t fStartTick;
  uint32_t fLastTick;
  TDateTime fLastDate = 0;
  uint8_t fKinds;
  std::function<void(const std::string&)> fOnMessage;
  std::function<TDateTime()> fNow = NowAsDateTime;
  TVTLogSeparators fSeparators = TVTLogSeparators::FromLocale();
};

// The engine's log. Nothing in the engine creates it; while it is empty every
// log call below does nothing.
extern std::unique_ptr<TVTLog> gEngineLog;

void LogTimed(const std::string& aText);
void LogTimedNumber(const std::string& aText, int32_t aNum);
void LogUntimed(const std::string& aText);

}  // namespace vt
