// The short number field used for key numbers and the number of sets.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"

// The Esc marker the input routines return.
inline const std::string kEscMarker = "\x1b";

// True when the key is one digit from low to high; an extended key never is.
bool IsDigitKey(std::string_view key, char low = '0', char high = '9');

// Backspace in a field whose cursor stands at column: the last character
// goes, its cell is blanked and the cursor stands on it.
void EraseLastCharacter(Console& console, int row, int& column, std::string& text);

// Where a typed field starts and how many characters it takes.
struct FieldPlace {
  int row;
  int column;
  int maxLength;
};

// Reads up to maxLength digits and points at the field's place with echo,
// Backspace, Enter and Esc; every other key beeps. The result is the typed
// text (maybe empty) on Enter, the Esc marker on Esc.
void FieldInput(Machine& machine, FieldPlace field, std::string& result);
