// The title screen with its spinning numbers, and the three review pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/capture_printer.h"
#include "fakes/scripted_keys.h"
#include "fakes/virtual_clock.h"
#include "main/screens.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "video_text.h"

namespace {

const std::string kB = ScriptedKeys::kBarrier;
const std::string kBlock = "\xDB";

// Scripted keys whose every look and every wait a test can watch.
struct WatchedKeys : ScriptedKeys {
  std::function<void()> onTake;
  std::function<void()> onWait;
  std::string Take() override {
    if (onTake) onTake();
    return ScriptedKeys::Take();
  }
  std::string Wait() override {
    if (onWait) onWait();
    return ScriptedKeys::Wait();
  }
};

// A virtual clock on which a wait that has lost its way across midnight
// fails the test instead of sleeping for hours.
struct GuardedClock : VirtualClock {
  void Sleep(double seconds) override {
    if (seconds > 60) throw std::runtime_error("a wait of more than a minute");
    VirtualClock::Sleep(seconds);
  }
};

struct Rig {
  explicit Rig(int colorOn = 1) { state.colorOn = static_cast<int16_t>(colorOn); }

  // The key is typed at the first look at or after the given second of the run.
  void PressAt(double seconds, std::string key) {
    keys.onTake = [this, seconds, key, typed = false]() mutable {
      if (!typed && clock.Monotonic() >= seconds) {
        keys.Add({key});
        typed = true;
      }
    };
  }

  WatchedKeys keys;
  GuardedClock clock;
  CapturePrinter printer;
  Machine machine{keys, clock, printer};
  ProgramState state;
};

std::string TextAt(const VideoMemory& video, int row, int column, int length) {
  return RowText(video, 0, row)
      .substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

std::string Times(const std::string& cell, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += cell;
  return text;
}

// The text at (row, column), every cell of it in the one attribute.
void ExpectCells(const VideoMemory& video, int row, int column, const std::string& text,
                 uint8_t attr) {
  EXPECT_EQ(TextAt(video, row, column, static_cast<int>(text.size())), text)
      << "row " << row << " column " << column;
  for (int i = 0; i < static_cast<int>(text.size()); ++i)
    ASSERT_EQ(video.AttrAt(0, row, column + i), attr) << "row " << row << " column " << column + i;
}

void ExpectAttrBlock(const VideoMemory& video, int top, int left, int bottom, int right,
                     uint8_t attr) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      ASSERT_EQ(video.AttrAt(0, row, column), attr) << "row " << row << " column " << column;
}

// The six numbers of row 15.
std::array<int, 6> SpinNumbers(const std::string& row15) {
  std::array<int, 6> numbers{};
  const std::array<int, 6> columns{26, 31, 36, 41, 46, 51};
  for (std::size_t i = 0; i < 6; ++i)
    numbers[i] = std::stoi(row15.substr(static_cast<std::size_t>(columns[i]), 2));
  return numbers;
}

// ---------------------------------------------------------------- the intro

TEST(Intro, SpinsThirtyTwoStepsThenWaitsTwoSecondsAndFinishes) {
  // Across midnight too: the steps are measured on a clock that never jumps back.
  for (double startOfDay : {9 * 3600.0, 86400.0 - 1.0}) {
    Rig rig;
    rig.clock.SetTimeOfDay(startOfDay);
    EXPECT_NO_THROW(EXPECT_TRUE(ShowIntro(rig.state, rig.machine)));
    EXPECT_GE(rig.clock.Monotonic(), 5.2);
    EXPECT_LT(rig.clock.Monotonic(), 5.25);
    EXPECT_FALSE(rig.machine.console.CursorVisible());
  }
}

TEST(Intro, SpinningNumbersFollowTheTableAndTheOffset) {
  struct Case {
    double random;  // what RND gives; the offset is the integer part of 11 times it
    int step;
    std::array<int, 6> numbers;
  };
  const Case cases[] = {
      {0.0, 1, {1, 3, 8, 20, 25, 27}},      {0.0, 2, {1, 3, 8, 20, 25, 29}},
      {0.0, 16, {1, 3, 12, 24, 27, 29}},    {0.0, 17, {1, 5, 8, 20, 25, 27}},
      {0.0, 32, {1, 5, 12, 24, 27, 29}},    {0.95, 1, {11, 13, 18, 30, 35, 37}},
      {0.95, 32, {11, 15, 22, 34, 37, 39}}, {0.9999, 32, {11, 15, 22, 34, 37, 39}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.clock.randomValue = c.random;
    // A look comes before each step prints, so look n sees the numbers of step n - 1.
    std::vector<std::string> rowAtLook;
    rig.keys.onTake = [&] { rowAtLook.push_back(RowText(rig.machine.video, 0, 15)); };
    ASSERT_TRUE(ShowIntro(rig.state, rig.machine));
    ASSERT_GT(rowAtLook.size(), 33u);
    EXPECT_EQ(SpinNumbers(rowAtLook[static_cast<std::size_t>(c.step)]), c.numbers)
        << "random " << c.random << " step " << c.step;
  }
}

TEST(Intro, EnterDuringTheSpinOrTheTwoSecondsAfterLeaves) {
  struct Case {
    std::string key;
    double at;
    bool finishes;
    bool promptShown;
  };
  const Case cases[] = {
      {keys::kEnter, 0.0, false, false},  // typed before the first step's look
      {keys::kEnter, 1.65, false, false},
      {keys::kEnter, 4.0, false, true},
      {keys::kEnter, 5.3, true, true},  // too late: the intro has finished
      {keys::kEsc, 1.0, true, true},    // Esc is dropped like any other key
      {"x", 4.0, true, true},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.PressAt(c.at, c.key);
    EXPECT_EQ(ShowIntro(rig.state, rig.machine), c.finishes) << "key at " << c.at;
    EXPECT_EQ(TextAt(rig.machine.video, 25, 1, 20) == " <ENTER> = Continue ", c.promptShown)
        << "key at " << c.at;
    // Enter leaves at once, not at the end of a wait.
    if (!c.finishes) {
      EXPECT_LT(rig.clock.Monotonic(), std::max(c.at, 0.1) + 0.11) << "key at " << c.at;
    }
  }
}

TEST(Intro, EnterMidSpinStopsTheNumbers) {
  Rig rig;
  rig.PressAt(1.65, keys::kEnter);  // at step 17's look: steps 1 to 16 have been shown
  ASSERT_FALSE(ShowIntro(rig.state, rig.machine));
  EXPECT_EQ(SpinNumbers(RowText(rig.machine.video, 0, 15)),
            (std::array<int, 6>{1, 3, 12, 24, 27, 29}));
}

TEST(Intro, LogoDropsOnceAfterTheSixteenthStep) {
  Rig rig;
  int looksBeforeDrop = 0;
  rig.keys.onTake = [&] { looksBeforeDrop += rig.machine.video.CharAt(0, 9, 34) != '/'; };
  ASSERT_TRUE(ShowIntro(rig.state, rig.machine));
  EXPECT_EQ(looksBeforeDrop, 16);
}

// Fixed elements of the finished title screen, with the attribute of the
// colour scheme and of the monochrome one.
struct Cells {
  int row, column;
  std::string text;
  uint8_t colour, mono;
};

TEST(Intro, TitleScreenInBothSchemes) {
  const Cells cells[] = {
      {7, 20, "\xC9", 0x48, 0x70},  // the box frame, dark grey on red
      {7, 21, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", 0x48, 0x70},
      {24, 60, "\xBC", 0x48, 0x70},
      {21, 21, Times(" ", 39), 0x47, 0x70},    // inside the box, below the panel
      {8, 22, Times(kBlock, 37), 0x47, 0x07},  // the grey panel
      {14, 22, Times(kBlock, 37), 0x47, 0x07},
      {16, 22, Times(kBlock, 37), 0x47, 0x07},
      {15, 22, Times(kBlock, 4), 0x47, 0x07},
      {15, 30, kBlock, 0x47, 0x07},
      {15, 55, Times(kBlock, 4), 0x47, 0x07},
      {2, 37, "\xDA", 0x71, 0x70},  // the maker logo
      {5, 33, "S O F T W A R E", 0x04, 0x07},
      {7, 35, " Presents ", 0x4E, 0x70},
      {17, 22, Times(" ", 37), 0x4E, 0x07},
      {20, 22, "             Version 2.8             ", 0x4E, 0x07},
      {15, 26, " 11 ", 0x4E, 0x07},  // the last step with offset 10
      {15, 51, " 39 ", 0x4E, 0x07},
      {25, 1, " <ENTER> = Continue ", 0x02, 0x70},
      // The logo one row down and one column left, a black band above it and
      // to its right.
      {9, 34, "/", 0x7E, 0x70},
      {9, 35, Times(kBlock, 12), 0x70, 0x70},
      {9, 47, "/", 0x0E, 0x07},
      {10, 47, kBlock, 0x70, 0x70},
      {11, 47, kBlock, 0x70, 0x70},
      {12, 47, kBlock, 0x70, 0x70},
      {13, 47, "/", 0x7E, 0x70},
      {10, 34, "\xC9", 0x6E, 0x07},
      {11, 35, "  LOTTERY  ", 0x6E, 0x07},
      {12, 35, " Z E L P O ", 0x6E, 0x07},
      {13, 46, "\xBC", 0x6E, 0x07},
      {14, 34, kBlock, 0x47, 0x07},  // below the dropped logo the panel is whole
  };
  for (int colorOn : {1, 0}) {
    Rig rig(colorOn);
    rig.clock.randomValue = 0.95;
    ASSERT_TRUE(ShowIntro(rig.state, rig.machine));
    SCOPED_TRACE(colorOn == 1 ? "colour" : "monochrome");
    for (const Cells& c : cells)
      ExpectCells(rig.machine.video, c.row, c.column, c.text, colorOn == 1 ? c.colour : c.mono);
  }
}

TEST(Intro, CreditLinesFillThePanelWidthAndCreditTheMaker) {
  for (int colorOn : {1, 0}) {
    Rig rig(colorOn);
    ASSERT_TRUE(ShowIntro(rig.state, rig.machine));
    const VideoMemory& video = rig.machine.video;
    const uint8_t fill = colorOn == 1 ? 0x47 : 0x70;
    for (int row : {17, 18, 19, 20, 22, 23}) {
      const uint8_t credit = colorOn == 1 ? (row < 21 ? 0x4E : 0x4F) : 0x07;
      EXPECT_EQ(video.AttrAt(0, row, 21), fill) << "row " << row;
      ExpectAttrBlock(video, row, 22, row, 58, credit);
      EXPECT_EQ(video.AttrAt(0, row, 59), fill) << "row " << row;
    }
    EXPECT_NE((TextAt(video, 18, 22, 37) + TextAt(video, 19, 22, 37)).find("Kyx Software"),
              std::string::npos);
    EXPECT_NE((TextAt(video, 22, 22, 37) + TextAt(video, 23, 22, 37)).find("Kyx Software"),
              std::string::npos);
  }
}

// ---------------------------------------------------------- the review pages

// Which page is on the screen: each one clears or covers the logos of the one before.
int PageOnScreen(const VideoMemory& video) {
  if (video.CharAt(0, 1, 72) == 0xDA) return 3;
  if (video.CharAt(0, 1, 35) == 0xC9) return 2;
  if (video.CharAt(0, 1, 3) == 0xC9) return 1;
  return 0;
}

TEST(ReviewPages, KeysOnThePages) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    bool finishes;
    int beeps;
    int lastPage;
  };
  // clang-format off
  const Case cases[] = {
      {"Esc on page 1", {kB, keys::kEsc}, false, 0, 1},
      {"other keys beep on page 1",
       {kB, "a", kB, keys::kUp, kB, keys::kSpace, kB, keys::kEsc}, false, 3, 1},
      {"keys typed behind a beeped key are dropped",
       {kB, "a", "b", "c", kB, keys::kEsc}, false, 1, 1},
      {"a key typed during the pause is dropped",
       {"x", kB, keys::kEnter, kB, keys::kEsc}, false, 0, 2},
      {"other keys beep on page 2",
       {kB, keys::kEnter, kB, "7", kB, keys::F(1), kB, keys::kEsc}, false, 2, 2},
      {"keys typed while page 2 is drawn are dropped",
       {kB, keys::kEnter, "y", kB, keys::kEsc}, false, 0, 2},
      {"Esc in page 3's first pause",
       {kB, keys::kEnter, kB, keys::kEnter, keys::kEsc}, false, 0, 3},
      {"Enter in page 3's pauses is dropped",
       {kB, keys::kEnter, kB, keys::kEnter, keys::kEnter, kB, "q"}, true, 0, 3},
      {"page 3 ends on any key",
       {kB, keys::kEnter, kB, keys::kEnter, kB, keys::kDown}, true, 0, 3},
      {"page 3 ends on Esc too",
       {kB, keys::kEnter, kB, keys::kEnter, kB, keys::kEsc}, true, 0, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    Rig rig;
    rig.keys.Add(c.script);
    EXPECT_EQ(ShowReviewPages(rig.state, rig.machine), c.finishes) << c.what;
    EXPECT_EQ(rig.machine.console.BeepCount(), c.beeps) << c.what;
    EXPECT_EQ(PageOnScreen(rig.machine.video), c.lastPage) << c.what;
    EXPECT_TRUE(rig.keys.Empty()) << c.what;
    EXPECT_EQ(rig.state.screenName, "   Review  ") << c.what;
  }
}

TEST(ReviewPages, PausesOfPagesOneAndThree) {
  Rig rig;
  rig.keys.Add({kB, keys::kEnter, kB, keys::kEnter, kB, "q"});
  std::vector<double> waitedAt;
  rig.keys.onWait = [&] { waitedAt.push_back(rig.clock.Monotonic()); };
  ASSERT_TRUE(ShowReviewPages(rig.state, rig.machine));
  ASSERT_EQ(waitedAt.size(), 3u);
  EXPECT_DOUBLE_EQ(waitedAt[0], 2.0);         // page 1 pauses before its last lines
  EXPECT_DOUBLE_EQ(waitedAt[1], 2.0);         // page 2 has no pause
  EXPECT_GE(waitedAt[2] - waitedAt[1], 4.0);  // page 3 pauses twice
  EXPECT_LT(waitedAt[2] - waitedAt[1], 4.01);
}

TEST(ReviewPages, EscInPageThreesPausesStopsTheText) {
  struct Case {
    double escAt;  // page 3 starts at 2.0
    bool middleShown, lastShown;
  };
  for (const Case& c : {Case{3.0, false, false}, Case{5.0, true, false}}) {
    Rig rig;
    rig.keys.Add({kB, keys::kEnter, kB, keys::kEnter});
    rig.PressAt(c.escAt, keys::kEsc);
    ASSERT_FALSE(ShowReviewPages(rig.state, rig.machine));
    ASSERT_EQ(PageOnScreen(rig.machine.video), 3);
    EXPECT_EQ(rig.machine.video.AttrAt(0, 9, 3) == 0x17, c.middleShown) << "Esc at " << c.escAt;
    EXPECT_EQ(rig.machine.video.AttrAt(0, 13, 3) == 0x17, c.lastShown) << "Esc at " << c.escAt;
  }
}

TEST(ReviewPages, PagesInBothSchemes) {
  // Attributes: colour and monochrome.
  const uint8_t kBar[] = {0x71, 0x70};
  const uint8_t kBody[] = {0x17, 0x07};
  const uint8_t kPanel[] = {0x1F, 0x07};
  const uint8_t kBlack = 0x07;
  for (int scheme : {0, 1}) {
    Rig rig(scheme == 0 ? 1 : 0);
    SCOPED_TRACE(scheme == 0 ? "colour" : "monochrome");
    rig.keys.Add({kB, keys::kEnter, kB, keys::kEnter, kB, "q"});
    std::vector<VideoMemory> shots;
    rig.keys.onWait = [&] { shots.push_back(rig.machine.video); };
    ASSERT_TRUE(ShowReviewPages(rig.state, rig.machine));
    ASSERT_EQ(shots.size(), 3u);

    const VideoMemory& page1 = shots[0];
    ExpectCells(page1, 1, 68, "   Review  ", kBar[scheme]);
    ExpectAttrBlock(page1, 5, 2, 5, 77, kPanel[scheme]);  // the panel above and below the text
    ExpectAttrBlock(page1, 19, 2, 24, 77, kPanel[scheme]);
    ExpectAttrBlock(page1, 15, 2, 18, 5, kPanel[scheme]);
    EXPECT_EQ(page1.AttrAt(0, 5, 1), kBlack);
    EXPECT_EQ(page1.AttrAt(0, 5, 78), kBlack);
    ExpectAttrBlock(page1, 6, 2, 14, 77, kBody[scheme]);
    ExpectAttrBlock(page1, 15, 6, 18, 77, kBody[scheme]);
    EXPECT_EQ(TextAt(page1, 14, 2, 76), std::string(76, ' '));
    EXPECT_EQ(TextAt(page1, 18, 6, 72), std::string(72, ' '));
    ExpectCells(page1, 25, 68, " <Esc> Menu ", kBar[scheme]);
    EXPECT_EQ(PageOnScreen(page1), 1);

    const VideoMemory& page2 = shots[1];
    ExpectCells(page2, 1, 68, "   Review  ", kBar[scheme]);
    // The logos stand over rows 1 to 4: the maker's at columns 2 to 8, the
    // title at 35 to 47.
    ExpectAttrBlock(page2, 5, 6, 22, 75, kBody[scheme]);
    ExpectAttrBlock(page2, 3, 9, 4, 34, kBody[scheme]);
    ExpectAttrBlock(page2, 3, 48, 4, 75, kBody[scheme]);
    EXPECT_EQ(TextAt(page2, 3, 9, 26), std::string(26, ' '));
    EXPECT_EQ(TextAt(page2, 22, 6, 70), std::string(70, ' '));
    ExpectAttrBlock(page2, 2, 9, 2, 34, kBlack);
    ExpectAttrBlock(page2, 23, 1, 24, 80, kBlack);
    ExpectAttrBlock(page2, 5, 5, 22, 5, kBlack);
    ExpectAttrBlock(page2, 3, 76, 22, 76, kBlack);
    ExpectCells(page2, 25, 1, " <ENTER> = Continue ", kBar[scheme]);
    ExpectCells(page2, 25, 68, " <Esc> Menu ", kBar[scheme]);
    EXPECT_EQ(page2.CharAt(0, 1, 2), 0xDA);  // the maker logo beside the title logo
    EXPECT_EQ(PageOnScreen(page2), 2);

    const VideoMemory& page3 = shots[2];
    // The maker logo stands over rows 1 to 3 from column 72.
    ExpectAttrBlock(page3, 3, 3, 3, 71, kBody[scheme]);
    ExpectAttrBlock(page3, 4, 3, 21, 75, kBody[scheme]);
    for (int row : {8, 12, 18, 21})
      EXPECT_EQ(TextAt(page3, row, 3, 73), std::string(73, ' ')) << "row " << row;
    ExpectAttrBlock(page3, 2, 1, 2, 71, kBlack);
    ExpectAttrBlock(page3, 22, 1, 24, 80, kBlack);
    ExpectAttrBlock(page3, 3, 2, 21, 2, kBlack);
    ExpectAttrBlock(page3, 4, 76, 21, 76, kBlack);
    ExpectCells(page3, 25, 1, " <ENTER> = Continue ", kBar[scheme]);
    ExpectCells(page3, 25, 63, " <ESCAPE> = Menu ", kBar[scheme]);
    EXPECT_EQ(PageOnScreen(page3), 3);
    EXPECT_FALSE(rig.machine.console.CursorVisible());
  }
}

}  // namespace
