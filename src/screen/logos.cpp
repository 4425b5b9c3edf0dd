#include "screen/logos.h"

#include <string>

#include "screen/colors.h"
#include "screen/direct_video.h"

void DrawTitleLogo(VideoMemory& video, int row, int column, int colorOn) {
  const uint8_t frame = SchemeAttr(colorOn, TextAttr(14, 6), TextAttr(7, 0));
  const uint8_t fill = SchemeAttr(colorOn, TextAttr(4, 4), TextAttr(7, 0));
  DrawBox(video, fill, 2, frame, 0, row, column, row + 3, column + 12);
  const uint8_t text = SchemeAttr(colorOn, TextAttr(14, 6), TextAttr(7, 0));
  WriteString(video, "  LOTTERY  ", 0, row + 1, column + 1, text);
  WriteString(video, " Z E L P O ", 0, row + 2, column + 1, text);
}

void DrawMakerLogo(Console& console, int row, int column, int colorOn) {
  auto at = [&](int dr, int dc, const std::string& cells, int fg) {
    SetColors(console, fg, 7, 0, colorOn);
    console.Locate(row + dr, column + dc);
    console.Print(cells);
  };
  const std::string edge(5, '\xC4');
  at(0, 0, "\xDA" + edge + "\xBF", 1);
  at(1, 0, "\xB3     \xB3", 1);
  at(2, 0, "\xC0" + edge + "\xD9", 1);
  at(1, 1, "\xDB\xC4\xDB", 4);
  at(1, 4, "|", 15);
  at(1, 5, "\x08", 4);
  at(2, 4, "\xD9", 1);
  at(2, 5, "\xC0", 15);
}
