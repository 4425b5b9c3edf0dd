#include "platform/console.h"

#include <algorithm>

void Console::Locate(int row, int column) {
  row_ = std::clamp(row, 1, VideoMemory::kRows);
  column_ = std::clamp(column, 1, VideoMemory::kColumns);
}

void Console::Color(int fg, int bg, int border) {
  fg_ = fg;
  bg_ = bg;
  border_ = border;
}

void Console::Print(std::string_view text) {
  const uint8_t attribute = Attribute();
  for (char ch : text) {
    if (column_ > VideoMemory::kColumns) NewLine();
    video_.PutCell(0, row_, column_, static_cast<uint8_t>(ch), attribute);
    ++column_;
  }
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Console::NewLine() {
  column_ = 1;
  if (row_ < VideoMemory::kRows) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void Console::ScrollUp() {
  for (int row = 1; row < VideoMemory::kRows; ++row) {
    for (int column = 1; column <= VideoMemory::kColumns; ++column) {
      video_.PutCell(0, row, column, video_.CharAt(0, row + 1, column),
                     video_.AttrAt(0, row + 1, column));
    }
  }
  const uint8_t attribute = Attribute();
  for (int column = 1; column <= VideoMemory::kColumns; ++column) {
    video_.PutCell(0, VideoMemory::kRows, column, ' ', attribute);
  }
}

void Console::Cls() {
  const uint8_t attribute = Attribute();
  for (int row = 1; row <= VideoMemory::kRows; ++row) {
    for (int column = 1; column <= VideoMemory::kColumns; ++column) {
      video_.PutCell(0, row, column, ' ', attribute);
    }
  }
  row_ = 1;
  column_ = 1;
}

void Console::Beep() {
  ++beeps_;
  if (onBeep) onBeep();
}
