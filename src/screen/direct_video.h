// The direct video library: strings, boxes and saved regions written straight
// into video memory, and a console-drawn double frame.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/video_memory.h"

// Writes the text with one attribute from (row, column) of the page; a text
// running past column 80 goes on in the next row. Page above 3 or an empty
// text: nothing is written. Nothing is written beyond the four pages.
void WriteString(VideoMemory& video, std::string_view text, int page, int row, int column,
                 uint8_t attribute);

// Frame type 1 single line, 2 double line. Corners given in either order.
void DrawBox(VideoMemory& video, uint8_t fillAttribute, int frameType, uint8_t frameAttribute,
             int page, int top, int left, int bottom, int right);

// Saves (function 1) and restores (function 2) screen regions in a buffer the
// caller owns; function 0 lays the buffer out. An empty buffer stands for a
// buffer segment of 0. The result receives the code (0 = done, 1, 2, 3, 4, 5,
// 11); nothing outside the buffer or the video memory is ever touched.
void ScreenStore(VideoMemory& video, std::span<uint8_t> buffer, int function, int page, int top,
                 int left, int bottom, int right, int slot, int size, int& result);

// A double-line frame with corners at (top, left) and (bottom, right), printed
// through the console in its current colours.
void DrawFrame(Console& console, int left, int right, int top, int bottom);
