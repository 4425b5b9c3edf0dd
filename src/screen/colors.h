// The two colour schemes: attribute bytes, SetColors and the fixed colour sets.
#pragma once

#include <cstdint>

#include "platform/console.h"

// (fg AND 15) + 128 when fg has bit 4 (blinking) + bg * 16.
uint8_t TextAttr(int fg, int bg);

// colorFlag 1: fg on bg. Otherwise monoStyle 1 gives light grey on black and
// any other style black on light grey. The border is always black.
void SetColors(Console& console, int fg, int bg, int monoStyle, int colorFlag);

// The attribute of the active scheme: the colour one when colorOn is 1.
inline uint8_t SchemeAttr(int colorOn, uint8_t colour, uint8_t mono) {
  return colorOn == 1 ? colour : mono;
}

// The fixed colour sets; each chooses its pair from colorOn at the moment it runs.
void PlainColors(Console& console, int colorOn);
void PanelColors(Console& console, int colorOn);
void PanelHighlightColors(Console& console, int colorOn);
void ShadowColors(Console& console, int colorOn);
void BarColors(Console& console, int colorOn);
void NormalColors(Console& console, int colorOn);
void CaptionColors(Console& console, int colorOn);
void LogoColors(Console& console, int colorOn);
void MoreColors(Console& console, int colorOn);
