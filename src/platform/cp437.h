// Code page 437, the PC's character set, as a Unix terminal can show it.
#pragma once

#include <cstdint>

// The Unicode glyph of a character byte. 0 and 32 are blanks; the control
// codes 1 to 31 and 127 show the PC's pictures (8 = U+25D8, 24 = U+2191).
char32_t Cp437Unicode(uint8_t code);

// A 7-bit ASCII look-alike, for a terminal that cannot show Unicode.
char Cp437LookAlike(uint8_t code);

// The character that selects the look-alike in the terminal's line-drawing set
// (the curses alternate character set: 'l' upper left corner, 'q' horizontal
// line, ...), or 0 when the line-drawing set has nothing like it.
char Cp437LineDrawing(uint8_t code);
