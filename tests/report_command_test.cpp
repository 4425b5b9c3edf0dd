#include "commands/report_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/report_text.h"
#include "every_draw.h"
#include "list_fixture.h"
#include "main/screens.h"
#include "test_machine.h"
#include "wheel/binomial.h"

namespace {

struct Output {
  int status;
  std::string out, err;
};

Output Report(const ReportOptions& options, double progressAfter = 1.0) {
  std::ostringstream out, err;
  const int status = RunReport(options, out, err, progressAfter);
  return {status, out.str(), err.str()};
}

// A folder of ZELPO's with its settings and a list.
struct Folder {
  explicit Folder(int pool = 49, int draw = 6) {
    std::ofstream(dir / "zlp.dat", std::ios::binary)
        << "\" " << pool << "\",\" " << draw << "\",\"\",\" 1\",\"\",\"\"\r\n";
  }
  void WriteList(const std::string& text) const {
    std::ofstream(dir / "DRW-SIX.DAT", std::ios::binary) << text;
  }
  ReportOptions Options() const {
    ReportOptions options;
    options.source.folder = dir.Path();
    return options;
  }
  TempDir dir;
};

// The first worked example of the generator: 5 of the 28 sets of 6 of 8 numbers.
const std::vector<std::string> kFiveSets = {"  3  7 12 15 30 41", "  3  7 12 30 33 41",
                                            "  3  7 21 30 33 41", "  3 12 21 30 33 41",
                                            "  7 12 15 30 33 41"};

// The JSON the command must print: the same list loaded, its draws counted
// one by one.
std::string JsonOfEveryDraw(const ReportOptions& options,
                            const std::optional<HolesOfGuarantee>& holes = {}) {
  Outcome<CurrentList> loaded = LoadCurrentList(options.source);
  EXPECT_TRUE(loaded.Succeeded()) << loaded.Reason();
  ListReport report;
  report.list = *loaded;
  const Lottery lottery = report.list.lottery;
  report.odds = ScoreEveryDraw(report.list.sets, lottery.pool, lottery.draw);
  report.expected = ExpectedMatches(report.list.sets, lottery.pool, lottery.draw);
  report.randomAtLeast = RandomTicketsAtLeast(report.list.sets.size(), lottery.pool, lottery.draw);
  report.holes = holes;
  std::ostringstream json;
  WriteReportJson(report, json);
  return json.str();
}

// A list written by the real generator from the given hot and key numbers.
void Generate(Folder& folder, int pool, int draw, std::vector<int16_t> keys,
              std::vector<int16_t> hot, double wanted) {
  TestMachine m;
  ProgramState state;
  state.poolSize = static_cast<int16_t>(pool);
  state.drawSize = static_cast<int16_t>(draw);
  state.keySlots = static_cast<int16_t>(keys.size());
  for (std::size_t n = 0; n < keys.size(); ++n) state.KeyNumbers[n] = keys[n];
  state.hotList = std::move(hot);
  state.hotCount = static_cast<int16_t>(state.hotList.size());
  for (int16_t number : state.hotList) state.HotSet[static_cast<std::size_t>(number)] = 1;
  state.possibleSets = Binomial(state.hotCount, state.setSize());
  state.setsWanted = wanted;
  state.runStartTime = m.clock.Timer();
  GenerateSets(state, m.machine);
  folder.WriteList(m.ReadFile("DRW-SIX.DAT"));
}

TEST(ReportCommand, JsonOfListsTheGeneratorMakesIsEveryDrawCounted) {
  struct Case {
    const char* name;
    int pool, draw;
    std::vector<int16_t> keys, hot;
    double wanted;
  } cases[] = {
      {"draw 5, every third set", 30, 5, {}, {2, 4, 6, 9, 13, 17, 21, 25, 29}, 40},
      {"draw 6, one key", 30, 6, {0, 11}, {1, 3, 5, 8, 14, 19, 23, 27, 30}, 25},
      {"draw 7, two blank keys", 30, 7, {0, 0}, {1, 2, 3, 5, 8, 13, 21, 29, 30}, 60},
      {"draw 6, every combination", 30, 6, {}, {4, 7, 10, 20, 22, 26, 28}, 7},
      {"draw 5, sets of one", 30, 5, {8, 1, 0, 30}, {12, 20, 21}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder(c.pool, c.draw);
    Generate(folder, c.pool, c.draw, c.keys, c.hot, c.wanted);
    ReportOptions options = folder.Options();
    options.json = true;
    const Output run = Report(options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, JsonOfEveryDraw(options));
  }
}

TEST(ReportCommand, JsonHoldsTheKeysInOrderAndTheHoles) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  ReportOptions options = folder.Options();
  options.json = true;
  options.holes = "5:5";
  options.maxHoles = 2;
  const Output run = Report(options);
  ASSERT_EQ(run.status, 0) << run.err;
  // Every key once, in the order users read them.
  std::vector<std::string> keys;
  for (std::size_t at = run.out.find("\":"); at != std::string::npos;
       at = run.out.find("\":", at + 1)) {
    keys.push_back(
        run.out.substr(run.out.rfind('"', at - 1) + 1, at - run.out.rfind('"', at - 1) - 1));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"pool", "draw", "sets", "numbers", "draws", "best",
                                            "by_hits", "guarantee", "expected", "random_at_least",
                                            "holes", "t", "m", "count", "first"}));
  EXPECT_NE(run.out.find("\"sets\":5,\"numbers\":[3,7,12,15,21,30,33,41],\"draws\":13983816,"),
            std::string::npos);
  EXPECT_NE(run.out.find("\"guarantee\":[0,1,1,2,3,4,4]"), std::string::npos);
  const GuaranteeHoles holes =
      FindGuaranteeHoles(LoadCurrentList(options.source)->sets,
                         std::vector<int>{3, 7, 12, 15, 21, 30, 33, 41}, 5, 5, 2);
  EXPECT_EQ(run.out, JsonOfEveryDraw(options, HolesOfGuarantee{5, 5, holes}));
  EXPECT_NE(
      run.out.find(
          "\"holes\":{\"t\":5,\"m\":5,\"count\":32,\"first\":[[3,7,12,15,21],[3,7,12,15,33]]}"),
      std::string::npos);
  EXPECT_EQ(run.out.back(), '\n');
}

TEST(ReportCommand, NoDrawHasTheHitsOfAListLargerThanThePoolLeaves) {
  // 28 numbers of a 30 pool, draw 5: a draw always has at least three of
  // them, so the guarantee for 0, 1 and 2 hits is null.
  std::vector<std::string> sets;
  for (int first = 1; first <= 24; first += 5)
    sets.push_back(SetLine({first, first + 1, first + 2, first + 3, first + 4}));
  sets.push_back(SetLine({26, 27, 28}));
  Folder folder(30, 5);
  folder.WriteList(ListText(kDescription, kShortPool, "", sets));
  ReportOptions options = folder.Options();
  options.json = true;
  const Output run = Report(options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"guarantee\":[null,null,null,1,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out, JsonOfEveryDraw(options));
}

TEST(ReportCommand, TextOfTheWorkedExample) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  ReportOptions options = folder.Options();
  options.holes = "3:6";
  const Output run = Report(options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "The list DRW-SIX.DAT\n"
            "  Lottery:      6 numbers drawn from 1 to 49 (13,983,816 possible draws)\n"
            "  Sets:         5 sets of 6 numbers\n"
            "  Numbers:      8: 3 7 12 15 21 30 33 41\n"
            "  Key numbers:  none\n"
            "\n"
            "Chances in one draw\n"
            "  The chance that at least one set matches t or more of the drawn numbers;\n"
            "  beside it the same chance for 5 different tickets picked at random, and how\n"
            "  many sets are expected to match exactly t.\n"
            "\n"
            "  t         Your list                Random tickets                Sets expected\n"
            "  2+        1 in 4.12       24.25%        1 in 1.79       55.89%           0.662\n"
            "  3+        1 in 24.5        4.09%        1 in 11.1        8.98%          0.0883\n"
            "  4+         1 in 342       0.292%         1 in 203       0.493%         0.00484\n"
            "  5+      1 in 13,832     0.00723%      1 in 10,799     0.00926%       0.0000922\n"
            "  6    1 in 2,796,763   0.0000358%   1 in 2,796,763   0.0000358%     0.000000358\n"
            "\n"
            "  The expected number of winning sets at each level is the same for every list\n"
            "  of 5 sets of 6 numbers: a wheel changes how the wins come together, not how\n"
            "  many to expect.\n"
            "\n"
            "The guarantee\n"
            "  If j of the drawn numbers are among the list's 8 numbers: how many draws do\n"
            "  that, the best match the list is sure of, and the share of those draws in\n"
            "  which the best set matches t or more.\n"
            "\n"
            "  j       Draws   Sure of       2+       3+       4+       5+        6\n"
            "  0   4,496,388         0       0%       0%       0%       0%       0%\n"
            "  1   5,995,184         1       0%       0%       0%       0%       0%\n"
            "  2   2,835,560         1   96.43%       0%       0%       0%       0%\n"
            "  3     596,960         2     100%   85.71%       0%       0%       0%\n"
            "  4      57,400         3     100%     100%   67.14%       0%       0%\n"
            "  5       2,296         4     100%     100%     100%   42.86%       0%\n"
            "  6          28         4     100%     100%     100%   96.43%   17.86%\n"
            "\n"
            "The guarantee \"3 if 6\"\n"
            "  It holds: every 6 of the list's 8 numbers hold 3 numbers of some set. Holes:\n"
            "  none.\n");
}

TEST(ReportCommand, TextListsTheFirstHoles) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  ReportOptions options = folder.Options();
  options.holes = "4:5";
  options.maxHoles = 2;
  Output run = Report(options);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nThe guarantee \"4 if 5\"\n  It holds:"), std::string::npos) << run.out;
  options.holes = "5:5";
  run = Report(options);
  EXPECT_NE(run.out.find(
                "\nThe guarantee \"5 if 5\"\n"
                "  It does not hold: 32 of the 56 ways to pick 5 of the list's 8 numbers hold 5\n"
                "  numbers of no set. The first 2:\n"
                "     3  7 12 15 21\n"
                "     3  7 12 15 33\n"),
            std::string::npos)
      << run.out;
}

// The widest figures of all, those of a 7/80 lottery, still keep every line
// within 80 columns, and none of them is left out to make it so.
TEST(ReportCommand, EveryLineKeepsWithinEightyColumns) {
  std::vector<std::string> twelve;  // every number of the pool, 7 to a set
  for (int i = 0; i < 12; ++i) {
    std::string set;
    for (int j = 0; j < 7; ++j) set += " " + std::to_string(1 + (i * 7 + j) % 80);
    twelve.push_back(set);
  }
  const struct {
    std::vector<std::string> sets;
    std::vector<std::string> figures;
  } cases[] = {
      {{" 9 16 18 33 58 64 73"}, {"1 in 3,176,716,400", "0.0000000315%", "0.000000000315"}},
      {twelve, {"3,176,716,400", "0.000193%", "0.00000000378", "\n  j              7\n"}},
  };
  for (const auto& c : cases) {
    Folder folder(80, 7);
    folder.WriteList(ListText(kDescription, kShortPool, "", c.sets));
    const Output run = Report(folder.Options());
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const std::string& figure : c.figures) {
      EXPECT_NE(run.out.find(figure), std::string::npos) << figure << "\n" << run.out;
    }
  }
}

TEST(ReportText, SharesNeverReadAsAllOrNothingUnlessTheyAre) {
  EXPECT_EQ(GroupedCount(3176716400), "3,176,716,400");
  EXPECT_EQ(GroupedCount(999), "999");
  EXPECT_EQ(Percent(0, 7), "0%");
  EXPECT_EQ(Percent(7, 7), "100%");
  EXPECT_EQ(Percent(99999, 100000), ">99.99%");
  EXPECT_EQ(Percent(1, 13983816), "0.00000715%");
  EXPECT_EQ(Percent(0, 0), "-");
  EXPECT_EQ(OneIn(0.0), "never");
  EXPECT_EQ(OneIn(1.0), "1 in 1.00");
  EXPECT_EQ(OneIn(1.0 / 13983816), "1 in 13,983,816");
  EXPECT_EQ(Decimal(0.99996), "1.00");
  EXPECT_EQ(Decimal(0.000000358), "0.000000358");
  EXPECT_EQ(Decimal(1234.6), "1235");
}

TEST(ReportCommand, DataErrorsSayWhatAndWhereOnOneLine) {
  struct Case {
    const char* name;
    std::string list;  // empty: no DRW-SIX.DAT
    std::optional<int> pool, draw;
    std::optional<std::string> holes;
    std::string says;
  } cases[] = {
      {"no list", "", {}, {}, {}, "no list: DRW-SIX.DAT does not exist"},
      {"an empty list", ListText(kDescription, kShortPool, "", {}), {}, {}, {}, "holds no sets"},
      {"a number above the pool",
       ListText(kDescription, kShortPool, "", {kFiveSets[0], "  3  7 12 15 30 50"}),
       {},
       {},
       {},
       "DRW-SIX.DAT, line 5: 50 is outside 1..49"},
      {"not a number",
       ListText(kDescription, kShortPool, "", {"  3  7 1x 15 30 41"}),
       {},
       {},
       {},
       "DRW-SIX.DAT is not a list in ZELPO's format: line 4 holds more than numbers"},
      {"more numbers than drawn",
       ListText(kDescription, kShortPool, "", {"  1  2  3  4  5  6  7"}),
       {},
       {},
       {},
       "DRW-SIX.DAT, line 4: 7 is one number too many: a set has at most 6"},
      {"a pool outside the range",
       ListText(kDescription, kShortPool, "", kFiveSets),
       81,
       {},
       {},
       "the pool size 81 is outside 30 to 80"},
      {"a draw outside the range",
       ListText(kDescription, kShortPool, "", kFiveSets),
       {},
       8,
       {},
       "the draw size 8 is not 5, 6 or 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    if (!c.list.empty()) folder.WriteList(c.list);
    ReportOptions options = folder.Options();
    options.source.pool = c.pool;
    options.source.draw = c.draw;
    options.holes = c.holes;
    const Output run = Report(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("zelpo report: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(ReportCommand, WrongOptionsEndWithTheUsage) {
  for (std::vector<const char*> args : {std::vector<const char*>{"zelpo", "report", "--holes", "3"},
                                        {"zelpo", "report", "--holes", "0:6"},
                                        {"zelpo", "report", "--holes", "a:b"},
                                        {"zelpo", "report", "--max-holes", "-1"},
                                        {"zelpo", "report", "--pool", "many"},
                                        {"zelpo", "report", "--sure"}}) {
    SCOPED_TRACE(args[2]);
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(static_cast<int>(args.size()), args.data(), out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Usage: zelpo"), std::string::npos) << err.str();
  }
}

TEST(ReportCommand, HelpExplainsEveryOption) {
  const char* args[] = {"zelpo", "report", "--help"};
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine(3, args, out, err), 0);
  for (const char* option : {"--list", "--pool", "--draw", "--json", "--holes", "--max-holes"}) {
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
  }
}

TEST(ReportCommand, ALongCountShowsItsShareAndClearsTheLine) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  // Every report counts for longer than no time at all.
  ReportOptions options = folder.Options();
  options.holes = "3:6";
  const Output run = Report(options, 0.0);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err.rfind("\rzelpo report: counting every draw, 0% done", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\rzelpo report: looking for holes, 0% done"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.back(), '\r');
  EXPECT_EQ(run.err.find('\n'), std::string::npos);
  EXPECT_EQ(Report(folder.Options()).err, "");
  // A list long enough to take a while to read shows that too, from the start.
  std::vector<std::string> many;
  for (int i = 0; i < 5000; ++i) many.push_back(NthSet(i % 200));
  folder.WriteList(ListText(kDescription, kShortPool, "", many));
  const Output reading = Report(folder.Options(), 0.0);
  ASSERT_EQ(reading.status, 0) << reading.err;
  EXPECT_EQ(reading.err.rfind("\rzelpo report: reading the list, 4,096 sets", 0), 0u)
      << reading.err;
  EXPECT_NE(reading.err.find("\rzelpo report: counting every draw, 0% done"), std::string::npos);
}

}  // namespace

namespace {

const char* const kBonusPrizes = "6=jackpot,5+1=1000000,5=1750,4=140,3=30,2=2";

// The sets of kFiveSets less their last number, for a game of five.
const std::vector<std::string> kFiveSetsOfFive = {
    "  3  7 12 15 30", "  3  7 12 30 33", "  3  7 21 30 33", "  3 12 21 30 33", "  7 12 15 30 33"};

TEST(ReportGame, TextOfABonusGameWithPrizes) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  ReportOptions options = folder.Options();
  options.game.game = "6/59+1";
  options.game.prizes = kBonusPrizes;
  options.game.price = "2";
  const Output run = Report(options);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_NE(run.out.find("6 numbers drawn from 1 to 59 (45,057,474"), std::string::npos);
  // The return is the same for any 5 tickets: 5 x (1,000,000 x 6 + 1,750 x 312
  // + 140 x 20,670 + 30 x 468,520 + 2 x 4,392,375) / 45,057,474 = 3.58, and
  // 5 / 45,057,474 of the jackpot.
  EXPECT_EQ(run.out.substr(run.out.find("\nThe game")),
            "\n"
            "The game 6/59+1\n"
            "  Drawn:        6 numbers drawn from 1 to 59, then 1 bonus number from the\n"
            "                other 53 (2,388,046,122 possible draws)\n"
            "  Tickets:      5 tickets\n"
            "\n"
            "Tiers in one draw\n"
            "  The chance that at least one ticket is paid the tier (each ticket its best\n"
            "  tier only); beside it the same chance for 5 different tickets picked at\n"
            "  random, and how many tickets are expected to be paid it, the same for any\n"
            "  tickets.\n"
            "\n"
            "  Tier            Prize        Your list   Random tickets   Tickets expected\n"
            "  6             jackpot   1 in 9,011,495   1 in 9,011,495        0.000000111\n"
            "  5+1         1,000,000   1 in 1,522,989   1 in 1,501,916        0.000000666\n"
            "  5               1,750      1 in 36,532      1 in 28,883          0.0000346\n"
            "  4                 140         1 in 717         1 in 436            0.00229\n"
            "  3                  30        1 in 41.3        1 in 19.6             0.0520\n"
            "  2                   2        1 in 5.65        1 in 2.49              0.487\n"
            "  Any prize                    1 in 5.63        1 in 2.29              0.542\n"
            "\n"
            "What the tickets are worth in one draw\n"
            "  Expected return:  0.000000111 x jackpot + 3.58\n"
            "  Cost:             5 tickets at 2 = 10\n"
            "  Return:           35.82% of the cost, and the terms of the symbol\n"
            "\n"
            "  The expected return is the average over every possible draw. It is the same\n"
            "  for any 5 tickets: a wheel changes how the wins come together, never what\n"
            "  they are worth on average, and it forecasts nothing.\n");
}

// Each set is played with each extra, or each two of them: 5 sets and the
// extras 3, 7 and 11 are 15 tickets either way. The top tier comes when the
// main draw is one of the sets and a played extra is drawn.
TEST(ReportGame, ASecondPoolListIsEverySetWithEachPickOfTheExtras) {
  Folder folder(69, 5);
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSetsOfFive));
  struct Case {
    const char* game;
    const char* top;
  } cases[] = {{"5/69+1/26", "{\"tier\":\"5+1\",\"list_draws\":15,\"winning_tickets\":15"},
               {"5/50+2/12", "{\"tier\":\"5+2\",\"list_draws\":15,\"winning_tickets\":15"}};
  for (const Case& c : cases) {
    ReportOptions options = folder.Options();
    options.game.game = c.game;
    options.game.extras = "3,7,11";
    options.json = true;
    const Output run = Report(options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"name\":\"" + std::string(c.game) + "\""), std::string::npos);
    EXPECT_NE(run.out.find("\"tickets\":15,\"extras\":[3,7,11]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.top), std::string::npos) << run.out;
  }
}

// A list over every number of the pool, each set with every two of 99
// extras, would take hours: it is refused before the count starts.
TEST(ReportGame, ACountThatWouldTakeHoursIsRefused) {
  Folder folder(80, 7);
  std::vector<std::string> sets;
  for (int first = 1; first <= 80; first += 7) {
    std::vector<int> set;
    for (int k = 0; k < 7; ++k) set.push_back((first + k - 1) % 80 + 1);
    sets.push_back(SetLine(set));
  }
  folder.WriteList(ListText(kDescription, kShortPool, "", sets));
  ReportOptions options = folder.Options();
  options.game.game = "7/80+2/99";
  options.game.extras = "1-99";
  const Output run = Report(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("too many numbers and tickets (58,212) for an exact count"),
            std::string::npos)
      << run.err;
}

TEST(ReportGame, AWrongGameOptionIsToldAndNothingPrinted) {
  Folder folder;
  folder.WriteList(ListText(kDescription, kShortPool, "", kFiveSets));
  std::ofstream(folder.dir / "prizes.txt") << "# a table\n6=jackpot\n5=-3\n";
  struct Case {
    GameOptions game;
    std::optional<int> pool;
    int status;
    std::string says;
  } cases[] = {
      {{"6/49+3", {}, {}, {}}, {}, 2, "--game \"6/49+3\": one or two extra numbers"},
      {{"6/59", {}, {}, {}}, 49, 2, "--game 6/59 and --pool or --draw disagree"},
      {{"6/49", {}, {}, "3"}, {}, 2, "--extras \"3\": the game 6/49 has no second pool"},
      {{"6/49+1/10", {}, {}, {}}, {}, 2, "the game 6/49+1/10 needs --extras"},
      {{"6/49+1/10", {}, {}, "3,11"}, {}, 2, "--extras \"3,11\": 11 is outside 1..10"},
      {{"6/49+2/10", {}, {}, "3"}, {}, 2, "a ticket of 6/49+2/10 holds 2 numbers"},
      {{"6/49", "6=x,6=y", {}, {}}, {}, 2, "--prizes \"6=y\": the tier 6 is named twice"},
      {{"6/49", "5+1=10", {}, {}}, {}, 2, "the game 6/49 has no tier 5+1"},
      {{{}, "3=2", "two", {}}, {}, 2, "--price \"two\": give a sum"},
      {{{}, (folder.dir / "none.txt").string(), {}, {}}, {}, 1, "none.txt cannot be read"},
      {{{}, (folder.dir / "prizes.txt").string(), {}, {}},
       {},
       1,
       "prizes.txt: \"5=-3\": a prize cannot be negative"},
  };
  for (const Case& c : cases) {
    ReportOptions options = folder.Options();
    options.game = c.game;
    options.source.pool = c.pool;
    const Output run = Report(options);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
