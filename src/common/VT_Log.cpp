/*
 * Writes timed and untimed entries to a text file and passes each text to an optional callback. An
 * entry first makes sure that the file exists, which may create it and log a start-up line through
 * the same path, then formats its columns and appends them in one open and close. Timed entries
 * share the last tick and last date, from which the next one derives its delta and decides on a
 * date block. The free functions forward to gEngineLog when it is set.
 */
#include "VT_Log.h"

#include <locale.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "VT_CommonUtils.h"
#include "VT_Defaults.h"
#include "VT_Errors.h"
#include "VT_Platform.h"

namespace vt {

std::unique_ptr<TVTLog> gEngineLog;

void LogTimed(const std::string& aText) {
  if (gEngineLog) gEngineLog->LogTimed(aText);
}

void LogTimedNumber(const std::string& aText, int32_t aNum) {
  if (gEngineLog) gEngineLog->LogTimedNumber(aText, aNum);
}

void LogUntimed(const std::string& aText) {
  if (gEngineLog) gEngineLog->LogUntimed(aText);
}

namespace {

constexpr const char* Header = "   Timestamp    Elapsed     Delta     Description";
constexpr const char* DaySeparatorLine = "========================";
constexpr const char* Eol = "\r\n";

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 = 306. For
  // 1970-01-01 the era is 4 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

constexpr int64_t DateTimeEpochOffset = 25569;  // days from 1899-12-30 to 1970-01-01

struct DecodedDateTime {
  int year, month, day, hour, minute, second, milli;
};

DecodedDateTime Decode(TDateTime aValue) {
  // Rounding down keeps the time of day non-negative for values before day 0 too.
  int64_t days = int64_t(std::floor(aValue));
  int64_t ms = std::llround((aValue - double(days)) * 86400000.0);
  // Rounding can reach a full day; it is held at 23:59:59.999, because days is already fixed and
  // the hour would read 24.
  if (ms >= 86400000) ms = 86399999;
  // Civil date from days since 1970 (inverse of DaysFromCivil).
  const int64_t z = days - DateTimeEpochOffset + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // The divisions take out the leap days, so that 365 divides evenly into years: doe 135080 gives
  // (135080 - 92 + 3 - 0) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March as 0, so 10 and 11 are January and February, and y goes up by one
  // for them.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = int64_t(yoe) + era * 400 + (m <= 2);
  return {int(y), int(m), int(d), int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60), int(ms % 1000)};
}

// Right-aligned in aWidth characters; a longer text widens its column.
std::string PadLeft(const std::string& aText, size_t aWidth) {
  return aText.size() < aWidth ? std::string(aWidth - aText.size(), ' ') + aText : aText;
}

std::string Pad2(int aValue) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", aValue);
  return buf;
}

// The separator that a locale's format puts between its first two fields.
std::string SeparatorIn(const char* aFormat, const char* aFallback) {
  if (!aFormat) return aFallback;
  const std::string f = aFormat;
  // Skip the first conversion ("%d", "%Ey", ...) and take what follows up to the next one.
  const auto first = f.find('%');
  // "%d.%m.%Y" yields ".". A format with a single conversion, such as "%T", or with nothing
  // between the first two yields the fallback.
  if (first == std::string::npos) return aFallback;
  size_t i = first + 1;
  while (i < f.size() && (f[i] == 'E' || f[i] == 'O')) ++i;
  ++i;
  const auto next = f.find('%', i);
  if (next == std::string::npos || next == i) return aFallback;
  return f.substr(i, next - i);
}

void AppendLines(const std::filesystem::path& aPath, const std::string& aLines, bool aTruncate) {
  std::ofstream file(aPath, std::ios::binary | (aTruncate ? std::ios::trunc : std::ios::app));
  if (!file) throw EVTFileError("Cannot open log file", aPath);
  file << aLines;
  // Closing flushes the buffer, so a full disk shows up in the check below and not silently in the
  // destructor.
  file.close();
  if (!file) throw EVTFileError("Cannot write log file", aPath);
}

}  // namespace

TVTLogSeparators TVTLogSeparators::FromLocale() {
  TVTLogSeparators s;
  s.Date = SeparatorIn(LocaleDateFormat().c_str(), "/");
  s.Time = SeparatorIn(LocaleTimeFormat().c_str(), ":");
  const lconv* conv = localeconv();
  if (conv && conv->decimal_point && *conv->decimal_point) s.Decimal = conv->decimal_point;
  return s;
}

TDateTime NowAsDateTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  LocalTime(t, local);
  // The broken-down local time stops at whole seconds; the milliseconds come from the clock
  // reading itself.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const int64_t days =
      DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) + DateTimeEpochOffset;
  const double dayMs = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + double(ms);
  return double(days) + dayMs / 86400000.0;
}

TVTLog::TVTLog(std::filesystem::path aLogFileName, uint8_t aKinds)
    : fLogFileName(std::move(aLogFileName)), fStartTick(CurrentTick()), fLastTick(fStartTick), fKinds(aKinds) {}

// The milliseconds follow a fixed "."; fSeparators.Decimal applies to the elapsed seconds only.
std::string TVTLog::FormatTime(TDateTime aNow) const {
  const DecodedDateTime t = Decode(aNow);
  char ms[8];
  std::snprintf(ms, sizeof ms, "%03d", t.milli);
  return Pad2(t.hour) + fSeparators.Time + Pad2(t.minute) + fSeparators.Time + Pad2(t.second) + "." + ms;
}

std::string TVTLog::FormatDate(TDateTime aNow) const {
  const DecodedDateTime t = Decode(aNow);
  char year[16];
  std::snprintf(year, sizeof year, "%04d", t.year);
  return year + fSeparators.Date + Pad2(t.month) + fSeparators.Date + Pad2(t.day);
}

void TVTLog::WriteTimed(const std::string& aText, uint8_t aKind) {
  // fKinds has eight bits, so a kind above 7 has none to enable it.
  if (aKind > 7 || !(fKinds & (1u << aKind))) return;
  {
    // The mutex is recursive because CreateLogFile calls WriteTimed again on the same thread while
    // this lock is held.
    std::unique_lock<std::recursive_mutex> lock(fLogLock, std::defer_lock);
    if (ThreadSafe) lock.lock();
    if (LogFileMissing()) CreateLogFile();

    const TDateTime now = fNow();
    std::string lines;
    // The whole part of a TDateTime is its day. fLastDate starts at 0, so the first entry of a run
    // gets a date block as well.
    if (std::trunc(fLastDate) != std::trunc(now))
      lines += std::string(DaySeparatorLine) + Eol + "    Date: " + FormatDate(now) + Eol + DaySeparatorLine + Eol;

    // Whole milliseconds, so the seconds need no floating point and no locale.
    const uint32_t elapsed = TicksSince(fStartTick);
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, "%03u", unsigned(elapsed % 1000));
    // 65007 ms becomes "65", the decimal separator and "007".
    const std::string seconds = std::to_string(elapsed / 1000) + fSeparators.Decimal + fraction;
    lines += PadLeft(FormatTime(now), 12) + " " + PadLeft(seconds, 9) + "s " +
             PadLeft(std::to_string(TicksSince(fLastTick)), 7) + "ms     " + aText + Eol;
    AppendLines(fLogFileName, lines, false);

    // Updated after the append, so the next delta leaves out this write. If the append throws,
    // both keep their values and a due date block is tried again with the next entry.
    fLastTick = CurrentTick();
    fLastDate = now;
  }
  // Called after this call's own lock is released, so a slow callback does not hold up other
  // threads; for the start-up line the outer call still holds it.
  if (fOnMessage) fOnMessage(aText);
}

void TVTLog::WriteUntimed(const std::string& aText) {
  {
    // The existence check is made under the lock: two threads that both found
    // no file would each create it, and the second would wipe the first's lines.
    std::unique_lock<std::recursive_mutex> lock(fLogLock, std::defer_lock);
    if (ThreadSafe) lock.lock();
    if (LogFileMissing()) CreateLogFile();
    // 38 is the width of the timed columns: 12 + 1 + 9 + 2 + 7 + 7, so the texts line up.
    AppendLines(fLogFileName, std::string(38, ' ') + aText + Eol, false);
  }
  if (fOnMessage) fOnMessage(aText);
}

bool TVTLog::LogFileMissing() const {
  std::error_code ec;
  const bool exists = std::filesystem::exists(fLogFileName, ec);
  // A failed check must not count as a missing file: CreateLogFile would then truncate a log that
  // exists.
  if (ec) throw EVTFileError("Cannot inspect log file (" + ec.message() + ")", fLogFileName);
  return !exists;
}

void TVTLog::CreateLogFile() {
  // A bare file name has an empty parent path, for which there is no folder to create.
  if (fLogFileName.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(fLogFileName.parent_path(), ec);
    if (ec) throw EVTFileError("Cannot create log folder", fLogFileName.parent_path());
  }
  // The header goes first because it brings the file into being; otherwise the nested WriteTimed
  // would find it missing and come back here without end.
  AppendLines(fLogFileName, std::string(Header) + Eol, true);
  WriteTimed("Log is up and running. Game version: " + GameRevisionUnsecure, 0);
}

}  // namespace vt
