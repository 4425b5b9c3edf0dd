#include "main/digit_field.h"

#include "platform/keyboard.h"
#include "screen/field_input.h"

void DigitField(Machine& machine, FieldPlace field, std::string& buffer) {
  Console& console = machine.console;
  const int row = field.row;
  int cursor = field.column + static_cast<int>(buffer.size());
  console.Locate(row, cursor);
  console.ShowCursor(true);
  console.SetCursorShape(2, 6);
  for (;;) {
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kSpace) {
      buffer = "N";
      return;
    }
    if (key == keys::kUp) {
      buffer = "H";
      return;
    }
    if (key == keys::kEsc) {
      buffer = kEscMarker;
      return;
    }
    if (key == keys::kEnter) return;
    if (key == keys::kBackspace && !buffer.empty()) {
      EraseLastCharacter(console, row, cursor, buffer);
      continue;
    }
    // An extended key counts two characters, so it beeps even in an empty field.
    if (buffer.size() + key.size() > static_cast<std::size_t>(field.maxLength) ||
        !IsDigitKey(key)) {
      console.Beep();
      continue;
    }
    buffer += key;
    console.Print(key);
    ++cursor;
  }
}
