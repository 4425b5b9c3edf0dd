#include <gtest/gtest.h>

#include "main/count_possible_sets.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "test_machine.h"
#include "text/text_forms.h"

namespace {

// The state the hot-set screen leaves: hotCount numbers from 10 up, the count
// of possible sets made.
ProgramState ProportionsState(int drawSize, int keySlots, std::array<int16_t, 4> keyNumbers,
                              int hotCount, int colorOn = 1) {
  ProgramState state;
  state.poolSize = 49;
  state.drawSize = static_cast<int16_t>(drawSize);
  state.drawSizeText = " " + std::to_string(drawSize);
  state.keySlots = static_cast<int16_t>(keySlots);
  state.KeyNumbers = keyNumbers;
  state.colorOn = static_cast<int16_t>(colorOn);
  for (int n = 10; n < 10 + hotCount; ++n) {
    state.HotSet[static_cast<std::size_t>(n)] = 1;
    state.hotList.push_back(static_cast<int16_t>(n));
  }
  state.hotCount = static_cast<int16_t>(hotCount);
  CountPossibleSets(state);
  return state;
}

std::vector<std::string> Typed(const std::string& text) {
  std::vector<std::string> script;
  for (char ch : text) script.emplace_back(1, ch);
  return script;
}

// The four value rows, columns 29 to 55 (the cells for m = 7, 6, 5, 4).
std::array<std::string, 4> TableRows(const TestMachine& t) {
  return {t.Text(15, 29, 27), t.Text(16, 29, 27), t.Text(17, 29, 27), t.Text(18, 29, 27)};
}

}  // namespace

TEST(ProportionsScreen, Tables) {
  const std::string none4 = "  None   None   None   None";
  struct Case {
    const char* name;
    int drawSize, keySlots;
    std::array<int16_t, 4> keyNumbers;
    int hotCount;
    const char* entry;
    std::array<std::string, 4> rows;
  } cases[] = {
      {"8 hot, 5 sets",
       6,
       0,
       {},
       8,
       "5",
       {Blanks(21) + "   1.1", Blanks(14) + "   0.5    2.7", Blanks(7) + "   0.2    2.1    2.7",
        none4}},
      {"draw 7, 10 hot, all 120 sets",
       7,
       0,
       {},
       10,
       "120",
       {Blanks(21) + "  20.0", Blanks(14) + "  10.0   50.0", Blanks(7) + "   4.0   36.0   60.0",
        "   1.0   21.0   63.0   35.0"}},
      {"set size 4 from two keys",
       6,
       2,
       {3, 0},
       6,
       "3",
       {Blanks(21) + "   0.2", Blanks(14) + "  None   None", Blanks(7) + "  None   None   None",
        none4}},
      {"set size 4 from one key and draw 5",
       5,
       1,
       {3},
       9,
       "126",
       {Blanks(21) + "   1.0", Blanks(14) + "  None   None", Blanks(7) + "  None   None   None",
        none4}},
      {"cells below 0.05",
       6,
       0,
       {},
       20,
       "1",
       {Blanks(21) + "   0.0", Blanks(14) + "   0.0    0.0", Blanks(7) + "   0.0    0.0    0.0",
        none4}},
      {"cells too wide for their picture drop the decimal",
       7,
       0,
       {},
       40,
       "18643560",
       {Blanks(21) + "7140.0", Blanks(14) + " 595.0  32725", Blanks(7) + "  34.0 3366.0  89760",
        "   1.0  231.0  11088 190960"}},
      {"a fractional number of sets",
       6,
       0,
       {},
       8,
       "2.8",
       {Blanks(21) + "   0.6", Blanks(14) + "   0.3    1.5", Blanks(7) + "   0.1    1.2    1.5",
        none4}},
  };
  for (const auto& c : cases) {
    for (int colorOn : {1, 0}) {
      TestMachine t(Typed(c.entry));
      t.Press({keys::kEnter, keys::kEsc});
      ProgramState state =
          ProportionsState(c.drawSize, c.keySlots, c.keyNumbers, c.hotCount, colorOn);
      EXPECT_EQ(ProportionsScreen(state, t.machine), Next::MainMenu) << c.name;
      EXPECT_EQ(TableRows(t), c.rows) << c.name;
      EXPECT_EQ(t.Attr(18, 29), SchemeAttr(colorOn, TextAttr(15, 4), TextAttr(7, 0))) << c.name;
      EXPECT_EQ(t.Beeps(), 0) << c.name;
    }
  }
}

TEST(ProportionsScreen, TableScreenInBothSchemes) {
  for (int colorOn : {1, 0}) {
    TestMachine t({keys::kEsc});
    ProgramState state = ProportionsState(6, 2, {7, 0}, 8, colorOn);
    EXPECT_EQ(ProportionsScreen(state, t.machine), Next::MainMenu);
    const auto attr = [&](int fg, int bg) {
      return SchemeAttr(colorOn, TextAttr(fg, bg), TextAttr(7, 0));
    };

    EXPECT_EQ(t.Text(7, 4, 1), "\xDA");
    EXPECT_EQ(t.Text(20, 60, 1), "\xD9");
    EXPECT_EQ(t.Attr(7, 4), SchemeAttr(colorOn, TextAttr(0, 4), TextAttr(0, 7)));
    EXPECT_EQ(t.Attr(19, 10), attr(4, 4));
    EXPECT_EQ(t.Text(2, 4, 1), "\xDA");  // the maker logo
    EXPECT_EQ(t.Text(7, 46, 13), " Proportions ");
    EXPECT_EQ(t.Attr(7, 46), attr(15, 4));
    EXPECT_EQ(state.screenName, " Proportions ");

    EXPECT_EQ(t.Text(2, 14, 47), "Note: All proportions are for illustrative pur-");
    EXPECT_EQ(t.Text(4, 14, 45), "the authors or publishers of this software.  ");
    EXPECT_EQ(t.Attr(3, 14), attr(15, 0));
    EXPECT_EQ(t.Text(22, 2, 79),
              "\xF8 REMEMBER, All this  MIGHT BE  true  ONLY  if you have this number of winning ");
    EXPECT_EQ(t.Text(23, 2, 40), "  numbers in your subset of hot numbers.");
    EXPECT_EQ(t.Attr(22, 2), attr(9, 0));
    EXPECT_EQ(t.Text(9, 5, 50), " Type the number of sets you want ZELPO to create.");
    EXPECT_EQ(t.Attr(9, 5), attr(7, 4));
    EXPECT_EQ(t.Text(11, 18, 38), "           Possible number of winning ");
    EXPECT_EQ(t.Text(12, 14, 26), "  Number of    sets of ...");
    EXPECT_EQ(t.Attr(12, 29), attr(0, 4));
    EXPECT_EQ(t.Text(13, 14, 41), " Winning #s   \xB3    7      6      5      4");
    EXPECT_EQ(t.Text(14, 14, 44), "    in your   \xC3" + std::string(29, '\xC4'));
    EXPECT_EQ(t.Text(15, 14, 15), "   hot set\xF8 4 \xB3");
    EXPECT_EQ(t.Attr(15, 24), attr(9, 4));
    EXPECT_EQ(t.Attr(15, 26), attr(7, 4));
    EXPECT_EQ(t.Text(18, 26, 3), "7 \xB3");
    EXPECT_EQ(t.Text(18, 7, 8), "Max = 70");
    EXPECT_EQ(t.Attr(18, 7), attr(7, 4));

    EXPECT_EQ(t.Text(25, 5, 14), " <Esc> = Menu ");
    EXPECT_EQ(t.Text(25, 30, 20), " <Space> = Re-enter ");
    EXPECT_EQ(t.Text(25, 62, 17), " <Enter> = go on ");
    EXPECT_EQ(t.Attr(25, 62), attr(2, 0));

    EXPECT_EQ(t.Text(9, 62, 1), "\xDA");
    EXPECT_EQ(t.Text(18, 80, 1), "\xD9");
    EXPECT_EQ(t.Attr(9, 62), SchemeAttr(colorOn, TextAttr(14, 1), TextAttr(0, 7)));
    EXPECT_EQ(t.Attr(17, 70), attr(14, 1));
    EXPECT_EQ(t.Text(9, 66, 12), " Parameters ");
    EXPECT_EQ(t.Text(11, 65, 14), "Pool sz  = 49 ");
    EXPECT_EQ(t.Text(12, 65, 13), "# in HS  = 8 ");
    EXPECT_EQ(t.Text(13, 65, 13), "draw sz  = 6 ");
    EXPECT_EQ(t.Text(14, 65, 13), " set sz  = 4 ");
    EXPECT_EQ(t.Text(15, 65, 13), "# keys   = 1 ");
    EXPECT_EQ(t.Text(16, 65, 13), "# blanks = 1 ");
    EXPECT_EQ(t.Attr(16, 65), attr(15, 1));

    EXPECT_EQ(t.Text(14, 7, 7), "  $$$$ ");
    EXPECT_EQ(t.Text(16, 7, 8), "________");
    EXPECT_EQ(t.Attr(16, 7), attr(15, 4));
  }
}

TEST(ProportionsScreen, NoProbabilitiesForSetsOfThree) {
  for (int colorOn : {1, 0}) {
    TestMachine t({"4", keys::kEnter});
    t.clock.SetTimeOfDay(12 * 3600.0);
    ProgramState state = ProportionsState(6, 3, {1, 2, 3}, 5, colorOn);
    EXPECT_EQ(ProportionsScreen(state, t.machine), Next::Generate);
    EXPECT_DOUBLE_EQ(state.setsWanted, 4);
    EXPECT_DOUBLE_EQ(state.runStartTime, t.clock.Timer());
    EXPECT_EQ(t.Beeps(), 0);
    const auto attr = [&](int fg, int bg) {
      return SchemeAttr(colorOn, TextAttr(fg, bg), TextAttr(7, 0));
    };
    // The first line runs over the box's right edge.
    EXPECT_EQ(t.Text(9, 8, 54), "No probabilities are computed for combinations of 3 in");
    EXPECT_EQ(t.Text(10, 8, 36), "lotteries where 6 numbers are drawn.");
    EXPECT_EQ(t.Attr(9, 8), attr(15, 4));
    EXPECT_EQ(t.Text(12, 4, 52), "   Type the number of sets you want ZELPO to create.");
    EXPECT_EQ(t.Text(18, 7, 8), "Max = 10");
    EXPECT_EQ(t.Attr(18, 7), attr(14, 4));
    EXPECT_EQ(t.Text(2, 14, 4), "    ");  // no note
    EXPECT_EQ(t.Text(22, 2, 10), Blanks(10));
    EXPECT_EQ(t.Text(13, 28, 1), " ");  // no table
    EXPECT_EQ(t.Text(14, 65, 13), " set sz  = 3 ");
    EXPECT_EQ(t.Text(15, 65, 13), "# keys   = 3 ");
    EXPECT_EQ(t.Text(25, 30, 20), " <Space> = Re-enter ");
  }
}

TEST(ProportionsScreen, NumberOfSetsChecksAndKeys) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    Next next;
    int beeps;
    double setsWanted;
  } cases[] = {
      {"the largest number", {"2", "8", "\r", "\r"}, Next::Generate, 0, 28},
      {"a fraction", {"1", "2", ".", "5", "\r", "\r"}, Next::Generate, 0, 12.5},
      {"empty, point, zero, half, 29, then 5",
       {"\r", ".", "\r", "0", "\r", ".", "5", "\r", "2", "9", "\r", "5", "\r", "\r"},
       Next::Generate,
       5,
       5},
      {"Esc in the field", {"1", keys::kEsc}, Next::MainMenu, 0, 0},
      {"Esc in the key wait", {"5", "\r", keys::kEsc}, Next::MainMenu, 0, 5},
      {"other keys in the key wait", {"5", "\r", "x", keys::kUp, "0", "\r"}, Next::Generate, 3, 5},
      {"Space re-enters", {"5", "\r", " ", "7", "\r", "\r"}, Next::Generate, 0, 7},
  };
  for (const auto& c : cases) {
    TestMachine t(c.script);
    ProgramState state = ProportionsState(6, 0, {}, 8);
    EXPECT_EQ(ProportionsScreen(state, t.machine), c.next) << c.name;
    EXPECT_EQ(t.Beeps(), c.beeps) << c.name;
    EXPECT_DOUBLE_EQ(state.setsWanted, c.setsWanted) << c.name;
  }
}

TEST(ProportionsScreen, RefusedNumberAndSpaceClearTheField) {
  TestMachine t({"2", "9", "\r", keys::kEsc});
  ProgramState state = ProportionsState(6, 0, {}, 8);
  ProportionsScreen(state, t.machine);
  EXPECT_EQ(t.Beeps(), 1);
  EXPECT_EQ(t.Text(16, 7, 8), "________");

  TestMachine u({"5", "\r", " ", keys::kEsc});
  ProgramState other = ProportionsState(6, 0, {}, 8);
  ProportionsScreen(other, u.machine);
  for (int row = 15; row <= 18; ++row) EXPECT_EQ(u.Text(row, 29, 31), Blanks(31)) << row;
  EXPECT_EQ(u.Text(16, 7, 8), "________");
}

TEST(ProportionsScreen, OnlyOnePossibleSetIsRefused) {
  TestMachine t({"1", "\r", keys::kEsc});
  ProgramState state = ProportionsState(6, 0, {}, 6);
  ASSERT_EQ(state.possibleSets, 1u);
  EXPECT_EQ(ProportionsScreen(state, t.machine), Next::MainMenu);
  EXPECT_EQ(t.Beeps(), 1);
  EXPECT_EQ(t.Text(15, 29, 31), Blanks(31));  // no table
}
