// The direct video library: strings, boxes and saved regions written straight
// into video memory, and a console-drawn double frame.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/video_memory.h"

// Rows top to bottom and columns left to right of the screen, counted from 1.
struct ScreenRegion {
  int top;
  int left;
  int bottom;
  int right;
};

inline constexpr ScreenRegion kWholeScreen{
    .top = 1, .left = 1, .bottom = VideoMemory::kRows, .right = VideoMemory::kColumns};

// Writes the text with one attribute from (row, column) of the page; a text
// running past column 80 goes on in the next row. Page above 3 or an empty
// text: nothing is written. Nothing is written beyond the four pages.
void WriteString(VideoMemory& video, std::string_view text, int page, int row, int column,
                 uint8_t attribute);

enum class FrameLine { kSingle, kDouble };

// How a box looks: its frame's attribute and line, and the attribute of the
// blanks that fill it.
struct BoxLook {
  uint8_t frame;
  uint8_t fill;
  FrameLine line = FrameLine::kDouble;
};

// A framed box filled with blanks; the corners may be given in either order.
void DrawBox(VideoMemory& video, ScreenRegion corners, BoxLook look, int page = 0);

// What ScreenStore is asked to do; other values do nothing.
enum class StoreFunction { kLayOut = 0, kSave = 1, kRestore = 2 };

struct StoreRequest {
  StoreFunction function;
  int slot;               // kLayOut: the number of slots
  ScreenRegion region{};  // kSave and kRestore
  int size = 0;           // kLayOut: the bytes the buffer may use
  int page = 0;
};

// Saves and restores screen regions in slots of a buffer the caller owns,
// once kLayOut has laid the buffer out. An empty buffer stands for a buffer
// segment of 0. Returns the code: 0 = done, 1, 2, 3, 4, 5 or 11; nothing
// outside the buffer or the video memory is ever touched.
[[nodiscard]] int ScreenStore(VideoMemory& video, std::span<uint8_t> buffer,
                              const StoreRequest& request);

// A double-line frame round the region, printed through the console in its
// current colours.
void DrawFrame(Console& console, ScreenRegion corners);
