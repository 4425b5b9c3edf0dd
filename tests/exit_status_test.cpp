// The one exit-status rule of the command line, over every subcommand: 2 when
// the command line is wrong, 1 when it is right but the work fails, and
// output that cannot be written is a failure too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_folder.h"
#include "commands/command_line.h"
#include "commands/standard_output.h"
#include "list_fixture.h"
#include "text/shown_text.h"

namespace {

// A quick make of a small list beside the current one, with `more` options.
std::vector<std::string> Make(std::vector<std::string> more) {
  std::vector<std::string> args{"make", "--list",  "made.DAT", "--seconds", "0.05", "--seed",
                                "1",    "--cover", "2:2",      "--hot",     "1-8"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(ExitStatus, TwoForAWrongCommandLineOneForWorkThatFails) {
  const CommandFolder folder;
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"report"}, 0},
      {{"report", "--pool", "29"}, 2},
      {{"report", "--pool", ""}, 2},
      {{"report", "--pool", "x"}, 2},
      {{"report", "--draw", "8"}, 2},
      {{"report", "--holes", "4:3"}, 2},
      {{"report", "--holes", "3:7"}, 2},  // M above the draw size of zlp.dat
      {{"report", "--max-holes", "-1"}, 2},
      {{"report", "--list", "none.DAT"}, 1},
      {{"report", "--list", "bad.DAT"}, 1},
      {{"check", "3", "7"}, 0},
      {{"check", "--pool", "29", "3"}, 2},
      {{"check", "--pool", "x", "3"}, 2},
      {{"check", "--at", "8", "3"}, 2},
      {{"check", "--at", "", "3"}, 2},
      {{"check"}, 2},
      {{"check", "50"}, 1},
      {{"check", "x"}, 1},
      {{"check", "1", "2", "3", "4", "5", "6", "7"}, 1},
      {{"check", "--list", "none.DAT", "3"}, 1},
      {{"history", "results.csv"}, 0},
      {{"history"}, 2},
      {{"history", "none.csv"}, 1},
      {{"export"}, 0},
      {{"export", "--csv", "--json"}, 2},
      {{"export", "--draw", "8"}, 2},
      {{"export", "--list", "bad.DAT"}, 1},
      {Make({}), 0},
      {Make({"--keys", "30,31,32,33"}), 0},
      {Make({"--keys", "30,31", "--blanks", "2"}), 0},
      {{"make", "--cover", "4:3", "--hot", "1-8"}, 2},
      {Make({"--hot", "1-50"}), 2},
      {Make({"--keys", "40,41,42,43,44"}), 2},
      {Make({"--keys", "40,41,42", "--blanks", "2"}), 2},
      {Make({"--blanks", "5"}), 2},
      {Make({"--seed", "-1"}), 2},
      {Make({"--seed", "18446744073709551616"}), 2},
      {Make({"--max-sets", "18446744073709551616"}), 2},
      {Make({"--max-sets", "0"}), 2},
      {Make({"--seconds", "x"}), 2},
      {Make({"--seconds", "86401"}), 2},
      {{"make", "--list", "no-folder/made.DAT", "--cover", "2:2", "--hot", "1-8", "--seconds",
        "0.05"},
       1},
      {{"help", "help"}, 0},
      {{"help", "report"}, 0},
      {{"help", "nothing"}, 2},
      {{"nothing"}, 2},
      {{"--nothing"}, 2},
  };
  for (const Case& c : cases) {
    std::string line = "zelpo";
    for (const std::string& arg : c.args) line += " '" + arg + "'";
    SCOPED_TRACE(line);
    const Ran run = Zelpo(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) continue;
    EXPECT_EQ(run.err.rfind("zelpo", 0), 0u) << run.err;
    if (c.status == 2) {
      EXPECT_NE(run.err.find("Usage: zelpo"), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
    } else {
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
  }
  EXPECT_EQ(Zelpo({"export", "--list", "made.DAT"}).status, 0) << "the made list is read back";
}

// A stream on a disk that is full from the first byte.
class FullDisk : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ExitStatus, OutputThatCannotBeWrittenFailsEverySubcommand) {
  const CommandFolder folder;
  const std::vector<std::string> runs[] = {
      {"report"},
      {"report", "--json"},
      {"check", "3", "7"},
      {"history", "results.csv"},
      {"export"},
      {"export", "--json"},
      Make({}),
      {"report", "--help"},
      {"help", "history"},
      {"help"},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
    FullDisk full;
    std::ostream out(&full);
    const Ran run = Zelpo(args, &out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("zelpo " + args[0] + ": cannot write the output: ", 0), 0u) << run.err;
  }
  for (const char* flag : {"--help", "--version"}) {
    FullDisk full;
    std::ostream out(&full);
    const Ran run = Zelpo({flag}, &out);
    EXPECT_EQ(run.status, 1) << flag;
    EXPECT_EQ(run.err.rfind("zelpo: cannot write the output: ", 0), 0u) << run.err;
  }
}

TEST(ExitStatus, StandardOutputTellsAFullDiskAndKeepsQuietForAReaderGone) {
  const CommandFolder folder;
  const char* args[] = {"zelpo", "export"};
  {
    StandardOutput full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(2, args, full, err), 1);
    EXPECT_EQ(err.str(), "zelpo export: cannot write the output: No space left on device\n");
  }
  // A pipe whose reader has gone, as for "zelpo export | head -n 1" with the
  // broken pipe ignored: the run fails, without a message.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  StandardOutput gone(ends[1]);
  std::ostringstream err;
  EXPECT_EQ(RunCommandLine(2, args, gone, err), 1);
  ::sigaction(SIGPIPE, &before, nullptr);
  EXPECT_TRUE(gone.ReaderGone());
  EXPECT_EQ(err.str(), "");
  // And a file takes it all.
  const std::string file = (std::filesystem::current_path() / "out.csv").string();
  StandardOutput written(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  std::ostringstream quiet;
  EXPECT_EQ(RunCommandLine(2, args, written, quiet), 0);
  EXPECT_EQ(quiet.str(), "");
  std::ifstream in(file);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "n1,n2,n3,n4,n5,n6");
}

TEST(ExitStatus, MessagesQuoteTextEscapedAndShort) {
  const CommandFolder folder;
  const std::string junk(128 * 1024, '7');
  folder.Write("escape.DAT", ListText(kDescription, kShortPool, "", {"  1  2 \x1b[2J  4"}));
  folder.Write("junk.DAT", ListText(kDescription, kShortPool, "", {"  1 " + junk + "x"}));
  folder.Write("dated.csv", "\x1b]0;owned\x07 2024-01-06,3,7,12,15,21,30\n2024-01-13-" +
                                std::string(100, 'x') + ",3,7,12,15,21,33\n");
  const std::vector<std::string> runs[] = {
      {"report", "--list", "escape.DAT"},
      {"report", "--list", "junk.DAT"},
      {"check", "\x1b[31m"},
      {"check", junk},
      {"check", "--pool", "\x1b[31m" + junk, "3"},
      {"make", "--cover", "2:2", "--hot", "1-8,\x1b[31m" + junk},
      {"\x1b[31m" + junk},
      {"help", "\xff\xfe"},
      {"history", "dated.csv"},
      {"history", "\x1b[31m.csv"},
      {"history", "results.csv", "\x1b[31m" + junk},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(EscapedText(args[0] + " " + args.back()).substr(0, 80));
    const Ran run = Zelpo(args);
    for (const std::string& text : {run.out, run.err}) {
      EXPECT_EQ(text.find('\x1b'), std::string::npos) << EscapedText(text).substr(0, 200);
      EXPECT_EQ(text.find('\xff'), std::string::npos) << EscapedText(text).substr(0, 200);
    }
    EXPECT_LT(run.err.size(), 400u) << EscapedText(run.err).substr(0, 400);
  }
  EXPECT_NE(Zelpo({"check", "\x1b[31m"}).err.find("\"\\x1b[31m\" is not a whole number"),
            std::string::npos);
  const std::string dated = Zelpo({"history", "dated.csv"}).out;
  // A control byte in a date is shown as "?", never sent to the terminal.
  EXPECT_NE(dated.find("owned? 2024-01-06"), std::string::npos) << dated;
  std::istringstream lines(dated);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ExitStatus, EveryHelpLineFitsEightyColumns) {
  std::vector<std::vector<std::string>> helps = {{"--help"}, {"help"}, {"help", "help"}};
  for (const SubcommandEntry& entry : kSubcommands) {
    helps.push_back({"help", entry.name});
    helps.push_back({entry.name, "--help"});
  }
  for (const std::vector<std::string>& args : helps) {
    const Ran run = Zelpo(args);
    EXPECT_EQ(run.status, 0) << args[0];
    std::istringstream lines(run.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_LE(line.size(), 80u) << args.back() << ": " << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    }
    EXPECT_GT(count, 5) << args.back();
    EXPECT_NE(run.out.find("Exit status: 0 done; 1 when"), std::string::npos) << args.back();
  }
}

}  // namespace
