/*
 * Lets four threads write timed and untimed entries to one TVTLog with ThreadSafe on, then reads
 * the file back line by line. The header must stand once, at the start, and all 800 entries must
 * arrive on lines of their own.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "LogTestFixture.h"

using namespace vt;
using fixtures::Header;
using fixtures::LogTest;

// Every thread starts with an untimed entry on a missing file, so they race to create it.
TEST_F(LogTest, ThreadSafeEntriesFromManyThreadsStayWhole) {
  auto log = MakeLog();
  log->ThreadSafe = true;
  constexpr int PerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i) {
        if (i % 2)
          log->LogTimedNumber("thread " + std::to_string(t) + " entry", i);
        else
          log->LogUntimed("thread " + std::to_string(t) + " untimed " + std::to_string(i));
      }
    });
  for (auto& t : threads) t.join();
  const std::string text = FileText();
  EXPECT_EQ(text.find(Header), 0u);
  EXPECT_EQ(text.find(Header, 1), std::string::npos);  // created once
  std::istringstream lines(text);
  int entries = 0;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_FALSE(line.empty());
    // getline takes off the line feed only, so a whole entry still ends in its carriage return.
    ASSERT_EQ(line.back(), '\r');
    if (line.find("thread ") != std::string::npos) ++entries;
  }
  EXPECT_EQ(entries, 4 * PerThread);
}
