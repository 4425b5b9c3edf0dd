#include "screen/logos.h"

#include <string>

#include "screen/colors.h"
#include "screen/direct_video.h"

void DrawTitleLogo(VideoMemory& video, int row, int column, const ColorScheme& scheme) {
  const uint8_t frame = scheme.Attr(style::kYellowOnBrown);
  const uint8_t fill = scheme.Attr(style::kRedOnRed);
  DrawBox(video, {.top = row, .left = column, .bottom = row + 3, .right = column + 12},
          {.frame = frame, .fill = fill});
  const uint8_t text = scheme.Attr(style::kYellowOnBrown);
  WriteString(video, "  LOTTERY  ", 0, row + 1, column + 1, text);
  WriteString(video, " Z E L P O ", 0, row + 2, column + 1, text);
}

void DrawMakerLogo(Console& console, int row, int column, const ColorScheme& scheme) {
  // Each piece in its colour on light grey; all black on light grey in monochrome.
  auto at = [&](int dr, int dc, const std::string& cells, int fg) {
    scheme.Use(console, Style{fg, pc::kLightGrey, pc::kBlack, pc::kLightGrey});
    console.Locate(row + dr, column + dc);
    console.Print(cells);
  };
  const std::string edge(5, '\xC4');
  at(0, 0, "\xDA" + edge + "\xBF", pc::kBlue);
  at(1, 0, "\xB3     \xB3", pc::kBlue);
  at(2, 0, "\xC0" + edge + "\xD9", pc::kBlue);
  at(1, 1, "\xDB\xC4\xDB", pc::kRed);
  at(1, 4, "|", pc::kWhite);
  at(1, 5, "\x08", pc::kRed);
  at(2, 4, "\xD9", pc::kBlue);
  at(2, 5, "\xC0", pc::kWhite);
}
