// zelpo on whatever terminal the user has: too small and back, eight colours,
// none, an ASCII locale, keys faster than the screen, and Ctrl-C at rest and
// in the middle of a generation.
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "tmux_session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kNotice = "Please enlarge the terminal to 80x25";
constexpr const char* kBefore = "BEFORE-ZELPO";
constexpr const char* kCreateItem = " 1  Create a new list   <Enter>";

// The main menu's text as the full terminal shows it.
std::vector<std::string> MainMenuScreen() {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path()));
  if (!ReachMainMenu(s)) return {};
  return s.Screen();
}

TEST(AnyTerminalE2e, ResizedMainMenuShowsTheNoticeThenTheWholeMenuAgain) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path()));
  ASSERT_TRUE(ReachMainMenu(s));
  const std::vector<std::string> menu = s.Screen();
  for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{40, 12}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows));
    s.Resize(columns, rows);
    ASSERT_TRUE(s.WaitFor(kNotice));
    EXPECT_FALSE(s.Contains(kCreateItem));
    s.Resize(80, 25);
    ASSERT_TRUE(s.WaitForGone(kNotice));
    ASSERT_TRUE(s.WaitUntil([&] { return s.Screen() == menu; }, "the whole menu again"));
  }
  // Still the menu it was: a key works as before.
  s.Send("d");
  ASSERT_TRUE(s.WaitFor("How many numbers in each purchased set? (Type one number)"));
  s.Send("6");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Screen() == menu; }, "the prompt removed"));
  s.Send("5");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(AnyTerminalE2e, TitleLogoIsYellowOnBrownOnA256ColourTerminal) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path(), "tmux-256color"));
  ASSERT_TRUE(ReachMainMenu(s));
  const TmuxCell letter = s.Cell(2, 40);  // yellow on brown
  EXPECT_EQ(letter.glyph, "L");
  EXPECT_EQ(letter.fg, 227);  // #FFFF5F
  EXPECT_EQ(letter.bg, 130);  // #AF5F00, not the terminal's yellow
  EXPECT_FALSE(letter.bold);
  const TmuxCell frame = s.Cell(1, 37);
  EXPECT_EQ(frame.glyph, "╔");
  EXPECT_EQ(frame.fg, 227);
  EXPECT_EQ(frame.bg, 130);
}

TEST(AnyTerminalE2e, TitleLogoHasThePcsOwnColoursOnADirectColourTerminal) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path(), "xterm-direct"));
  ASSERT_TRUE(ReachMainMenu(s));
  EXPECT_EQ(s.Screen(), MainMenuScreen());
  // #FFFF55 on #AA5500, as red;green;blue.
  const std::string screen = s.ScreenWithEscapes();
  EXPECT_NE(screen.find("\x1b[38;2;255;255;85m\x1b[48;2;170;85;0m║  LOTTERY  ║"), std::string::npos)
      << screen.substr(0, 600);
}

TEST(AnyTerminalE2e, EightColourTerminalShowsTheSameMenuWithBoldForBright) {
  const std::vector<std::string> reference = MainMenuScreen();
  ASSERT_FALSE(reference.empty());
  // GNU screen's description as well as xterm's.
  for (const char* term : {"xterm", "screen"}) {
    SCOPED_TRACE(term);
    ScratchDir dir;
    WriteBytes(dir / "zlp.dat", kSettings49);
    TmuxSession s(Zelpo(dir.Path(), term));
    ASSERT_TRUE(ReachMainMenu(s));
    EXPECT_EQ(s.Screen(), reference);
    const TmuxCell item = s.Cell(9, 16);  // bright white on red
    EXPECT_EQ(item.glyph, "1");
    EXPECT_EQ(item.fg, 7);
    EXPECT_TRUE(item.bold);
    EXPECT_EQ(item.bg, AnsiColor(4));
    const TmuxCell frame = s.Cell(8, 11);  // dark grey on red
    EXPECT_EQ(frame.fg, 0);
    EXPECT_TRUE(frame.bold);
    EXPECT_EQ(frame.bg, AnsiColor(4));
    const TmuxCell footer = s.Cell(25, 5);  // red on black
    EXPECT_EQ(footer.fg, AnsiColor(4));
    EXPECT_FALSE(footer.bold);
    EXPECT_EQ(footer.bg, 0);
    // Yellow on brown: bold yellow on the terminal's yellow would vanish where
    // bold is not brighter, so it is bold white.
    const TmuxCell logo = s.Cell(2, 40);
    EXPECT_EQ(logo.glyph, "L");
    EXPECT_EQ(logo.fg, 7);
    EXPECT_TRUE(logo.bold);
    EXPECT_EQ(logo.bg, AnsiColor(6));
    for (const auto& row : s.Cells()) {
      for (const auto& cell : row) {
        EXPECT_LT(cell.fg, 8);
        EXPECT_LT(cell.bg, 8);
        if (cell.glyph != " ") {
          EXPECT_NE(cell.fg, cell.bg) << cell.glyph;
        }
      }
    }
  }
}

TEST(AnyTerminalE2e, MonochromeTerminalShowsTheSameMenuWithoutColours) {
  const std::vector<std::string> reference = MainMenuScreen();
  ASSERT_FALSE(reference.empty());
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path(), "vt100"));
  ASSERT_TRUE(ReachMainMenu(s));
  EXPECT_EQ(s.Screen(), reference);
  for (const auto& row : s.Cells()) {
    for (const auto& cell : row) {
      EXPECT_EQ(cell.fg, -1);
      EXPECT_EQ(cell.bg, -1);
    }
  }
  EXPECT_TRUE(s.Cell(9, 16).bold);  // bright white
  // The colour switch still works and still redraws the whole menu.
  s.Keys("Space");
  ASSERT_TRUE(
      s.WaitUntil([&] { return ReadBytes(dir / "zlp.dat").find("\" 0\"") != std::string::npos; },
                  "the monochrome scheme stored"));
  ASSERT_TRUE(s.WaitFor(kMenuFooter));
  EXPECT_EQ(s.Screen(), reference);
}

TEST(AnyTerminalE2e, AsciiLocaleShowsTheMenuInLookAlikes) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(Zelpo(dir.Path(), "tmux-256color", "C"));
  ASSERT_TRUE(ReachMainMenu(s));
  for (const auto& line : s.Screen()) {
    EXPECT_EQ(line.size(), 80u) << line;
    for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << line;
  }
  // Frames through the terminal's line-drawing set, every text where it belongs.
  EXPECT_EQ(s.Text(7, 11, 1), "l");
  EXPECT_TRUE(s.Cell(7, 11).lineDrawing);
  EXPECT_EQ(s.Text(7, 13, 17), " Total Pool = 49 ");
  EXPECT_FALSE(s.Cell(7, 14).lineDrawing);
  EXPECT_EQ(s.Text(9, 15, 31), kCreateItem);
  EXPECT_EQ(s.Text(18, 52, 11), " ZELPO 2.8 ");
  EXPECT_EQ(s.Text(25, 3, 30), " <Space> toggles color off/on ");
  s.Send("5");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(AnyTerminalE2e, KeysFasterThanTheScreenCountAsIfTypedSlowly) {
  // One after another, each waited for on the screen.
  ScratchDir slowDir;
  WriteBytes(slowDir / "zlp.dat", kSettings49);
  TmuxSession slow(Zelpo(slowDir.Path()));
  ASSERT_TRUE(ReachHotSetGrid(slow));
  int count = 0;
  for (const auto& key : SnakeOfForty()) {
    const std::string before = slow.Text(6, 60, 19) + std::to_string(slow.CursorRow()) + ":" +
                               std::to_string(slow.CursorColumn());
    slow.Keys(key);
    if (key == "+") ++count;
    ASSERT_TRUE(slow.WaitUntil(
        [&] {
          return slow.Text(6, 60, 19) + std::to_string(slow.CursorRow()) + ":" +
                     std::to_string(slow.CursorColumn()) !=
                 before;
        },
        key + " taking effect"));
  }
  ASSERT_TRUE(slow.WaitFor("3,838,380"));  // C(40, 6)
  const std::vector<std::string> typedSlowly = slow.Screen();

  // All in one go.
  ScratchDir fastDir;
  WriteBytes(fastDir / "zlp.dat", kSettings49);
  TmuxSession fast(Zelpo(fastDir.Path()));
  ASSERT_TRUE(ReachHotSetGrid(fast));
  fast.PressKeys(SnakeOfForty());
  ASSERT_TRUE(fast.WaitFor("3,838,380"));
  ASSERT_TRUE(
      fast.WaitUntil([&] { return fast.Screen() == typedSlowly; }, "the screen typed slowly"));
  EXPECT_EQ(fast.CursorRow(), slow.CursorRow());
  EXPECT_EQ(fast.CursorColumn(), slow.CursorColumn());
  EXPECT_EQ(count, 40);
}

void ExpectEndedByCtrlC(TmuxSession& s) {
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 130);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_TRUE(s.Contains(kBefore));
  EXPECT_FALSE(s.Contains(kMenuFooter));
}

TmuxOptions ZelpoAfterALine(const std::filesystem::path& dir) {
  return {.command = {"sh", "-c", std::string("echo ") + kBefore + "; exec '" ZELPO_BINARY "'"},
          .dir = dir};
}

TEST(AnyTerminalE2e, CtrlCAtTheMainMenuGivesTheTerminalBack) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  TmuxSession s(ZelpoAfterALine(dir.Path()));
  ASSERT_TRUE(ReachMainMenu(s));
  s.Keys("C-c");
  ExpectEndedByCtrlC(s);
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), kSettings49);
  EXPECT_EQ(Listing(dir.Path()), "zlp.dat zlp.lck ");
}

TEST(AnyTerminalE2e, CtrlCDuringAGenerationKeepsTheSettingsAndThePreviousList) {
  const std::string settings = kSettings49DrawOf7;
  const std::string previous =
      "\"Wheeling  2 out of  28 possible sets of 6 numbers.\"\r\n"
      "\"POOL:   3  7  12  15  21  30  33  41 \"\r\n"
      "\r\n"
      "\"  3  7 12 15 21 30\"\r\n"
      "\"  7 12 15 21 30 33\"\r\n";
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", settings);
  WriteBytes(dir / "DRW-SIX.DAT", previous);
  TmuxSession s(ZelpoAfterALine(dir.Path()));
  ASSERT_TRUE(StartLongGeneration(s, dir.Path()));
  s.Keys("C-c");
  ExpectEndedByCtrlC(s);
  EXPECT_EQ(ReadBytes(dir / "zlp.dat"), settings);
  EXPECT_TRUE(ReadBytes(dir / "DRW-SIX.DAT") == previous) << "the previous list was changed";
  EXPECT_EQ(Listing(dir.Path()), "DRW-SIX.DAT zlp.dat zlp.lck ");
}

}  // namespace
