#include "screen/colors.h"

uint8_t TextAttr(int fg, int bg) { return MakeAttribute(fg, bg); }

void ColorScheme::Use(Console& console, const Style& style) const {
  if (colour_) {
    console.Color(style.fg, style.bg, 0);
  } else {
    console.Color(style.monoFg, style.monoBg, 0);
  }
}
