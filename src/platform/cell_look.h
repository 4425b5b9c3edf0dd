// How one cell of the PC screen looks on a terminal: the attribute byte turned
// into terminal colours and renditions.
#pragma once

#include <cstdint>

// What the terminal can show.
enum class ColorDepth {
  kMonochrome,  // no colours: renditions only
  kEight,       // colours 0-7; bright foregrounds through bold, never on their own colour
  kSixteen,     // colours 0-15
  // 256 colours: the PC's own through the nearest of entries 16-255, which
  // are the same on every such terminal whatever its theme does to 0-15.
  kPalette256,
  // Direct colour: a colour number is its red, green and blue, 8 bits each;
  // the terminal shows 0-7 from its palette, PC black as its colour 0.
  kDirect,
};

struct CellLook {
  int foreground = -1;  // terminal colour number; -1 on a monochrome terminal
  int background = -1;
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool blank = false;  // foreground equals background: nothing of the glyph shows
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The PC palette is IRGB, the terminal's BGR: red and blue change places, so PC
// brown (6) is the terminal's yellow (3). Intensity stays bit 3.
constexpr int TerminalColor(int pcColor) {
  return (pcColor & 0b1010) | ((pcColor & 1) << 2) | ((pcColor & 4) >> 2);
}

CellLook LookOf(uint8_t attribute, ColorDepth depth);
