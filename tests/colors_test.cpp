#include "screen/colors.h"

#include <gtest/gtest.h>

#include "screen/direct_video.h"
#include "screen/logos.h"
#include "screen/prompts.h"
#include "test_machine.h"

TEST(Colors, TextAttrExamples) {
  EXPECT_EQ(TextAttr(7, 0), 7);
  EXPECT_EQ(TextAttr(15, 4), 0x4F);
  EXPECT_EQ(TextAttr(14, 4), 0x4E);
  EXPECT_EQ(TextAttr(23, 4), 0xC7);
  EXPECT_EQ(TextAttr(30, 1), 0x9E);
  EXPECT_EQ(TextAttr(1, 2), 0x21);
}

TEST(Colors, SchemeUsesThePairOfTheStyle) {
  struct Case {
    int monoStyle, colorFlag, fg, bg;
  } cases[] = {{1, 1, 14, 4}, {0, 1, 14, 4}, {1, 0, 7, 0},
               {0, 0, 0, 7},  {1, 2, 7, 0},  {0, -1, 0, 7}};
  for (const auto& c : cases) {
    TestMachine t;
    t.machine.console.Color(3, 3, 5);
    const Style style = c.monoStyle == 1 ? style::kPanelHighlight : style::kYellowOnRedMonoReverse;
    ColorScheme(c.colorFlag).Use(t.machine.console, style);
    EXPECT_EQ(t.machine.console.Foreground(), c.fg);
    EXPECT_EQ(t.machine.console.Background(), c.bg);
    EXPECT_EQ(t.machine.console.Border(), 0);
  }
}

TEST(Colors, FixedSetsPickThePairOfTheScheme) {
  struct Case {
    const Style& set;
    int fg, bg, monoFg, monoBg;
  } cases[] = {{style::kPlain, 7, 0, 7, 0},
               {style::kPanel, 15, 4, 7, 0},
               {style::kPanelHighlight, 14, 4, 7, 0},
               {style::kShadow, 8, 4, 7, 0},
               {style::kBar, 1, 7, 0, 7},
               {style::kNormal, 7, 1, 7, 0},
               {style::kCaption, 1, 2, 0, 7},
               {style::kLogo, 6, 4, 7, 0},
               {style::kMore, 30, 1, 7, 0}};
  for (const auto& c : cases) {
    TestMachine t;
    Console& console = t.machine.console;
    ColorScheme(1).Use(console, c.set);
    EXPECT_EQ(console.Foreground(), c.fg);
    EXPECT_EQ(console.Background(), c.bg);
    ColorScheme(0).Use(console, c.set);
    EXPECT_EQ(console.Foreground(), c.monoFg);
    EXPECT_EQ(console.Background(), c.monoBg);
    ColorScheme(7).Use(console, c.set);  // any value but 1 is monochrome
    EXPECT_EQ(console.Foreground(), c.monoFg);
  }
}

TEST(Prompts, PlacesTextsAndColours) {
  TestMachine t;
  Console& console = t.machine.console;
  console.Color(2, 0, 0);
  ShowContinuePrompt(console);
  EXPECT_EQ(t.Text(25, 1, 20), " <ENTER> = Continue ");
  EXPECT_EQ(t.Attr(25, 1), TextAttr(2, 0));
  ShowMenuPrompt(console, ColorScheme(1));
  EXPECT_EQ(t.Text(25, 63, 17), " <ESCAPE> = Menu ");
  EXPECT_EQ(t.Attr(25, 63), TextAttr(1, 7));
  ShowScreenName(console, ColorScheme(1), "  Main Menu ");
  EXPECT_EQ(t.Text(1, 68, 12), "  Main Menu ");
  EXPECT_EQ(t.Attr(1, 68), TextAttr(1, 7));
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 1);
  EXPECT_EQ(t.Row(25).size(), 80u);
}

TEST(Prompts, ClearBodyLeavesTheHeaderAndStatusRows) {
  TestMachine t;
  Console& console = t.machine.console;
  for (int row = 1; row <= 25; ++row) WriteString(t.machine.video, "x", 0, row, 1, 0x07);
  console.Color(0, 7, 0);
  console.ShowCursor(true);
  ClearBody(console);
  for (int row : {1, 4, 24, 25}) EXPECT_EQ(t.Text(row, 1, 1), "x") << row;
  for (int row : {5, 14, 23}) {
    EXPECT_EQ(t.Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(t.Attr(row, 80), TextAttr(0, 7));
  }
  EXPECT_FALSE(console.CursorVisible());
  EXPECT_EQ(t.Text(24, 1, 1), "x") << "the screen did not scroll";
  ClearStatusLine(console, ColorScheme(1));
  EXPECT_EQ(t.Row(25), std::string(80, ' '));
  EXPECT_EQ(t.Attr(25, 80), TextAttr(7, 1));
  EXPECT_EQ(t.Text(1, 1, 1), "x");
}

TEST(Logos, TitleLogoInBothSchemes) {
  TestMachine t;
  DrawTitleLogo(t.machine.video, 1, 37, ColorScheme(1));
  EXPECT_EQ(t.Text(1, 37, 13), "\xC9" + std::string(11, '\xCD') + "\xBB");
  EXPECT_EQ(t.Text(2, 37, 13), "\xBA  LOTTERY  \xBA");
  EXPECT_EQ(t.Text(3, 37, 13), "\xBA Z E L P O \xBA");
  EXPECT_EQ(t.Text(4, 37, 13), "\xC8" + std::string(11, '\xCD') + "\xBC");
  EXPECT_EQ(t.Attr(1, 37), TextAttr(14, 6));
  EXPECT_EQ(t.Attr(2, 40), TextAttr(14, 6));
  DrawTitleLogo(t.machine.video, 1, 37, ColorScheme(0));
  EXPECT_EQ(t.Attr(1, 37), TextAttr(7, 0));
  EXPECT_EQ(t.Attr(2, 40), TextAttr(7, 0));
}

TEST(Logos, MakerLogoCellsAndColours) {
  TestMachine t;
  DrawMakerLogo(t.machine.console, 2, 29, ColorScheme(1));
  EXPECT_EQ(t.Text(2, 29, 7), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(t.Text(3, 29, 7), "\xB3\xDB\xC4\xDB|\x08\xB3");
  EXPECT_EQ(t.Text(4, 29, 7), "\xC0\xC4\xC4\xC4\xD9\xC0\xD9");
  const int fgRow3[] = {1, 4, 4, 4, 15, 4, 1};
  const int fgRow4[] = {1, 1, 1, 1, 1, 15, 1};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t.Fg(3, 29 + i), fgRow3[i]) << i;
    EXPECT_EQ(t.Fg(4, 29 + i), fgRow4[i]) << i;
    EXPECT_EQ(t.Bg(3, 29 + i), 7);
  }
  DrawMakerLogo(t.machine.console, 2, 29, ColorScheme(0));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.Attr(3, 29 + i), TextAttr(0, 7)) << i;
}
