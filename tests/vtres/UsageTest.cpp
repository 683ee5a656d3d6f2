// The command line of every vtres command: help, and usage errors in vtres's
// own words (never the parser library's texts, exit codes or help layout).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "RunProcess.h"

using vttest::RunVtres;

// Each command runs with four argument lines. Two of them are wrong as they stand, so help must be
// recognised before unknown options or missing values are reported, even where --help stands in
// the place of the value of --csv.
TEST(VtresUsage, EveryCommandHasItsHelpOnStdout) {
  // The completion test below loops over the same names, and the overview text lists them too: a
  // new command belongs in all three places.
  for (const char* command : {"checksum", "houses", "pattern", "info", "palette", "export", "build", "atlas", "diff"})
    for (const std::vector<std::string>& args : {std::vector<std::string>{command, "--help"},
                                                 {command, "-h"},
                                                 {command, "--bogus", "-h"},  // help wins over a wrong line
                                                 {command, "--csv", "--help"}}) {
      const auto r = RunVtres(args);
      SCOPED_TRACE(::testing::PrintToString(args));
      EXPECT_EQ(r.exitCode, 0);
      // The space after the name makes the match end at a whole word, and shows that the usage
      // line goes on to the arguments.
      EXPECT_TRUE(r.out.starts_with(std::string("usage: vtres ") + command + " ")) << r.out;
      EXPECT_EQ(r.err, "");
    }
}

TEST(VtresUsage, OverviewListsTheCommands) {
  // Compared whole, down to the spaces and the last newline. The one text serves three outcomes:
  // stdout when help is asked for, stderr when no command is given, and the tail of the unknown
  // command message.
  const std::string overview =
      "usage: vtres COMMAND ARGS...\n\nCommands:\n"
      "  checksum    print the engine checksum of files\n"
      "  houses      summarise houses.dat as CSV\n"
      "  pattern     report a tileset pattern file as CSV\n"
      "  info        list the sprites of an .rxx or .rx archive\n"
      "  palette     print the 256 colours of a palette file\n"
      "  export      take a sprite pack apart into PNG pictures\n"
      "  build       put a sprite pack together into an .rxx archive\n"
      "  atlas       pack a sprite pack's sprites into texture atlases\n"
      "  diff        compare two sprite packs sprite by sprite\n"
      "\nRun 'vtres COMMAND --help' for a command's arguments.\n"
      "Exit codes: 0 success, 1 data or file error, 2 usage error.\n";
  for (const char* help : {"--help", "-h", "help"}) {
    const auto r = RunVtres({help});
    EXPECT_EQ(r.exitCode, 0) << help;
    EXPECT_EQ(r.out, overview) << help;
  }
  // "help COMMAND" is that command's help.
  const auto helpExport = RunVtres({"help", "export"});
  EXPECT_EQ(helpExport.exitCode, 0);
  // Two runs are compared with each other, so the wording of export's help can change without an
  // edit here.
  EXPECT_EQ(helpExport.out, RunVtres({"export", "--help"}).out);
  // Equality alone would also hold if both runs printed nothing or both printed the overview,
  // which starts with "usage: vtres COMMAND".
  EXPECT_TRUE(helpExport.out.starts_with("usage: vtres export")) << helpExport.out;
  // An empty command line gets the same text as help, but as a usage error: on stderr, with exit
  // code 2.
  const auto none = RunVtres({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, overview);
  // Only the first element spells out its type, from which the type of the list is deduced. Both
  // lines name frobnicate, so one expected message fits both.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"frobnicate", "x"}, {"help", "frobnicate"}}) {
    const auto unknown = RunVtres(args);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "vtres: unknown command 'frobnicate'\n" + overview);
  }
}

// Exactly two lines on stderr, nothing on stdout, exit 2.
TEST(VtresUsage, ErrorsAreNamedInVtresWords) {
  // text is the message without the "vtres: " prefix and the closing hint. args must start with a
  // command, because the expected hint is built from args[0].
  struct Case {
    std::vector<std::string> args;
    std::string text;
  };
  // Where a line has several faults, the table fixes which one is named: a stray option comes
  // before a missing value ("pattern --bogus --csv"), and a missing FILE before a missing --csv
  // ("pattern"). An empty --csv value counts as no option for houses but as a missing value for
  // pattern. None of the named files is created here, and the expected code is still 2, not the 1
  // of a file error.
  const Case cases[] = {
      {{"checksum"}, "checksum needs at least one FILE"},
      {{"checksum", "a", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"checksum", "-x", "--y"}, "unknown option '-x'"},  // the first stray argument
      {{"checksum", "--", "a"}, "unknown option '--'"},
      {{"houses"}, "houses needs --csv OUT"},
      {{"houses", "--root", "x"}, "houses needs --csv OUT"},
      {{"houses", "--csv", ""}, "houses needs --csv OUT"},
      {{"houses", "--csv"}, "--csv needs a value"},
      {{"houses", "--csv", "a.csv", "--root"}, "--root needs a value"},
      {{"houses", "--root", "", "--csv", "a.csv"}, "--root needs a folder"},
      {{"houses", "--csv", "a.csv", "extra"}, "unexpected argument 'extra'"},
      {{"houses", "--bogus", "--csv", "a.csv"}, "unknown option '--bogus'"},
      {{"pattern"}, "pattern needs a FILE"},
      {{"pattern", "file.dat"}, "pattern needs --csv OUT"},
      {{"pattern", "--csv", "a.csv"}, "pattern needs a FILE"},
      {{"pattern", "a.dat", "--csv"}, "--csv needs a value"},
      {{"pattern", "a.dat", "--csv", ""}, "--csv needs a value"},
      {{"pattern", "a.dat", "b.dat", "--csv", "a.csv"}, "unexpected argument 'b.dat'"},
      {{"pattern", "a.dat", "--csv", "a.csv", "--bogus"}, "unknown option '--bogus'"},
      {{"pattern", "--bogus", "--csv"}, "unknown option '--bogus'"},
      {{"info"}, "info needs exactly one ARCHIVE"},
      {{"info", "a.rxx", "b.rxx"}, "info needs exactly one ARCHIVE"},
      {{"info", "a.rxx", "--xml"}, "unknown option '--xml'"},
      {{"info", "picture.png"}, "cannot tell the kind of 'picture.png': the name must end in .rxx or .rx"},
      {{"palette"}, "palette needs exactly one FILE"},
      {{"palette", "a.bbm", "b.bbm"}, "palette needs exactly one FILE"},
      {{"palette", "--x"}, "unknown option '--x'"},
      {{"diff"}, "diff needs A and B"},
      {{"diff", "a.rxx"}, "diff needs A and B"},
      {{"diff", "a.rxx", "b.rxx", "c.rxx"}, "unexpected argument 'c.rxx'"},
      {{"diff", "a.rxx", "b.png"}, "cannot tell the format of 'b.png': give a folder, an .rxx or an .rx archive"},
      {{"diff", "a.rxx", "b.rxx", "--kind", "castles"},
       "unknown kind 'castles' (kinds: trees houses units gui guimain custom tiles)"},
  };
  for (const Case& c : cases) {
    const auto r = RunVtres(c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // For {"houses", "--csv"} this is "vtres: --csv needs a value", then "Run 'vtres houses
    // --help' for usage.", each ended by a newline. Comparing the whole text also rules out a
    // third line.
    EXPECT_EQ(r.err, "vtres: " + c.text + "\nRun 'vtres " + c.args[0] + " --help' for usage.\n");
  }
}

TEST(VtresUsage, VersionIsOneLine) {
  const auto r = RunVtres({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  // The first newline must also be the last character: in "vtres x\n" it is at index 7 of 8
  // characters.
  EXPECT_TRUE(r.out.starts_with("vtres ") && r.out.ends_with("\n") && r.out.find('\n') == r.out.size() - 1) << r.out;
  EXPECT_EQ(r.err, "");
}

// The options are declared once: the completion is made from the
// declarations, and each command's help names exactly those options.
TEST(VtresUsage, HelpAndCompletionNameTheDeclaredOptions) {
  const auto completion = RunVtres({"--completion"});
  // Without a completion script the searches below would have nothing to look in, so the test
  // stops here.
  ASSERT_EQ(completion.exitCode, 0);
  // Returns a set, so the order of the options and how often a text repeats them do not matter.
  const auto optionsIn = [](const std::string& aText) {
    std::set<std::string> options;
    // Matches long options in lower case only: "--csv=OUT" gives "--csv", and "-h" gives nothing.
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(aText.begin(), aText.end(), option); it != std::sregex_iterator(); ++it)
      options.insert(it->str());
    return options;
  };
  for (const char* command : {"checksum", "houses", "pattern", "info", "palette", "export", "build", "atlas", "diff"}) {
    SCOPED_TRACE(command);
    // The indent and the closing bracket tie the search to the command's own branch in the script,
    // not to its name elsewhere.
    const std::string line = "    " + std::string(command) + ") options=\"";
    const size_t at = completion.out.find(line);
    ASSERT_NE(at, std::string::npos);
    // Cuts the script from the branch to the end of that line, so the options of the next command
    // do not leak in.
    std::set<std::string> completed = optionsIn(completion.out.substr(at, completion.out.find('\n', at) - at));
    // The completion may offer --help, but the help text is expected not to list it; without this
    // step the sets would differ by that one name.
    completed.erase("--help");
    EXPECT_EQ(optionsIn(RunVtres({command, "--help"}).out), completed);
  }
  // The same kinds in the same order as in diff's "unknown kind" message above; a new kind changes
  // both.
  EXPECT_NE(completion.out.find("local kinds=\"trees houses units gui guimain custom tiles\""), std::string::npos);
}
