// Texts of a screen kept as tables of lines, so that the code reads beside the
// screen it draws.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/console.h"

using ScreenLines = std::span<const std::string_view>;

// True when no line is wider than the width: a table's static_assert.
constexpr bool AllFit(ScreenLines lines, std::size_t width) {
  for (std::string_view line : lines)
    if (line.size() > width) return false;
  return true;
}

// Each line from (firstRow + i, column), filled out with blanks to the width so
// that the block is one even rectangle; the cursor stays after the last line.
void PrintBlock(Console& console, int firstRow, int column, std::size_t width, ScreenLines lines);

// Each line printed and ended from where the cursor stands, as a run of PRINT
// statements: a run that reaches row 25 scrolls the screen.
void PrintLines(Console& console, ScreenLines lines);

// Each line printed and ended from (firstRow + i, column).
void PrintLinesAt(Console& console, int firstRow, int column, ScreenLines lines);
