#include "main/winning_draw_entry.h"

#include <string>
#include <string_view>

#include "main/digit_field.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "wheel/text_forms.h"

namespace {

constexpr int kFieldColumn = 42;

void PrintAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text);
}

// "<Space> if no entry" beside entry 6 or 7 while it is typed.
void ShowHint(Console& console, int colorOn, int n) {
  SetColors(console, 14, 0, 1, colorOn);
  PrintAt(console, 17, 1, n == 6 ? "<Space> if no entry" : Blanks(19));
  PrintAt(console, 19, 1, n == 7 ? "<Space> if no entry" : Blanks(19));
  SetColors(console, 15, 4, 1, colorOn);
}

// A refusal: blinking yellow on red under the fields.
void ShowRefusal(Console& console, int colorOn, std::string_view message) {
  SetColors(console, 30, 4, 1, colorOn);
  PrintAt(console, 20, 25, message);
  SetColors(console, 15, 4, 1, colorOn);
}

}  // namespace

void DrawCheckBox(Machine& machine, int colorOn, int top, int left, int bottom, int right) {
  DrawBox(machine.video, SchemeAttr(colorOn, TextAttr(4, 4), TextAttr(7, 0)), 2,
          SchemeAttr(colorOn, TextAttr(8, 4), TextAttr(7, 0)), 0, top, left, bottom, right);
  DrawTitleLogo(machine.video, 1, 1, colorOn);
  DrawMakerLogo(machine.console, 1, 69, colorOn);
}

void DrawEntryScreen(Machine& machine, int colorOn) {
  Console& console = machine.console;
  SetColors(console, 7, 0, 1, colorOn);
  console.Cls();
  DrawCheckBox(machine, colorOn, 3, 20, 21, 60);
  SetColors(console, 0, 4, 1, colorOn);
  PrintAt(console, 5, 32, " Winning Draw Input ");
  for (int n = 1; n <= 7; ++n) {
    SetColors(console, 7, 4, 1, colorOn);
    PrintAt(console, 5 + 2 * n, 38, NumericForm(n));
    SetColors(console, 15, 4, 1, colorOn);
    console.PrintLine(" __ ");
    SetColors(console, 7, 4, 1, colorOn);
  }
  SetColors(console, 14, 0, 1, colorOn);
  PrintAt(console, 8, 1, " Type each number ");
  PrintAt(console, 9, 1, "   then  <ENTER>");
  PrintAt(console, 12, 1, " \x18 to backup ");
}

WinningDraw EnterWinningDraw(Machine& machine, int colorOn, int poolSize) {
  Console& console = machine.console;
  // Without a stored pool size every number would be over it and this screen,
  // which has no way back, could never be finished: hold the numbers to the
  // largest pool a lottery can have instead.
  if (poolSize < 1) poolSize = 80;
  WinningDraw draw;
  std::string buffer;
  SetColors(console, 15, 4, 1, colorOn);
  int n = 0;
  bool nextEntry = true;
  for (;;) {
    if (nextEntry) {
      ++n;
      ShowHint(console, colorOn, n);
    }
    nextEntry = false;
    std::string& entry = draw[static_cast<std::size_t>(n - 1)];
    const int row = 5 + 2 * n;
    console.Locate(row, kFieldColumn);
    console.PrintLine("__ ");
    console.Locate(row, kFieldColumn);
    console.PrintLine(entry);
    DigitField(machine, row, kFieldColumn, 2, buffer);
    if (buffer == "N" && n == 7) break;  // Space at the last entry ends the draw
    ShowHint(console, colorOn, n);

    bool repeat = false;
    for (int earlier = 0; earlier < n - 1; ++earlier) {
      if (buffer == draw[static_cast<std::size_t>(earlier)]) {
        console.Beep();
        buffer.clear();
        repeat = true;
      }
    }
    if (repeat) {
      ShowRefusal(console, colorOn, "REPEAT  ");
      continue;
    }
    if (buffer == "H") {
      if (n > 1) {
        --n;
        ShowHint(console, colorOn, n);
      } else {
        console.Beep();
      }
      buffer = draw[static_cast<std::size_t>(n - 1)];
      continue;
    }
    // Entry 6 takes anything below 1, so a five-number draw can skip it.
    const double value = NumericValue(buffer);
    if (value < 1 && n != 6) {
      console.Beep();
      ShowRefusal(console, colorOn, "No number");
      entry.clear();
      buffer.clear();
      continue;
    }
    if (value > poolSize) {
      console.Beep();
      ShowRefusal(console, colorOn, "OVER" + NumericForm(poolSize));
      entry.clear();
      buffer.clear();
      ShowHint(console, colorOn, n);
      continue;
    }
    entry = buffer;
    PrintAt(console, 20, 25, Blanks(10));
    if (n == 7) break;
    buffer = draw[static_cast<std::size_t>(n)];
    nextEntry = true;
  }
  for (auto& text : draw) text = TrimBlanks(text);
  return draw;
}

