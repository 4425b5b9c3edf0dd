#include "screen/field_input.h"

bool IsDigitKey(std::string_view key, char low, char high) {
  return key.size() == 1 && key[0] >= low && key[0] <= high;
}

void EraseLastCharacter(Console& console, int row, int& column, std::string& text) {
  --column;
  console.Locate(row, column);
  console.Print(" ");
  console.Locate(row, column);
  text.pop_back();
}

void FieldInput(Machine& machine, FieldPlace field, std::string& result) {
  Console& console = machine.console;
  const int row = field.row;
  result.clear();
  int current = field.column;
  console.Locate(row, current);
  console.SetCursorShape(2, 6);
  console.ShowCursor(true);
  for (;;) {
    const char ch = machine.keyboard.WaitChar();
    if (ch == '\x1b') {
      result = kEscMarker;
      return;
    }
    if (ch == '\r') return;
    if (ch == '\b' && !result.empty()) {
      EraseLastCharacter(console, row, current, result);
      continue;
    }
    const bool accepted = (ch >= '0' && ch <= '9') || ch == '.';
    if (static_cast<int>(result.size()) + 1 > field.maxLength || !accepted) {
      console.Beep();
      continue;
    }
    result.push_back(ch);
    console.Locate(row, current);
    console.Print(std::string(1, ch));
    ++current;
    console.Locate(row, current);
  }
}
