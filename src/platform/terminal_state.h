// What the terminal shows and what has arrived from it, shared by the files
// of the terminal: start and stop (terminal.cpp), the screen diff and drawing
// (terminal_screen.cpp), key input (terminal_input.cpp), signals
// (terminal_signals.cpp).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <utility>

#include "platform/cell_look.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/terminal.h"
#include "platform/terminal_signals.h"
#include "platform/video_memory.h"

using SteadyClock = std::chrono::steady_clock;

inline constexpr int kCells = VideoMemory::kRows * VideoMemory::kColumns;

// A string capability of the terminal description, or nullptr.
const char* Capability(const char* name);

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
  int inputFd = -1;  // where the keys come from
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
