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
#include "files/foreign_list.h"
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

// A list longer than the reader's buffer of 1 MiB is read once for the tally
// and again for the sets it lists: both readings see every set, in order.
TEST(CheckCommand, AListLongerThanTheReadersBufferIsTalliedAndListedWhole) {
  std::mt19937 random(31);
  const std::vector<Numbers> sets = RandomSets(random, 70'000, 49, 6);
  const ListFolder list(sets);
  const Numbers draw = {3, 11, 17, 25, 38, 44};
  std::vector<std::string> args = {"check", "--at", "3"};
  for (const std::string& word : Words(draw)) args.push_back(word);
  const Result result = Zelpo(list.Args(args));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<long long> tally = PlainTally(sets, draw);
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Draw 3 11 17 25 38 44 against 70,000 sets of DRW-SIX.DAT");
  for (int skip = 0; skip < 3; ++skip) std::getline(lines, line);
  std::string row = "Sets           ";
  for (std::size_t level = 2; level <= 7; ++level) {
    char field[16];
    std::snprintf(field, sizeof field, "%6lld", tally[level]);
    row += field;
  }
  EXPECT_EQ(line, row);
  std::vector<std::string> listed;
  while (std::getline(lines, line)) {
    if (line.ends_with(" matched")) listed.push_back(line);
  }
  std::vector<std::string> wanted;
  for (const Numbers& set : sets) {
    const int shared = Shared(set, draw);
    if (shared < 3) continue;
    std::string text;
    for (const int n : set) {
      char field[8];
      std::snprintf(field, sizeof field, "%3d%c", n,
                    std::find(draw.begin(), draw.end(), n) != draw.end() ? '*' : ' ');
      text += field;
    }
    wanted.push_back(text + "  " + std::to_string(shared) + " matched");
  }
  EXPECT_EQ(listed, wanted);
  EXPECT_GT(wanted.size(), 1000u);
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
      {{"3,50"}, "zelpo check: 50 is outside 1..49\n"},
      {{"1,2,3", "4,5,6,7"}, "zelpo check: 7 is one number too many: a draw has 6\n"},
      {{"3;7"}, "zelpo check: \"3;7\" is not a whole number\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.numbers.begin(), c.numbers.end());
    const Result result = Zelpo(list.Args(args));
    EXPECT_EQ(result.status, 1) << c.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "") << c.err;
  }
  // Commas part the drawn numbers as blanks do.
  const Result blanks = Zelpo(list.Args({"check", "5", "11", "23", "36", "44", "47"}));
  const Result commas = Zelpo(list.Args({"check", "5,11,23,36,44,47"}));
  const Result both = Zelpo(list.Args({"check", "5,", "11", "23,36", "44,47"}));
  EXPECT_EQ(blanks.status, 0) << blanks.err;
  EXPECT_EQ(commas.status, 0) << commas.err;
  EXPECT_EQ(commas.out, blanks.out);
  EXPECT_EQ(both.out, blanks.out);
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
            "zelpo check: " + list.Path("bad.dat") + ", line 4: 99 is outside 1..49\n");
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

// However many digits the line numbers take, "Date" stands over the dates,
// and the count of draws is grouped.
TEST(HistoryCommand, TheHeaderStaysOverItsColumnsAsLineNumbersGrow) {
  const ListFolder list({{3, 7, 12, 15, 21, 30}});
  for (const int draws : {8, 98, 998, 1000}) {
    std::string text = "Date Numbers\n";
    for (int i = 0; i < draws; ++i) text += "2024-01-05,3,7,12,15,21,30\n";
    list.Write("draws.csv", text);
    const Result result = Zelpo(list.Args({"history", list.Path("draws.csv")}));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string heading = result.out.substr(0, result.out.find('\n'));
    const std::size_t lastRow = result.out.rfind("\n", result.out.find("\n\nOver ") - 1) + 1;
    EXPECT_EQ(heading.find("Date"), result.out.find("2024-01-05", lastRow) - lastRow)
        << result.out.substr(lastRow, 80);
    EXPECT_EQ(heading.size(), result.out.find('\n', lastRow) - lastRow) << draws;
    EXPECT_NE(result.out.find(draws == 1000 ? "\nOver 1,000 draws:" : "draws:"), std::string::npos);
  }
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

TEST(HistoryCommand, LayoutsAsPublishedAreReadByTheirHeaderIntoValidUtf8) {
  const ListFolder list({{3, 11, 12, 14, 41, 43}});
  list.Write("operator.csv",
             "PRODUCT,DRAW NUMBER,SEQUENCE NUMBER,DRAW DATE,NUMBER DRAWN 1,NUMBER DRAWN 2,"
             "NUMBER DRAWN 3,NUMBER DRAWN 4,NUMBER DRAWN 5,NUMBER DRAWN 6,BONUS NUMBER\n"
             "649,1,0,06-f\xE9vr.-1982,3,11,12,14,41,43,13\n");
  const Result result = Zelpo(list.Args({"history", "--json", list.Path("operator.csv")}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out.rfind("{\"draws\":[{\"line\":2,\"date\":\"06-f\xC3\xA9vr.-1982\","
                             "\"numbers\":[3,11,12,14,41,43],\"tally\":[0,0,0,0,0,0,1,0]}]",
                             0),
            0u)
      << result.out;

  // The columns named outright read the same draw from a file without a header.
  list.Write("bare.csv", "649,1,0,1982-06-12,3,11,12,14,41,43,13\n");
  const Result named =
      Zelpo(list.Args({"history", "--columns", "5-10", "--json", list.Path("bare.csv")}));
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("\"numbers\":[3,11,12,14,41,43]"), std::string::npos) << named.out;
  // A file's name, too, is shown escaped as every message shows one.
  EXPECT_EQ(Zelpo(list.Args({"history", "\xE9\x1B[2J.csv"})).err,
            "zelpo history: \\xe9\\x1b[2J.csv cannot be read\n");
  const Result wrong = Zelpo(list.Args({"history", "--columns", "5-x", list.Path("bare.csv")}));
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n') + 1),
            "zelpo history: --columns 5-x: \"5-x\" is neither a number nor a range "
            "like 1-20\n");
}

TEST(HistoryCommand, InputThatIsNoTextEndsWithAMessageAndNothingWritten) {
  const ListFolder list({{3, 7, 12, 15, 21, 30}});
  const Result zero = Zelpo(list.Args({"history", "--json", "/dev/zero"}));
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err,
            "zelpo history: /dev/zero: line 1 holds a zero byte: this is not a text file; "
            "reading stopped there\n");
}

TEST(HistoryCommand, ALongHistoryIsWrittenAsItGoesAndAddsUpAsAShortOne) {
  // More draws than one batch: every draw is the list's one set or shares
  // three numbers with it.
  const ListFolder list({{1, 2, 3, 4, 5, 6}});
  const int draws = 70000;
  std::string file = "Date;N1;N2;N3;N4;N5;N6\n";
  for (int d = 0; d < draws; ++d) {
    file += "2024-01-01;" + std::string(d % 2 ? "1;2;3;4;5;6\n" : "1;2;3;40;41;42\n");
  }
  file += "2024-01-01;1;2;3\n";
  list.Write("long.csv", file);
  const Result json = Zelpo(list.Args({"history", "--json", list.Path("long.csv")}));
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(Tallies(json.out).size(), static_cast<std::size_t>(draws));
  EXPECT_NE(
      json.out.find("],\"skipped\":[70002],\"summary\":{\"draws\":70000,"
                    "\"best\":[0,0,0,35000,0,0,35000,0],\"sets\":[0,0,0,35000,0,0,35000,0]}}\n"),
      std::string::npos);
  const Result text = Zelpo(list.Args({"history", list.Path("long.csv")}));
  std::istringstream lines(text.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(draws) + 6);
  // The draws' columns line up to the last; the summary, under a heading of
  // its own, is as wide as its figures need.
  EXPECT_EQ(all[1], "2           2024-01-01           0     1     0     0     0     0");
  EXPECT_EQ(all[draws], "70001       2024-01-01           0     0     0     0     1     0");
  EXPECT_EQ(all[draws + 5],
            "Sets matching, in all             0  35000      0      0  35000      0");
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

// ---- import ----

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImportCommand, EachFormatBecomesAListThatExportsAsItWasImported) {
  const ListFolder list({});
  const std::string csv = "n1,n2,n3,n4,n5,n6\n3,7,12,15,21,30\n1,2,4,5,,\n44,45,46,47,48,49\n";
  const std::string json =
      "{\"pool\":49,\"draw\":6,\"sets\":[[3,7,12,15,21,30],[1,2,4,5],[44,45,46,47,48,49]]}\n";
  struct Case {
    const char* format;
    std::string text;
  };
  const Case cases[] = {
      {"export's CSV", csv},
      {"CSV without a header", "3,7,12,15,21,30\r\n1,2,4,5\r\n44,45,46,47,48,49\r\n"},
      {"export's JSON", json},
      {"JSON laid out on lines",
       "\xEF\xBB\xBF{ \"sets\": [\n  [30, 21, 15, 12, 7, 3],\n  [1, 2, 4, "
       "5],\n  [44,45,46,47,48,49]\n] }"},
      {"plain text", "3 7 12 15 21 30\n\n1;2;4;5\n\"44\",\"45\",\"46\",\"47\",\"48\",\"49\"\n"},
  };
  for (const Case& c : cases) {
    list.Write("sets.in", c.text);
    const Result imported = Zelpo(list.Args({"import", list.Path("sets.in")}));
    EXPECT_EQ(imported.status, 0) << c.format << ": " << imported.err;
    // The line is wrapped at a blank for 80 columns where the folder's name is long.
    std::string said = imported.out;
    std::replace(said.begin(), said.end() - 1, '\n', ' ');
    EXPECT_EQ(said, "zelpo import: 3 sets of 4 to 6 numbers from " + list.Path("sets.in") +
                        " written to " + list.Path("DRW-SIX.DAT") + ".\n")
        << c.format;
    EXPECT_EQ(ReadAll(list.Path("DRW-SIX.DAT")),
              "\"Imported 3 sets of 4 to 6 numbers from sets.in.\"\r\n"
              "\"POOL:   1  2  3  4  5  7  12  15  21  30  44  45  46  47  48  49 \"\r\n"
              "\r\n"
              "\"  3  7 12 15 21 30\"\r\n\"  1  2  4  5\"\r\n\" 44 45 46 47 48 49\"\r\n")
        << c.format;
    EXPECT_EQ(Zelpo(list.Args({"export"})).out, csv) << c.format;
    EXPECT_EQ(Zelpo(list.Args({"export", "--json"})).out, json) << c.format;
  }
}

TEST(ImportCommand, TheScreensViewTheImportedListAsTheirOwn) {
  TestMachine m({kBarrier, "\r"});
  m.WriteFile("sets.csv", "n1,n2,n3,n4,n5,n6\n3,7,12,15,21,30\n");
  const Result imported = Zelpo({"import", "--list", m.File("DRW-SIX.DAT").string(), "--pool", "49",
                                 "--draw", "6", m.File("sets.csv").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ProgramState state;
  EXPECT_EQ(ViewList(state, m.machine), Next::MainMenu);
  EXPECT_EQ(m.Text(1, 3, 40), " Imported 1 set of 6 numbers from sets.c");
  EXPECT_EQ(m.Text(2, 3, 30), " POOL:   3  7  12  15  21  30 ");
  EXPECT_EQ(m.Text(7, 6, 19), "  3  7 12 15 21 30 ");
}

TEST(ImportCommand, TheFirstFaultIsNamedWithItsLineAndTheOldListStays) {
  const ListFolder list({{1, 2, 3, 4, 5, 6}});
  const std::string before = ReadAll(list.Path("DRW-SIX.DAT"));
  struct Case {
    std::string text;
    const char* says;  // after "zelpo import: FILE, "
  };
  const Case cases[] = {
      {"3 7 12\n1 2 50\n", "line 2: 50 is outside 1..49"},
      {"n1,n2\n3,7\n0,1\n", "line 3: 0 is outside 1..49"},
      {"3 7 7\n", "line 1: 7 is given twice"},
      {"1 2 3 4 5 6 7\n", "line 1: 7 is one number too many: a set has at most 6"},
      {"1 2 3\n4 x 6\n", "line 2: \"x\" is not a whole number"},
      {"1 2 3\n4 2.5\n", "line 2: \"2.5\" is not a whole number"},
      // Read as Latin-1, the line's e-acute is shown; its control byte is escaped.
      {"1 2 3\n4 \xE9\x1B\n", "line 2: \"\xC3\xA9\\x1b\" is not a whole number"},
      {std::string("1 2 3\n\0\0\0", 9), "line 2: a zero byte: this is not a text file"},
      {"{\"pool\":80,\"draw\":6,\"sets\":[[1,2]]}",
       "line 1: the list is for a pool of 80, the "
       "lottery here has 49"},
      {"{\"sets\":[[1,2],\n[3,\"4\"]]}", "line 2: \"\"4\"\" is not a whole number"},
      {"{\"sets\":[[1,2],[]]}", "line 1: a set holds no numbers"},
      {"{\"sets\":[[3\xAC"
       "7]]}",
       "line 1: \"3\\xac7\" is not a whole number"},
      {"{\"sets\":[[1,2]], \"name\":1}", "line 1: a key other than \"pool\", \"draw\" or \"sets\""},
      {"[[1,2]] x", "line 1: more after the end of the list"},
      {"{\"sets\":[[1,2]", "line 1: \",\" expected"},
  };
  for (const Case& c : cases) {
    list.Write("sets.in", c.text);
    const Result result = Zelpo(list.Args({"import", list.Path("sets.in")}));
    EXPECT_EQ(result.status, 1) << c.says;
    EXPECT_EQ(result.out, "") << c.says;
    EXPECT_EQ(result.err, "zelpo import: " + list.Path("sets.in") + ", " + c.says + "; " +
                              list.Path("DRW-SIX.DAT") + " is unchanged\n");
    EXPECT_EQ(ReadAll(list.Path("DRW-SIX.DAT")), before) << c.says;
  }
  list.Write("empty.in", "n1,n2\n\n");
  const Result empty = Zelpo(list.Args({"import", list.Path("empty.in")}));
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "zelpo import: " + list.Path("empty.in") + " holds no sets; " +
                           list.Path("DRW-SIX.DAT") + " is unchanged\n");
}

// A file of sets as another program or a spreadsheet leaves it: refused with
// the line and the reason (says), or read as the sets the export gives back.
TEST(ImportCommand, AFirstLineWithANumberIsASetAndAHeaderNamesTheColumns) {
  const ListFolder list({{1, 2, 3, 4, 5, 6}});
  const std::string before = ReadAll(list.Path("DRW-SIX.DAT"));
  const auto utf16 = [](const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
  };
  struct Case {
    std::string text;
    std::vector<std::string> options;
    const char* says;      // after "zelpo import: FILE, "; "" where the sets are read
    const char* exported;  // zelpo export of the list, after its header n1,...,n6
  };
  const Case cases[] = {
      {"1 2 3 x 5 6\n3 7 12 15 21 30\n", {}, "line 1: \"x\" is not a whole number", ""},
      {"3 7 12 15 21 3O\n", {}, "line 1: \"3O\" is not a whole number", ""},
      {"1,2,3,x,5,6\n", {}, "line 1: \"x\" is not a whole number", ""},
      {"1 2 3 4 5 6x\n", {}, "line 1: \"6x\" is not a whole number", ""},
      {"\xEF\xBC\x91 2 3 4 5 6\n", {}, "line 1: \"\xEF\xBC\x91\" is not a whole number", ""},
      {"n1,n2,n3,n4,n5,n6\n3,5,9,,25,41\n",
       {},
       "line 2: column 4 is empty: a number of the set is missing",
       ""},
      {"1,3,7,12,15,21,30\n", {}, "line 1: 30 is one number too many: a set has at most 6", ""},
      {"n1,n2,n3\n3,7,12,15\n",
       {},
       "line 2: column 4 holds \"15\", past the columns of the header",
       ""},
      {"Line,Ticket,N1,N2,N3,N4,N5,N6\n1,A,3,7,12,15,21,30\n2,B,1,2,4,5,,\n",
       {},
       "",
       "3,7,12,15,21,30\n1,2,4,5,,\n"},
      {"Line;Ticket;N1;N2;N3;N4;N5;N6\n1;A;3;7;12;;21;30\n",
       {},
       "line 2: column 6 is empty: a number of the set is missing",
       ""},
      {"1;A;3;7;12;15;21;30\n2;B;1;2;4;5\n",
       {"--columns", "3-8"},
       "",
       "3,7,12,15,21,30\n1,2,4,5,,\n"},
      {"Nr,Tipp,a,b,c,d,e,f\n1,A,3,7,12,15,21,30\n",
       {"--columns", "3,4,5-8"},
       "",
       "3,7,12,15,21,30\n"},
      {"n1 n2 n3\n3 7 12\n", {}, "", "3,7,12\n"},
      {utf16("{\"sets\":[[3,7,12,15,21,30],[1,2,4,5]]}\r\n"),
       {},
       "",
       "3,7,12,15,21,30\n1,2,4,5,,\n"},
      {utf16("3 7 12 15 21 30\r\n1 2 4 5\r\n"), {}, "", "3,7,12,15,21,30\n1,2,4,5,,\n"},
      {"3 7 12 15 21 30\r1 2 4 5\r", {}, "", "3,7,12,15,21,30\n1,2,4,5,,\n"},
  };
  for (const Case& c : cases) {
    list.Write("DRW-SIX.DAT", before);
    list.Write("sets.in", c.text);
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(list.Path("sets.in"));
    const Result result = Zelpo(list.Args(args));
    if (*c.says != '\0') {
      EXPECT_EQ(result.status, 1) << c.says;
      EXPECT_EQ(result.err, "zelpo import: " + list.Path("sets.in") + ", " + c.says + "; " +
                                list.Path("DRW-SIX.DAT") + " is unchanged\n");
      EXPECT_EQ(ReadAll(list.Path("DRW-SIX.DAT")), before) << c.says;
      continue;
    }
    EXPECT_EQ(result.status, 0) << c.text << ": " << result.err;
    const std::string exported = Zelpo(list.Args({"export"})).out;
    EXPECT_EQ(exported.substr(exported.find('\n') + 1), c.exported) << c.text;
  }
  const Result wrong = Zelpo(list.Args({"import", "--columns", "3-x", list.Path("sets.in")}));
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err.substr(0, wrong.err.find('\n') + 1),
            "zelpo import: --columns 3-x: \"3-x\" is neither a number nor a range like 1-20\n");
}

// Two readings of a file changed in between give the same count and the same
// numbers used; the sets themselves tell them apart.
TEST(ImportCommand, TheFactsOfAListTellEverySetInItsOrder) {
  const auto digest = [](const std::string& text) {
    std::istringstream in(text);
    const Outcome<ForeignListFacts> facts = ReadForeignList(in, 49, 6, [](const LotterySet&) {});
    EXPECT_TRUE(facts) << facts.Reason();
    return facts->digest;
  };
  const std::uint64_t first = digest("1 2 3\n4 5 6\n");
  EXPECT_EQ(digest("3,2,1\n\n6;5;4\n"), first);
  for (const char* changed : {"1 2 4\n3 5 6\n", "4 5 6\n1 2 3\n", "1 2 3\n4 5 6\n1 2 3\n"}) {
    EXPECT_NE(digest(changed), first) << changed;
  }
}

TEST(ListCommands, AFileNotInTheListFormatIsRefusedWithTheLineAndTheWayToImportIt) {
  const ListFolder list({{1, 2, 3, 4, 5, 6}});
  struct Case {
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"n1,n2,n3,n4,n5,n6\n3,7,12,15,21,30\n", "line 1 is not text in double quotes"},
      {"{\"pool\":49,\"draw\":6,\"sets\":[[3,7,12,15,21,30]]}\n",
       "line 1 is not text in double quotes"},
      {"3 7 12 15 21 30\n", "line 1 is not text in double quotes"},
      {std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "line 1 is not text in double quotes"},
      {"\"a\"\r\n\"b\"\r\n\"c\",\"d\"\r\n", "line 3 is not text in double quotes"},
      {"\"a\"\r\n\"b\"\r\n\r\n  3  7 12\r\n", "line 4 is not text in double quotes"},
      {"\"a\"\r\n\"b\"\r\n\r\n\"3,7,12\"\r\n", "line 4 holds more than numbers and blanks"},
      // Found after good sets: nothing of them is written before the refusal.
      {"\"a\"\r\n\"b\"\r\n\r\n\"  3  7 12\"\r\n\"3,7,12\"\r\n",
       "line 5 holds more than numbers and blanks"},
      {"\"a\"\r\n\"b\"\r\n", "it ends within its three header lines"},
  };
  for (const Case& c : cases) {
    list.Write("other", c.text);
    for (const char* command : {"report", "check", "export", "history"}) {
      std::vector<std::string> args = {command,  "--list", list.Path("other"), "--pool", "49",
                                       "--draw", "6"};
      if (std::string(command) == "check") args.push_back("3");
      if (std::string(command) == "history") args.push_back(list.Path("other"));
      const Result result = Zelpo(args);
      EXPECT_EQ(result.status, 1) << command << ": " << c.why;
      EXPECT_EQ(result.out, "") << command;
      EXPECT_EQ(result.err, "zelpo " + std::string(command) + ": " + list.Path("other") +
                                " is not a list in ZELPO's format: " + c.why +
                                "; to use the sets of another program, run zelpo import " +
                                list.Path("other") + "\n");
    }
  }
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
