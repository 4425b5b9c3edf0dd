#include "commands/make_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "check_fixtures.h"
#include "commands/command_line.h"
#include "commands/list_source.h"
#include "commands/report_text.h"
#include "cover/list_checks.h"
#include "main/screens.h"
#include "signal_setting.h"
#include "test_machine.h"
#include "wheel/guarantee_holes.h"

namespace {

using covering::CoverProblem;
using covering::CoverResult;
using covering::CoverSearchOptions;
using covering::SearchCover;

struct MakeRun {
  int status = 0;
  std::string out, err;
  std::string said;  // out as one line: its lines are wrapped for 80 columns
};

MakeRun Make(std::vector<std::string> args) {
  std::vector<const char*> argv{"zelpo", "make"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  MakeRun run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  run.said = run.out;
  std::replace(run.said.begin(), run.said.end(), '\n', ' ');
  return run;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The list as the command line reads it, and its holes by the exact check.
CurrentList Load(const std::filesystem::path& file, int pool, int draw) {
  ListSource source;
  source.listFile = file.string();
  source.pool = pool;
  source.draw = draw;
  Outcome<CurrentList> list = LoadCurrentList(source);
  EXPECT_TRUE(list.Succeeded()) << list.Reason();
  return list ? *list : CurrentList{};
}

std::vector<int> Range(int from, int to) {
  std::vector<int> numbers;
  for (int n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}

// A request of "3 if 3" on the hot numbers 1 to hot, its list in dir.
CoverRequest ThreeIfThree(const TempDir& dir, int hot, double seconds) {
  CoverRequest request;
  request.pool = 49;
  request.draw = 6;
  request.t = 3;
  request.m = 3;
  request.hot = Range(1, hot);
  request.seconds = seconds;
  request.file = dir / "DRW-SIX.DAT";
  request.fileName = "DRW-SIX.DAT";
  return request;
}

const std::string kOldList =
    "\"Wheeling  1 out of  1 possible sets of 6 numbers.\"\r\n\"POOL:   1 \"\r\n\r\n\"  1  2  3  4 "
    " 5  6\"\r\n";

}  // namespace

TEST(MakeCommand, BadArgumentsSayWhatIsWrongAndLeaveTheListAlone) {
  TempDir dir;
  const std::string list = (dir / "DRW-SIX.DAT").string();
  const std::vector<std::string> base{"--pool", "49", "--draw",    "6",
                                      "--list", list, "--seconds", "0.1"};
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--hot", "1-20"}, "--cover is required"},
      {{"--cover", "3:3"}, "--hot is required"},
      {{"--cover", "3", "--hot", "1-20"}, "give T:M"},
      {{"--cover", "x:3", "--hot", "1-20"}, "--cover"},
      {{"--cover", "4:3", "--hot", "1-20"}, "T must be from 1 to M"},
      {{"--cover", "0:3", "--hot", "1-20"}, "--cover 0:3: give T:M"},
      {{"--cover", "3:7", "--hot", "1-20"}, "M is above the 6 hot numbers of a set"},
      {{"--cover", "3:5", "--hot", "1-20", "--keys", "40,41"}, "M is above the 4 hot numbers"},
      {{"--cover", "3:3", "--hot", "1-50"}, "50 is outside 1..49"},
      {{"--cover", "3:3", "--hot", "1-10,5"}, "5 is given twice"},
      {{"--cover", "3:3", "--hot", "9-1"}, "runs backwards"},
      {{"--cover", "3:3", "--hot", "1-5,x"}, "\"x\" is neither a number nor a range"},
      {{"--cover", "3:3", "--hot", ""}, "no numbers are given"},
      {{"--cover", "3:3", "--hot", "1-5"}, "a set holds 6 hot numbers, but only 5 are given"},
      {{"--cover", "2:2", "--hot", "1-20", "--keys", "3"}, "3 is a hot number too"},
      {{"--cover", "1:1", "--hot", "1-20", "--keys", "30,31,32", "--blanks", "2"},
       "4 key positions at most"},
      {{"--cover", "2:2", "--hot", "1-20", "--blanks", "-1"}, "--blanks: \"-1\""},
      {{"--cover", "3:3", "--hot", "1-20", "--seconds", "0"}, "--seconds"},
      {{"--cover", "3:3", "--hot", "1-20", "--max-sets", "0"}, "--max-sets: \"0\""},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "0"}, "--share \"0\": give a share"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "0.000"}, "above 0 and at most 100"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "101"}, "--share \"101\": give a share"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "100.0001"}, "at most 100"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "abc"}, "--share \"abc\": give a share"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "97.5.1"}, "--share \"97.5.1\""},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "-97.5"}, "give a share"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "97."}, "give a share"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "99.1234567"}, "at most 6 decimals"},
      {{"--cover", "4:5", "--cover", "3:3", "--hot", "1-20", "--share", "97.5"},
       "give one --cover with it"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "97.5", "--max-sets", "50"},
       "not with --max-sets"},
      {{"--cover", "4:5", "--hot", "1-20", "--share", "97.5", "--from", list}, "not with --from"},
  };
  for (const Case& c : cases) {
    std::ofstream(list, std::ios::binary) << kOldList;
    std::vector<std::string> args = base;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const MakeRun run = Make(args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.err << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(Read(list), kOldList) << c.err;
  }
  // Without --pool and --draw the settings of the current folder are needed:
  // the command line is right, the folder is not.
  const MakeRun noSettings = Make({"--cover", "3:3", "--hot", "1-20", "--list", list});
  EXPECT_EQ(noSettings.status, 1);
  EXPECT_NE(noSettings.err.find("zlp.dat"), std::string::npos) << noSettings.err;
}

TEST(MakeCommand, EveryListWrittenKeepsItsPromiseWithKeysAndBlanks) {
  struct Case {
    int pool, draw;
    std::string hot;
    std::vector<int> hotNumbers;
    std::string keys;
    std::vector<int> keyNumbers;
    int blanks;
    int t, m;
    const char* line1;  // the first header line: the guarantee it keeps
    const char* line3;  // the third, "" when it is empty
  } cases[] = {
      {49, 6, "1-12", Range(1, 12), "", {}, 0, 3, 3, "%s sets: 3 if 3 of 12 numbers.", ""},
      {49,
       6,
       "20-30",
       Range(20, 30),
       "5,17",
       {5, 17},
       1,
       2,
       3,
       "%s sets: 2 if 3 of 11 numbers plus 2 keys.",
       "Key numbers are:  5 17"},
      {35,
       5,
       "1-9,30",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 30},
       "",
       {},
       2,
       2,
       2,
       "%s sets: 2 if 2 of 10 numbers.",
       "Key numbers are: "},
      {80,
       7,
       "41-53",
       Range(41, 53),
       "80",
       {80},
       0,
       3,
       5,
       "%s sets: 3 if 5 of 13 numbers plus 1 key.",
       "Key numbers are:  80"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::filesystem::path file = dir / "DRW-SIX.DAT";
    std::vector<std::string> args{"--pool",    std::to_string(c.pool),
                                  "--draw",    std::to_string(c.draw),
                                  "--list",    file.string(),
                                  "--seed",    "5",
                                  "--seconds", "0.05",
                                  "--hot",     c.hot,
                                  "--cover",   std::to_string(c.t) + ":" + std::to_string(c.m),
                                  "--blanks",  std::to_string(c.blanks)};
    if (!c.keys.empty()) {
      args.push_back("--keys");
      args.push_back(c.keys);
    }
    const MakeRun run = Make(args);
    ASSERT_EQ(run.status, 0) << c.hot << ": " << run.err;
    EXPECT_NE(run.said.find("proven by the exact check"), std::string::npos) << run.out;

    const CurrentList list = Load(file, c.pool, c.draw);
    EXPECT_EQ(list.hotNumbers, c.hotNumbers);
    EXPECT_EQ(list.keyNumbers, c.keyNumbers);
    const int setSize = c.draw - static_cast<int>(c.keyNumbers.size()) - c.blanks;
    for (const LotterySet& set : list.sets) {
      ASSERT_EQ(set.size, setSize + static_cast<int>(c.keyNumbers.size())) << c.hot;
      for (int key : c.keyNumbers) EXPECT_TRUE(set.Mask().Has(key)) << key;
      int hot = 0;
      for (int n : set.View())
        hot += std::count(c.hotNumbers.begin(), c.hotNumbers.end(), n) ? 1 : 0;
      EXPECT_EQ(hot, setSize);
    }
    EXPECT_EQ(FindGuaranteeHoles(list.sets, c.hotNumbers, c.t, c.m, 0).count, 0u) << c.hot;

    char line1[128];
    std::snprintf(line1, sizeof line1, c.line1, std::to_string(list.sets.size()).c_str());
    const std::string text = Read(file);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"" + std::string(line1) + "\"");
    const std::size_t third = text.find("\r\n", text.find("\r\n") + 2) + 2;
    const std::string line3 = text.substr(third, text.find("\r\n", third) - third);
    EXPECT_EQ(line3, *c.line3 ? "\"" + std::string(c.line3) + "\"" : "");
    EXPECT_NE(run.said.find("zelpo make: " + std::to_string(list.sets.size()) + " sets of " +
                            std::to_string(setSize + c.keyNumbers.size()) + " numbers written"),
              std::string::npos)
        << run.out;
  }
}

TEST(MakeCommand, WithinABudgetTheShareIsTheExactCheck) {
  TempDir dir;
  const std::filesystem::path file = dir / "DRW-SIX.DAT";
  const MakeRun run =
      Make({"--pool", "49", "--draw", "6", "--list", file.string(), "--seed", "1", "--seconds",
            "0.05", "--hot", "1-20", "--cover", "4:4", "--max-sets", "30"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CurrentList list = Load(file, 49, 6);
  ASSERT_EQ(list.sets.size(), 30u);
  const uint64_t holes = FindGuaranteeHoles(list.sets, Range(1, 20), 4, 4, 0).count;
  ASSERT_GT(holes, 0u);
  EXPECT_NE(run.said.find("; " + GroupedCount(holes) + " do not."), std::string::npos) << run.out;
  EXPECT_NE(run.said.find(GroupedCount(4845 - holes) +
                          " of the 4,845 subsets of 4 of the 20 hot numbers"),
            std::string::npos)
      << run.out;
}

TEST(MakeCommand, TheSameSeedWritesTheSameList) {
  TempDir dir;
  // The command takes the seed...
  const MakeRun run = Make({"--pool", "49", "--draw", "6", "--list", (dir / "DRW-SIX.DAT").string(),
                            "--seed", "77", "--seconds", "0.1", "--hot", "1-16", "--cover", "3:3"});
  ASSERT_EQ(run.status, 0) << run.err;
  // ... and a seeded search writes the same list every time, here on a
  // clock that stands still, so that a busy machine never cuts it short;
  // 4 if 5 on 14 is a case whose list the seed changes, so that a search
  // that drew on anything but its seed would be seen.
  CoverRequest request = ThreeIfThree(dir, 14, 0.1);
  request.t = 4;
  request.m = 5;
  const auto stillClock = [](const CoverProblem& problem, const CoverSearchOptions& options) {
    CoverSearchOptions still = options;
    still.clock = [] { return std::chrono::steady_clock::time_point{}; };
    return SearchCover(problem, still);
  };
  auto listOfSeed = [&](uint64_t seed) {
    request.seed = seed;
    std::ostringstream out, err;
    EXPECT_EQ(MakeCoverList(request, stillClock, out, err), 0) << err.str();
    return Read(dir / "DRW-SIX.DAT");
  };
  const std::string first = listOfSeed(77);
  EXPECT_EQ(listOfSeed(77), first);
  bool anotherList = false;
  for (uint64_t seed : {1, 2, 3}) anotherList = anotherList || listOfSeed(seed) != first;
  EXPECT_TRUE(anotherList) << "no seed changes this case's list";
  // So does the search for a share of the subsets, in its two stages.
  request.share = "95";
  request.allowedHoles = 100;  // of the 2,002 subsets of 5
  const std::string share = listOfSeed(77);
  EXPECT_EQ(listOfSeed(77), share);
  EXPECT_NE(share, first);
}

TEST(MakeCommand, AFaultInTheSearchIsCaughtByTheCheckAndNothingIsWritten) {
  TempDir dir;
  CoverRequest request = ThreeIfThree(dir, 16, 0.05);
  request.seed = 3;
  struct Plant {
    const char* name;
    std::function<void(CoverResult&)> fault;
  } plants[] = {
      {"a set dropped", [](CoverResult& r) { r.sets.pop_back(); }},
      {"a number swapped",
       [](CoverResult& r) {
         r.sets.front() = {0, 1, 2, 3, 4, 5};
         r.sets.back() = {0, 1, 2, 3, 4, 5};
       }},
      {"no sets", [](CoverResult& r) { r.sets.clear(); }},
  };
  for (const Plant& plant : plants) {
    std::ofstream(request.file, std::ios::binary) << kOldList;
    const auto faulty = [&](const CoverProblem& problem, const CoverSearchOptions& options) {
      CoverResult result = SearchCover(problem, options);
      plant.fault(result);
      return result;
    };
    std::ostringstream out, err;
    EXPECT_EQ(MakeCoverList(request, faulty, out, err), 1) << plant.name;
    EXPECT_NE(err.str().find("fails the check of 3 if 3"), std::string::npos)
        << plant.name << ": " << err.str();
    EXPECT_NE(err.str().find("DRW-SIX.DAT is unchanged"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Read(request.file), kOldList) << plant.name;
  }

  // Within a budget the search must also count its holes right.
  request.maxSets = 10;
  const auto miscounted = [&](const CoverProblem& problem, const CoverSearchOptions& options) {
    CoverResult result = SearchCover(problem, options);
    --result.uncovered;
    return result;
  };
  std::ofstream(request.file, std::ios::binary) << kOldList;
  std::ostringstream out, err;
  EXPECT_EQ(MakeCoverList(request, miscounted, out, err), 1);
  EXPECT_EQ(Read(request.file), kOldList);

  // With a share asked, a list that misses more than it allows is refused
  // however well the search counts its holes.
  request.maxSets.reset();
  request.share = "90";
  request.allowedHoles = 56;  // of the 560 subsets of 3
  const auto overShare = [&](const CoverProblem& problem, const CoverSearchOptions& options) {
    CoverResult result = SearchCover(problem, options);
    result.sets.resize(result.sets.size() / 2);
    result.uncovered = Holes(problem, result.sets);
    return result;
  };
  std::ostringstream shareOut, shareErr;
  EXPECT_EQ(MakeCoverList(request, overShare, shareOut, shareErr), 1);
  EXPECT_NE(shareErr.str().find("fails the check of 3 if 3"), std::string::npos) << shareErr.str();
  EXPECT_EQ(Read(request.file), kOldList);
}

TEST(MakeCommand, AListThatCannotBeWrittenIsReportedAsAFailure) {
  TempDir dir;
  const MakeRun run =
      Make({"--pool", "49", "--draw", "6", "--list", (dir / "no-folder" / "DRW-SIX.DAT").string(),
            "--seed", "1", "--seconds", "0.05", "--hot", "1-10", "--cover", "2:2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("could not be written"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "no-folder"));
}

// The screens read a made list as their own: the view shows its header and
// sets, the print-out prints them, and the check finds the promise kept.
TEST(MakeCommand, TheScreensReadAMadeList) {
  TestMachine t({kBarrier, "\r"});
  const MakeRun run =
      Make({"--pool", "49", "--draw", "6", "--list", t.File("DRW-SIX.DAT").string(), "--seed", "2",
            "--seconds", "0.05", "--hot", "1-10", "--keys", "40", "--cover", "3:3"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CurrentList list = Load(t.File("DRW-SIX.DAT"), 49, 6);
  const std::string firstSet =
      SetLine(std::vector<int>(list.sets[0].View().begin(), list.sets[0].View().end()));

  ProgramState state;
  EXPECT_EQ(ViewList(state, t.machine), Next::MainMenu);
  const std::string description =
      std::to_string(list.sets.size()) + " sets: 3 if 3 of 10 numbers plus 1 key.";
  EXPECT_EQ(t.Text(1, 4, static_cast<int>(description.size())), description);
  EXPECT_EQ(t.Text(2, 4, 14), "POOL:   1  2  ");
  EXPECT_EQ(t.Text(3, 4, 20), "Key numbers are:  40");
  EXPECT_EQ(t.Text(7, 6, 18), firstSet);

  TestMachine p;
  p.WriteFile("DRW-SIX.DAT", t.ReadFile("DRW-SIX.DAT"));
  ProgramState printState;
  PrintList(printState, p.machine);
  ASSERT_EQ(p.printer.jobs.size(), 1u);
  EXPECT_NE(p.printer.jobs[0].find("Key numbers are:  40"), std::string::npos);
  EXPECT_NE(p.printer.jobs[0].find(firstSet), std::string::npos);

  // The draw holds three hot numbers and the key: some set matches four.
  TestMachine c;
  c.WriteFile("DRW-SIX.DAT", t.ReadFile("DRW-SIX.DAT"));
  c.Press(DrawKeys({"2", "5", "9", "40", "41", "42", " "}));
  c.Press({kBarrier, "n"});
  ProgramState checkState;
  checkState.poolSize = 49;
  checkState.drawSizeText = " 6";
  CheckList(checkState, c.machine);
  EXPECT_NE(c.Text(16, 32, 3), "___") << "no set holds 2, 5, 9 and 40";
}

// A signal stops the search with its best list written, proven as any other,
// and the run ends with 128 + the signal as every stopped command does.
TEST(MakeCommand, ASignalEndsTheSearchWithTheBestListSoFarAndItsStatus) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const SignalSetting setting(signal);
    TempDir dir;
    const CoverRequest request = ThreeIfThree(dir, 18, 600);
    const auto interrupted = [signal](const CoverProblem& problem,
                                      const CoverSearchOptions& options) {
      std::raise(signal);  // the watch of the command takes it
      return SearchCover(problem, options);
    };
    std::ostringstream out, err;
    EXPECT_EQ(MakeCoverList(request, interrupted, out, err), 128 + signal);
    EXPECT_NE(out.str().find("stopped by the user"), std::string::npos) << out.str();
    const CurrentList list = Load(request.file, 49, 6);
    EXPECT_EQ(FindGuaranteeHoles(list.sets, request.hot, 3, 3, 0).count, 0u);
  }
}

// Before the first list of a large search there is nothing to write: the
// old list stays, and the status is the signal's all the same.
TEST(MakeCommand, ASignalBeforeALargeSearchsFirstListLeavesTheOldList) {
  const SignalSetting terminate(SIGTERM);
  TempDir dir;
  CoverRequest request = ThreeIfThree(dir, 30, 600);
  request.m = 6;  // 593,775 subsets of 6
  std::ofstream(request.file, std::ios::binary) << kOldList;
  const auto interrupted = [](const CoverProblem& problem, const CoverSearchOptions& options) {
    std::raise(SIGTERM);
    return SearchCover(problem, options);
  };
  std::ostringstream out, err;
  EXPECT_EQ(MakeCoverList(request, interrupted, out, err), 128 + SIGTERM);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "zelpo make: stopped before any list keeping 3 if 6 was found; DRW-SIX.DAT is "
            "unchanged\n");
  EXPECT_EQ(Read(request.file), kOldList);
}

TEST(MakeCommand, AListOfOneNumberIsMadeAndReportedInWordsThatFit) {
  TempDir dir;
  const std::string list = (dir / "DRW-SIX.DAT").string();
  const MakeRun run = Make({"--pool", "49", "--draw", "5", "--list", list, "--cover", "1:1",
                            "--hot", "13", "--blanks", "4", "--seconds", "0.05"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.said.rfind("zelpo make: 1 set of 1 number written to ", 0), 0u) << run.out;
  EXPECT_NE(run.said.find("(plain greedy: 1 set)"), std::string::npos) << run.out;
  EXPECT_NE(run.said.find("the one subset of 1 of the 1 hot number holds 1 number of some set"),
            std::string::npos)
      << run.out;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // The list the command wrote is one the report counts.
  const std::vector<const char*> report = {"zelpo",  "report", "--pool", "49",
                                           "--draw", "5",      "--list", list.c_str()};
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine(static_cast<int>(report.size()), report.data(), out, err), 0)
      << err.str();
  EXPECT_NE(out.str().find("1 set of 1 number"), std::string::npos) << out.str();
}

TEST(MakeCommand, AListAsShortAsPossibleSaysSoAndEndsBeforeItsTime) {
  TempDir dir;
  const std::string list = (dir / "DRW-SIX.DAT").string();
  // Two minutes to search: the three sets that 2 if 2 on 7 numbers need at
  // the least end it at once (the search's own test shows it ends early).
  const MakeRun proven = Make({"--pool", "49", "--draw", "6", "--list", list, "--cover", "2:2",
                               "--hot", "1-7", "--seconds", "120"});
  ASSERT_EQ(proven.status, 0) << proven.err;
  EXPECT_EQ(proven.said.rfind("zelpo make: 3 sets of 6 numbers written to ", 0), 0u) << proven.out;
  EXPECT_NE(proven.said.find("No list of fewer sets keeps 2 if 2"), std::string::npos)
      << proven.out;

  const MakeRun open = Make({"--pool", "49", "--draw", "6", "--list", list, "--cover", "3:3",
                             "--hot", "1-12", "--seconds", "0.05"});
  ASSERT_EQ(open.status, 0) << open.err;
  EXPECT_EQ(open.said.find("No list of fewer"), std::string::npos) << open.out;
}

namespace {

// The report of the list at pool 49, six drawn; it must succeed.
std::string ReportOn(const std::string& list) {
  const std::vector<const char*> argv = {"zelpo",  "report", "--pool", "49",
                                         "--draw", "6",      "--list", list.c_str()};
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  return out.str();
}

// Wrapped text as one line, one blank between words.
std::string OneLine(const std::string& text) {
  std::string said;
  for (const char c : text) {
    const char shown = c == '\n' ? ' ' : c;
    if (shown != ' ' || said.empty() || said.back() != ' ') said += shown;
  }
  return said;
}

// Takes the last sets out of a list file, its header left as it was.
void DropLastSets(const std::string& list, int count) {
  std::string text = Read(list);
  for (int drop = 0; drop < count; ++drop) {
    text.erase(text.rfind('"', text.size() - 4) + 1);
    text.erase(text.rfind("\r\n") + 2);
  }
  std::ofstream(list, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(MakeCommand, TheReportChecksWhatAMadeListSaysItKeeps) {
  TempDir dir;
  const std::string list = (dir / "DRW-SIX.DAT").string();
  const MakeRun made = Make({"--pool", "49", "--draw", "6", "--list", list, "--seed", "3",
                             "--seconds", "0.05", "--hot", "1-10", "--cover", "3:3"});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto report = [&list] { return ReportOn(list); };
  EXPECT_NE(report().find("  Made for:     3 if 3 of the 10 hot numbers: it holds\n"),
            std::string::npos)
      << report();
  // The last set taken out: the header still says 3 if 3, the report says
  // what is left of it.
  DropLastSets(list, 1);
  EXPECT_NE(report().find("3 if 3 of the 10 hot numbers: it does not hold for "), std::string::npos)
      << report();
}

namespace {

// The list of a make run as hot indices, for the search's own counts.
std::vector<covering::CoverSet> HotIndices(const CurrentList& list, const std::vector<int>& hot) {
  std::vector<covering::CoverSet> sets;
  for (const LotterySet& set : list.sets) {
    covering::CoverSet indices;
    for (int n : set.View()) {
      const auto at = std::find(hot.begin(), hot.end(), n);
      if (at != hot.end()) indices.push_back(static_cast<int>(at - hot.begin()));
    }
    sets.push_back(indices);
  }
  return sets;
}

}  // namespace

TEST(MakeCommand, SeveralGuaranteesAreEachKeptAndNamed) {
  TempDir dir;
  const std::filesystem::path file = dir / "DRW-SIX.DAT";
  const MakeRun run =
      Make({"--pool", "49", "--draw", "6", "--list", file.string(), "--seed", "4", "--seconds",
            "0.3", "--hot", "1-12", "--cover", "3:3", "--cover", "4:5", "--cover", "2:2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CurrentList list = Load(file, 49, 6);
  for (const auto& [t, m] : std::vector<std::pair<int, int>>{{3, 3}, {4, 5}, {2, 2}}) {
    EXPECT_EQ(FindGuaranteeHoles(list.sets, Range(1, 12), t, m, 0).count, 0u) << t << m;
    EXPECT_NE(run.said.find("Guarantee " + std::to_string(t) + " if " + std::to_string(m) +
                            " proven by the exact check"),
              std::string::npos)
        << run.out;
  }
  const std::string text = Read(file);
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "\"" + std::to_string(list.sets.size()) +
                " sets: 3 if 3 and 4 if 5 and 2 if 2 of 12 numbers.\"");
  EXPECT_EQ(list.madeFor, (std::vector<KeptGuarantee>{{3, 3}, {4, 5}, {2, 2}}));

  // A guarantee twice is a wrong command line, and nothing is written.
  const MakeRun twice = Make({"--pool", "49", "--draw", "6", "--list", (dir / "b.dat").string(),
                              "--hot", "1-12", "--cover", "3:3", "--cover", "3:3"});
  EXPECT_EQ(twice.status, 2);
  EXPECT_NE(twice.err.find("--cover 3:3 is given twice"), std::string::npos) << twice.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "b.dat"));
}

TEST(MakeCommand, WithinABudgetTheListIsSureOfAsMuchAsTheScreensListAndBetterOnItsGuarantee) {
  struct Case {
    const char* hot;
    int hotCount;
    const char* keys;
    int t, m;
    int sets;
  } cases[] = {
      {"1-20", 20, "", 4, 6, 50},  // the screens' 50 sets are sure of 3 when six are hot
      {"1-14", 14, "", 3, 4, 12},
      {"1-12", 12, "40", 3, 5, 8},  // sets of 5 hot numbers beside the key
      {"1-16", 16, "", 3, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hot);
    TempDir dir;
    const std::filesystem::path file = dir / "DRW-SIX.DAT";
    std::vector<std::string> args{"--pool",     "49",
                                  "--draw",     "6",
                                  "--list",     file.string(),
                                  "--seed",     "2",
                                  "--seconds",  "0.5",
                                  "--hot",      c.hot,
                                  "--max-sets", std::to_string(c.sets),
                                  "--cover",    std::to_string(c.t) + ":" + std::to_string(c.m)};
    if (*c.keys) {
      args.push_back("--keys");
      args.push_back(c.keys);
    }
    const MakeRun run = Make(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.said.find("the list is sure of as many as the every-d-th list"),
              std::string::npos)
        << run.out;
    const CurrentList list = Load(file, 49, 6);
    ASSERT_LE(list.sets.size(), static_cast<std::size_t>(c.sets));
    const std::vector<int> hot = Range(1, c.hotCount);
    const std::vector<covering::CoverSet> made = HotIndices(list, hot);
    const int setSize = static_cast<int>(made.front().size());
    const std::vector<covering::CoverSet> screens =
        ScreensEveryDthList(c.hotCount, setSize, static_cast<std::size_t>(c.sets));
    const std::vector<int> ours = covering::SureMatches(c.hotCount, made, 6);
    const std::vector<int> theirs = covering::SureMatches(c.hotCount, screens, 6);
    for (int j = 1; j <= 6; ++j)
      EXPECT_GE(ours[static_cast<std::size_t>(j)], theirs[static_cast<std::size_t>(j)]) << j;
    EXPECT_LT(FindGuaranteeHoles(list.sets, hot, c.t, c.m, 0).count,
              covering::HolesInOrder({c.hotCount, setSize, {{c.t, c.m}}}, screens).front());
  }
}

TEST(MakeCommand, AListGivenWithFromKeepsItsSetsAndGetsTheFewestAdded) {
  TempDir dir;
  const std::string part = (dir / "part.dat").string();
  const std::string whole = (dir / "whole.dat").string();
  const std::vector<std::string> lottery{"--pool", "49", "--draw", "6", "--seed", "3"};
  const auto make = [&](std::vector<std::string> args) {
    args.insert(args.begin(), lottery.begin(), lottery.end());
    return Make(args);
  };
  ASSERT_EQ(make({"--list", part, "--cover", "3:3", "--hot", "1-12", "--max-sets", "8", "--seconds",
                  "0.1"})
                .status,
            0);
  const CurrentList given = Load(part, 49, 6);
  const MakeRun repaired = make({"--list", whole, "--from", part, "--cover", "3:3", "--cover",
                                 "2:2", "--hot", "1-12", "--seconds", "0.3"});
  ASSERT_EQ(repaired.status, 0) << repaired.err;
  const CurrentList made = Load(whole, 49, 6);
  for (const LotterySet& set : given.sets) {
    EXPECT_TRUE(std::any_of(made.sets.begin(), made.sets.end(),
                            [&](const LotterySet& s) { return s.Mask() == set.Mask(); }));
  }
  EXPECT_EQ(FindGuaranteeHoles(made.sets, Range(1, 12), 3, 3, 0).count, 0u);
  EXPECT_NE(repaired.said.find("the 8 sets of " + part + " and " +
                               std::to_string(made.sets.size() - 8) + " added."),
            std::string::npos)
      << repaired.out;

  // A list over other numbers, or one larger than the budget, is refused.
  const std::string before = Read(whole);
  const MakeRun other = make({"--list", whole, "--from", part, "--cover", "3:3", "--hot", "1-11"});
  EXPECT_EQ(other.status, 1);
  EXPECT_NE(other.err.find("is neither a hot number nor a key"), std::string::npos) << other.err;
  const MakeRun over =
      make({"--list", whole, "--from", part, "--cover", "3:3", "--hot", "1-12", "--max-sets", "5"});
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.err.find("holds 8 sets, more than --max-sets 5"), std::string::npos) << over.err;
  EXPECT_EQ(Read(whole), before);
}

TEST(MakeCommand, TheHolesAShareAllowsAreCountedExactly) {
  struct Case {
    const char* share;
    uint64_t subsets;
    uint64_t allowed;
  } cases[] = {
      {"97.5", 15'504, 387},  // 387.6 rounded down
      {"90", 10, 1},          // (1 - 0.9) x 10 in doubles is just below 1
      {"100", 15'504, 0},
      {"100.000", 15'504, 0},
      {"097.50", 15'504, 387},
      {"0.000001", 15'504, 15'503},
      {"99.999999", 177'100'560, 1},
      {"50", UINT64_MAX, UINT64_MAX / 2},  // no overflow on the way
      {"50", 21, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HolesAllowedBy(c.share, c.subsets), c.allowed) << c.share;
  }
  for (const char* bad : {"0", "0.0", "101", "100.01", "abc", "97.5.1", "", ".5", "5.", "+5", "1e2",
                          "99.1234567", " 97"}) {
    EXPECT_EQ(HolesAllowedBy(bad, 100), std::nullopt) << bad;
  }
}

TEST(MakeCommand, AShareOfTheDrawsTakesFewerSetsAndSaysWhatItKeeps) {
  TempDir dir;
  const auto make = [&](const char* share, const std::filesystem::path& file) {
    return Make({"--pool", "49", "--draw", "6", "--list", file.string(), "--seed", "2", "--seconds",
                 "0.2", "--hot", "1-14", "--cover", "4:5", "--share", share});
  };
  // All of it: the whole guarantee, and the header says nothing of a share.
  const std::filesystem::path whole = dir / "WHOLE.DAT";
  const MakeRun all = make("100", whole);
  ASSERT_EQ(all.status, 0) << all.err;
  const CurrentList full = Load(whole, 49, 6);
  EXPECT_EQ(FindGuaranteeHoles(full.sets, Range(1, 14), 4, 5, 0).count, 0u);
  EXPECT_NE(all.said.find("holds 4 numbers of some set; the share asked: 100%."), std::string::npos)
      << all.out;
  EXPECT_NE(Read(whole).find(" sets: 4 if 5 of 14 numbers.\""), std::string::npos);

  // 97.5% of the 2,002 subsets of 5: at most 50 missed.
  const std::filesystem::path part = dir / "PART.DAT";
  const MakeRun some = make("97.50", part);
  ASSERT_EQ(some.status, 0) << some.err;
  const CurrentList list = Load(part, 49, 6);
  const uint64_t holes = FindGuaranteeHoles(list.sets, Range(1, 14), 4, 5, 0).count;
  EXPECT_LE(holes, 50u);
  EXPECT_LT(list.sets.size(), full.sets.size());
  EXPECT_NE(some.said.find(GroupedCount(2002 - holes) + " of the 2,002 subsets of 5 of the 14 " +
                           "hot numbers"),
            std::string::npos)
      << some.out;
  EXPECT_NE(some.said.find("; " + GroupedCount(holes) + (holes == 1 ? " does" : " do") +
                           " not; the share asked: 97.5%."),
            std::string::npos)
      << some.out;
  const std::string header = Read(part).substr(0, Read(part).find("\r\n"));
  EXPECT_EQ(header, "\"" + std::to_string(list.sets.size()) +
                        " sets: 4 if 5 of 14 numbers on 97.5% of the draws.\"");

  // Two sets of six of 7 numbers hold all pairs but one, and no one set
  // holds 90% of the 21: the search says so and stops.
  const MakeRun least = Make({"--pool", "49", "--draw", "6", "--list", (dir / "L.DAT").string(),
                              "--hot", "1-7", "--cover", "2:2", "--share", "90"});
  ASSERT_EQ(least.status, 0) << least.err;
  EXPECT_NE(least.said.find("2 sets of 6 numbers"), std::string::npos) << least.out;
  EXPECT_NE(least.said.find("No list of fewer sets keeps 2 if 2 on 90% of the subsets"),
            std::string::npos)
      << least.out;
}

TEST(MakeCommand, TheReportChecksAShareAMadeListSaysItWinsOn) {
  TempDir dir;
  const std::string list = (dir / "DRW-SIX.DAT").string();
  const MakeRun made =
      Make({"--pool", "49", "--draw", "6", "--list", list, "--seed", "3", "--seconds", "0.3",
            "--hot", "1-12", "--cover", "4:5", "--share", "90"});
  ASSERT_EQ(made.status, 0) << made.err;
  const auto report = [&list] { return OneLine(ReportOn(list)); };
  // 10% of the 792 ways to pick 5 may miss it: 79.
  EXPECT_NE(report().find("4 if 5 of the 12 hot numbers on 90% of the draws: it holds, "),
            std::string::npos)
      << report();
  EXPECT_NE(report().find("where 79 may"), std::string::npos) << report();
  // Sets taken out until more miss it than may: the report says so.
  DropLastSets(list, 4);
  EXPECT_NE(report().find("on 90% of the draws: it does not hold, "), std::string::npos)
      << report();
}
