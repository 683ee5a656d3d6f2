/*
 * Compares the log file's text with what TVTLog should write, under a clock the tests set by hand
 * through fTick and fNow. The file comes into being with the first entry that is written, which
 * puts a header, the date and a start-up entry before it. Later tests cover switched-off kinds, a
 * deleted file, the callback, write errors and the global gEngineLog.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LogTestFixture.h"
#include "VT_Errors.h"

using namespace vt;
using fixtures::Bar;
using fixtures::Dec16At000001;
using fixtures::Header;
using fixtures::LogTest;

TEST_F(LogTest, FirstTimedEntryCreatesTheFile) {
  auto log = MakeLog();
  // Elapsed time counts from tick 1000, so 2250 shows as 1.250s. The start-up entry takes the
  // whole 1250ms delta, which leaves 0ms for the entry that caused it.
  fTick = 2250;
  log->LogTimedNumber("GUI -", 1234);
  EXPECT_EQ(FileText(),
            Header + Bar + "    Date: 2026/12/15\r\n" + Bar +
                "14:03:27.125     1.250s    1250ms     Log is up and running. Game version: r8166 (UNSECURE!)\r\n"
                "14:03:27.125     1.250s       0ms     GUI - 1234\r\n");
}

TEST_F(LogTest, ColumnsWidenAndFollowTheRegionalSeparators) {
  auto log = MakeLog();
  // Date, time and decimal separators, in that order. The milliseconds of the time of day keep
  // their point even with a decimal comma.
  log->SetSeparators({"-", ".", ","});
  fTick = 1000 + 12345;
  log->LogUntimed("x");  // creates the file; its start-up entry takes the delta
  fTick = 1000 + 12350;
  log->LogTimed("five later");
  // The delta runs from the previous timed entry: 123456789 - 12350 = 123444439ms. Both numbers
  // outgrow their columns and must push the text along, not be cut.
  fTick = 1000 + 123456789;
  log->LogTimedNumber("Houses -", -1);
  EXPECT_EQ(FileText(),
            Header + Bar + "    Date: 2026-12-15\r\n" + Bar +
                "14.03.27.125    12,345s   12345ms     Log is up and running. Game version: r8166 (UNSECURE!)\r\n" +
                std::string(38, ' ') + "x\r\n" +
                "14.03.27.125    12,350s       5ms     five later\r\n"
                "14.03.27.125 123456,789s 123444439ms     Houses - -1\r\n");
}

TEST_F(LogTest, DaySeparatorOncePerDay) {
  auto log = MakeLog();
  log->LogTimed("a");
  log->LogTimed("b");
  fNow = Dec16At000001;
  log->LogTimed("c");
  const std::string text = FileText();
  // The first and last occurrence coincide only if the date is not repeated.
  EXPECT_EQ(text.find("Date: 2026/12/15"), text.rfind("Date: 2026/12/15"));
  EXPECT_NE(text.find(Bar + "    Date: 2026/12/16\r\n" + Bar + "00:00:01.000"), std::string::npos);
}

TEST_F(LogTest, DisabledKindWritesNothingButUntimedStillDoes) {
  // Mask 0x02 has bit 1 set, so kind 1 is written while the kind LogTimed uses is dropped.
  auto log = MakeLog(0x02);
  log->LogTimed("dropped");
  // A dropped entry must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(fDir / "sub" / "engine.log"));
  log->WriteTimed("kind 8 does not exist", 8);
  log->WriteTimed("kind 1", 1);
  log->LogUntimed("kept");
  const std::string text = FileText();
  EXPECT_EQ(text.find("dropped"), std::string::npos);
  // The start-up entry is dropped as well, although the file has been created by now.
  EXPECT_EQ(text.find("Log is up"), std::string::npos);
  EXPECT_NE(text.find("kind 1\r\n"), std::string::npos);
  EXPECT_NE(text.find(std::string(38, ' ') + "kept\r\n"), std::string::npos);
}

TEST_F(LogTest, DeletedFileIsRecreatedWithAHeader) {
  auto log = MakeLog();
  log->LogTimed("one");
  std::filesystem::remove(fDir / "sub" / "engine.log");
  log->LogTimed("two");
  const std::string text = FileText();
  EXPECT_EQ(text.rfind(Header, 0), 0u);
  EXPECT_NE(text.find("two\r\n"), std::string::npos);
  EXPECT_EQ(text.find("one"), std::string::npos);
}

TEST_F(LogTest, CallbackGetsTheTextOnlyAfterASuccessfulWrite) {
  auto log = MakeLog();
  std::vector<std::string> seen;
  log->SetOnMessage([&](const std::string& s) { seen.push_back(s); });
  log->LogTimed("hello");
  log->LogUntimed("plain");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Log is up and running. Game version: r8166 (UNSECURE!)", "hello", "plain"}));

  // A log whose folder cannot be created: the error reaches the caller, no callback.
  std::ofstream(fDir / "blocker") << "a file where a folder should be";
  auto broken = std::make_unique<TVTLog>(fDir / "blocker" / "engine.log");
  bool called = false;
  broken->SetOnMessage([&](const std::string&) { called = true; });
  // Brings the lock into play. Were it still held after the exception, the second thread would
  // block and join would never return.
  broken->ThreadSafe = true;
  EXPECT_THROW(broken->LogTimed("lost"), EVTFileError);
  // The lock is re-entrant, so only another thread can show that it was released.
  std::thread other([&] { EXPECT_THROW(broken->LogTimed("lost again"), EVTFileError); });
  other.join();
  EXPECT_FALSE(called);
}

TEST_F(LogTest, EmptyEngineLogDoesNothing) {
  ASSERT_EQ(gEngineLog, nullptr);
  LogTimed("nothing");
  LogTimedNumber("nothing", 1);
  LogUntimed("nothing");
  gEngineLog = MakeLog();
  LogTimedNumber("Houses -", -1);
  EXPECT_NE(FileText().find("     Houses - -1\r\n"), std::string::npos);
}
