// The real zelpo on the real terminal: the first start and the quit, the
// spinning numbers, and a new list made through the KEY menu, the hot-set
// grid and the proportions screen down to the list file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "signal_setting.h"
#include "tmux_session.h"
#include "zelpo_run.h"

namespace {

constexpr const char* kPoolQuestion = "What is the highest number which can be drawn in this";
constexpr const char* kKeyCountPrompt = "How many key numbers will you use?";
constexpr const char* kGridHelp = " <Enter> = stop selecting and go on ";
constexpr const char* kSetsField = "  $$$$ ";

// A number as the panel prints it: a blank, the digits, a blank.
std::string NumericForm(int n) { return " " + std::to_string(n) + " "; }

// Where the grid puts the units digit of a number.
int GridRow(int n) { return 4 + (n - 1) / 10; }
int GridColumn(int n) { return 12 + 4 * ((n - 1) % 10); }

// The arrow keys that take the grid's cursor from one number to another.
std::vector<std::string> GridMoves(int from, int to) {
  std::vector<std::string> moves;
  for (int row = (from - 1) / 10; row < (to - 1) / 10; ++row) moves.emplace_back("Down");
  for (int row = (from - 1) / 10; row > (to - 1) / 10; --row) moves.emplace_back("Up");
  for (int column = (from - 1) % 10; column < (to - 1) % 10; ++column) moves.emplace_back("Right");
  for (int column = (from - 1) % 10; column > (to - 1) % 10; --column) moves.emplace_back("Left");
  return moves;
}

// "+" on the number under the cursor, then waits for the panel's count.
testing::AssertionResult AddAndCount(TmuxSession& s, int count) {
  s.Send("+");
  std::string shown = NumericForm(count);
  shown.resize(4, ' ');
  return s.WaitUntil([&] { return s.Text(6, 68, 4) == shown; },
                     "a count of " + std::to_string(count));
}

// Main menu, "1", and the KEY menu waiting for the number of key positions.
testing::AssertionResult OpenKeyMenu(TmuxSession& s) {
  if (auto menu = ReachMainMenu(s); !menu) return menu;
  s.Send("1");
  return s.WaitFor(kKeyCountPrompt);
}

// The cursor shapes of tmux-256color (Ss with 3, and Se).
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";
constexpr std::string_view kTerminalsCursor = "\x1b[2 q";

// The bytes between the start of the output and the moment the program
// began to give the terminal back: that shows the cursor again, then curses
// moves it to the bottom corner and leaves the alternate screen.
std::string OutputBeforeGivingBack(const std::string& output) {
  const auto leaving = output.rfind("\x1b[?1049l");
  if (leaving == std::string::npos) return {};
  const auto shown = output.rfind("\x1b[?25h", leaving);
  return shown == std::string::npos ? std::string() : output.substr(0, shown);
}

TEST(ZelpoScreensE2e, FirstStartAsksThePoolSizeAndQuitGivesTheScreenBack) {
  ZelpoDir dir(kFreshInstall);
  // A window larger than the PC's screen: its bottom corner, where curses
  // parks the cursor on its way out, is not row 25, column 1.
  TmuxOptions options = dir.Zelpo("echo BEFORE-ZELPO; read go");
  options.columns = 90;
  options.rows = 30;
  TmuxSession s(options);
  ASSERT_TRUE(s.WaitFor("BEFORE-ZELPO"));
  // Every byte the program writes to the terminal, from its first.
  const auto output = dir.Path() / "terminal-output";
  const std::string pipe = "env -u TMUX tmux -L '" + s.Socket() + "' pipe-pane -t zelpo 'cat > \"" +
                           output.string() + "\"'";
  {
    const SignalSetting waitedFor(SIGCHLD);
    ASSERT_EQ(std::system(pipe.c_str()), 0);
  }
  s.Keys("Enter");  // ends the read: zelpo starts

  ASSERT_TRUE(s.WaitFor(" Presents "));
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kPoolQuestion));
  EXPECT_EQ(s.Text(12, 38, 2), "__");
  // The field's cursor is the PC's underline, sent in the terminal's own
  // sequence for the shape.
  EXPECT_TRUE(s.WaitUntil(
      [&] { return dir.Read("terminal-output").find(kUnderlineCursor) != std::string::npos; },
      "the underline cursor sent"));
  s.Send("49");
  ASSERT_TRUE(s.WaitFor("Is this correct? (y/n)"));
  EXPECT_EQ(s.Text(12, 38, 2), "49");
  s.Send("Y");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  EXPECT_EQ(s.Text(7, 13, 17), " Total Pool = 49 ");
  EXPECT_EQ(dir.Read("zlp.dat"), kSettings49);

  s.Send("5");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_EQ(s.Text(1, 1, 12), "BEFORE-ZELPO");
  EXPECT_FALSE(s.Contains("Main Menu"));
  EXPECT_FALSE(s.Contains("Total Pool"));

  // Replay the output up to the hand-back on a terminal of the same size
  // and read the cursor the program left there.
  std::string written;
  ASSERT_TRUE(s.WaitUntil(
      [&] { return !OutputBeforeGivingBack(written = dir.Read("terminal-output")).empty(); },
      "the output reaching the hand-back"));
  // The terminal's own cursor shape is back.
  EXPECT_NE(written.find(kTerminalsCursor, written.rfind(kUnderlineCursor)), std::string::npos);
  std::ofstream(dir.Path() / "before-giving-back", std::ios::binary)
      << OutputBeforeGivingBack(written);
  TmuxSession replay({.command = {"sh", "-c",
                                  "stty -opost; cat before-giving-back; "
                                  "printf '\\033]2;REPLAYED\\033\\\\'; exec sleep 60"},
                      .dir = dir.Path(),
                      .columns = 90,
                      .rows = 30});
  ASSERT_TRUE(replay.WaitUntil([&] { return replay.Display("#{pane_title}") == "REPLAYED"; },
                               "the replay ending"));
  EXPECT_EQ(replay.CursorRow(), 25);
  EXPECT_EQ(replay.CursorColumn(), 1);
  EXPECT_FALSE(replay.Contains("Main Menu"));  // the screen from before the start is back
}

TEST(ZelpoScreensE2e, EnterDuringTheSpinningNumbersSkipsTheIntro) {
  struct Case {
    std::string_view settings;
    std::string_view next;  // what Enter leads to
  };
  for (const Case& c : {Case{kSettings49, kMenuFooter}, Case{kFreshInstall, kPoolQuestion}}) {
    SCOPED_TRACE(std::string(c.next));
    ZelpoDir dir(c.settings);
    TmuxSession s(dir.Zelpo());
    // Six numbers at row 15, the first of them the same at every step; until
    // the first step the row is the grey panel's blocks.
    auto numbers = [&] {
      std::string six;
      for (int column : {26, 31, 36, 41, 46, 51}) six += s.Text(15, column, 4) + "|";
      return six;
    };
    auto spinning = [](const std::string& six) {
      return six.size() == 30 && six[2] >= '0' && six[2] <= '9';
    };
    std::string first;
    ASSERT_TRUE(s.WaitUntil([&] { return spinning(first = numbers()); }, "the numbers spinning"));
    std::string later;
    ASSERT_TRUE(s.WaitUntil([&] { return spinning(later = numbers()) && later != first; },
                            "the numbers changing"));
    EXPECT_EQ(later.substr(0, 5), first.substr(0, 5));
    const TmuxCell digit = s.Cell(15, 28);
    EXPECT_EQ(digit.fg, Palette256(14));
    EXPECT_EQ(digit.bg, Palette256(4));

    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor(c.next));
    EXPECT_FALSE(s.Contains("Review"));
  }
}

TEST(ZelpoScreensE2e, KeysAndHotSetShowThePanelAndTheProportions) {
  ZelpoDir dir(kSettings49);
  TmuxSession s(dir.Zelpo());
  ASSERT_TRUE(OpenKeyMenu(s));
  // Two key positions: 7 and a blank.
  s.Send("2");
  ASSERT_TRUE(s.WaitFor("Key 1  = "));
  s.Send("7");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Key 2  = "));
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kGridHelp));
  EXPECT_EQ(s.Text(3, 65, 8), " 1  key ");
  const TmuxCell key = s.Cell(GridRow(7), GridColumn(7));
  EXPECT_EQ(key.glyph, "7");
  EXPECT_EQ(key.fg, Palette256(1));
  EXPECT_EQ(key.bg, Palette256(2));
  const TmuxCell plain = s.Cell(GridRow(8), GridColumn(8));
  EXPECT_EQ(plain.glyph, "8");
  EXPECT_EQ(plain.fg, Palette256(15));
  EXPECT_EQ(plain.bg, Palette256(4));

  // 1 to 6 along the first row; "+" on the key number 7 changes nothing.
  ASSERT_TRUE(AddAndCount(s, 1));
  for (int count = 2; count <= 6; ++count) {
    s.Keys("Right");
    ASSERT_TRUE(AddAndCount(s, count));
  }
  s.Keys("Right");
  s.Send("+");
  for (int count = 7; count <= 9; ++count) {  // 8, 9, 10
    s.Keys("Right");
    ASSERT_TRUE(AddAndCount(s, count));
  }
  // Off the right edge and off the bottom the cursor stays: 20, 30, 40, 39, 29.
  s.Keys("Right", "Down");
  ASSERT_TRUE(AddAndCount(s, 10));
  s.Keys("Down");
  ASSERT_TRUE(AddAndCount(s, 11));
  s.Keys("Down");
  ASSERT_TRUE(AddAndCount(s, 12));
  s.Keys("Down", "Left");
  ASSERT_TRUE(AddAndCount(s, 13));
  s.Keys("Up");
  ASSERT_TRUE(AddAndCount(s, 14));
  EXPECT_EQ(s.CursorRow(), GridRow(29));
  EXPECT_EQ(s.CursorColumn(), GridColumn(29));
  EXPECT_TRUE(s.CursorVisible());

  EXPECT_EQ(s.Text(15, 10, 40), "  1   2   3   4   5   6       8   9  10 ");
  EXPECT_EQ(s.Text(16, 10, 40), std::string(36, ' ') + " 20 ");
  EXPECT_EQ(s.Text(17, 10, 40), std::string(32, ' ') + " 29  30 ");
  EXPECT_EQ(s.Text(18, 10, 40), std::string(32, ' ') + " 39  40 ");
  // 206 / 14 = 14.714..., and 25 - 14.714... = 10.285...
  EXPECT_EQ(s.Text(6, 60, 19), std::string(8, ' ') + " 14 " + std::string(7, ' '));
  EXPECT_EQ(s.Text(8, 60, 18), "   Pool Avg: 25.00");
  EXPECT_EQ(s.Text(9, 60, 18), " Subset Avg: 14.71");
  EXPECT_EQ(s.Text(10, 60, 18), " Difference: 10.29");
  EXPECT_EQ(s.Text(12, 60, 19), "Combos of 4 from 6 ");
  // C(14, 4) = 1001, centred on column 68.
  EXPECT_EQ(s.Text(13, 60, 18), std::string(6, ' ') + "1,001" + std::string(7, ' '));
  EXPECT_EQ(s.Cell(8, 73).fg, Palette256(2));
  EXPECT_EQ(s.Cell(9, 73).fg, Palette256(14));
  EXPECT_EQ(s.Cell(13, 66).fg, Palette256(14));
  EXPECT_EQ(s.Cell(13, 66).bg, Palette256(4));

  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kSetsField));
  EXPECT_EQ(s.Text(11, 65, 14), "Pool sz  = 49 ");
  EXPECT_EQ(s.Text(12, 65, 14), "# in HS  = 14 ");
  EXPECT_EQ(s.Text(13, 65, 13), "draw sz  = 6 ");
  EXPECT_EQ(s.Text(14, 65, 13), " set sz  = 4 ");
  EXPECT_EQ(s.Text(15, 65, 13), "# keys   = 1 ");
  EXPECT_EQ(s.Text(16, 65, 13), "# blanks = 1 ");
  EXPECT_EQ(s.Text(18, 7, 11), "Max = 1,001");

  // Sets of four hot numbers: only p(4, 4) = 700 / 1001.
  s.Send("700");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(15, 50, 6) == "   0.7"; }, "the table"));
  EXPECT_EQ(s.Text(15, 24, 32), "\u00B0 4 \u2502" + std::string(21, ' ') + "   0.7");
  EXPECT_EQ(s.Text(16, 26, 30), "5 \u2502" + std::string(14, ' ') + "  None   None");
  EXPECT_EQ(s.Text(17, 26, 30), "6 \u2502" + std::string(7, ' ') + "  None   None   None");
  EXPECT_EQ(s.Text(18, 26, 30), "7 \u2502  None   None   None   None");
  for (const auto& [row, column] : {std::pair{15, 55}, std::pair{18, 33}}) {
    const TmuxCell cell = s.Cell(row, column);
    EXPECT_EQ(cell.fg, Palette256(15)) << row << "," << column;
    EXPECT_EQ(cell.bg, Palette256(4)) << row << "," << column;
  }
  EXPECT_EQ(s.Cell(15, 24).fg, Palette256(9));

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DRW-SIX.DAT"));
}

TEST(ZelpoScreensE2e, NewListThroughEveryScreenWritesTheListFile) {
  ZelpoDir dir(kSettings49);
  TmuxSession s(dir.Zelpo());
  ASSERT_TRUE(OpenKeyMenu(s));
  s.Keys("Enter");  // no keys
  ASSERT_TRUE(s.WaitFor(kGridHelp));
  int current = 1;
  int count = 0;
  for (int n : {3, 7, 12, 15, 21, 30, 33, 41}) {
    s.PressKeys(GridMoves(current, n));
    current = n;
    ASSERT_TRUE(AddAndCount(s, ++count)) << n;
  }
  EXPECT_EQ(s.Text(13, 60, 18), std::string(7, ' ') + "28" + std::string(9, ' '));

  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kSetsField));
  s.Send("5");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Text(15, 50, 6) == "   1.1"; }, "the table"));
  EXPECT_EQ(s.Text(15, 29, 27), std::string(21, ' ') + "   1.1");
  EXPECT_EQ(s.Text(16, 29, 27), std::string(14, ' ') + "   0.5    2.7");
  EXPECT_EQ(s.Text(17, 29, 27), std::string(7, ' ') + "   0.2    2.1    2.7");
  EXPECT_EQ(s.Text(18, 29, 27), "  None   None   None   None");

  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  EXPECT_EQ(s.Text(7, 13, 17), " Total Pool = 49 ");
  EXPECT_EQ(dir.Read("DRW-SIX.DAT"),
            "\"Wheeling  5 out of  28 possible sets of 6 numbers.\"\r\n"
            "\"POOL:   3  7  12  15  21  30  33  41 \"\r\n"
            "\r\n"
            "\"  3  7 12 15 30 41\"\r\n"
            "\"  3  7 12 30 33 41\"\r\n"
            "\"  3  7 21 30 33 41\"\r\n"
            "\"  3 12 21 30 33 41\"\r\n"
            "\"  7 12 15 30 33 41\"\r\n");
}

}  // namespace
