// Keys from the terminal: what has arrived is read, a change of size among it
// redraws the screen, and the rest is decoded into PC keys.
#include <sys/ioctl.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/terminal_state.h"

namespace {
constexpr auto kGoneCheckPause = std::chrono::milliseconds(10);

// The terminal has a size that curses has not yet reported: a new size
// arrived before the wait began.
bool SizeNotYetSeen(int fd) {
  struct winsize size {};
  return ::ioctl(fd, TIOCGWINSZ, &size) == 0 && (size.ws_row != LINES || size.ws_col != COLS);
}
}  // namespace

// Reads what has arrived, waiting up to the timeout for the first input; the
// rest came with it. True if anything came, a change of size included.
bool Terminal::State::ReadInput(int timeoutMs) {
  wint_t code = 0;
  wtimeout(stdscr, timeoutMs);
  int status = wget_wch(stdscr, &code);
  wtimeout(stdscr, 0);
  bool any = false;
  while (status != ERR) {
    any = true;
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      CheckSize();
      Render();
    } else {
      CursesInput input{status == KEY_CODE_YES, static_cast<int>(code)};
      // Keys beyond curses' own list are known by name only.
      if (input.functionKey && input.code > KEY_MAX) {
        if (const char* name = keyname(input.code); name != nullptr) input.name = name;
      }
      arrived.push_back(std::move(input));
    }
    status = wget_wch(stdscr, &code);
  }
  return any;
}

std::string Terminal::Take() {
  ThrowIfSignalled();
  State& s = *state_;
  if (s.screen == nullptr) return {};
  Refresh();
  if (s.arrived.empty()) s.ReadInput(0);
  ThrowIfSignalled();
  return s.arrived.empty() ? std::string() : DecodeKey(s.arrived);
}

std::string Terminal::Wait() {
  ThrowIfSignalled();
  State& s = *state_;
  if (s.screen == nullptr) throw std::runtime_error("no terminal to read keys from");
  Refresh(true);
  int emptyAtOnce = 0;
  while (s.arrived.empty()) {
    if (s.ReadInput(0)) continue;
    ThrowIfSignalled();
    // Nothing on the screen changes while the program waits for a key: it
    // sleeps until a key, a new size or a signal comes, never woken by a
    // timer.
    if (!SleepUntilInput(s.inputFd, SizeNotYetSeen, fileno(s.output))) continue;
    if (s.ReadInput(0)) {
      emptyAtOnce = 0;
      continue;
    }
    ThrowIfSignalled();
    // Input is said to be there, yet none comes: the terminal has gone away
    // without a hang-up signal. Do not spin; after a while treat it as one.
    if (++emptyAtOnce > 50) throw TerminalSignal(SIGHUP);
    std::this_thread::sleep_for(kGoneCheckPause);
  }
  return DecodeKey(s.arrived);
}
