#include <gtest/gtest.h>

#include "test_machine.h"

TEST(Console, PrintWrapsAndScrollsAtTheLastRow) {
  TestMachine t;
  Console& console = t.machine.console;
  console.Color(14, 1, 0);
  console.Locate(1, 1);
  console.Print("top");
  console.Locate(25, 78);
  console.Print("abcd");  // wraps past column 80 on row 25: the screen scrolls
  EXPECT_EQ(t.Text(24, 78, 3), "abc");
  EXPECT_EQ(t.Text(25, 1, 2), "d ");
  EXPECT_EQ(t.Bg(25, 5), 1) << "the new row takes the current background";
  EXPECT_NE(t.Text(1, 1, 3), "top");
}

TEST(Console, AFullRowOnRow25DoesNotScrollWithoutALineEnd) {
  TestMachine t;
  Console& console = t.machine.console;
  console.Locate(1, 1);
  console.Print("top");
  console.Locate(25, 1);
  console.Print(std::string(80, '-'));
  EXPECT_EQ(t.Text(1, 1, 3), "top");
  EXPECT_EQ(console.Row(), 25);
  EXPECT_EQ(console.Column(), 80);
  console.PrintLine();
  EXPECT_EQ(t.Text(24, 1, 1), "-") << "the line end scrolls once";
}

TEST(Console, PrintLineAndCls) {
  TestMachine t;
  Console& console = t.machine.console;
  console.Locate(3, 5);
  console.PrintLine("x");
  EXPECT_EQ(console.Row(), 4);
  EXPECT_EQ(console.Column(), 1);
  console.Color(7, 4, 0);
  console.Cls();
  EXPECT_EQ(t.Attr(25, 80), 0x47);
  EXPECT_EQ(console.Row(), 1);
}

TEST(Keyboard, ExtendedKeysSplitIntoTwoCharacters) {
  TestMachine t({keys::kUp, "a"});
  Keyboard& keyboard = t.machine.keyboard;
  EXPECT_EQ(keyboard.WaitChar(), '\0');
  EXPECT_EQ(keyboard.WaitChar(), 72);
  EXPECT_EQ(keyboard.WaitKey(), "a");
  EXPECT_THROW(keyboard.WaitKey(), KeysExhausted);
}

TEST(Keyboard, BarrierHoldsKeysUntilTheProgramWaits) {
  TestMachine t({"x", kBarrier, "y"});
  Keyboard& keyboard = t.machine.keyboard;
  keyboard.Flush();
  EXPECT_EQ(keyboard.Inkey(), "");
  EXPECT_EQ(keyboard.WaitKey(), "y");
}

TEST(Keyboard, LooksReadAtTheFirstLookThenAtMostEveryFewMilliseconds) {
  TestMachine t({"x", keys::kEsc, kBarrier, "q"});
  Keyboard& keyboard = t.machine.keyboard;
  keyboard.BeginLooks();
  EXPECT_EQ(keyboard.Look(), "x");
  EXPECT_EQ(keyboard.Look(), keys::kEsc) << "after a key the next look reads at once";
  EXPECT_EQ(keyboard.Look(), "") << "nothing waiting";
  t.keys.Wait();  // the barrier passes; "q" is taken, "typed" now
  t.keys.Add({"r"});
  EXPECT_EQ(keyboard.Look(), "") << "an empty look holds the next for a few milliseconds";
  t.clock.Advance(0.01);
  EXPECT_EQ(keyboard.Look(), "r");
}

TEST(Clock, VirtualTimeCrossesMidnight) {
  VirtualClock clock(86399.5);
  double start = clock.Monotonic();
  clock.Sleep(2);
  EXPECT_NEAR(clock.Timer(), 1.5, 1e-9);
  EXPECT_EQ(clock.TimeText(), "00:00:01");
  EXPECT_DOUBLE_EQ(clock.Monotonic() - start, 2);
  EXPECT_EQ(clock.DateText(), "12-22-2026");
}
