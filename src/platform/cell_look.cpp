#include "platform/cell_look.h"

CellLook LookOf(uint8_t attribute, ColorDepth depth) {
  const int fg = attribute & 15;
  const int bg = (attribute >> 4) & 7;
  CellLook look;
  look.blink = (attribute & 128) != 0;
  look.blank = fg == bg;
  switch (depth) {
    case ColorDepth::kSixteen:
      look.foreground = TerminalColor(fg);
      look.background = TerminalColor(bg);
      break;
    case ColorDepth::kEight:
      look.foreground = TerminalColor(fg & 7);
      look.background = TerminalColor(bg);
      look.bold = (fg & 8) != 0;
      // Dark grey on black would need one pair more than the 63 such a
      // terminal has: light grey, dimmed, looks the same.
      if (fg == 8 && bg == 0) {
        look.foreground = 7;
        look.bold = false;
        look.dim = true;
      }
      break;
    case ColorDepth::kMonochrome:
      // Light grey backgrounds are the PC's inverse video. Dark grey is the
      // one bright colour darker than normal text, so it gets no bold.
      look.reverse = bg == 7;
      look.bold = fg > 8;
      break;
  }
  if (look.blank) {
    // Any glyph colour shows the same; one that differs from the background
    // keeps the colour pairs an eight-colour terminal needs within its 63.
    look.bold = false;
    if (depth != ColorDepth::kMonochrome) look.foreground = look.background == 0 ? 7 : 0;
  }
  return look;
}
