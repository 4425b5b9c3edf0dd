#include "main/winning_draw_entry.h"

#include <gtest/gtest.h>

#include "check_fixtures.h"
#include "platform/keyboard.h"
#include "test_machine.h"

namespace {

constexpr int kPool = 49;
const std::string kEsc = keys::kEsc;
const std::string kUp = keys::kUp;

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  for (auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

WinningDraw Enter(TestMachine& m, int colorOn = 1) {
  DrawEntryScreen(m.machine, ColorScheme(colorOn));
  return EnterWinningDraw(m.machine, ColorScheme(colorOn), kPool);
}

// Runs the entry until the keys run out in the middle of it, to look at the
// screen as the user sees it then.
void EnterUntilKeysRunOut(TestMachine& m, int colorOn = 1) {
  EXPECT_THROW(Enter(m, colorOn), KeysExhausted);
}

TEST(WinningDrawEntry, DrawsAsStored) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    WinningDraw draw;
    int beeps;
  } cases[] = {
      {"six numbers, Space at 7",
       DrawKeys({"3", "14", "22", "31", "40", "49", " "}),
       {"3", "14", "22", "31", "40", "49", ""},
       0},
      {"five numbers, Space at 6 and 7",
       DrawKeys({"1", "2", "3", "4", "5", " ", " "}),
       {"1", "2", "3", "4", "5", "N", ""},
       0},
      {"empty Enter at 6",
       DrawKeys({"1", "2", "3", "4", "5", "", "9"}),
       {"1", "2", "3", "4", "5", "", "9"},
       0},
      {"zero at 6 as typed",
       DrawKeys({"1", "2", "3", "4", "5", "00", "9"}),
       {"1", "2", "3", "4", "5", "00", "9"},
       0},
      {"Esc at 6",
       Join({DrawKeys({"1", "2", "3", "4", "5"}), {kEsc}, DrawKeys({"9"})}),
       {"1", "2", "3", "4", "5", kEsc, "9"},
       0},
      {"07 is not a repeat of 7",
       DrawKeys({"7", "07", "3", "4", "5", "6", " "}),
       {"7", "07", "3", "4", "5", "6", ""},
       0},
      {"the pool size itself",
       DrawKeys({"1", "2", "3", "4", "5", "6", "49"}),
       {"1", "2", "3", "4", "5", "6", "49"},
       0},
      {"refusals, then numbers",
       DrawKeys({"", "0", " ", "50", "1", "2", "3", "4", "5", "6", " "}),
       {"1", "2", "3", "4", "5", "6", ""},
       4},
      // Up from 4 to 3, Enter keeps 3; the 9 typed at 4 before the Up is lost.
      {"Up from 4 and Enter",
       Join({DrawKeys({"1", "2", "3"}), {"9", kUp, "\r"}, DrawKeys({"4", "5", "6", "7"})}),
       {"1", "2", "3", "4", "5", "6", "7"},
       0},
      {"correcting an earlier number",
       Join({DrawKeys({"1", "2", "13"}),
             {kUp, "\b", "\b", "3", "1", "\r"},
             DrawKeys({"4", "5", "6", " "})}),
       {"1", "2", "31", "4", "5", "6", ""},
       0},
      {"Up at 1 beeps and keeps entry 1",
       Join({{kUp}, DrawKeys({"8", "2", "3", "4", "5", "6", " "})}),
       {"8", "2", "3", "4", "5", "6", ""},
       1},
      {"letters, a third digit, Backspace on empty, Home beep",
       Join({{"x", "\b", keys::kHome, "1", "2", "3", "\r"},
             DrawKeys({"2", "3", "4", "5", "6", " "})}),
       {"12", "2", "3", "4", "5", "6", ""},
       4},
  };
  for (const auto& c : cases) {
    TestMachine m(c.keys);
    EXPECT_EQ(Enter(m), c.draw) << c.name;
    EXPECT_EQ(m.Beeps(), c.beeps) << c.name;
    EXPECT_TRUE(m.keys.Empty()) << c.name;
  }
}

TEST(WinningDrawEntry, Refusals) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    const char* shown;  // row 20 from column 25
    int beeps;
    int entryRow;  // the entry asked again
  } cases[] = {
      {"empty Enter at 1", {"\r"}, "No number ", 1, 7},
      {"zero at 2", DrawKeys({"4", "0"}), "No number ", 1, 9},
      {"Space at 5", Join({DrawKeys({"1", "2", "3", "4"}), {" "}}), "No number ", 1, 15},
      {"Esc at 3", Join({DrawKeys({"1", "2"}), {kEsc}}), "No number ", 1, 11},
      {"Esc at 7", Join({DrawKeys({"1", "2", "3", "4", "5", "6"}), {kEsc}}), "No number ", 1, 19},
      {"pool size + 1", DrawKeys({"50"}), "OVER 49   ", 1, 7},
      {"a repeat", DrawKeys({"7", "7"}), "REPEAT    ", 1, 9},
      // The 1 equals entry 1; the buffer, emptied there, then equals the empty entry 6.
      {"one beep per equal entry, the buffer emptied as it goes",
       DrawKeys({"1", "2", "3", "4", "5", "", "1"}), "REPEAT    ", 2, 19},
      // The empty texts are equal, so this is a repeat and not "No number".
      {"empty Enter at 7 after an empty 6", DrawKeys({"1", "2", "3", "4", "5", "", ""}),
       "REPEAT    ", 1, 19},
      {"Up at 1", {kUp}, "          ", 1, 7},
  };
  for (const auto& c : cases) {
    TestMachine m(c.keys);
    EnterUntilKeysRunOut(m);
    EXPECT_EQ(m.Text(20, 25, 10), c.shown) << c.name;
    EXPECT_EQ(m.Beeps(), c.beeps) << c.name;
    EXPECT_EQ(m.machine.console.Row(), c.entryRow) << c.name;
    EXPECT_EQ(m.machine.console.Column(), 42) << c.name;
  }
}

TEST(WinningDrawEntry, RefusalBlinksYellowOnRedAndAnAcceptedEntryClearsIt) {
  TestMachine m(DrawKeys({"0"}));
  EnterUntilKeysRunOut(m);
  EXPECT_EQ(m.Fg(20, 25), 14);
  EXPECT_EQ(m.Bg(20, 25), 4);
  EXPECT_TRUE(m.Blinks(20, 25));
  EXPECT_EQ(m.Text(7, 42, 3), "__ ");  // the refused zero is gone from the field

  TestMachine mono(DrawKeys({"0"}));
  EnterUntilKeysRunOut(mono, 0);
  EXPECT_EQ(mono.Attr(20, 25), 0x07);

  TestMachine cleared(DrawKeys({"0", "5"}));
  EnterUntilKeysRunOut(cleared);
  EXPECT_EQ(cleared.Text(20, 25, 10), std::string(10, ' '));
  EXPECT_EQ(cleared.Text(7, 42, 3), "5_ ");  // the digit stands over the first underline
}

TEST(WinningDrawEntry, ScreenAndField) {
  TestMachine m(DrawKeys({"12"}));
  EnterUntilKeysRunOut(m);
  EXPECT_EQ(m.Text(5, 32, 20), " Winning Draw Input ");
  EXPECT_EQ(m.Text(7, 38, 7), " 1  12 ");
  EXPECT_EQ(m.Text(19, 38, 7), " 7  __ ");
  EXPECT_EQ(m.Attr(19, 39), 0x47);  // the number light grey on red
  EXPECT_EQ(m.Attr(19, 42), 0x4F);  // the field bright white on red
  EXPECT_EQ(m.Text(8, 1, 18), " Type each number ");
  EXPECT_EQ(m.Text(9, 1, 16), "   then  <ENTER>");
  EXPECT_EQ(m.Text(12, 1, 14), " \x18 to backup  ");
  EXPECT_EQ(m.Attr(8, 2), 0x0E);
  EXPECT_EQ(m.Attr(3, 20), 0x48);  // the frame
  EXPECT_EQ(static_cast<unsigned char>(m.Text(3, 20, 1)[0]), 0xC9);
  // Entry 2 is asked: cursor at its field, scan lines 2 to 6.
  EXPECT_EQ(m.machine.console.Row(), 9);
  EXPECT_EQ(m.machine.console.Column(), 42);
  EXPECT_TRUE(m.machine.console.CursorVisible());
  EXPECT_EQ(m.machine.console.CursorStart(), 2);
  EXPECT_EQ(m.machine.console.CursorEnd(), 6);
}

TEST(WinningDrawEntry, MonochromeIsLightGreyOnBlackThroughout) {
  for (const int scheme : {0, 2}) {
    TestMachine m(DrawKeys({"1", "2", "3", "4", "5", "6", "0"}));
    EnterUntilKeysRunOut(m, scheme);
    const struct {
      int row, column;
    } cells[] = {{3, 20}, {4, 30}, {5, 33}, {7, 39}, {7, 42}, {8, 2}, {19, 1}, {19, 43}, {20, 25}};
    for (const auto& cell : cells) {
      EXPECT_EQ(m.Attr(cell.row, cell.column), 0x07)
          << scheme << " " << cell.row << "," << cell.column;
    }
    EXPECT_EQ(m.Text(20, 25, 9), "No number") << scheme;
  }
}

TEST(WinningDrawEntry, UpShowsTheStoredNumberWithTheCursorAfterIt) {
  TestMachine m(Join({DrawKeys({"1", "2", "13"}), {kUp}}));
  EnterUntilKeysRunOut(m);
  EXPECT_EQ(m.Text(11, 42, 3), "13 ");
  EXPECT_EQ(m.machine.console.Row(), 11);
  EXPECT_EQ(m.machine.console.Column(), 44);
}

TEST(WinningDrawEntry, AChangedEntryIsComparedOnlyWithTheEntriesBeforeIt) {
  // Entry 2 becomes 5 while entry 5 holds 5: accepted, entry 3 is asked.
  const auto changeEntry2 =
      Join({DrawKeys({"1", "2", "3", "4", "5"}), {kUp, kUp, kUp, kUp, "\b", "5", "\r"}});
  TestMachine m(changeEntry2);
  EnterUntilKeysRunOut(m);
  EXPECT_EQ(m.Beeps(), 0);
  EXPECT_EQ(m.Text(20, 25, 10), std::string(10, ' '));
  EXPECT_EQ(m.machine.console.Row(), 11);
  EXPECT_EQ(m.machine.console.Column(), 43);

  // Passing entry 5 again compares it with the new entry 2.
  TestMachine again(Join({changeEntry2, {"\r", "\r", "\r"}}));
  EnterUntilKeysRunOut(again);
  EXPECT_EQ(again.Text(20, 25, 8), "REPEAT  ");
  EXPECT_EQ(again.machine.console.Row(), 15);
}

TEST(WinningDrawEntry, TheHintStandsBesideEntries6And7Only) {
  TestMachine at6(DrawKeys({"1", "2", "3", "4", "5"}));
  EnterUntilKeysRunOut(at6);
  EXPECT_EQ(at6.Text(17, 1, 19), "<Space> if no entry");
  EXPECT_EQ(at6.Text(19, 1, 19), std::string(19, ' '));
  EXPECT_EQ(at6.Attr(17, 1), 0x0E);

  TestMachine at7(DrawKeys({"1", "2", "3", "4", "5", "6"}));
  EnterUntilKeysRunOut(at7);
  EXPECT_EQ(at7.Text(17, 1, 19), std::string(19, ' '));
  EXPECT_EQ(at7.Text(19, 1, 19), "<Space> if no entry");

  TestMachine back(Join({DrawKeys({"1", "2", "3", "4", "5", "6"}), {kUp}}));
  EnterUntilKeysRunOut(back);
  EXPECT_EQ(back.Text(17, 1, 19), "<Space> if no entry");
  EXPECT_EQ(back.Text(19, 1, 19), std::string(19, ' '));
}

// With no pool size stored (the start-up question left with Esc) a draw can
// still be typed: the numbers are held to the largest pool instead of to 0,
// which would refuse every number and leave no way off this screen.
TEST(WinningDrawEntry, WithoutAPoolSizeNumbersUpTo80AreTaken) {
  TestMachine m(DrawKeys({"1", "2", "3", "4", "80", "6", " "}));
  DrawEntryScreen(m.machine, ColorScheme(1));
  EXPECT_EQ(EnterWinningDraw(m.machine, ColorScheme(1), 0),
            (WinningDraw{"1", "2", "3", "4", "80", "6", ""}));
  EXPECT_EQ(m.Beeps(), 0);

  TestMachine over(DrawKeys({"81"}));
  DrawEntryScreen(over.machine, ColorScheme(1));
  EXPECT_THROW(EnterWinningDraw(over.machine, ColorScheme(1), 0), KeysExhausted);
  EXPECT_EQ(over.Text(20, 25, 10), "OVER 80   ");
}

}  // namespace
