#include "screen/text_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "test_machine.h"

constexpr std::array<std::string_view, 3> kLines{"one", "", "three"};

TEST(TextLines, PrintLinesFlowsOnFromTheCursorAndScrollsAtTheBottom) {
  TestMachine t;
  t.machine.console.Locate(24, 5);
  PrintLines(t.machine.console, kLines);
  // Three line ends from row 24 scroll the screen twice.
  EXPECT_EQ(t.Text(22, 5, 3), "one");
  EXPECT_EQ(t.Text(24, 1, 5), "three");
  EXPECT_EQ(t.Row(25), std::string(80, ' '));
  EXPECT_EQ(t.machine.console.Row(), 25);
  EXPECT_EQ(t.machine.console.Column(), 1);
}

TEST(TextLines, PrintLinesAtStartsEachRowAtTheColumnAndEndsIt) {
  TestMachine t;
  PrintLinesAt(t.machine.console, 10, 20, kLines);
  EXPECT_EQ(t.Text(10, 20, 3), "one");
  EXPECT_EQ(t.Text(12, 18, 8), "  three ");
  EXPECT_EQ(t.machine.console.Row(), 13);
  EXPECT_EQ(t.machine.console.Column(), 1);
}

TEST(TextLines, PrintBlockFillsEveryLineToTheWidth) {
  TestMachine t;
  t.machine.console.Color(15, 1, 0);
  PrintBlock(t.machine.console, 3, 2, 6, kLines);
  EXPECT_EQ(t.Text(3, 1, 8), " one    ");
  EXPECT_EQ(t.Attr(4, 7), MakeAttribute(15, 1)) << "an empty line still covers the width";
  EXPECT_EQ(t.Attr(4, 8), MakeAttribute(7, 0));
  EXPECT_EQ(t.Text(5, 2, 6), "three ");
  EXPECT_EQ(t.machine.console.Row(), 5);
  EXPECT_EQ(t.machine.console.Column(), 8);
}

static_assert(AllFit(kLines, 5) && !AllFit(kLines, 4));
