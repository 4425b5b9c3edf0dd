// A real program in a tmux window of its own, for end-to-end tests: start it,
// type at it, and read the screen back as text and colours.
//
//   TmuxSession s({.command = {ZELPO_BINARY}, .dir = disk});
//   ASSERT_TRUE(s.WaitFor("Main Menu"));
//   s.Send("49");
//   s.Keys("Enter");
//   EXPECT_EQ(s.Text(12, 38, 2), "49");
//   EXPECT_EQ(s.Cell(12, 38).fg, 11);
//
// Every session has its own tmux server (its own socket), so tests may run in
// parallel; the server is killed when the session ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TmuxOptions {
  // The program and its arguments, started directly (no shell). For a shell
  // line use {"sh", "-c", "..."}; "exec" keeps the program's PID the pane's.
  std::vector<std::string> command{};
  std::filesystem::path dir = std::filesystem::current_path();
  std::string term = "tmux-256color";
  std::string lang = "C.UTF-8";
  // More environment (HOME, CUPS_SERVER, ...); LC_ALL and LC_CTYPE are
  // removed from the inherited environment unless given here.
  std::map<std::string, std::string> env{};
  int columns = 80;
  int rows = 25;
};

// One cell of the screen as capture-pane -e shows it. Colours are terminal
// colour numbers: 0-7, 8-15 bright, 16-255 the rest of a 256-colour palette,
// -1 the terminal's default.
struct TmuxCell {
  std::string glyph = " ";  // one character, UTF-8
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;  // the glyph is a letter of the line-drawing set
};

// The terminal colour a PC colour (0-15) is shown in on a terminal of 8 or
// 16 colours: red and blue swap.
constexpr int AnsiColor(int pcColor) {
  return (pcColor & 0b1010) | ((pcColor & 1) << 2) | ((pcColor & 4) >> 2);
}

// The colour a PC colour (0-15) is shown in on a terminal of 256 colours,
// tmux-256color among them: the nearest entry of the fixed part of its palette.
constexpr int Palette256(int pcColor) {
  constexpr int kNearest[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                240, 63, 83, 87, 203, 207, 227, 231};
  return kNearest[pcColor];
}

class TmuxSession {
 public:
  static constexpr std::chrono::milliseconds kDefaultLimit{5000};

  explicit TmuxSession(TmuxOptions options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types the text as it stands (send-keys -l).
  void Send(std::string_view text);
  // Presses named keys: "Enter", "Escape", "BSpace", "Tab", "Up", "Home",
  // "PPage", "F1", "C-c", "M-x", ... After an Escape it pauses briefly, so
  // that the next key is not taken for an Alt key.
  template <typename... Names>
  void Keys(const Names&... names) {
    PressKeys({std::string(names)...});
  }
  void PressKeys(const std::vector<std::string>& names);

  // The screen: one line per row, each as wide as the window (UTF-8, blanks
  // to the right edge).
  std::vector<std::string> Screen();
  // Row 1..rows; Text counts columns from 1, a character to a column.
  std::string Row(int row);
  std::string Text(int row, int column, int length);
  bool Contains(std::string_view text);
  // The screen with colours (capture-pane -e): raw, and cell by cell.
  std::string ScreenWithEscapes();
  std::vector<std::vector<TmuxCell>> Cells();
  TmuxCell Cell(int row, int column);

  // Waits, polling the screen, until it shows the text or the time is up;
  // on failure the message holds the screen.
  testing::AssertionResult WaitFor(std::string_view text,
                                   std::chrono::milliseconds limit = kDefaultLimit);
  testing::AssertionResult WaitForGone(std::string_view text,
                                       std::chrono::milliseconds limit = kDefaultLimit);
  testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::string_view what,
                                     std::chrono::milliseconds limit = kDefaultLimit);
  // Waits until the program has ended.
  testing::AssertionResult WaitForExit(std::chrono::milliseconds limit = kDefaultLimit);

  // The program's PID (the pane's process), whether it has ended, and the
  // status it ended with.
  int Pid();
  bool Exited();
  int ExitStatus();
  void Signal(int number);

  void Resize(int columns, int rows);
  // A tmux format of the pane (display -p), e.g. "#{cursor_x}".
  std::string Display(std::string_view format);
  // Whether the program has the alternate screen, and the cursor.
  bool AlternateScreen();
  bool CursorVisible();
  int CursorRow();     // 1-based
  int CursorColumn();  // 1-based

  const std::string& Socket() const { return socket_; }

 private:
  std::string Tmux(std::vector<std::string> arguments);
  std::string Dump();

  std::string socket_;
  std::string socketPath_;
  std::filesystem::path configDir_;
  int columns_;
  int rows_;
};
