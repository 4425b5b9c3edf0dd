#include "screen/colors.h"

uint8_t TextAttr(int fg, int bg) { return MakeAttribute(fg, bg); }

void ColorScheme::Use(Console& console, const Style& style) const {
  if (colour_) {
    console.Color(style.fg, style.bg, 0);
  } else {
    console.Color(style.monoFg, style.monoBg, 0);
  }
}

uint8_t ColorScheme::Attr(const Style& style) const {
  return colour_ ? TextAttr(style.fg, style.bg) : TextAttr(style.monoFg, style.monoBg);
}
