#include "platform/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/cell_look.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kEscapeDelayMs = 25;  // a lone Esc is reported after this long
constexpr int kWaitPollMs = 50;     // one sleeping poll while waiting for a key
constexpr auto kFrameInterval = std::chrono::milliseconds(33);
constexpr int kCells = VideoMemory::kRows * VideoMemory::kColumns;

// Cursor shapes of DECSCUSR; blinking, as the PC's cursor blinks.
constexpr int kBlockCursor = 1;
constexpr int kUnderlineCursor = 3;

// A signal handler may do nothing but note the signal; the next Take, Wait or
// Refresh throws, and the program unwinds through Stop.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
constexpr std::array kHandledSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
using SavedHandlers = std::array<struct sigaction, kHandledSignals.size()>;

// What a signal handler needs to give the terminal back by itself, made ready
// while the terminal is taken over: the modes from before, and the bytes that
// leave the alternate screen with the cursor shown and nothing left set.
struct HardEnd {
  std::atomic<bool> armed{false};
  int fd = -1;
  bool haveModes = false;
  struct termios modes {};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
};
HardEnd hardEnd;
std::atomic<void (*)()> hardEndStep{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);

// A second signal before the first was noticed: the program is held up (a
// call that does not return, a sync of a long list) and will not unwind in
// time. End at once, giving back what the orderly way would have, with only
// calls that are safe here.
[[noreturn]] void EndAtOnce(int number) {
  if (void (*step)() = hardEndStep.load()) step();
  if (hardEnd.armed.load(std::memory_order_acquire)) {
    std::size_t done = 0;
    while (done < hardEnd.length) {
      const ssize_t wrote = ::write(hardEnd.fd, hardEnd.bytes.data() + done, hardEnd.length - done);
      if (wrote <= 0) break;
      done += static_cast<std::size_t>(wrote);
    }
    if (hardEnd.haveModes) ::tcsetattr(hardEnd.fd, TCSADRAIN, &hardEnd.modes);
  }
  ::_exit(128 + number);
}

extern "C" void NoteSignal(int number) {
  if (pendingSignal.exchange(number) != 0) EndAtOnce(number);
}

const char* Capability(const char* name);

void PrepareHardEnd(int fd, bool haveModes, const struct termios& modes) {
  hardEnd.armed = false;
  hardEnd.fd = fd;
  hardEnd.haveModes = haveModes;
  hardEnd.modes = modes;
  hardEnd.length = 0;
  for (const char* name : {"op", "sgr0", "cnorm", "Se", "rmkx", "rmcup"}) {
    const char* sequence = Capability(name);
    if (sequence == nullptr) continue;
    const std::size_t size = std::strlen(sequence);
    if (size > hardEnd.bytes.size() - hardEnd.length) continue;
    std::memcpy(hardEnd.bytes.data() + hardEnd.length, sequence, size);
    hardEnd.length += size;
  }
  hardEnd.armed.store(true, std::memory_order_release);
}

void InstallSignalHandlers(SavedHandlers& saved) {
  pendingSignal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &action, &saved[i]);
  }
}

void RestoreSignalHandlers(const SavedHandlers& saved) {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &saved[i], nullptr);
  }
  pendingSignal = 0;
}

void ThrowIfSignalled() {
  if (int number = pendingSignal.load(); number != 0) throw TerminalSignal(number);
}

// A string capability of the terminal description, or nullptr.
const char* Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// Whether the description says its colour numbers are red, green and blue
// (a flag, a number or a string, as descriptions differ).
bool DirectColor() {
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || Capability("RGB") != nullptr;
}

}  // namespace

void SetHardEndStep(void (*step)()) { hardEndStep = step; }

TerminalSignal::TerminalSignal(int number)
    : std::runtime_error("ended by signal " + std::to_string(number)), signal(number) {}

struct Terminal::State {
  const VideoMemory* video = nullptr;
  const Console* console = nullptr;

  SCREEN* screen = nullptr;
  SavedHandlers savedHandlers{};
  bool utf8 = false;
  std::array<bool, 256> unicodeFits{};  // the glyph takes exactly one column
  ColorDepth depth = ColorDepth::kMonochrome;
  std::map<std::pair<int, int>, short> pairs;  // by terminal foreground and background
  short nextPair = 1;
  std::FILE* output = nullptr;
  const char* setCursorShape = nullptr;
  const char* resetCursorShape = nullptr;

  // What the terminal shows now.
  std::array<uint16_t, kCells> shown{};
  bool shownValid = false;
  bool tooSmall = false;
  int cursorVisibility = -1;  // curses level, -1 = unknown
  int cursorShape = 0;        // DECSCUSR sent, 0 = none
  int cursorRow = -1;
  int cursorColumn = -1;
  SteadyClock::time_point lastDraw{};

  std::deque<CursesInput> arrived;

  short PairFor(int foreground, int background);
  void SendCursorShape(const char* sequence);
  void DrawCell(int row, int column, uint8_t character, uint8_t attribute);
  bool PlaceCursor();
  void Render();
  void ForgetShown();
  void CheckSize();
  bool ReadInput(int timeoutMs);
};

short Terminal::State::PairFor(int foreground, int background) {
  short& pair = pairs[{foreground, background}];  // 0 = none yet
  if (pair == 0 && nextPair < COLOR_PAIRS) {
    pair = nextPair++;
    init_extended_pair(pair, foreground, background);  // a direct colour needs more than a short
  }
  return pair;
}

void Terminal::State::DrawCell(int row, int column, uint8_t character, uint8_t attribute) {
  const CellLook look = LookOf(attribute, depth);
  attr_t rendition = A_NORMAL;
  if (look.bold) rendition |= A_BOLD;
  if (look.dim) rendition |= A_DIM;
  if (look.blink) rendition |= A_BLINK;
  if (look.reverse) rendition |= A_REVERSE;
  const short pair =
      depth == ColorDepth::kMonochrome ? short{0} : PairFor(look.foreground, look.background);
  const uint8_t glyph = look.blank ? uint8_t{' '} : character;

  if (utf8 && unicodeFits[glyph]) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437Unicode(glyph)), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, rendition, pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
    return;
  }
  const char lineDrawing = Cp437LineDrawing(glyph);
  const chtype shape =
      lineDrawing != 0 ? NCURSES_ACS(lineDrawing) : static_cast<chtype>(Cp437LookAlike(glyph));
  wattr_set(stdscr, rendition, pair, nullptr);
  mvwaddch(stdscr, row, column, shape);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
}

// Curses has no call for the cursor's shape and putp would write to standard
// output's buffer: straight to the terminal, after what curses has sent.
void Terminal::State::SendCursorShape(const char* sequence) {
  if (sequence == nullptr) return;
  std::fputs(sequence, output);
  std::fflush(output);
}

// Moves the cursor where the console has it, in its shape; true if anything
// about the cursor changed.
bool Terminal::State::PlaceCursor() {
  bool changed = false;
  const bool visible = console != nullptr && console->CursorVisible();
  const bool block = console != nullptr && console->CursorStart() <= 1;
  int visibility = 0;
  if (visible) visibility = (block && setCursorShape == nullptr) ? 2 : 1;
  if (visibility != cursorVisibility) {
    curs_set(visibility);
    cursorVisibility = visibility;
    changed = true;
  }
  const int row = console != nullptr ? console->Row() - 1 : 0;
  const int column = console != nullptr ? console->Column() - 1 : 0;
  if (row != cursorRow || column != cursorColumn) {
    wmove(stdscr, row, column);
    cursorRow = row;
    cursorColumn = column;
    changed = true;
  }
  return changed;
}

void Terminal::State::Render() {
  if (video == nullptr || tooSmall) return;
  const uint8_t* page = video->Data();  // page 0 starts the video memory
  bool changed = false;
  for (int row = 0; row < VideoMemory::kRows; ++row) {
    for (int column = 0; column < VideoMemory::kColumns; ++column) {
      const uint8_t* cell = page + row * VideoMemory::kRowBytes + column * 2;
      const auto both = static_cast<uint16_t>(cell[0] | (cell[1] << 8));
      uint16_t& before = shown[static_cast<std::size_t>(row * VideoMemory::kColumns + column)];
      if (shownValid && before == both) continue;
      DrawCell(row, column, cell[0], cell[1]);
      before = both;
      changed = true;
    }
  }
  shownValid = true;
  // Drawing moved the curses cursor: put it back even when the console's
  // cursor stayed where it was.
  if (changed) cursorRow = -1;
  if (PlaceCursor() || changed) {
    wnoutrefresh(stdscr);
    doupdate();
  }
  const bool visible = console != nullptr && console->CursorVisible();
  if (visible && setCursorShape != nullptr) {
    const int shape = console->CursorStart() <= 1 ? kBlockCursor : kUnderlineCursor;
    if (shape != cursorShape) {
      SendCursorShape(tparm(setCursorShape, shape));
      cursorShape = shape;
    }
  }
}

void Terminal::State::ForgetShown() {
  shownValid = false;
  cursorVisibility = -1;
  cursorRow = -1;
  cursorColumn = -1;
}

void Terminal::State::CheckSize() {
  if (LINES >= VideoMemory::kRows && COLS >= VideoMemory::kColumns) {
    if (tooSmall) {
      tooSmall = false;
      werase(stdscr);
    }
    clearok(curscr, TRUE);
    ForgetShown();
    return;
  }
  tooSmall = true;
  const std::string notice = "Please enlarge the terminal to 80x25 (it is " + std::to_string(COLS) +
                             "x" + std::to_string(LINES) + ")";
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
  curs_set(0);
  cursorVisibility = 0;
  wnoutrefresh(stdscr);
  doupdate();
}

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
  hardEnd.armed = false;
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
    const auto before = SteadyClock::now();
    const bool any = s.ReadInput(kWaitPollMs);
    ThrowIfSignalled();
    if (any || SteadyClock::now() - before >= std::chrono::milliseconds(1)) {
      emptyAtOnce = 0;
      continue;
    }
    // A poll that returns at once with nothing: the terminal has gone away
    // without a hang-up signal. Do not spin; after a while treat it as one.
    if (++emptyAtOnce > 50) throw TerminalSignal(SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitPollMs / 5));
  }
  return DecodeKey(s.arrived);
}
