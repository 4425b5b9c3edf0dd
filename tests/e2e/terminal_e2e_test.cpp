// The real terminal in tmux: the screen demo's glyphs and colours as tmux
// shows them, the way back out on every ending, keys, sizes and the lesser
// terminals.
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tmux_session.h"

namespace {

constexpr const char* kReady = "Screen demo: q ends";
constexpr const char* kBefore = "BEFORE-THE-DEMO";
constexpr const char* kNotice = "Please enlarge the terminal to 80x25";

// The demo, started after a line of the user's own screen.
TmuxOptions Demo(std::string term = "tmux-256color", std::string lang = "C.UTF-8") {
  return {
      .command = {"sh", "-c", std::string("echo ") + kBefore + "; exec '" SCREEN_DEMO_BINARY "'"},
      .term = std::move(term),
      .lang = std::move(lang)};
}

// Rows 16 to 23 hold the codes 0 to 255, 32 to a row.
const std::vector<std::string> kCharacterRows = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./0123456789:;<=>?",
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// The whole demo is on the screen; a redraw after a resize is seen only once
// it is finished, not while its first rows are out.
bool DemoDrawn(TmuxSession& s) {
  for (std::size_t i = 0; i < kCharacterRows.size(); ++i) {
    if (s.Text(16 + static_cast<int>(i), 1, 32) != kCharacterRows[i]) return false;
  }
  return s.Text(3, 2, 19) == "┌─────────────────┐" &&
         s.Text(7, 24, 21) == "╚═══════════════════╝" && s.Text(5, 48, 13) == "║ Z E L P O ║";
}

testing::AssertionResult WaitForDemo(TmuxSession& s) {
  return s.WaitUntil([&] { return DemoDrawn(s); }, "the whole demo");
}

void ExpectDemoDrawn(TmuxSession& s) {
  for (std::size_t i = 0; i < kCharacterRows.size(); ++i) {
    const int row = 16 + static_cast<int>(i);
    EXPECT_EQ(s.Text(row, 1, 32), kCharacterRows[i]) << "row " << row;
  }
  EXPECT_EQ(s.Text(3, 2, 19), "┌─────────────────┐");
  EXPECT_EQ(s.Text(7, 24, 21), "╚═══════════════════╝");
  EXPECT_EQ(s.Text(4, 48, 13), "║  LOTTERY  ║");
  EXPECT_EQ(s.Text(5, 48, 13), "║ Z E L P O ║");
}

void ExpectGivenBack(TmuxSession& s, int status) {
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), status);
  EXPECT_FALSE(s.AlternateScreen());
  EXPECT_TRUE(s.Contains(kBefore));
  EXPECT_FALSE(s.Contains(kReady));
}

TEST(TerminalE2e, ShowsEveryCharacterAsItsGlyph) {
  TmuxSession s(Demo());
  ASSERT_TRUE(WaitForDemo(s));
  ExpectDemoDrawn(s);
  EXPECT_TRUE(s.AlternateScreen());
  EXPECT_FALSE(s.Contains(kBefore));
  // The cursor stands where the console has it.
  EXPECT_EQ(s.CursorRow(), 12);
  EXPECT_EQ(s.CursorColumn(), 7);
  EXPECT_TRUE(s.CursorVisible());
}

// The demo's colours on a terminal that shows the PC colour c as colourOf(c).
void ExpectDemoColours(const std::string& term, int (*colourOf)(int)) {
  TmuxSession s(Demo(term));
  ASSERT_TRUE(WaitForDemo(s));
  const auto cells = s.Cells();
  auto cell = [&](int row, int column) {
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  };

  EXPECT_EQ(cell(3, 2).glyph, "┌");
  EXPECT_EQ(cell(3, 2).fg, colourOf(15));  // bright white on blue
  EXPECT_EQ(cell(3, 2).bg, colourOf(1));
  EXPECT_EQ(cell(3, 24).fg, colourOf(14));  // yellow on red
  EXPECT_EQ(cell(3, 24).bg, colourOf(4));
  for (int fg = 1; fg < 16; ++fg) {
    EXPECT_EQ(cell(9, 1 + fg).fg, colourOf(fg)) << "PC colour " << fg;
    EXPECT_EQ(cell(9, 1 + fg).bg, colourOf(0)) << "black is an explicit colour, not the default";
    EXPECT_FALSE(cell(9, 1 + fg).bold);
  }
  for (int bg = 0; bg < 8; ++bg) {
    EXPECT_EQ(cell(10, 1 + bg).bg, colourOf(bg)) << "PC colour " << bg;
  }
  EXPECT_TRUE(cell(10, 10).blink);
  EXPECT_EQ(cell(10, 10).fg, colourOf(12));
  EXPECT_FALSE(cell(10, 9).blink);
  EXPECT_EQ(cell(10, 12).fg, colourOf(0));  // black on light grey
  EXPECT_EQ(cell(10, 12).bg, colourOf(7));
}

TEST(TerminalE2e, ShowsPcColoursThroughThe256ColourPalette) {
  ExpectDemoColours("tmux-256color", Palette256);
}

TEST(TerminalE2e, ShowsPcColoursAsTheSixteenTerminalColoursBelow256) {
  ExpectDemoColours("rxvt-unicode", AnsiColor);  // 88 colours
}

TEST(TerminalE2e, QuitGivesTheUsersScreenBack) {
  TmuxSession s(Demo());
  ASSERT_TRUE(s.WaitFor(kReady));
  s.Send("q");
  ExpectGivenBack(s, 0);
}

TEST(TerminalE2e, HiddenCursorComesBackAfterTheProgram) {
  // tmux hides the cursor of a pane whose program has ended: the shell stays.
  TmuxSession s(
      {.command = {"sh", "-c", "'" SCREEN_DEMO_BINARY "'; echo ENDED $?; exec sleep 30"}});
  ASSERT_TRUE(s.WaitFor(kReady));
  s.Send("h");
  ASSERT_TRUE(s.WaitUntil([&] { return !s.CursorVisible(); }, "the cursor hiding"));
  s.Send("q");
  ASSERT_TRUE(s.WaitFor("ENDED 0"));
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_FALSE(s.AlternateScreen());
}

TEST(TerminalE2e, SignalsGiveTheTerminalBack) {
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE("signal " + std::to_string(number));
    TmuxSession s(Demo());
    ASSERT_TRUE(s.WaitFor(kReady));
    if (number == SIGINT) {
      s.Keys("C-c");  // Ctrl-C stays a signal
    } else {
      s.Signal(number);
    }
    ExpectGivenBack(s, 128 + number);
  }
}

TEST(TerminalE2e, KeysArriveAsPcKeys) {
  struct KeyCase {
    std::string name;  // tmux key name, or the text to type when literal
    bool literal;
    std::string codes;  // what the demo shows on row 12
  };
  // Neighbours differ, so every key shows as a change.
  const std::vector<KeyCase> cases = {
      {"Up", false, "0 72"},    {"Down", false, "0 80"},  {"Left", false, "0 75"},
      {"Right", false, "0 77"}, {"Home", false, "0 71"},  {"End", false, "0 79"},
      {"PPage", false, "0 73"}, {"NPage", false, "0 81"}, {"IC", false, "0 82"},
      {"DC", false, "0 83"},    {"F1", false, "0 59"},    {"F10", false, "0 68"},
      {"Enter", false, "13"},   {"BSpace", false, "8"},   {"Escape", false, "27"},
      {"M-x", false, "0 0"},    {"a", true, "97"},        {"F12", false, "0 0"},
      {"Tab", false, "9"},      {"C-a", false, "0 0"},    {"Escape", false, "27"},
  };
  TmuxSession s(Demo());
  ASSERT_TRUE(s.WaitFor(kReady));
  for (const auto& c : cases) {
    if (c.literal) {
      s.Send(c.name);
    } else {
      s.Keys(c.name);
    }
    std::string shown = c.codes + " ";
    shown.resize(20, ' ');
    EXPECT_TRUE(
        s.WaitUntil([&] { return s.Text(12, 7, 20) == shown; }, c.name + " showing " + c.codes));
  }
}

// Clock ticks of CPU time the process has used.
long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
  return std::stol(values.at(11)) + std::stol(values.at(12));  // utime, stime
}

// How often the process has gone to sleep and been woken.
long WakeUps(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
  }
  return -1;
}

TEST(TerminalE2e, WaitingForAKeyCostsNoCpuAndSleepsUntilOne) {
  TmuxSession s(Demo());
  ASSERT_TRUE(s.WaitFor(kReady));
  const int pid = s.Pid();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last redraw settles
  const long before = CpuTicks(pid);
  const long wokenBefore = WakeUps(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // A spinning wait would use about 50 ticks here.
  EXPECT_LE(CpuTicks(pid) - before, 3);
  // Nothing on the screen changes: no timer wakes it (a poll of 50 ms would
  // wake it 10 times here).
  EXPECT_LE(WakeUps(pid) - wokenBefore, 1);
  s.Send("q");
  ExpectGivenBack(s, 0);
}

TEST(TerminalE2e, SmallTerminalGetsANoticeUntilLargeEnough) {
  TmuxSession s(Demo());
  ASSERT_TRUE(s.WaitFor(kReady));
  s.Resize(60, 20);
  ASSERT_TRUE(s.WaitFor(kNotice));
  EXPECT_FALSE(s.Contains("┌"));
  s.Resize(80, 25);
  ASSERT_TRUE(WaitForDemo(s));
  EXPECT_FALSE(s.Contains(kNotice));
  ExpectDemoDrawn(s);
  // Larger: the 80x25 screen at the top left, nothing beyond it.
  s.Resize(100, 30);
  ASSERT_TRUE(s.WaitUntil([&] { return s.Screen().size() == 30 && DemoDrawn(s); },
                          "the demo in the larger window"));
  ExpectDemoDrawn(s);
  EXPECT_EQ(s.Text(3, 81, 20), std::string(20, ' '));
  EXPECT_EQ(s.Row(27), std::string(100, ' '));
  s.Send("q");
  ExpectGivenBack(s, 0);
}

TEST(TerminalE2e, EightColourTerminalShowsBrightColoursThroughBold) {
  TmuxSession s(Demo("xterm"));
  ASSERT_TRUE(WaitForDemo(s));
  ExpectDemoDrawn(s);
  const TmuxCell corner = s.Cell(3, 2);
  EXPECT_EQ(corner.fg, 7);
  EXPECT_TRUE(corner.bold);
  EXPECT_EQ(corner.bg, AnsiColor(1));
  const TmuxCell red = s.Cell(9, 5);  // PC colour 4, not bright
  EXPECT_EQ(red.fg, AnsiColor(4));
  EXPECT_FALSE(red.bold);
  s.Send("q");
  ExpectGivenBack(s, 0);
}

TEST(TerminalE2e, MonochromeTerminalShowsLightBackgroundsReversed) {
  TmuxSession s(Demo("vt100"));
  ASSERT_TRUE(WaitForDemo(s));
  ExpectDemoDrawn(s);
  const TmuxCell onGrey = s.Cell(10, 12);
  EXPECT_EQ(onGrey.glyph, "K");
  EXPECT_TRUE(onGrey.reverse);
  EXPECT_EQ(onGrey.fg, -1);
  const TmuxCell onBlue = s.Cell(3, 2);
  EXPECT_FALSE(onBlue.reverse);
  EXPECT_TRUE(onBlue.bold);  // bright white
  s.Send("q");
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 0);
}

TEST(TerminalE2e, AsciiLocaleShowsLookAlikes) {
  TmuxSession s(Demo("tmux-256color", "C"));
  ASSERT_TRUE(s.WaitFor(kReady));
  // Frames through the terminal's line-drawing set, the rest in ASCII, and
  // every character in its own column.
  EXPECT_EQ(s.Text(3, 2, 19), "lqqqqqqqqqqqqqqqqqk");
  EXPECT_TRUE(s.Cell(3, 2).lineDrawing);
  EXPECT_EQ(s.Text(4, 48, 13), "x  LOTTERY  x");
  EXPECT_EQ(s.Text(17, 1, 32), kCharacterRows[1]);
  EXPECT_EQ(s.Text(20, 1, 16), "CueaaaaceeeiiiAA");
  for (const auto& line : s.Screen()) {
    EXPECT_EQ(line.size(), 80u) << line;
    for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << line;
  }
  s.Send("q");
  ExpectGivenBack(s, 0);
}

}  // namespace
