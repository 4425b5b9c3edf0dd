// The two-digit field of the winning draw entry.
#pragma once

#include <string>

#include "platform/machine.h"
#include "screen/field_input.h"

// Reads digits after those already in the buffer (which the caller has
// printed at the field's place). The buffer becomes what ended the field: itself
// on Enter (maybe empty), "N" on Space, "H" on the Up arrow, the Esc marker on
// Esc.
void DigitField(Machine& machine, FieldPlace field, std::string& buffer);
