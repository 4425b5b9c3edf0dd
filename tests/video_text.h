// The characters of video memory as text, for tests that read what a screen shows.
#pragma once

#include <string>

#include "platform/video_memory.h"

// The 80 character bytes of one row (code page 437, unconverted).
inline std::string RowText(const VideoMemory& video, int page, int row) {
  std::string text(VideoMemory::kColumns, ' ');
  for (int column = 1; column <= VideoMemory::kColumns; ++column) {
    text[static_cast<std::size_t>(column - 1)] = static_cast<char>(video.CharAt(page, row, column));
  }
  return text;
}
