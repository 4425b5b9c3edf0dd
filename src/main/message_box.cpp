#include "main/message_box.h"

#include <algorithm>

#include "screen/colors.h"
#include "screen/direct_video.h"

void ShowMessageBox(Machine& machine, const ColorScheme& scheme,
                    const std::vector<std::string>& lines) {
  std::size_t widest = 0;
  for (const auto& line : lines) widest = std::max(widest, line.size());
  widest = std::min<std::size_t>(widest, 74);
  const int width = static_cast<int>(widest) + 4;  // a blank and the frame on each side
  const int left = 1 + (80 - width) / 2;
  const int top = 11 - static_cast<int>(lines.size()) / 2 - 1;
  const int bottom = top + static_cast<int>(lines.size()) + 1;
  const uint8_t frame = scheme.Attr(style::kDarkGreyOnBlue);
  DrawBox(machine.video, {.top = top, .left = left, .bottom = bottom, .right = left + width - 1},
          {.frame = frame, .fill = frame});
  const uint8_t text = scheme.Attr(style::kYellowOnBlue);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    WriteString(machine.video, lines[i].substr(0, widest), 0, top + 1 + static_cast<int>(i),
                left + 2, text);
  }
  machine.console.ShowCursor(false);
  machine.keyboard.Flush();
  machine.keyboard.WaitKey();
}

void ShowNoListBox(Machine& machine, const ColorScheme& scheme) {
  ShowMessageBox(machine, scheme, {"No list has been made yet.", "Type any key for the menu."});
}
