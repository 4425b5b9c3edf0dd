// The terminal's screen: page 0 diffed against what the terminal shows, each
// changed cell drawn in its look, and the cursor placed and shaped.
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_state.h"

namespace {
// Cursor shapes of DECSCUSR; blinking, as the PC's cursor blinks.
constexpr int kBlockCursor = 1;
constexpr int kUnderlineCursor = 3;
}  // namespace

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
