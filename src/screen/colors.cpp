#include "screen/colors.h"

uint8_t TextAttr(int fg, int bg) { return MakeAttribute(fg, bg); }

void SetColors(Console& console, int fg, int bg, int monoStyle, int colorFlag) {
  if (colorFlag == 1) {
    console.Color(fg, bg, 0);
  } else if (monoStyle == 1) {
    console.Color(7, 0, 0);
  } else {
    console.Color(0, 7, 0);
  }
}

namespace {
void Pair(Console& console, int colorOn, int fg, int bg, int monoFg, int monoBg) {
  if (colorOn == 1) {
    console.Color(fg, bg, 0);
  } else {
    console.Color(monoFg, monoBg, 0);
  }
}
}  // namespace

void PlainColors(Console& console, int colorOn) { Pair(console, colorOn, 7, 0, 7, 0); }
void PanelColors(Console& console, int colorOn) { Pair(console, colorOn, 15, 4, 7, 0); }
void PanelHighlightColors(Console& console, int colorOn) { Pair(console, colorOn, 14, 4, 7, 0); }
void ShadowColors(Console& console, int colorOn) { Pair(console, colorOn, 8, 4, 7, 0); }
void BarColors(Console& console, int colorOn) { Pair(console, colorOn, 1, 7, 0, 7); }
void NormalColors(Console& console, int colorOn) { Pair(console, colorOn, 7, 1, 7, 0); }
void CaptionColors(Console& console, int colorOn) { Pair(console, colorOn, 1, 2, 0, 7); }
void LogoColors(Console& console, int colorOn) { Pair(console, colorOn, 6, 4, 7, 0); }
void MoreColors(Console& console, int colorOn) { Pair(console, colorOn, 30, 1, 7, 0); }
