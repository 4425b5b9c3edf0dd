#include "screen/text_lines.h"

#include "text/text_forms.h"

void PrintBlock(Console& console, int firstRow, int column, std::size_t width, ScreenLines lines) {
  int row = firstRow;
  for (std::string_view line : lines) console.PrintAt(row++, column, PadTo(line, width));
}

void PrintLines(Console& console, ScreenLines lines) {
  for (std::string_view line : lines) console.PrintLine(line);
}

void PrintLinesAt(Console& console, int firstRow, int column, ScreenLines lines) {
  int row = firstRow;
  for (std::string_view line : lines) {
    console.Locate(row++, column);
    console.PrintLine(line);
  }
}
