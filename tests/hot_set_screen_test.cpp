/*
 * Plays scripted keys into HotSetScreen on a TestMachine, then reads back the screen text,
 * attributes, cursor, beeps and the selection left in ProgramState. HotState prepares the pool,
 * draw size and keys, AddFirst writes the key script for a run of numbers, and CursorNumber turns
 * the final cursor position back into a number. Every script ends with Esc, so the screen returns
 * even when an earlier Enter was refused. Most tests start from a fresh machine and state; where
 * one is used twice, the second entry is what is being tested.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "main/screens.h"
#include "screen/colors.h"
#include "test_machine.h"
#include "text/text_forms.h"

namespace {

ProgramState HotState(int poolSize, int drawSize, int keySlots = 0,
                      std::array<int16_t, 4> keyNumbers = {}, int colorOn = 1) {
  ProgramState state;
  state.poolSize = static_cast<int16_t>(poolSize);
  state.drawSize = static_cast<int16_t>(drawSize);
  // The text form must agree with drawSize, so both come from the same argument; 6 gives " 6".
  state.drawSizeText = " " + std::to_string(drawSize);
  state.keySlots = static_cast<int16_t>(keySlots);
  state.KeyNumbers = keyNumbers;
  state.colorOn = static_cast<int16_t>(colorOn);
  return state;
}

// The number under the block cursor.
int CursorNumber(const TestMachine& t) {
  const Console& console = t.machine.console;
  // The grid starts at row 4 with ten numbers to a row, four columns apart, and the cursor stands
  // on the last digit, column 12 for number 1. Row 8, column 44 gives 4 * 10 + 32 / 4 + 1 = 49.
  return (console.Row() - 4) * 10 + (console.Column() - 12) / 4 + 1;
}

// Keys that walk the first `count` numbers row by row, pressing + on each.
std::vector<std::string> AddFirst(int count) {
  std::vector<std::string> script;
  for (int n = 1; n <= count; ++n) {
    script.push_back("+");
    // No move follows the last +, so the cursor stays on the number count.
    if (n == count) break;
    if (n % 10 != 0) {
      script.push_back(keys::kRight);
    } else {
      // Right does not wrap at the end of a row, so the way from 10 to 11 is Down to 20 and nine
      // times Left. Down needs a number below: with a pool of 49 the script works only up to 40,
      // since Down from 40 is refused.
      script.push_back(keys::kDown);
      for (int i = 0; i < 9; ++i) script.push_back(keys::kLeft);
    }
  }
  return script;
}

}  // namespace

TEST(HotSetScreen, LayoutForPools49And80) {
  struct Case {
    int poolSize;
    // The last grid row is 4 + (poolSize - 1) / 10: row 8 for 49 and row 11 for 80. The frames
    // below move with the pool size, while the top of the second one stays at row 14.
    int totalBottom, yourBottom, lastGridRow;
    const char* lastGridRowText;
  } cases[] = {
      {49, 9, 20, 8, " 41  42  43  44  45  46  47  48  49 "},
      {80, 13, 24, 11, " 71  72  73  74  75  76  77  78  79  80 "},
  };
  for (const auto& c : cases) {
    for (int colorOn : {1, 0}) {
      TestMachine t({keys::kEsc});
      ProgramState state = HotState(c.poolSize, 6, 0, {}, colorOn);
      state.HotSet[3] = 1;  // nothing of an earlier selection survives
      EXPECT_EQ(HotSetScreen(state, t.machine), Next::MainMenu);
      EXPECT_EQ(state.HotSet[3], 0);

      // Ordinary text drops to 7 on 0 in monochrome whatever its colours were, while captions turn
      // to the inverse, 0 on 7, and so still stand out.
      const auto attr = [&](int fg, int bg) {
        return SchemeAttr(colorOn, TextAttr(fg, bg), TextAttr(7, 0));
      };
      const auto caption = SchemeAttr(colorOn, TextAttr(1, 2), TextAttr(0, 7));
      // The frame characters are those of code page 437: double-line corners at columns 8 and 53.
      EXPECT_EQ(t.Text(2, 8, 1), "\xC9");
      EXPECT_EQ(t.Text(c.totalBottom, 8, 1), "\xC8");
      EXPECT_EQ(t.Text(c.totalBottom, 53, 1), "\xBC");
      EXPECT_EQ(t.Attr(2, 8), attr(8, 4));
      EXPECT_EQ(t.Text(3, 24, 12), " Total List ");
      EXPECT_EQ(t.Attr(3, 24), caption);
      EXPECT_EQ(t.Text(c.totalBottom, 9, 17), " \x18 \x19 \x1A \x1B to move ");
      EXPECT_EQ(t.Text(c.totalBottom, 30, 10), " +   = in ");
      EXPECT_EQ(t.Text(c.totalBottom, 42, 11), " -   = out ");
      EXPECT_EQ(t.Attr(c.totalBottom, 9), SchemeAttr(colorOn, TextAttr(1, 2), TextAttr(0, 7)));

      EXPECT_EQ(t.Text(4, 10, 40), "  1   2   3   4   5   6   7   8   9  10 ");
      EXPECT_EQ(t.Attr(4, 12), attr(15, 4));
      // Nine cells of four columns make 36 characters, so the row of 49 must end in four blanks.
      // The row of 80 fills all forty columns and leaves nothing to compare.
      const int length = static_cast<int>(std::string(c.lastGridRowText).size());
      EXPECT_EQ(t.Text(c.lastGridRow, 10, length), c.lastGridRowText);
      EXPECT_EQ(t.Text(c.lastGridRow, 10 + length, 40 - length), Blanks(40 - length));

      EXPECT_EQ(t.Text(14, 8, 1), "\xC9");
      EXPECT_EQ(t.Text(14, 24, 11), " Your List ");
      EXPECT_EQ(t.Text(c.yourBottom, 8, 1), "\xC8");
      EXPECT_EQ(t.Text(15, 10, 40), Blanks(40));

      EXPECT_EQ(t.Text(2, 58, 1), "\xC9");
      EXPECT_EQ(t.Text(2, 66, 12), " PARAMETERS ");
      EXPECT_EQ(t.Attr(2, 66), attr(15, 4));
      EXPECT_EQ(t.Text(3, 65, 8), Blanks(8));  // no key count without keys
      // Until the first + or - the panel shows its labels only.
      EXPECT_EQ(t.Text(5, 59, 18), " Number in Subset ");
      EXPECT_EQ(t.Text(6, 60, 19), Blanks(19));
      EXPECT_EQ(t.Text(8, 60, 18), "   Pool Avg:      ");
      // The first number is the draw size less the key slots, here 6 - 0, so it is known before
      // anything is selected.
      EXPECT_EQ(t.Text(12, 60, 19), "Combos of 6 from 6 ");
      EXPECT_EQ(t.Text(13, 60, 18), Blanks(18));
      EXPECT_EQ(t.Text(15, 66, 2), "\xCD\xCD");
      // The row of half blocks belongs to the colour scheme; monochrome leaves the place blank.
      EXPECT_EQ(t.Text(14, 61, 7), colorOn == 1 ? std::string(7, '\xDC') : Blanks(7));
      EXPECT_EQ(t.Text(25, 8, 19), " <Esc> = Main Menu ");
      EXPECT_EQ(t.Text(25, 42, 36), " <Enter> = stop selecting and go on ");
      EXPECT_EQ(t.Attr(25, 42), SchemeAttr(colorOn, TextAttr(2, 0), TextAttr(7, 0)));

      EXPECT_EQ(CursorNumber(t), 1);
      EXPECT_TRUE(t.machine.console.CursorVisible());
      EXPECT_EQ(t.machine.console.CursorStart(), 1);
      EXPECT_EQ(t.machine.console.CursorEnd(), 7);
      // The mean of 1 to n is (n + 1) / 2, 25 for 49 and 40.5 for 80, and it is stored before any
      // number is chosen.
      EXPECT_FLOAT_EQ(state.poolAverage, (c.poolSize + 1) / 2.0f);
    }
  }
}

TEST(HotSetScreen, CursorMovesAndEdges) {
  const auto down = keys::kDown, up = keys::kUp, left = keys::kLeft, right = keys::kRight;
  struct Case {
    const char* name;
    int poolSize;
    std::vector<std::string> moves;
    int number;
    // One beep for each refused key; a refused move leaves the cursor where it was. Along the last
    // row, eight of the nine Rights lead from 41 to 49 and the ninth beeps.
    int beeps;
  } cases[] = {
      {"up and left from 1", 49, {up, left}, 1, 2},
      {"down to 41, then off the pool", 49, {down, down, down, down, down}, 41, 1},
      {"right along the last row to 49 and beyond",
       49,
       {down, down, down, down, right, right, right, right, right, right, right, right, right},
       49,
       1},
      {"down and right from 40",
       49,
       {down, down, down, right, right, right, right, right, right, right, right, right, down,
        right},
       40,
       2},
      {"no wrap to the left from 11", 49, {down, left, up, right}, 2, 1},
      {"down from 71 with pool 80", 80, {down, down, down, down, down, down, down, down}, 71, 1},
      {"down from 80 with pool 80",
       80,
       {down, down, down, down, down, down, down, right, right, right, right, right, right, right,
        right, right, down},
       80,
       1},
      {"other keys", 49, {keys::F(1), keys::kHome, "a", " ", keys::kUnknown}, 1, 5},
  };
  for (const auto& c : cases) {
    TestMachine t(c.moves);
    // Esc adds no beep and leaves the cursor in place, so both can be read after the screen has
    // returned.
    t.Press({keys::kEsc});
    ProgramState state = HotState(c.poolSize, 6);
    HotSetScreen(state, t.machine);
    EXPECT_EQ(CursorNumber(t), c.number) << c.name;
    EXPECT_EQ(t.Beeps(), c.beeps) << c.name;
  }
}

TEST(HotSetScreen, PlusAndMinus) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    int hotCount;
    std::vector<int16_t> hotList;
    const char* countShown;
  } cases[] = {
      {"+ twice counts once", {"+", "+", keys::kRight, "+"}, 2, {1, 2}, " 2 "},
      {"- on a number not in the set", {"+", keys::kRight, "-"}, 1, {1}, " 1 "},
      {"- before any +", {"-"}, 0, {}, " 0 "},
      {"removing the only number", {"+", "-"}, 0, {}, " 0 "},
  };
  for (const auto& c : cases) {
    TestMachine t(c.script);
    t.Press({keys::kEsc});
    ProgramState state = HotState(49, 6);
    HotSetScreen(state, t.machine);
    // Adding a number twice or removing one that is not there is silently accepted, unlike a
    // refused move.
    EXPECT_EQ(t.Beeps(), 0) << c.name;
    EXPECT_EQ(state.hotCount, c.hotCount) << c.name;
    EXPECT_EQ(state.hotList, c.hotList) << c.name;
    EXPECT_EQ(t.Text(6, 68, 3), c.countShown) << c.name;
    // The flags must add up to the count: pressing + twice on 1 leaves its flag at 1, so with 2
    // the sum is 2, not 3.
    EXPECT_EQ(std::accumulate(state.HotSet.begin(), state.HotSet.end(), 0), c.hotCount) << c.name;
  }
}

TEST(HotSetScreen, PanelValuesAndYourList) {
  for (int colorOn : {1, 0}) {
    TestMachine t({"+", keys::kRight, "+", keys::kDown, "+", keys::kEsc});
    // Both key slots are in use but hold 0. They still reduce the hot numbers needed, from 5 to 3,
    // although no key is shown or counted.
    ProgramState state = HotState(49, 5, 2, {0, 0, 0, 0}, colorOn);
    HotSetScreen(state, t.machine);
    EXPECT_EQ(state.hotList, (std::vector<int16_t>{1, 2, 12}));
    const auto attr = [&](int fg, int bg) {
      return SchemeAttr(colorOn, TextAttr(fg, bg), TextAttr(7, 0));
    };
    EXPECT_EQ(t.Text(6, 60, 19), "         3         ");
    EXPECT_EQ(t.Attr(6, 69), attr(14, 4));
    EXPECT_EQ(t.Text(8, 60, 18), "   Pool Avg: 25.00");
    // The keys select 1, 2 and 12: 15 / 3 = 5.00, which is 20.00 below the pool average of 25.00.
    EXPECT_EQ(t.Text(9, 60, 18), " Subset Avg:  5.00");
    EXPECT_EQ(t.Text(10, 60, 18), " Difference: 20.00");
    EXPECT_EQ(t.Attr(8, 60), attr(15, 4));
    EXPECT_EQ(t.Attr(8, 73), attr(2, 4));
    EXPECT_EQ(t.Attr(9, 73), attr(14, 4));
    EXPECT_EQ(t.Text(12, 60, 19), "Combos of 3 from 5 ");
    // Three numbers chosen three at a time make one set, printed at column 68.
    EXPECT_EQ(t.Text(13, 60, 18), Blanks(8) + "1" + Blanks(9));
    EXPECT_EQ(t.Attr(13, 68), attr(14, 4));
    EXPECT_EQ(state.possibleSets, 1u);
    // Two blank keys: no key count.
    EXPECT_EQ(t.Text(3, 65, 8), Blanks(8));
    EXPECT_EQ(t.Text(15, 10, 12), "  1   2     ");
    // A number keeps its grid place in the lower list, so 12 stands right under 2 and the gaps of
    // unselected numbers stay blank.
    EXPECT_EQ(t.Text(16, 10, 8), "     12 ");
    EXPECT_EQ(t.Attr(15, 12), attr(15, 4));
  }
}

TEST(HotSetScreen, AveragesOfAnEmptySetAndASecondEntry) {
  TestMachine t({keys::kRight, keys::kRight, "+", "-", keys::kEsc});
  ProgramState state = HotState(49, 6);
  HotSetScreen(state, t.machine);
  // The emptied set keeps the average it had.
  EXPECT_EQ(t.Text(9, 73, 5), " 3.00");
  EXPECT_EQ(t.Text(10, 73, 5), "22.00");

  // The same state enters the screen again. The cursor is back on 1, not on 3 where it was left,
  // and the average of 1.00 shows that nothing of the earlier 3 enters the new sum.
  t.Press({"+", keys::kEsc});
  HotSetScreen(state, t.machine);
  EXPECT_EQ(t.Text(8, 73, 5), "25.00");
  EXPECT_EQ(t.Text(9, 73, 5), " 1.00");
}

TEST(HotSetScreen, ADifferenceTooWideForItsPictureRunsOverTheFrameUntilTheNextValue) {
  const auto down = keys::kDown, up = keys::kUp, right = keys::kRight;
  // Four Downs lead from 1 to 41 and eight Rights from there to 49.
  const std::vector<std::string> to49 = {down,  down,  down,  down,  right, right,
                                         right, right, right, right, right, right};
  struct Case {
    std::vector<std::string> more;
    const char* row10;
  } cases[] = {
      // Only 49: 25 - 49 needs six places, so it comes whole with "%" and
      // covers the panel's right edge.
      {{}, " Difference: %-24.00"},
      // 9 and 49: the wide value is wiped out whole and the frame comes back.
      {{up, up, up, up, "+"}, " Difference: -4.00 \xBA"},
  };
  for (const auto& c : cases) {
    TestMachine t(to49);
    t.Press({"+"});
    t.Press(c.more);
    t.Press({keys::kEsc});
    ProgramState state = HotState(49, 6);
    HotSetScreen(state, t.machine);
    // The value has five places, columns 73 to 77, and the frame stands at column 79. "%-24.00"
    // takes seven and reaches the frame. With 9 added the average is 29, and -4.00 fits again, so
    // the blank and the frame character must be redrawn.
    EXPECT_EQ(t.Text(10, 60, 20), c.row10);
  }
}

TEST(HotSetScreen, AllEightyNumbersCountEverySetOfSeven) {
  TestMachine t(AddFirst(80));
  t.Press({keys::kEsc});
  ProgramState state = HotState(80, 7);
  HotSetScreen(state, t.machine);
  EXPECT_EQ(state.hotCount, 80);
  // C(80,7) is beyond a signed 32-bit integer, whose limit is 2,147,483,647, so the count needs an
  // unsigned or wider type.
  EXPECT_EQ(state.possibleSets, 3'176'716'400u);
  // Twelve characters centred on column 68.
  EXPECT_EQ(t.Text(13, 60, 18), "  3176,716,400    ");
  // The whole pool is selected, so its average equals the pool's and the difference is zero.
  EXPECT_EQ(t.Text(9, 73, 5), "40.50");
  EXPECT_EQ(t.Text(10, 73, 5), " 0.00");
  EXPECT_EQ(t.Text(22, 10, 40), " 71  72  73  74  75  76  77  78  79  80 ");
}

TEST(HotSetScreen, KeyNumbersAreHighlightedAndCannotBeHot) {
  for (int colorOn : {1, 0}) {
    TestMachine t({keys::kRight, keys::kRight, keys::kRight, keys::kRight, keys::kRight,
                   keys::kRight, "+", keys::kRight, "+", keys::kEsc});
    // Three slots are in use and the middle one is blank. The caption counts the two real keys,
    // while the combinations line subtracts all three slots: 6 - 3 = 3.
    ProgramState state = HotState(49, 6, 3, {7, 0, 30, 0}, colorOn);
    HotSetScreen(state, t.machine);
    // Six Rights reach 7, a key, where + beeps and selects nothing; one more reaches 8, which is
    // accepted.
    EXPECT_EQ(t.Beeps(), 1);
    EXPECT_EQ(state.HotSet[7], 0);
    EXPECT_EQ(state.hotList, (std::vector<int16_t>{8}));
    const uint8_t key = SchemeAttr(colorOn, TextAttr(1, 2), TextAttr(0, 7));
    const uint8_t cell = SchemeAttr(colorOn, TextAttr(15, 4), TextAttr(7, 0));
    // The highlight covers the whole four-column cell of 7, columns 34 to 37; column 38 already
    // belongs to 8.
    EXPECT_EQ(t.Attr(4, 34), key);
    EXPECT_EQ(t.Attr(4, 37), key);
    EXPECT_EQ(t.Attr(6, 46), key);   // 30
    EXPECT_EQ(t.Attr(4, 38), cell);  // 8
    EXPECT_EQ(t.Text(3, 65, 9), " 2  keys ");
    EXPECT_EQ(t.Attr(3, 65), SchemeAttr(colorOn, TextAttr(1, 2), TextAttr(0, 7)));
    EXPECT_EQ(t.Text(12, 60, 19), "Combos of 3 from 6 ");
  }
  // A key beyond the slots in use is no key.
  TestMachine t({"+", keys::kEsc});
  // Only the first slot is in use, so the 1 in the second one is ignored and can be selected as a
  // hot number.
  ProgramState state = HotState(49, 6, 1, {5, 1, 0, 0});
  HotSetScreen(state, t.machine);
  EXPECT_EQ(t.Text(3, 65, 8), " 1  key ");
  EXPECT_EQ(state.hotList, (std::vector<int16_t>{1}));
}

TEST(HotSetScreen, EnterNeedsDrawSizeLessKeySlotsHotNumbers) {
  struct Case {
    int drawSize, keySlots;
    // The keys lie from 40 up, clear of the numbers AddFirst selects. A key among those would be
    // refused with a beep and upset both the count and the beeps.
    std::array<int16_t, 4> keyNumbers;
    int added;
    Next next;
  } cases[] = {
      {6, 0, {}, 5, Next::MainMenu},      {6, 0, {}, 6, Next::Proportions},
      {6, 2, {0, 0}, 3, Next::MainMenu},  {6, 2, {0, 0}, 4, Next::Proportions},
      {7, 1, {40}, 6, Next::Proportions}, {5, 4, {41, 42, 43, 44}, 1, Next::Proportions},
  };
  for (const auto& c : cases) {
    TestMachine t(AddFirst(c.added));
    // An accepted Enter leaves the screen for Proportions and the Esc goes unused. A refused one
    // beeps once and stays, and Esc then leads to the main menu, so the two outcomes differ in
    // both the result and the beeps.
    t.Press({keys::kEnter, keys::kEsc});
    ProgramState state = HotState(49, c.drawSize, c.keySlots, c.keyNumbers);
    EXPECT_EQ(HotSetScreen(state, t.machine), c.next)
        << c.drawSize << " " << c.keySlots << " " << c.added;
    EXPECT_EQ(t.Beeps(), c.next == Next::MainMenu ? 1 : 0);
  }
}
