#include "main/winning_draw_entry.h"

#include <string>
#include <string_view>

#include "main/digit_field.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "text/text_forms.h"

namespace {

constexpr int kFieldColumn = 42;

// "<Space> if no entry" beside entry 6 or 7 while it is typed.
void ShowHint(Console& console, const ColorScheme& scheme, int n) {
  scheme.Use(console, style::kYellowOnBlack);
  console.PrintAt(17, 1, n == 6 ? "<Space> if no entry" : Blanks(19));
  console.PrintAt(19, 1, n == 7 ? "<Space> if no entry" : Blanks(19));
  scheme.Use(console, style::kPanel);
}

// A refusal: blinking yellow on red under the fields.
void ShowRefusal(Console& console, const ColorScheme& scheme, std::string_view message) {
  scheme.Use(console, style::kBlinkingYellowOnRed);
  console.PrintAt(20, 25, message);
  scheme.Use(console, style::kPanel);
}

}  // namespace

void DrawCheckBox(Machine& machine, const ColorScheme& scheme, ScreenRegion corners) {
  DrawBox(machine.video, corners,
          {.frame = scheme.Attr(style::kShadow), .fill = scheme.Attr(style::kRedOnRed)});
  DrawTitleLogo(machine.video, 1, 1, scheme);
  DrawMakerLogo(machine.console, 1, 69, scheme);
}

void DrawEntryScreen(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  scheme.Use(console, style::kPlain);
  console.Cls();
  DrawCheckBox(machine, scheme, {.top = 3, .left = 20, .bottom = 21, .right = 60});
  scheme.Use(console, style::kBlackOnRed);
  console.PrintAt(5, 32, " Winning Draw Input ");
  for (int n = 1; n <= 7; ++n) {
    scheme.Use(console, style::kLightGreyOnRed);
    console.PrintAt(5 + 2 * n, 38, NumericForm(n));
    scheme.Use(console, style::kPanel);
    console.PrintLine(" __ ");
    scheme.Use(console, style::kLightGreyOnRed);
  }
  scheme.Use(console, style::kYellowOnBlack);
  console.PrintAt(8, 1, " Type each number ");
  console.PrintAt(9, 1, "   then  <ENTER>");
  console.PrintAt(12, 1, " \x18 to backup ");
}

WinningDraw EnterWinningDraw(Machine& machine, const ColorScheme& scheme, int poolSize) {
  Console& console = machine.console;
  // Without a stored pool size every number would be over it and this screen,
  // which has no way back, could never be finished: hold the numbers to the
  // largest pool a lottery can have instead.
  if (poolSize < 1) poolSize = 80;
  WinningDraw draw;
  std::string buffer;
  scheme.Use(console, style::kPanel);
  int n = 0;
  bool nextEntry = true;
  for (;;) {
    if (nextEntry) {
      ++n;
      ShowHint(console, scheme, n);
    }
    nextEntry = false;
    std::string& entry = draw[static_cast<std::size_t>(n - 1)];
    const int row = 5 + 2 * n;
    console.Locate(row, kFieldColumn);
    console.PrintLine("__ ");
    console.Locate(row, kFieldColumn);
    console.PrintLine(entry);
    DigitField(machine, {.row = row, .column = kFieldColumn, .maxLength = 2}, buffer);
    if (buffer == "N" && n == 7) break;  // Space at the last entry ends the draw
    ShowHint(console, scheme, n);

    bool repeat = false;
    for (int earlier = 0; earlier < n - 1; ++earlier) {
      if (buffer == draw[static_cast<std::size_t>(earlier)]) {
        console.Beep();
        buffer.clear();
        repeat = true;
      }
    }
    if (repeat) {
      ShowRefusal(console, scheme, "REPEAT  ");
      continue;
    }
    if (buffer == "H") {
      if (n > 1) {
        --n;
        ShowHint(console, scheme, n);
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
      ShowRefusal(console, scheme, "No number");
      entry.clear();
      buffer.clear();
      continue;
    }
    if (value > poolSize) {
      console.Beep();
      ShowRefusal(console, scheme, "OVER" + NumericForm(poolSize));
      entry.clear();
      buffer.clear();
      ShowHint(console, scheme, n);
      continue;
    }
    entry = buffer;
    console.PrintAt(20, 25, Blanks(10));
    if (n == 7) break;
    buffer = draw[static_cast<std::size_t>(n)];
    nextEntry = true;
  }
  for (auto& text : draw) text = TrimBlanks(text);
  return draw;
}
