/*
 * Runs the vtres program as a child process and checks what its checksum command prints, reports
 * and returns. Input files go into a scratch folder that each test gets for itself, and their
 * paths are passed on the command line. Expected sums are fixed numbers for tiny inputs and come
 * from a Python script for large ones. Exit code 1 stands for a file or an output that failed, 2
 * for wrong arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "RunProcess.h"
#include "ScratchFolder.h"

using vttest::RunProcess;
using vttest::RunVtres;

namespace {

class ChecksumCommand : public ::testing::Test {
protected:
  std::string WriteFile(const std::string& aName, const std::string& aBytes) {
    const auto path = fDir / aName;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the program is started.
    std::ofstream(path, std::ios::binary) << aBytes;
    return path.string();
  }

  vt::fixtures::ScratchFolder fDir;
};

}  // namespace

TEST_F(ChecksumCommand, PrintsOneLinePerFile) {
  const std::string abc = WriteFile("abc.txt", "abc");
  const std::string empty = WriteFile("empty.bin", "");
  const auto r = RunVtres({"checksum", abc, empty});
  EXPECT_EQ(r.exitCode, 0);
  // For "abc", A = 1 + 97 + 98 + 99 = 295 and B = 98 + 196 + 295 = 589, giving 295 * 65536 + 589 =
  // 19333709. An empty file keeps A = 1 and B = 0, hence 65536.
  EXPECT_EQ(r.out, "19333709  " + abc + "\n65536  " + empty + "\n");
  EXPECT_EQ(r.err, "");
}

// Below 16 MiB the sum A never wraps, so the value is the standard Adler-32
// with its halves swapped: Python's zlib gives an independent answer.
TEST_F(ChecksumCommand, MatchesAnIndependentComputation) {
  std::mt19937 rng(3);
  std::string data(300000, '\0');
  for (auto& c : data) c = char(rng());
  const std::string path = WriteFile("random.bin", data);
#ifdef _WIN32
  GTEST_SKIP() << "the independent reader is Python on Linux";
#endif
  const auto expected = RunProcess("/usr/bin/python3", {"-c",
                                                        "import sys,zlib\n"
                                                        "a=zlib.adler32(open(sys.argv[1],'rb').read())\n"
                                                        "print(((a&0xffff)<<16)|(a>>16))",
                                                        path});
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  const auto r = RunVtres({"checksum", path});
  EXPECT_EQ(r.exitCode, 0);
  // Python's print ends with a newline, which is cut off so that the path can follow on the same
  // line.
  EXPECT_EQ(r.out, expected.out.substr(0, expected.out.size() - 1) + "  " + path + "\n");
}

// Past 16 MiB of high bytes the unreduced sum A wraps at 2^32; the file is read
// in pieces. Python computes the value on its own: zlib's Adler-32 where A
// cannot wrap, byte by byte where it can.
TEST_F(ChecksumCommand, AFileWhoseSumWrapsMatchesAnIndependentComputation) {
  // Starting from 1, A reaches exactly 2^32 after 16843009 bytes of 255 and falls to 0; 17 MiB is
  // 17825792 bytes, enough to pass that point.
  std::string data(17u << 20, '\xFF');
  std::mt19937 rng(9);
  for (int i = 0; i < (1 << 20) + 12345; ++i) data += char(rng());
  const std::string path = WriteFile("wraps.bin", data);
#ifdef _WIN32
  GTEST_SKIP() << "the independent reader is Python on Linux";
#endif
  // The wrap takes away 2^32, which is 225 modulo 65521, so a plain Adler-32 differs from there
  // on. The script therefore keeps its own unreduced a beside zlib and goes byte by byte only
  // through pieces that could reach the wrap.
  const auto expected = RunProcess("/usr/bin/python3", {"-c", R"(
import sys, zlib
d = open(sys.argv[1], 'rb').read()
M, Base = 1 << 32, 65521
a, b = 1, 0
for i in range(0, len(d), 4096):
    piece = d[i:i + 4096]
    if a + 255 * len(piece) + Base < M:
        b = zlib.adler32(piece, (b << 16) | (a % Base)) >> 16
        a += sum(piece)
    else:
        for c in piece:
            a = (a + c) % M
            b = (a + b) % M % Base
print(((a % Base) << 16) + b)
)",
                                                        path});
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  const auto r = RunVtres({"checksum", path});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, expected.out.substr(0, expected.out.size() - 1) + "  " + path + "\n");
}

TEST_F(ChecksumCommand, UnreadableFilesAreReportedAndTheRestPrinted) {
  const std::string abc = WriteFile("abc.txt", "abc");
  const std::string missing = (fDir / "missing.bin").string();
  // The missing file comes first, so the sum printed for the next one shows that a failure does
  // not end the run; the exit code still reports it.
  const auto r = RunVtres({"checksum", missing, abc, fDir.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "19333709  " + abc + "\n");
  EXPECT_EQ(r.err.rfind("vtres: ", 0), 0u);
  EXPECT_NE(r.err.find(missing), std::string::npos);
  EXPECT_NE(r.err.find("\nvtres: "), std::string::npos);  // the folder too
}

TEST_F(ChecksumCommand, OutputThatCannotBeWrittenIsAFailure) {
  const std::string abc = WriteFile("abc.txt", "abc");
  const auto r = vttest::RunWithUnwritableOutput(VTRES_PATH, {"checksum", abc});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind("vtres: ", 0), 0u);
}

TEST_F(ChecksumCommand, UsageAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"checksum"}, 2},        {{"checksum", "--frobnicate"}, 2}, {{}, 2},
      {{"no-such-command"}, 2}, {{"checksum", "--help"}, 0},       {{"--help"}, 0},
  };
  for (const auto& c : cases) {
    const auto r = RunVtres(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    if (c.exitCode == 0)
      EXPECT_NE(r.out.find("checksum"), std::string::npos);
    else
      EXPECT_EQ(r.err.rfind("vtres: ", 0) == 0 || r.err.rfind("usage:", 0) == 0, true);
  }
}
