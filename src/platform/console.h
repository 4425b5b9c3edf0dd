// The console of the PC: a cursor, the current printing colours and PRINT-like
// output into page 0 of the video memory, with the PC's wrap and scroll.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/video_memory.h"

// The attribute byte of a foreground (0..31, 16..31 blinking) and background.
constexpr uint8_t MakeAttribute(int fg, int bg) {
  return static_cast<uint8_t>((fg & 15) + ((fg & 16) ? 128 : 0) + (bg & 7) * 16);
}

class Console {
 public:
  explicit Console(VideoMemory& video) : video_(video) {}

  VideoMemory& Video() { return video_; }
  const VideoMemory& Video() const { return video_; }

  // Rows 1..25, columns 1..80.
  void Locate(int row, int column);
  int Row() const { return row_; }
  // The column the cursor shows at (a full row leaves it on column 80).
  int Column() const { return column_ > VideoMemory::kColumns ? VideoMemory::kColumns : column_; }

  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorShape(int startLine, int endLine) {
    cursorStart_ = startLine;
    cursorEnd_ = endLine;
  }
  int CursorStart() const { return cursorStart_; }
  int CursorEnd() const { return cursorEnd_; }

  void Color(int fg, int bg, int border);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  int Border() const { return border_; }
  uint8_t Attribute() const { return MakeAttribute(fg_, bg_); }

  // Prints the bytes as code page 437 characters; nothing is interpreted.
  void Print(std::string_view text);
  // LOCATE row, column: PRINT text; (no line end).
  void PrintAt(int row, int column, std::string_view text) {
    Locate(row, column);
    Print(text);
  }
  // Prints, then ends the line (the cursor goes to column 1 of the next row).
  void PrintLine(std::string_view text = {});
  // Fills page 0 with blanks in the current colours; cursor to row 1, column 1.
  void Cls();

  void Beep();
  int BeepCount() const { return beeps_; }
  // Called on every beep (the real terminal sounds it).
  std::function<void()> onBeep;

 private:
  void NewLine();
  void ScrollUp();

  VideoMemory& video_;
  int row_ = 1;
  int column_ = 1;  // 81 = the row is full; the next character wraps first
  bool cursorVisible_ = true;
  int cursorStart_ = 6;
  int cursorEnd_ = 7;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  int beeps_ = 0;
};
