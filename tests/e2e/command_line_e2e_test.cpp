// The master disk's programs as a user runs them from a shell with no
// terminal at all: the subcommands in ZELPO's folder, --help and --version,
// and what the disk ships beside them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "list_fixture.h"
#include "program_run.h"
#include "scratch_dir.h"

namespace {

// The output of a shell command line.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

TEST(CommandLineE2e, HelpAndVersionOfBothProgramsWithoutATerminal) {
  const ScratchDir dir;
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int status;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
  };
  const Case cases[] = {
      {ZELPO_BINARY, {"--version"}, 0, "zelpo 2.8\n", ""},
      {ZELPO_BINARY, {"--help"}, 0, "ZELPO, the lottery-wheeling program.", ""},
      {ZELPO_BINARY, {"help", "history"}, 0, "check every past draw", ""},
      {ZELPO_BINARY, {"export", "--help"}, 0, "write the current list", ""},
      {ZELPO_BINARY, {"--bogus"}, 2, "", "zelpo: there is no option \"--bogus\"\nUsage: zelpo"},
      {ZELPO_BINARY, {"chek"}, 2, "", "zelpo: there is no subcommand \"chek\"\nUsage: zelpo"},
      {COPYZLP_BINARY, {"--version"}, 0, "COPYZLP 2.8\n", ""},
      {COPYZLP_BINARY, {"--help"}, 0, "COPYZLP, the installer of ZELPO.", ""},
      {COPYZLP_BINARY,
       {"-x"},
       2,
       "",
       "COPYZLP: The following argument was not expected: -x\nUsage: COPYZLP"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.program, c.args, dir.Path());
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.args[0];
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args[0];
    if (c.out.empty()) {
      EXPECT_EQ(run.out, "") << c.args[0];
    }
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "") << c.args[0];
    }
  }
  // Without arguments it is still the screen program, which needs one.
  const ProgramRun screen = RunProgram(ZELPO_BINARY, {}, dir.Path());
  EXPECT_EQ(screen.status, 1);
}

TEST(CommandLineE2e, SubcommandsReadTheListOfTheFolderTheyRunIn) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT",
             ListText(kDescription, kShortPool, "",
                      {SetLine({3, 7, 12, 15, 21, 30}), SetLine({3, 7, 12, 15, 21, 33}),
                       SetLine({1, 2, 4, 5, 6, 8})}));
  WriteBytes(
      dir / "results.csv",
      "Date,N1,N2,N3,N4,N5,N6,Bonus\r\n2024-01-05,3,7,12,15,21,30,1\r\n2024-01-12,1,2,3\r\n");

  const ProgramRun check =
      RunProgram(ZELPO_BINARY, {"check", "--json", "3", "7", "12", "15", "21", "30"}, dir.Path());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "{\"draw\":[3,7,12,15,21,30],\"tally\":[1,0,0,0,0,1,1,0]}\n");

  const ProgramRun history =
      RunProgram(ZELPO_BINARY, {"history", "--json", "results.csv"}, dir.Path());
  EXPECT_EQ(history.status, 1);
  EXPECT_EQ(history.err,
            "zelpo history: results.csv, line 3 skipped: holds only 3 numbers in its drawn-number "
            "columns, a draw has 6\n");
  EXPECT_EQ(history.out,
            "{\"draws\":[{\"line\":2,\"date\":\"2024-01-05\",\"numbers\":[3,7,12,15,21,30],"
            "\"tally\":[1,0,0,0,0,1,1,0]}],\"skipped\":[3],"
            "\"summary\":{\"draws\":1,\"best\":[0,0,0,0,0,0,1,0],\"sets\":[1,0,0,0,0,1,1,0]}}\n");

  const ProgramRun exported = RunProgram(ZELPO_BINARY, {"export"}, dir.Path());
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.out, "n1,n2,n3,n4,n5,n6\n3,7,12,15,21,30\n3,7,12,15,21,33\n1,2,4,5,6,8\n");

  // The export brought back in is the same list, and a file not in the list
  // format is refused as a list.
  WriteBytes(dir / "sets.csv", exported.out);
  const ProgramRun imported = RunProgram(ZELPO_BINARY, {"import", "sets.csv"}, dir.Path());
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(RunProgram(ZELPO_BINARY, {"export"}, dir.Path()).out, exported.out);
  const ProgramRun refused = RunProgram(ZELPO_BINARY, {"report", "--list", "sets.csv"}, dir.Path());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("run zelpo import sets.csv"), std::string::npos) << refused.err;

  const ScratchDir elsewhere;
  const ProgramRun lost = RunProgram(ZELPO_BINARY, {"export"}, elsewhere.Path());
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.err.find("zlp.dat in "), std::string::npos) << lost.err;
  EXPECT_EQ(lost.out, "");
}

TEST(CommandLineE2e, OutputThatCannotBeWrittenFailsAndAReaderThatGoesEndsItQuietly) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  // Far more than a pipe holds, so that the export is still writing when
  // head has gone.
  std::vector<std::string> sets;
  for (int i = 0; i < 20000; ++i) sets.push_back(NthSet(i % 200));
  WriteBytes(dir / "DRW-SIX.DAT", ListText(kDescription, kShortPool, "", sets));
  const std::string in = "cd '" + dir.Path().string() + "' && ";
  const std::string zelpo = "'" ZELPO_BINARY "'";

  EXPECT_EQ(Shell(in + zelpo + " export --json 2>&1 >/dev/full; echo \"status $?\""),
            "zelpo export: cannot write the output: No space left on device\nstatus 1\n");
  EXPECT_EQ(Shell(in + zelpo + " --help 2>&1 >/dev/full; echo \"status $?\""),
            "zelpo: cannot write the output: No space left on device\nstatus 1\n");
  // As a shell runs it, the broken pipe ends the export at once; where the
  // signal is ignored, the failed write does, and neither says a word.
  EXPECT_EQ(
      Shell(in + "(" + zelpo + " export --csv 2>&1; echo \"status $?\" >&2) 2>&1 | head -n 1"),
      "n1,n2,n3,n4,n5,n6\n");
  EXPECT_EQ(Shell(in + "{ (trap '' PIPE; " + zelpo +
                  " export --csv 2>errors; echo \"status $?\" >status) | head -n 1; } && cat "
                  "errors status"),
            "n1,n2,n3,n4,n5,n6\nstatus 1\n");
}

TEST(CommandLineE2e, ALockFileThatIsNotAPlainFileStopsTheProgram) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  std::filesystem::create_directory(dir / "zlp.lck");
  const ProgramRun screens = RunProgram(ZELPO_BINARY, {}, dir.Path());
  EXPECT_EQ(screens.status, 1);
  EXPECT_NE(screens.err.find("/zlp.lck is a folder, not a plain file"), std::string::npos)
      << screens.err;
  const ProgramRun make = RunProgram(
      ZELPO_BINARY, {"make", "--cover", "2:2", "--hot", "1-8", "--seconds", "0.05"}, dir.Path());
  EXPECT_EQ(make.status, 1);
  EXPECT_NE(make.err.find("zlp.lck is a folder, not a plain file"), std::string::npos) << make.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "DRW-SIX.DAT"));
}

TEST(MasterDisk, ProgramsAreStrippedAndTheManualPagesReadCleanly) {
  for (const char* program : {"zelpo", "COPYZLP"}) {
    const std::string sections =
        Shell("readelf -S --wide '" DISK_DIR "/" + std::string(program) + "'");
    EXPECT_NE(sections.find(".text"), std::string::npos) << program;
    EXPECT_EQ(sections.find(".symtab"), std::string::npos) << program;
    EXPECT_EQ(sections.find(".debug"), std::string::npos) << program;
  }
  for (const char* page : {"zelpo.1", "COPYZLP.1"}) {
    const std::string file = DISK_DIR "/" + std::string(page);
    ASSERT_TRUE(std::filesystem::exists(file)) << page;
    // groff's every warning, on standard error; none is wanted.
    EXPECT_EQ(Shell("LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z '" + file + "' 2>&1"), "") << page;
    // man's sandbox refuses the shared memory of a clock faked by libfaketime.
    const std::string shown =
        Shell("MAN_DISABLE_SECCOMP=1 MANWIDTH=80 LC_ALL=C.UTF-8 man -l '" + file + "' 2>&1");
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS", "EXAMPLES"}) {
      EXPECT_NE(shown.find(section), std::string::npos) << page << ": " << section;
    }
  }
}

// Every subcommand of the program and every long option of each stands in
// its manual page, so that a new option cannot ship unexplained.
TEST(MasterDisk, TheManualPageNamesEverySubcommandAndOption) {
  std::string page = ReadBytes(DISK_DIR "/zelpo.1");
  page = std::regex_replace(page, std::regex("\\\\-"), "-");
  CLI::App zelpo;
  for (auto add : {AddReportCommand, AddCheckCommand, AddHistoryCommand, AddExportCommand,
                   AddMakeCommand, AddGameCommand}) {
    const Subcommand command = add(zelpo);
    const std::string name = command.app->get_name();
    EXPECT_NE(page.find(".SS \"zelpo " + name), std::string::npos) << name;
    for (const CLI::Option* option : command.app->get_options()) {
      for (const std::string& longName : option->get_lnames()) {
        if (longName == "help") continue;
        EXPECT_NE(page.find("--" + longName), std::string::npos) << name << " --" << longName;
      }
    }
  }
}

}  // namespace
