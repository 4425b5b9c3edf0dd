// The two logos: the boxed title logo and the maker's small logo.
#pragma once

#include "platform/console.h"
#include "screen/colors.h"

// A 4-row, 13-column framed logo with its top left corner at (row, column),
// written straight into video memory.
void DrawTitleLogo(VideoMemory& video, int row, int column, const ColorScheme& scheme);
// A 3-row, 7-column logo printed through the console at (row, column). It
// leaves the console in its last colours: bright white on light grey (black
// on light grey in the monochrome scheme).
void DrawMakerLogo(Console& console, int row, int column, const ColorScheme& scheme);
