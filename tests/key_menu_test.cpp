#include <gtest/gtest.h>

#include <array>

#include "main/screens.h"
#include "screen/colors.h"
#include "test_machine.h"
#include "text/text_forms.h"

namespace {

ProgramState KeyState(int poolSize, int drawSize, int colorOn = 1) {
  ProgramState state;
  state.poolSize = static_cast<int16_t>(poolSize);
  state.drawSize = static_cast<int16_t>(drawSize);
  state.drawSizeText = " " + std::to_string(drawSize);
  state.colorOn = static_cast<int16_t>(colorOn);
  state.panelShown = 1;
  state.KeyNumbers = {9, 9, 9, 9};  // left over from an earlier list
  return state;
}

}  // namespace

TEST(KeyMenu, DrawingInBothSchemes) {
  for (int colorOn : {1, 0}) {
    TestMachine t({keys::kEsc});
    ProgramState state = KeyState(49, 6, colorOn);
    EXPECT_EQ(KeyMenu(state, t.machine), Next::MainMenu);
    EXPECT_EQ(state.panelShown, 0);
    EXPECT_EQ(state.KeyNumbers, (std::array<int16_t, 4>{0, 0, 0, 0}));
    EXPECT_GE(t.clock.Monotonic(), 0.4);

    const auto attr = [&](int fg, int bg, int mono) {
      return SchemeAttr(colorOn, TextAttr(fg, bg), mono);
    };
    const uint8_t monoDark = TextAttr(0, 7);
    const uint8_t monoLight = TextAttr(7, 0);
    EXPECT_EQ(t.Text(6, 12, 1), "\xC9");
    EXPECT_EQ(t.Attr(6, 12), attr(8, 4, monoDark));
    EXPECT_EQ(t.Attr(10, 40), attr(4, 4, monoDark));
    EXPECT_EQ(t.Text(6, 13, 17), " Total set = 49  ");
    EXPECT_EQ(t.Text(6, 35, 10), " Set =  6 ");
    EXPECT_EQ(t.Text(6, 63, 10), " KEY menu ");
    EXPECT_EQ(t.Attr(6, 63), attr(7, 4, monoDark));
    EXPECT_EQ(t.Text(7, 13, 60), " You may select up to 4 key numbers (that is, numbers which ");
    EXPECT_EQ(t.Attr(7, 14), attr(0, 4, monoDark));
    EXPECT_EQ(t.Text(11, 13, 46), "           How many key numbers will you use? ");
    EXPECT_EQ(t.Text(13, 13, 37), "                      <ENTER> = None ");
    EXPECT_EQ(t.Attr(13, 35), attr(15, 4, monoDark));
    EXPECT_EQ(t.Text(17, 13, 27), "                         4 ");
    EXPECT_EQ(t.Text(19, 14, 14), " <Esc> = Menu ");
    EXPECT_EQ(t.Text(19, 53, 19), " <Enter> or Number ");
    EXPECT_EQ(t.Text(23, 8, 69),
              "drawn in the lottery minus the number of keys must be greater than 3.");
    EXPECT_EQ(t.Attr(23, 8), attr(2, 0, monoLight));

    // The maker logo pushed down: its old top row and right edge painted over.
    EXPECT_EQ(t.Text(14, 64, 8), "/\xDB\xDB\xDB\xDB\xDB\xDB/");
    EXPECT_EQ(t.Attr(14, 64), attr(7, 4, monoDark));
    EXPECT_EQ(t.Attr(14, 65), attr(0, 4, monoDark));
    EXPECT_EQ(t.Attr(14, 71), attr(7, 0, monoLight));
    EXPECT_EQ(t.Text(15, 71, 1), "\xDB");
    EXPECT_EQ(t.Text(16, 71, 1), "\xDB");
    EXPECT_EQ(t.Text(17, 71, 1), "/");
    EXPECT_EQ(t.Text(15, 64, 1), "\xDA");  // the new logo's corner

    EXPECT_FALSE(t.machine.console.CursorVisible());
    EXPECT_EQ(t.machine.console.Row(), 13);
    EXPECT_EQ(t.machine.console.Column(), 38);
  }
}

TEST(KeyMenu, CountPromptTakesEnterAndOneToFour) {
  TestMachine t({"0", "5", "a", keys::kUp, keys::kEnter});
  ProgramState state = KeyState(49, 6);
  state.keySlots = 3;
  EXPECT_EQ(KeyMenu(state, t.machine), Next::HotSet);
  EXPECT_EQ(state.keySlots, 0);
  EXPECT_EQ(t.Beeps(), 4);
}

TEST(KeyMenu, PositionPromptAndBlankedChoices) {
  for (int colorOn : {1, 0}) {
    TestMachine t({"2", keys::kEsc});
    ProgramState state = KeyState(49, 5, colorOn);
    EXPECT_EQ(KeyMenu(state, t.machine), Next::MainMenu);
    EXPECT_EQ(state.keySlots, 2);
    EXPECT_EQ(t.Text(7, 13, 60), Blanks(60));
    EXPECT_EQ(t.Text(9, 13, 53), "  <Enter> loads blanks to wheel less than 5 numbers. ");
    EXPECT_EQ(t.Text(13, 24, 34), Blanks(34));
    EXPECT_EQ(t.Text(11, 31, 11), "Key 1  =  \xFE");
    EXPECT_EQ(t.Attr(11, 31), SchemeAttr(colorOn, TextAttr(14, 4), TextAttr(7, 0)));
    EXPECT_EQ(t.Blinks(11, 41), colorOn == 1);
    EXPECT_EQ(t.Text(12, 31, 11), Blanks(11));  // position 2 not asked yet
    EXPECT_EQ(t.machine.console.Row(), 11);
    EXPECT_EQ(t.machine.console.Column(), 41);
    EXPECT_EQ(t.machine.console.CursorStart(), 2);
    EXPECT_EQ(t.machine.console.CursorEnd(), 6);
  }
}

TEST(KeyMenu, KeyNumbersAndBlanks) {
  struct Case {
    const char* name;
    int poolSize, drawSize;
    std::vector<std::string> script;
    Next next;
    int keySlots;
    std::array<int16_t, 4> keyNumbers;
    int beeps;
  } cases[] = {
      {"two blanks", 49, 6, {"2", "\r", "\r"}, Next::HotSet, 2, {0, 0, 0, 0}, 0},
      {"a key and a blank", 49, 6, {"2", "7", "\r", "\r"}, Next::HotSet, 2, {7, 0, 0, 0}, 0},
      {"50 with pool 49, then a blank",
       49,
       6,
       {"1", "5", "0", "\r", "\r"},
       Next::HotSet,
       1,
       {0, 0, 0, 0},
       1},
      {"50 with pool 49, then 49",
       49,
       6,
       {"1", "5", "0", "\r", "4", "9", "\r"},
       Next::HotSet,
       1,
       {49, 0, 0, 0},
       1},
      {"80 with pool 80", 80, 7, {"1", "8", "0", "\r"}, Next::HotSet, 1, {80, 0, 0, 0}, 0},
      {"7 twice", 49, 6, {"2", "7", "\r", "7", "\r", "8", "\r"}, Next::HotSet, 2, {7, 8, 0, 0}, 1},
      {"7 twice, then a blank",
       49,
       6,
       {"2", "7", "\r", "7", "\r", "\r"},
       Next::HotSet,
       2,
       {7, 0, 0, 0},
       1},
      {"5 and a point", 49, 6, {"1", "5", ".", "\r"}, Next::HotSet, 1, {5, 0, 0, 0}, 0},
      {"a lone point", 49, 6, {"1", ".", "\r"}, Next::HotSet, 1, {0, 0, 0, 0}, 0},
      {"four keys with draw size 5",
       49,
       5,
       {"4", "1", "\r", "2", "\r", "3", "\r", "4", "\r"},
       Next::HotSet,
       4,
       {1, 2, 3, 4},
       0},
      {"Esc at position 3 of 4",
       49,
       6,
       {"4", "1", "\r", "2", "\r", "3", keys::kEsc},
       Next::MainMenu,
       4,
       {1, 2, 0, 0},
       0},
  };
  for (const auto& c : cases) {
    TestMachine t(c.script);
    ProgramState state = KeyState(c.poolSize, c.drawSize);
    EXPECT_EQ(KeyMenu(state, t.machine), c.next) << c.name;
    EXPECT_EQ(state.keySlots, c.keySlots) << c.name;
    EXPECT_EQ(state.KeyNumbers, c.keyNumbers) << c.name;
    EXPECT_EQ(t.Beeps(), c.beeps) << c.name;
  }
}

TEST(KeyMenu, RefusedEntryIsTypedOverInPlace) {
  TestMachine t({"1", "5", "0", "\r", "9", keys::kEsc});
  ProgramState state = KeyState(49, 6);
  KeyMenu(state, t.machine);
  EXPECT_EQ(t.Text(11, 31, 12), "Key 1  =  90");
}
