// zelpo check, history and export against figures computed here in the
// plainest way, the check screen's own tally and their error cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "check_fixtures.h"
#include "commands/command_line.h"
#include "installer/installer_options.h"
#include "main/screens.h"
#include "temp_dir.h"
#include "test_machine.h"

namespace {

struct Result {
  int status = 0;
  std::string out;
  std::string err;
};

Result Zelpo(std::vector<std::string> args) {
  args.insert(args.begin(), "zelpo");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  Result result;
  result.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

using Numbers = std::vector<int>;

std::vector<Numbers> RandomSets(std::mt19937& random, int count, int pool, int size) {
  std::vector<Numbers> sets;
  for (int i = 0; i < count; ++i) {
    Numbers set;
    while (static_cast<int>(set.size()) < size) {
      const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(pool));
      if (std::find(set.begin(), set.end(), n) == set.end()) set.push_back(n);
    }
    std::sort(set.begin(), set.end());
    sets.push_back(set);
  }
  return sets;
}

int Shared(const Numbers& set, const Numbers& draw) {
  int shared = 0;
  for (const int n : set) shared += std::find(draw.begin(), draw.end(), n) != draw.end();
  return shared;
}

std::string JsonArray(const std::vector<long long>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i ? "," : "") + std::to_string(values[i]);
  return text + "]";
}

std::vector<long long> PlainTally(const std::vector<Numbers>& sets, const Numbers& draw) {
  std::vector<long long> tally(8, 0);
  for (const Numbers& set : sets) ++tally[static_cast<std::size_t>(Shared(set, draw))];
  return tally;
}

// A list file of the sets in a folder of its own, and the options that name it.
struct ListFolder {
  explicit ListFolder(const std::vector<Numbers>& sets, int poolSize = 49, int drawSize = 6)
      : pool(poolSize), draw(drawSize) {
    std::vector<std::string> lines;
    for (const Numbers& set : sets) lines.push_back(SetLine(set));
    Write("DRW-SIX.DAT", ListOf(lines));
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The subcommand with its words and the options of this list.
  std::vector<std::string> Args(std::vector<std::string> words) const {
    words.insert(words.begin() + 1, {"--list", Path("DRW-SIX.DAT"), "--pool", std::to_string(pool),
                                     "--draw", std::to_string(draw)});
    return words;
  }
  TempDir dir;
  int pool;
  int draw;
};

std::vector<std::string> Words(const Numbers& numbers) {
  std::vector<std::string> words;
  for (const int n : numbers) words.push_back(std::to_string(n));
  return words;
}

// ---- check ----

TEST(CheckCommand, JsonTallyAndSetsAtALevelAgreeWithAPlainCount) {
  std::mt19937 random(21);
  for (const int drawSize : {5, 6, 7}) {
    const std::vector<Numbers> sets = RandomSets(random, 400, 36, drawSize);
    const ListFolder list(sets, 36, drawSize);
    for (const int given : {1, drawSize}) {
      const Numbers draw = RandomSets(random, 1, 36, given)[0];
      std::vector<std::string> args = {"check", "--json", "--at", "2"};
      for (const std::string& word : Words(draw)) args.push_back(word);
      const Result result = Zelpo(list.Args(args));
      ASSERT_EQ(result.status, 0) << result.err;
      std::string expected = "{\"draw\":" + JsonArray({draw.begin(), draw.end()}) +
                             ",\"tally\":" + JsonArray(PlainTally(sets, draw)) + ",\"sets\":[";
      bool first = true;
      for (const Numbers& set : sets) {
        if (Shared(set, draw) < 2) continue;
        std::vector<long long> matched;
        for (const int n : set) {
          if (std::find(draw.begin(), draw.end(), n) != draw.end()) matched.push_back(n);
        }
        expected += std::string(first ? "" : ",") +
                    "{\"numbers\":" + JsonArray({set.begin(), set.end()}) +
                    ",\"matched\":" + JsonArray(matched) + "}";
        first = false;
      }
      EXPECT_EQ(result.out, expected + "]}\n")
          << "draw size " << drawSize << ", " << given << " numbers";
      EXPECT_EQ(result.err, "");
    }
  }
}

TEST(CheckCommand, TextShowsLevelsTwoToSevenAndMarksTheDrawnNumbers) {
  const ListFolder list(
      {{3, 7, 12, 15, 21, 30}, {3, 7, 12, 15, 21, 33}, {1, 2, 4, 5, 6, 8}, {3, 7, 40, 41, 42, 43}});
  const Result result = Zelpo(list.Args({"check", "--at", "5", "30", "21", "15", "12", "07", "3"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Draw 30 21 15 12 7 3 against 4 sets of DRW-SIX.DAT\n"
            "\n"
            "Numbers matched     2     3     4     5     6     7\n"
            "Sets                1     0     0     1     1     0\n"
            "\n"
            "Sets matching 5 or more, the drawn numbers marked *:\n"
            "  3*  7* 12* 15* 21* 30*  6 matched\n"
            "  3*  7* 12* 15* 21* 33   5 matched\n");
}

// The figure the check screen shows over a level's underline; 0 for none.
long long ScreenFigure(const TestMachine& m, int column) {
  const std::string text = m.Text(16, column, 9);
  return text.starts_with("___") ? 0 : std::stoll(text);
}

TEST(CheckCommand, TalliesAsTheCheckScreenOnTheSameListAndDraw) {
  std::mt19937 random(8);
  const int columns[8] = {0, 0, 10, 21, 32, 44, 56, 68};
  for (const int drawSize : {5, 6, 7}) {
    const std::vector<Numbers> sets = RandomSets(random, 600, 30, drawSize);
    // A draw that shares many numbers with the sets, so that every level shows.
    const Numbers draw = Numbers(sets[0].begin(), sets[0].end());
    TestMachine m;
    std::vector<std::string> lines;
    for (const Numbers& set : sets) lines.push_back(SetLine(set));
    m.WriteFile("DRW-SIX.DAT", ListOf(lines));
    // The screen takes seven entries: past the draw size they play no part,
    // and Space at the seventh ends a shorter draw.
    std::vector<std::string> typed = Words(draw);
    for (int n = 1; typed.size() < 6; ++n) {
      if (std::find(draw.begin(), draw.end(), n) == draw.end()) typed.push_back(std::to_string(n));
    }
    if (typed.size() < 7) typed.push_back(" ");
    m.Press(DrawKeys(typed));
    m.Press({kBarrier, "n"});
    ProgramState state;
    state.poolSize = 30;
    state.drawSizeText = " " + std::to_string(drawSize);
    CheckList(state, m.machine);

    std::vector<std::string> args = {"check",  "--json", "--list", m.File("DRW-SIX.DAT").string(),
                                     "--pool", "30",     "--draw", std::to_string(drawSize)};
    for (const std::string& word : Words(draw)) args.push_back(word);
    const Result result = Zelpo(args);
    ASSERT_EQ(result.status, 0) << result.err;
    std::smatch tally;
    ASSERT_TRUE(std::regex_search(
        result.out, tally,
        std::regex("\"tally\":\\[(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)\\]")));
    for (int level = 2; level <= drawSize; ++level) {
      EXPECT_EQ(ScreenFigure(m, columns[level]), std::stoll(tally[level + 1].str()))
          << "draw size " << drawSize << ", level " << level;
    }
  }
}

TEST(CheckCommand, BadNumbersAndListsAreNamedOnOneLineWithStatusOne) {
  const ListFolder list({{3, 7, 12, 15, 21, 30}});
  struct Case {
    std::vector<std::string> numbers;
    const char* err;
  };
  const Case cases[] = {
      {{"3", "50"}, "zelpo check: 50 is outside 1..49\n"},
      {{"0"}, "zelpo check: 0 is outside 1..49\n"},
      {{"3", "7", "03"}, "zelpo check: 3 is given twice\n"},
      {{"1", "2", "3", "4", "5", "6", "7"},
       "zelpo check: 7 is one number too many: a draw has 6\n"},
      {{"3", "x"}, "zelpo check: \"x\" is not a whole number\n"},
      {{"3", "2.5"}, "zelpo check: \"2.5\" is not a whole number\n"},
      {{"3", "-4"}, "zelpo check: \"-4\" is not a whole number\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.numbers.begin(), c.numbers.end());
    const Result result = Zelpo(list.Args(args));
    EXPECT_EQ(result.status, 1) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "") << c.err;
  }
  const TempDir empty;
  list.Write("bad.dat", ListOf({"  1  2 99"}));
  const Result noList =
      Zelpo({"check", "--list", (empty / "none.dat").string(), "--pool", "49", "--draw", "6", "1"});
  const Result badLine =
      Zelpo({"check", "--list", list.Path("bad.dat"), "--pool", "49", "--draw", "6", "1"});
  EXPECT_EQ(noList.status, 1);
  EXPECT_EQ(noList.err,
            "zelpo check: no list: " + (empty / "none.dat").string() + " does not exist\n");
  EXPECT_EQ(badLine.status, 1);
  EXPECT_EQ(badLine.err,
            "zelpo check: " + list.Path("bad.dat") + ", line 4: the set holds 99, outside 1..49\n");
}

// ---- history ----

// The "tally":[...] arrays of an output, in order.
std::vector<std::string> Tallies(const std::string& json) {
  std::vector<std::string> found;
  const std::regex tally("\"tally\":(\\[[0-9,]*\\])");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), tally);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

TEST(HistoryCommand, EachDrawTalliesAsASingleCheckAndTheSummaryAddsThemUp) {
  std::mt19937 random(4);
  const std::vector<Numbers> sets = RandomSets(random, 300, 30, 6);
  const ListFolder list(sets, 30, 6);
  std::vector<Numbers> draws = RandomSets(random, 150, 30, 6);
  for (int i = 0; i < 5; ++i) draws.push_back(sets[static_cast<std::size_t>(i)]);  // sixes too
  std::string file = "Date;N1;N2;N3;N4;N5;N6;Bonus\r\n";
  for (std::size_t d = 0; d < draws.size(); ++d) {
    file += "2024-" + std::to_string(1 + d % 12) + "-01";
    for (const int n : draws[d]) file += ";" + std::to_string(n);
    file += ";1\r\n";
  }
  list.Write("draws.csv", file);
  const Result history = Zelpo(list.Args({"history", "--json", list.Path("draws.csv")}));
  ASSERT_EQ(history.status, 0) << history.err;

  std::vector<std::string> single;
  std::vector<long long> best(8, 0), totals(8, 0);
  for (const Numbers& draw : draws) {
    std::vector<std::string> args = {"check", "--json"};
    for (const std::string& word : Words(draw)) args.push_back(word);
    const Result check = Zelpo(list.Args(args));
    ASSERT_EQ(check.status, 0) << check.err;
    single.push_back(Tallies(check.out).at(0));
    const std::vector<long long> plain = PlainTally(sets, draw);
    int top = 0;
    for (int level = 0; level < 8; ++level) {
      totals[static_cast<std::size_t>(level)] += plain[static_cast<std::size_t>(level)];
      if (plain[static_cast<std::size_t>(level)] > 0) top = level;
    }
    ++best[static_cast<std::size_t>(top)];
  }
  EXPECT_EQ(Tallies(history.out), single);
  EXPECT_NE(history.out.find("\"skipped\":[],\"summary\":{\"draws\":155,\"best\":" +
                             JsonArray(best) + ",\"sets\":" + JsonArray(totals) + "}}\n"),
            std::string::npos)
      << history.out.substr(history.out.size() - 200);
  EXPECT_NE(history.out.find("{\"line\":2,\"date\":\"2024-1-01\",\"numbers\":" +
                             JsonArray({draws[0].begin(), draws[0].end()})),
            std::string::npos);
}

TEST(HistoryCommand, TextGivesEachDrawItsDateAndTallyThenTheSummary) {
  const ListFolder list({{3, 7, 12, 15, 21, 30}, {3, 7, 12, 15, 21, 33}, {1, 2, 4, 5, 6, 8}});
  list.Write("draws.txt",
             "\xEF\xBB\xBF"
             "Date Numbers\r\n"
             "\"2024-01-05\",\"3\",\"7\",\"12\",\"15\",\"21\",\"30\"\r\n"
             "1 2 3 4 5 6\r\n");
  const Result result = Zelpo(list.Args({"history", list.Path("draws.txt")}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Line  Date                       2     3     4     5     6     7\n"
            "2     2024-01-05                 0     0     0     1     1     0\n"
            "3                                0     0     0     1     0     0\n"
            "\n"
            "Over 2 draws:                    2     3     4     5     6     7\n"
            "Draws with a set matching        0     0     0     2     1     0\n"
            "Draws whose best set matched     0     0     0     1     1     0\n"
            "Sets matching, in all            0     0     0     2     1     0\n");
}

TEST(HistoryCommand, SkippedLinesGoToStandardErrorWithTheirNumbersAndStatusOne) {
  const ListFolder list({{3, 7, 12, 15, 21, 30}});
  list.Write("draws.csv", "3,7,12,15,21,30\n3,7,12\n\n3,7,12,15,21,99\n1,2,3,4,5,6\n");
  const Result result = Zelpo(list.Args({"history", "--json", list.Path("draws.csv")}));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "zelpo history: " + list.Path("draws.csv") +
                            ", line 2 skipped: holds only 3 numbers within 1..49, a draw has 6\n"
                            "zelpo history: " +
                            list.Path("draws.csv") +
                            ", line 4 skipped: holds only 5 numbers within 1..49, a draw has 6\n");
  EXPECT_NE(result.out.find("\"skipped\":[2,4],\"summary\":{\"draws\":2,"), std::string::npos)
      << result.out;

  for (const std::string& missing : {list.Path("none.csv"), list.dir.Path().string()}) {
    const Result unread = Zelpo(list.Args({"history", missing}));
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "zelpo history: " + missing + " cannot be read\n");
    EXPECT_EQ(unread.out, "");
  }
}

// ---- export ----

TEST(ExportCommand, CsvAndJsonHoldEverySetInTheOrderOfTheList) {
  ListFolder list({});
  list.Write("DRW-SIX.DAT", ListOf({SetLine({3, 7, 12, 15, 21, 30}), SetLine({1, 2, 4, 5}),
                                    SetLine({44, 45, 46, 47, 48, 49})}));
  const std::string csv = "n1,n2,n3,n4,n5,n6\n3,7,12,15,21,30\n1,2,4,5,,\n44,45,46,47,48,49\n";
  EXPECT_EQ(Zelpo(list.Args({"export"})).out, csv);
  EXPECT_EQ(Zelpo(list.Args({"export", "--csv"})).out, csv);
  EXPECT_EQ(
      Zelpo(list.Args({"export", "--json"})).out,
      "{\"pool\":49,\"draw\":6,\"sets\":[[3,7,12,15,21,30],[1,2,4,5],[44,45,46,47,48,49]]}\n");
  list.Write("DRW-SIX.DAT", ListOf({}));
  const Result empty = Zelpo(list.Args({"export"}));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err,
            "zelpo export: " + list.Path("DRW-SIX.DAT") + " holds no sets: the list is empty\n");
  EXPECT_EQ(empty.out, "");
}

// ---- usage ----

TEST(ListCommands, WrongWordsGiveAShortUsageAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* err;  // the start of standard error
  };
  const Case cases[] = {
      {{"chek", "1"}, "zelpo: there is no subcommand \"chek\"\nUsage: zelpo ["},
      {{"check"},
       "zelpo: numbers is required\nUsage: zelpo check [OPTIONS]...\nRun 'zelpo help check'"},
      {{"check", "--at", "8", "1"},
       "zelpo: --at: \"8\" is not a whole number from 1 to 7\nUsage: zelpo check"},
      {{"check", "--bogus", "1"},
       "zelpo: The following argument was not expected: --bogus\nUsage: zelpo check"},
      {{"history"}, "zelpo: file is required\nUsage: zelpo history"},
      {{"history", "a.csv", "b.csv"},
       "zelpo: The following argument was not expected: b.csv\nUsage: zelpo history"},
      {{"export", "--csv", "--json"}, "zelpo: --csv excludes --json\nUsage: zelpo export"},
  };
  for (const Case& c : cases) {
    const Result result = Zelpo(c.args);
    EXPECT_EQ(result.status, 2) << c.args[0];
    EXPECT_EQ(result.err.substr(0, std::string(c.err).size()), c.err) << result.err;
    EXPECT_EQ(result.out, "");
  }
  const Result help = Zelpo({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Subcommands:"), std::string::npos) << help.out;
  for (const char* name : {"check", "history", "export"}) {
    const Result one = Zelpo({"help", name});
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find(std::string("Usage: zelpo ") + name), std::string::npos) << one.out;
    EXPECT_EQ(Zelpo({name, "--help"}).out, one.out);
  }
}

TEST(InstallerOptions, HelpAndVersionEndTheRunAndAnythingElseIsAUsageError) {
  struct Case {
    std::vector<const char*> args;
    std::optional<int> status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {{"COPYZLP"}, std::nullopt, "", ""},
      {{"COPYZLP", "--version"}, 0, "COPYZLP 2.8\n", ""},
      {{"COPYZLP", "--help"}, 0, "Usage: COPYZLP", ""},
      {{"COPYZLP", "-h"}, 0, "Usage: COPYZLP", ""},
      {{"COPYZLP", "--bogus"},
       2,
       "",
       "COPYZLP: The following argument was not expected: --bogus\nUsage: COPYZLP"},
      {{"COPYZLP", "B:"},
       2,
       "",
       "COPYZLP: The following argument was not expected: B:\nUsage: COPYZLP"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunInstallerOptions(static_cast<int>(c.args.size()), c.args.data(), out, err),
              c.status)
        << c.args.back();
    EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
    EXPECT_EQ(err.str().substr(0, std::string(c.err).size()), c.err);
    if (*c.out == '\0') {
      EXPECT_EQ(out.str(), "");
    }
  }
}

}  // namespace

TEST(ListCommands, HistoryCountsEachDrawOnceAtALevelAndABestOfOneUnderOne) {
  TempDir dir;
  std::ofstream(dir / "list.DAT", std::ios::binary)
      << ListOf({SetLine({1, 2, 3, 4, 5, 6}), SetLine({1, 2, 3, 4, 5, 7})});
  // The first draw's best set matches one number; in the second both sets
  // match three.
  std::ofstream(dir / "draws.csv") << "1,10,11,12,13,14\n1,2,3,20,21,22\n";
  const std::vector<std::string> source = {"--pool", "49",     "--draw",
                                           "6",      "--list", (dir / "list.DAT").string()};
  std::vector<std::string> json = {"history", "--json", (dir / "draws.csv").string()};
  json.insert(json.end(), source.begin(), source.end());
  const Result counted = Zelpo(json);
  ASSERT_EQ(counted.status, 0) << counted.err;
  EXPECT_NE(counted.out.find("\"summary\":{\"draws\":2,\"best\":[0,1,0,1,0,0,0,0],"
                             "\"sets\":[0,2,0,2,0,0,0,0]}"),
            std::string::npos)
      << counted.out;
  std::vector<std::string> text = {"history", (dir / "draws.csv").string()};
  text.insert(text.end(), source.begin(), source.end());
  const Result shown = Zelpo(text);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_TRUE(
      std::regex_search(shown.out, std::regex("Draws with a set matching +0 +1 +0 +0 +0 +0\n")))
      << shown.out;
  EXPECT_TRUE(std::regex_search(shown.out, std::regex("Sets matching, in all +0 +2 +0 +0 +0 +0\n")))
      << shown.out;
}
