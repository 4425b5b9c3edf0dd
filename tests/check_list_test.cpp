#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "files/list_file.h"
#include "main/screens.h"
#include "platform/keyboard.h"
#include "test_machine.h"

namespace {

struct Check {
  explicit Check(const std::string& list, std::string drawSize = " 6") {
    state.poolSize = 49;
    state.drawSizeText = drawSize;
    m.WriteFile(kListFileName, list);
  }
  // Types the draw, then the keys after it, which wait until the search is
  // over (a key typed during the search is taken by its looks).
  void Run(const std::vector<std::string>& draw, const std::vector<std::string>& after = {}) {
    m.Press(DrawKeys(draw));
    m.Press({kBarrier});
    m.Press(after);
    CheckList(state, m.machine);
  }
  // The tally figure of a level as shown over its underline.
  std::string Figure(int column) const { return m.Text(16, column, 3); }

  TestMachine m;
  ProgramState state;
};

const std::string kUnderline = " ___";  // a level with no figure, from its column - 1

std::string Underline(const Check& c, int column) { return c.m.Text(16, column - 1, 4); }

// ---- The tally ----

TEST(CheckTally, LevelsOnRow16InTheirColours) {
  Check c(ListOf({SetLine({1, 2, 10, 11, 12, 13}), SetLine({1, 2, 3, 11, 12, 13}),
                  SetLine({1, 2, 3, 4, 12, 13}), SetLine({1, 2, 3, 4, 5, 13}),
                  SetLine({1, 2, 3, 4, 5, 6})}));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"n"});
  struct Level {
    int column;
    int color;
  } levels[] = {{10, 0}, {21, 0}, {32, 9}, {44, 11}, {56, 15}};
  for (const auto& level : levels) {
    EXPECT_EQ(c.Figure(level.column), " 1 ") << level.column;
    EXPECT_EQ(c.m.Attr(16, level.column + 1), 0x40 + level.color) << level.column;
  }
  EXPECT_EQ(Underline(c, 68), kUnderline);  // no set with seven
  EXPECT_EQ(c.m.Text(14, 7, 65),
            "   two       three      four        five         six        seven");
}

TEST(CheckTally, CountsAsTheDrawSays) {
  struct Case {
    const char* name;
    std::string drawSize;
    std::vector<std::string> draw;
    std::vector<std::string> sets;
    int column;  // where a figure stands
    const char* figure;
    std::vector<int> underlined;  // levels left without a figure (their columns)
  } cases[] = {
      {"one shared number: level 1, nothing shown",
       " 6",
       {"1", "2", "3", "4", "5", "6", " "},
       {SetLine({1, 20, 21, 22, 23, 24})},
       10,
       "___",
       {10, 21, 32, 44, 56, 68}},
      {"entry 7 left empty plays no part",
       " 6",
       {"1", "2", "3", "4", "5", "6", " "},
       {SetLine({7, 8, 9, 10, 11, 12})},
       10,
       "___",
       {10, 21, 32, 44, 56, 68}},
      // Entries 6 and 7 and positions 6 and 7 would match if they took part.
      {"D = 5 ignores entries and positions 6 and 7",
       " 5",
       {"1", "2", "3", "4", "5", "30", "31"},
       {SetLine({30, 31, 32, 33, 34, 35, 36}), SetLine({20, 21, 22, 23, 24, 1, 2}),
        SetLine({1, 2, 3, 4, 5, 30, 31})},
       44,
       " 1 ",
       {10, 21, 32, 56, 68}},
      // A set of four (two blank keys) against five numbers and an empty entry 6:
      // the two empty positions are no drawn numbers.
      {"a shortened set gains nothing from an empty entry 6",
       " 6",
       {"1", "2", "3", "4", "5", "", " "},
       {SetLine({1, 2, 3, 4})},
       32,
       " 1 ",
       {10, 21, 44, 56, 68}},
      {"an empty entry 6 matches no empty position",
       " 6",
       {"1", "2", "3", "4", "5", "", " "},
       {SetLine({1, 2, 30, 31})},
       10,
       " 1 ",
       {21, 32, 44, 56, 68}},
      {"07 matches no 7",
       " 6",
       {"07", "2", "3", "40", "41", "42", " "},
       {SetLine({2, 3, 7, 10, 11, 12})},
       10,
       " 1 ",
       {21, 32, 44, 56, 68}},
      {"seven of seven",
       " 7",
       {"1", "2", "3", "4", "5", "6", "7"},
       {SetLine({1, 2, 3, 4, 5, 6, 7})},
       68,
       " 1 ",
       {10, 21, 32, 44, 56}},
  };
  for (const auto& c : cases) {
    Check check(ListOf(c.sets), c.drawSize);
    check.Run(c.draw, {"n"});
    EXPECT_EQ(check.Figure(c.column), c.figure) << c.name;
    for (int column : c.underlined)
      EXPECT_EQ(Underline(check, column), kUnderline) << c.name << " " << column;
  }
}

TEST(CheckTally, TheLastSetCountsEvenWithoutALineEnd) {
  std::string list = ListOf({SetLine({1, 2, 3, 20, 21, 22})});
  list += "\"" + SetLine({1, 2, 3, 4, 21, 22}) + "\"";
  Check c(list);
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"n"});
  EXPECT_EQ(c.Figure(21), " 1 ");
  EXPECT_EQ(c.Figure(32), " 1 ");
}

TEST(CheckTally, TwoDigitFiguresReachOneColumnBeyondTheUnderline) {
  std::vector<std::string> sets(12, SetLine({1, 2, 20, 21, 22, 23}));
  Check c(ListOf(sets));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"n"});
  EXPECT_EQ(c.m.Text(16, 9, 6), "  12  ");
  EXPECT_EQ(c.m.Text(16, 19, 5), "  ___");
}

TEST(CheckTally, EscDuringTheSearchLeavesAtOnce) {
  // Typed ahead: the first look of the search takes it.
  Check c(ListOf({SetLine({1, 2, 3, 20, 21, 22}), SetLine({1, 2, 3, 20, 21, 22})}));
  c.m.Press(DrawKeys({"1", "2", "3", "4", "5", "6", " "}));
  c.m.Press({keys::kEsc});
  CheckList(c.state, c.m.machine);
  EXPECT_EQ(c.m.Text(8, 28, 23), " Searching for matches ");
  EXPECT_EQ(c.m.Attr(8, 28), 0x8E);  // blinking yellow on black
  EXPECT_EQ(Underline(c, 21), kUnderline);
  EXPECT_EQ(c.m.Text(19, 1, 20), std::string(20, ' '));
  EXPECT_TRUE(c.m.printer.jobs.empty());
}

TEST(CheckSearch, EndOfSearchAndTheQuestion) {
  Check c(ListOf({SetLine({1, 2, 3, 20, 21, 22})}));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"x", "n"});
  EXPECT_EQ(c.m.Text(8, 28, 23), "     End of Search     ");
  EXPECT_EQ(c.m.Attr(8, 33), 0x0F);
  EXPECT_EQ(c.m.Text(19, 1, 65),
            "           Do you wish to print out some portion of these? (y/n) ");
  EXPECT_EQ(c.m.Text(20, 1, 35), "                                _N_");
  EXPECT_EQ(c.m.Beeps(), 2);  // the end of the search and the x
  EXPECT_EQ(c.m.Text(10, 8, 66),
            "The figures which may appear below give the number of sets of your");
  EXPECT_EQ(c.m.Attr(10, 8), 0x47);
  EXPECT_EQ(c.m.Attr(9, 2), 0x48);  // the frame, dark grey on red
  EXPECT_TRUE(c.m.printer.jobs.empty());
}

// ---- Choosing the level and the print-out ----

const std::string kHeader = "               Winning number set       Number of matches\r\n\r\n";

std::string Printed(const std::string& set, const std::string& marks) {
  return std::string(15, ' ') + set + std::string(11, ' ') + marks + "\r\n";
}

TEST(CheckPrint, MarksGroupsOfFiveAndTheLevel) {
  const std::string a = SetLine({1, 2, 10, 11, 40, 41});
  const std::string b = SetLine({1, 2, 3, 40, 42, 44});
  const std::string one = SetLine({1, 20, 21, 22, 23, 44});
  const std::string shortened = SetLine({30, 40, 41});  // three blank keys
  Check c(ListOf({a, b, one, a, a, a, shortened}));
  // Entry 6 left empty: the empty positions of the shortened set get no mark.
  c.Run({"40", "41", "42", "43", "44", "", " "}, {"y", "\r"});
  const std::string markA = "              $  $";
  const std::string markB = "           $  $  $";
  const std::string markShort = "     $  $         ";
  ASSERT_EQ(c.m.printer.jobs.size(), 1u);
  EXPECT_EQ(c.m.printer.jobs[0], kHeader + Printed(a, markA) + Printed(b, markB) +
                                     Printed(a, markA) + Printed(a, markA) + Printed(a, markA) +
                                     "\r\n" + Printed(shortened, markShort) + "\f");
}

TEST(CheckPrint, ANewPageAfter53Lines) {
  // 47 sets: 9 groups of five with their separators fill 53 lines; the group
  // counter runs on, so the next page begins with a separator.
  const std::string set = SetLine({1, 2, 10, 11, 12, 13});
  Check c(ListOf(std::vector<std::string>(47, set)));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", "\r"});
  const std::string line = Printed(set, "  $  $            ");
  std::string group;
  for (int i = 0; i < 5; ++i) group += line;
  std::string expected = kHeader + group;
  for (int g = 1; g < 9; ++g) expected += "\r\n" + group;
  expected += "\f" + kHeader + "\r\n" + line + line + "\f";
  ASSERT_EQ(c.m.printer.jobs.size(), 1u);
  EXPECT_EQ(c.m.printer.jobs[0], expected);
}

TEST(CheckPrint, LevelSevenWithSixDrawnPrintsOnlyTheHeader) {
  Check c(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", keys::kLeft, "\r"});  // Left at 2 is 7
  ASSERT_EQ(c.m.printer.jobs.size(), 1u);
  EXPECT_EQ(c.m.printer.jobs[0], kHeader + "\f");
}

TEST(CheckPrint, TheLevelMarkerWrapsBothWays) {
  const std::string marker(4, '\x19');
  Check c(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
  c.m.Press(DrawKeys({"1", "2", "3", "4", "5", "6", " "}));
  c.m.Press({kBarrier, "y", keys::kLeft});
  EXPECT_THROW(CheckList(c.state, c.m.machine), KeysExhausted);
  EXPECT_EQ(c.m.Text(13, 67, 4), marker);
  EXPECT_EQ(c.m.Text(13, 9, 4), "    ");
  EXPECT_EQ(c.m.Attr(13, 67), 0x4E);
  EXPECT_EQ(c.m.Text(19, 1, 71),
            "        Use \x1b/\x1a to select level at and above which all will be printed ");
  EXPECT_EQ(c.m.Text(20, 1, 47), "                              <Enter> to select");
  EXPECT_EQ(c.m.Text(25, 63, 17), " <ESCAPE> = Menu ");
  EXPECT_EQ(c.m.Attr(25, 63), 0x70);
  EXPECT_EQ(c.m.Text(8, 28, 23), std::string(23, ' '));

  Check back(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
  back.Run({"1", "2", "3", "4", "5", "6", " "},
           {"y", keys::kLeft, keys::kRight, keys::kRight, keys::kLeft, "x", "\r"});
  EXPECT_EQ(back.m.Text(13, 9, 4), marker);  // 2, 7, 2, 3, 2
  EXPECT_EQ(back.m.Text(13, 20, 4), "    ");
  ASSERT_EQ(back.m.printer.jobs.size(), 1u);
  EXPECT_EQ(back.m.printer.jobs[0],
            kHeader + Printed(SetLine({1, 2, 3, 4, 5, 6}), "  $  $  $  $  $  $") + "\f");
}

TEST(CheckPrint, MonochromeIsLightGreyOnBlackThroughout) {
  for (const int16_t scheme : {int16_t{0}, int16_t{2}}) {
    Check c(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
    c.state.colorOn = scheme;
    c.m.Press(DrawKeys({"1", "2", "3", "4", "5", "6", " "}));
    c.m.Press({kBarrier, "y"});
    EXPECT_THROW(CheckList(c.state, c.m.machine), KeysExhausted);
    // The box, the explanation, the six figure, the marker, the prompts and the
    // menu item, which is not the status-bar pair.
    const struct {
      int row, column;
    } cells[] = {{9, 2},  {10, 8},  {14, 10}, {16, 57}, {13, 9},
                 {19, 1}, {20, 31}, {25, 63}, {25, 79}};
    for (const auto& cell : cells) {
      EXPECT_EQ(c.m.Attr(cell.row, cell.column), 0x07)
          << scheme << " " << cell.row << "," << cell.column;
    }
    EXPECT_EQ(c.m.Text(16, 56, 3), " 1 ");
    EXPECT_EQ(c.m.Text(13, 9, 4), std::string(4, '\x19'));
  }
}

TEST(CheckPrint, EscAtTheLevelPrintsNothing) {
  Check c(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", keys::kEsc});
  EXPECT_TRUE(c.m.printer.jobs.empty());
}

TEST(CheckPrint, AListWithoutSetsPrintsAPageEndAndAsksAgain) {
  Check c(ListOf({}));
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", "\r", "n"});
  ASSERT_EQ(c.m.printer.jobs.size(), 1u);
  EXPECT_EQ(c.m.printer.jobs[0], "\r\n\f");
  EXPECT_EQ(c.m.Text(8, 28, 23), "     End of Search     ");
  EXPECT_EQ(c.m.Text(20, 34, 1), "N");
}

// ---- Without a list, without a printer ----

TEST(CheckList, NoListShowsTheBoxAndReturns) {
  for (const std::string& list : {std::string(), std::string("\"only\"\r\n\"two lines\"\r\n")}) {
    TestMachine m({kBarrier, "x"});
    if (!list.empty()) m.WriteFile(kListFileName, list);
    ProgramState state;
    state.poolSize = 49;
    CheckList(state, m.machine);
    EXPECT_NE(m.Row(10).find("No list has been made yet."), std::string::npos) << list;
    EXPECT_TRUE(m.keys.Empty());
  }
}

TEST(CheckList, PrinterProblemBoxInsteadOfPrinting) {
  for (const bool offline : {true, false}) {
    for (const int16_t scheme : {int16_t{1}, int16_t{0}}) {
      Check c(ListOf({SetLine({1, 2, 3, 4, 5, 6})}));
      c.state.colorOn = scheme;
      if (offline)
        c.m.printer.status = Printer::kNoPrinter;
      else
        c.m.printer.accept = false;
      c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", "\r", "x"});
      EXPECT_TRUE(c.m.printer.jobs.empty());
      EXPECT_EQ(c.m.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
      EXPECT_EQ(c.m.Attr(11, 19), 30);
      EXPECT_EQ(static_cast<unsigned char>(c.m.Text(9, 17, 1)[0]), 0xC9);
      EXPECT_EQ(static_cast<unsigned char>(c.m.Text(13, 65, 1)[0]), 0xBC);
      EXPECT_EQ(c.m.Attr(9, 17), scheme == 1 ? 0x18 : 0x07);
      EXPECT_EQ(c.m.Attr(12, 30), scheme == 1 ? 0x18 : 0x07);
      EXPECT_TRUE(c.m.keys.Empty());  // one key taken, then back to the menu
    }
  }
}

}  // namespace

TEST(CheckList, APrinterThatStopsTakingTheJobMidwayGetsTheProblemBoxAndTheJobCancelled) {
  // 5,000 sets of six matches, some 230 kilobytes of print-out.
  Check c(ListOf(std::vector<std::string>(5000, SetLine({1, 2, 3, 4, 5, 6}))));
  c.m.printer.takenBytes = 100'000;
  c.Run({"1", "2", "3", "4", "5", "6", " "}, {"y", "\r", "x"});
  EXPECT_TRUE(c.m.printer.jobs.empty());
  EXPECT_EQ(c.m.printer.cancelled, 1);
  EXPECT_EQ(c.m.Text(11, 19, 44), " Printer Problem: Correct and type any key. ");
  EXPECT_TRUE(c.m.keys.Empty());
}
