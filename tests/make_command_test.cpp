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
#include "main/screens.h"
#include "signal_setting.h"
#include "test_machine.h"
#include "wheel/guarantee_holes.h"

namespace {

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
    const char* line1;  // the first header line
    const char* line3;  // the third, "" when it is empty
  } cases[] = {
      {49,
       6,
       "1-12",
       Range(1, 12),
       "",
       {},
       0,
       3,
       3,
       "Wheeling  %s out of  924 possible sets of 6 numbers.",
       ""},
      {49,
       6,
       "20-30",
       Range(20, 30),
       "5,17",
       {5, 17},
       1,
       2,
       3,
       "Wheeling  %s out of  165 possible sets of 6 numbers plus 2 keys.",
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
       "Wheeling  %s out of  120 possible sets of 5 numbers.",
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
       "Wheeling  %s out of  1716 possible sets of 7 numbers plus 1 keys.",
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
  const std::string description = "Wheeling  " + std::to_string(list.sets.size()) +
                                  " out of  252 possible sets of 6 numbers plus 1 keys.";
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

TEST(MakeCommand, CtrlCEndsTheSearchWithTheBestListSoFar) {
  const SignalSetting interrupt(SIGINT);
  TempDir dir;
  const CoverRequest request = ThreeIfThree(dir, 18, 600);
  const auto interrupted = [](const CoverProblem& problem, const CoverSearchOptions& options) {
    std::raise(SIGINT);  // the watch of the command takes it
    return SearchCover(problem, options);
  };
  std::ostringstream out, err;
  EXPECT_EQ(MakeCoverList(request, interrupted, out, err), 0);
  EXPECT_NE(out.str().find("stopped by the user"), std::string::npos) << out.str();
  const CurrentList list = Load(request.file, 49, 6);
  EXPECT_EQ(FindGuaranteeHoles(list.sets, request.hot, 3, 3, 0).count, 0u);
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
