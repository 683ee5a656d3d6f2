// vtres houses and vtres pattern, end to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrelUtils.h"
#include "HousesDatBuilder.h"
#include "PatternFileBuilder.h"
#include "RunProcess.h"
#include "ScratchFolder.h"

using vt::fixtures::HousesDatBuilder;
using vt::fixtures::PatternFileBuilder;
using vt::fixtures::ReadWholeFile;
using vt::fixtures::ScratchFolder;

namespace {

std::string In(const ScratchFolder& aFolder, const char* aName) { return (aFolder / aName).string(); }

// Makes aFolder the current folder until the guard goes.
class CurrentFolderGuard {
public:
  // The old folder is saved before the body changes it. The current folder belongs to the whole
  // process, so without a way back later tests would resolve relative paths in the wrong place.
  explicit CurrentFolderGuard(const std::filesystem::path& aFolder) : fSaved(std::filesystem::current_path()) {
    std::filesystem::current_path(aFolder);
  }
  ~CurrentFolderGuard() { std::filesystem::current_path(fSaved); }

private:
  std::filesystem::path fSaved;
};

// Counts CR LF pairs, not lines of text: a bare "\n" adds nothing, and "a\r\nb" counts as 1
// because its last line is not ended.
int LineCount(const std::string& aText) {
  int lines = 0;
  // The assignment inside the condition moves at to the pair just found; the step of 2 then passes
  // over it, so no pair is found twice.
  for (size_t at = 0; (at = aText.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  return lines;
}

// Exit code 1 marks a data or file error, as against 2 for a wrong command line.
void ExpectOneErrorLineNaming(const vttest::ProcessResult& aRun, const std::string& aName) {
  EXPECT_EQ(aRun.exitCode, 1);
  EXPECT_EQ(aRun.out, "");
  EXPECT_TRUE(aRun.err.starts_with("vtres: ")) << aRun.err;
  // In the system's own separators, as the message names it.
  EXPECT_NE(aRun.err.find(std::filesystem::path(aName).make_preferred().string()), std::string::npos) << aRun.err;
  // The first newline has to be the last character, which makes it one line. For an empty text
  // both sides would be npos and match, so it is the prefix check above that catches a silent
  // failure.
  EXPECT_EQ(aRun.err.find('\n'), aRun.err.size() - 1) << aRun.err;
}

}  // namespace

TEST(VtresHouses, WritesTheCsvAndPrintsTheChecksum) {
  ScratchFolder folder;
  HousesDatBuilder b;
  b.Put8(1, HousesDatBuilder::WoodCost, 3);
  b.SaveUnder(folder / "game");
  // The expected checksum is worked out in decimal from the builder's own bytes, so it follows
  // when the test data changes.
  const std::string crc = "CRC " + std::to_string(vt::StreamChecksum(b.Bytes().data(), b.Bytes().size())) + "\n";

  const auto run = vttest::RunVtres({"houses", "--root", In(folder, "game"), "--csv", In(folder, "out.csv")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, crc);
  const std::string csv = ReadWholeFile(folder / "out.csv");
  // The header line and 174 lines after it.
  EXPECT_EQ(LineCount(csv), 175);
  EXPECT_TRUE(
      csv.starts_with("House name;WoodCost;StoneCost;ResProductionX\r\n~~~String 10 out of range!~~~;0;0;0;\r\n"));

  // Without --root: the current folder.
  b.SaveUnder(folder.Path());
  // Declared after folder and so destroyed before it: the process has left the scratch folder by
  // the time that object goes.
  const CurrentFolderGuard guard(folder.Path());
  const auto here = vttest::RunVtres({"houses", "--csv", "here.csv"});
  EXPECT_EQ(here.exitCode, 0) << here.err;
  EXPECT_EQ(here.out, crc);
  // The same bytes read from another place must give the same CSV, byte for byte.
  EXPECT_EQ(ReadWholeFile(folder / "here.csv"), csv);
}

TEST(VtresHouses, MissingOrUnreadableFileIsNamed) {
  ScratchFolder folder;
  ExpectOneErrorLineNaming(
      vttest::RunVtres({"houses", "--root", In(folder, "nowhere"), "--csv", In(folder, "out.csv")}),
      "nowhere/data/defines/houses.dat");
  // A folder with the file's name: the path exists, but it cannot be read as a file.
  std::filesystem::create_directories(folder / "game" / "data" / "defines" / "houses.dat");
  ExpectOneErrorLineNaming(vttest::RunVtres({"houses", "--root", In(folder, "game"), "--csv", In(folder, "out.csv")}),
                           "game/data/defines/houses.dat");
  // Checked after both runs, so neither failure may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.csv"));
}

TEST(VtresPattern, WritesTheCsvAndPrintsTheChecksum) {
  ScratchFolder folder;
  PatternFileBuilder b;
  // This 5 is expected back in the first cell, "1 5"; the cell after it, not set here, reads "2
  // 0".
  b.SetEntry(0, 3, 5);
  b.Save(folder / "pattern.dat");
  const auto run = vttest::RunVtres({"pattern", In(folder, "pattern.dat"), "--csv", In(folder, "Pattern.csv")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "CRC " + std::to_string(vt::StreamChecksum(b.Bytes().data(), b.Bytes().size())) + "\n");
  const std::string csv = ReadWholeFile(folder / "Pattern.csv");
  // The PatternDAT line and 47 more.
  EXPECT_EQ(LineCount(csv), 48);
  EXPECT_TRUE(csv.starts_with("PatternDAT\r\n1 5;2 0;")) << csv.substr(0, 30);
}

TEST(VtresPattern, MissingOrShortFileIsNamed) {
  ScratchFolder folder;
  ExpectOneErrorLineNaming(vttest::RunVtres({"pattern", In(folder, "absent.dat"), "--csv", In(folder, "out.csv")}),
                           "absent.dat");
  PatternFileBuilder b;
  // Resized before saving, so the file exists and opens but holds only 100 bytes.
  b.Bytes().resize(100);
  b.Save(folder / "short.dat");
  ExpectOneErrorLineNaming(vttest::RunVtres({"pattern", In(folder, "short.dat"), "--csv", In(folder, "out.csv")}),
                           "short.dat");
  // Output must not be started before the input has proved good: a short pattern file leaves no
  // partial CSV.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.csv"));
}

TEST(VtresGameData, UsageErrorsAndHelp) {
  // Only the exit code and the prefix are checked for these lines; the exact words are held by the
  // table in UsageTest.cpp.
  const std::vector<std::vector<std::string>> usage = {
      {"houses"},
      {"houses", "--root", "x"},
      {"houses", "--csv"},
      {"houses", "--csv", "a.csv", "extra"},
      {"houses", "--bogus", "--csv", "a.csv"},
      {"pattern"},
      {"pattern", "file.dat"},
      {"pattern", "--csv", "a.csv"},
      {"pattern", "a.dat", "b.dat", "--csv", "a.csv"},
      {"pattern", "a.dat", "--csv", "a.csv", "--bogus"},
  };
  for (const auto& args : usage) {
    const auto run = vttest::RunVtres(args);
    // On failure the number of arguments and the last one tell which line it was.
    EXPECT_EQ(run.exitCode, 2) << args.size() << " " << args.back();
    EXPECT_TRUE(run.err.starts_with("vtres: ")) << run.err;
  }
  for (const char* command : {"houses", "pattern"}) {
    const auto help = vttest::RunVtres({command, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with(std::string("usage: vtres ") + command)) << help.out;
  }
}

// Options may come as --csv=OUT, in any order; given twice, the later one counts.
TEST(VtresPattern, OptionFormsAndRepeats) {
  ScratchFolder folder;
  PatternFileBuilder b;
  b.Save(folder / "pattern.dat");
  // The first line joins option and value with "=" and puts them before FILE; the second gives
  // --csv on both sides of FILE, with different names.
  const std::vector<std::vector<std::string>> lines = {
      {"pattern", "--csv=" + In(folder, "a.csv"), In(folder, "pattern.dat")},
      {"pattern", "--csv", In(folder, "ignored.csv"), In(folder, "pattern.dat"), "--csv", In(folder, "b.csv")},
  };
  for (const auto& args : lines) {
    const auto run = vttest::RunVtres(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "a.csv"));
  EXPECT_TRUE(std::filesystem::exists(folder / "b.csv"));
  // The earlier --csv value is dropped altogether, not written as a second copy.
  EXPECT_FALSE(std::filesystem::exists(folder / "ignored.csv"));
}
