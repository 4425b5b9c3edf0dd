// The terminal's life: taking it over at start, giving it back at stop, and
// the paced refresh.
#include "platform/terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cwchar>
#include <memory>
#include <string_view>

#include "platform/cp437.h"
#include "platform/terminal_state.h"

namespace {

constexpr int kEscapeDelayMs = 25;  // a lone Esc is reported after this long
constexpr auto kFrameInterval = std::chrono::milliseconds(33);

// Whether the description says its colour numbers are red, green and blue
// (a flag, a number or a string, as descriptions differ).
bool DirectColor() {
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || Capability("RGB") != nullptr;
}

}  // namespace

// A string capability of the terminal description, or nullptr.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

Terminal::Terminal() : state_(std::make_unique<State>()) {}

Terminal::~Terminal() { Stop(); }

void Terminal::Attach(const VideoMemory& video, const Console& console) {
  state_->video = &video;
  state_->console = &console;
  state_->ForgetShown();
}

bool Terminal::Start() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  return Start(stdout, stdin, nullptr);
}

bool Terminal::Start(std::FILE* output, std::FILE* input, const char* type) {
  State& s = *state_;
  if (s.screen != nullptr) return true;
  // Only the character set follows the user's locale: numbers keep the
  // PC's decimal point.
  std::setlocale(LC_CTYPE, "");
  s.utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  struct termios shellModes {};
  const bool haveShellModes = ::tcgetattr(fileno(output), &shellModes) == 0;
  // Before curses starts, so that it leaves these signals to us.
  InstallSignalHandlers(s.savedHandlers);
  set_escdelay(kEscapeDelayMs);
  s.screen = newterm(type, output, input);
  if (s.screen == nullptr) {
    RestoreSignalHandlers(s.savedHandlers);
    return false;
  }
  set_term(s.screen);
  // A terminal that cannot place its cursor would show the screen as one
  // endless line.
  if (Capability("cup") == nullptr) {
    reset_shell_mode();  // curses has already changed the terminal's modes
    delscreen(s.screen);
    s.screen = nullptr;
    RestoreSignalHandlers(s.savedHandlers);
    return false;
  }
  set_escdelay(kEscapeDelayMs);
  cbreak();  // not raw: Ctrl-C stays a signal
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  wtimeout(stdscr, 0);

  s.depth = ColorDepth::kMonochrome;
  if (has_colors() && start_color() == OK) {
    // The terminal's own colours are not the PC's black and light grey; told
    // so, curses draws a black cell black even where it has cleared.
    use_default_colors();
    if (DirectColor() && COLOR_PAIRS > 120) {
      s.depth = ColorDepth::kDirect;
    } else if (COLORS >= 256 && COLOR_PAIRS > 120) {
      s.depth = ColorDepth::kPalette256;
    } else if (COLORS >= 16 && COLOR_PAIRS > 120) {
      s.depth = ColorDepth::kSixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      s.depth = ColorDepth::kEight;
    }
  }
  s.pairs.clear();
  s.nextPair = 1;
  for (int code = 0; code < 256; ++code) {
    s.unicodeFits[static_cast<std::size_t>(code)] =
        s.utf8 && wcwidth(static_cast<wchar_t>(Cp437Unicode(static_cast<uint8_t>(code)))) == 1;
  }
  s.output = output;
  s.inputFd = fileno(input);
  s.setCursorShape = Capability("Ss");
  s.resetCursorShape = Capability("Se");
  s.cursorShape = 0;
  s.tooSmall = false;
  s.arrived.clear();
  PrepareHardEnd(fileno(output), haveShellModes, shellModes);
  s.CheckSize();
  s.Render();
  s.lastDraw = SteadyClock::now();
  return true;
}

void Terminal::Stop() {
  State& s = *state_;
  if (s.screen == nullptr) return;
  if (s.cursorShape != 0) s.SendCursorShape(s.resetCursorShape);
  curs_set(1);
  endwin();
  DisarmHardEnd();
  delscreen(s.screen);
  s.screen = nullptr;
  RestoreSignalHandlers(s.savedHandlers);
}

void Terminal::Refresh(bool force) {
  ThrowIfSignalled();
  State& s = *state_;
  if (s.screen == nullptr) return;
  const auto now = SteadyClock::now();
  if (!force && now - s.lastDraw < kFrameInterval) return;
  s.lastDraw = now;
  // Curses reports a new size only among the keys: read them now (they wait
  // in turn for Take), so that a pause shows the resized screen at once.
  s.ReadInput(0);
  s.Render();
}

void Terminal::Beep() {
  if (state_->screen != nullptr) beep();
}
