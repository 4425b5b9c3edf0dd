// Checking a winning draw through the real zelpo on a real terminal: the draw
// typed on the entry screen, the tally read off the search screen.
#include <string>
#include <vector>

#include "list_fixture.h"
#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

// Against the draw 3 7 12 15 21 30: one set of six matches, one of five, two
// of four, one of three, eleven of two (a two-digit figure), one of one and
// one of none.
std::vector<std::string> TallyList() {
  std::vector<std::string> sets = {
      SetLine({3, 7, 12, 15, 21, 30}), SetLine({3, 7, 12, 15, 21, 33}),
      SetLine({3, 7, 12, 15, 33, 41}), SetLine({3, 7, 12, 15, 40, 41}),
      SetLine({3, 7, 12, 33, 41, 44}), SetLine({3, 33, 34, 35, 36, 37}),
      SetLine({1, 2, 4, 5, 6, 8})};
  for (int i = 0; i < 11; ++i) sets.push_back(SetLine({3, 7, 33, 34, 35, 36 + i}));
  return sets;
}

struct Figure {
  int column;
  std::string text;  // as printed: a blank, the digits, a blank
  int pcColor;       // on red
};

TEST(CheckDrawE2e, TypedDrawGivesTheTallyAtEachLevelsColumnInItsColour) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT", ListText(kDescription, kShortPool, "", TallyList()));
  TmuxSession s({.command = {ZELPO_BINARY}, .dir = dir.Path()});
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Main Menu", std::chrono::milliseconds(8000)));
  s.Send("4");
  ASSERT_TRUE(s.WaitFor(" Winning Draw Input "));

  for (const char* number : {"3", "7", "12", "15", "21", "30"}) {
    s.Send(number);
    s.Keys("Enter");
  }
  // Entry 7 is the one the hint stands beside; Space there ends a six-number draw.
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(19, 1, 19) == "<Space> if no entry"; },
                          "the hint at entry 7"));
  EXPECT_EQ(s.Text(17, 42, 2), "30");
  s.Keys("Space");

  ASSERT_TRUE(s.WaitFor("     End of Search     "));
  EXPECT_TRUE(s.Contains("Do you wish to print out some portion of these? (y/n)"));
  const std::vector<Figure> figures = {
      {10, " 11 ", 0}, {21, " 1 ", 0}, {32, " 2 ", 9}, {44, " 1 ", 11}, {56, " 1 ", 15}};
  for (const auto& figure : figures) {
    SCOPED_TRACE("column " + std::to_string(figure.column));
    EXPECT_EQ(s.Text(16, figure.column, static_cast<int>(figure.text.size())), figure.text);
    const TmuxCell digit = s.Cell(16, figure.column + 1);
    EXPECT_EQ(digit.fg, Palette256(figure.pcColor));
    EXPECT_EQ(digit.bg, Palette256(4));
  }
  // No set matched seven: that level keeps its underline.
  EXPECT_EQ(s.Text(16, 68, 3), "___");

  s.Send("N");
  EXPECT_TRUE(s.WaitFor("Which do you want to do?"));
}

}  // namespace
