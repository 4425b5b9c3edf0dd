// A small program for the terminal's end-to-end tests: boxes, both logos, the
// colours and all 256 characters through the real terminal. Every key shows
// its codes on row 12; "h" also hides the cursor, "q" ends.
#include <cstdio>
#include <string>

#include "fakes/capture_printer.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/printer.h"
#include "platform/terminal.h"
#include "screen/direct_video.h"
#include "screen/logos.h"

namespace {

void DrawDemo(Machine& machine) {
  VideoMemory& video = machine.video;
  WriteString(video, "Screen demo: q ends, other keys show their codes", 0, 1, 2,
              MakeAttribute(14, 1));
  DrawBox(
      video, {.top = 3, .left = 2, .bottom = 7, .right = 20},
      {.frame = MakeAttribute(15, 1), .fill = MakeAttribute(15, 1), .line = FrameLine::kSingle});
  DrawBox(video, {.top = 3, .left = 24, .bottom = 7, .right = 44},
          {.frame = MakeAttribute(14, 4), .fill = MakeAttribute(14, 4)});
  DrawTitleLogo(video, 3, 48, ColorScheme(1));
  DrawMakerLogo(machine.console, 3, 64, ColorScheme(1));

  // Every foreground on black, every background under bright white, a
  // blinking foreground and black on light grey.
  for (int fg = 0; fg < 16; ++fg) {
    video.PutCell(0, 9, 1 + fg, static_cast<uint8_t>('A' + fg), MakeAttribute(fg, 0));
  }
  for (int bg = 0; bg < 8; ++bg) {
    video.PutCell(0, 10, 1 + bg, static_cast<uint8_t>('0' + bg), MakeAttribute(15, bg));
  }
  video.PutCell(0, 10, 10, 'B', MakeAttribute(28, 0));
  video.PutCell(0, 10, 12, 'K', MakeAttribute(0, 7));

  for (int code = 0; code < 256; ++code) {
    video.PutCell(0, 16 + code / 32, 1 + code % 32, static_cast<uint8_t>(code),
                  MakeAttribute(7, 0));
  }
  WriteString(video, "Key:", 0, 12, 2, MakeAttribute(7, 0));
  machine.console.Locate(12, 7);
  machine.console.SetCursorShape(0, 7);
}

void ShowKey(Machine& machine, const std::string& key) {
  std::string codes;
  for (unsigned char ch : key) codes += std::to_string(ch) + " ";
  codes.resize(20, ' ');
  WriteString(machine.video, codes, 0, 12, 7, MakeAttribute(7, 0));
}

}  // namespace

int main() {
  SystemClock clock;
  CapturePrinter printer;
  Terminal terminal;
  Machine machine(terminal, clock, printer);
  terminal.Attach(machine.video, machine.console);
  if (!terminal.Start()) {
    std::fprintf(stderr, "screen_demo needs a terminal\n");
    return 1;
  }
  try {
    DrawDemo(machine);
    for (std::string key = machine.keyboard.WaitKey(); key != "q";
         key = machine.keyboard.WaitKey()) {
      ShowKey(machine, key);
      if (key == "h") machine.console.ShowCursor(false);
    }
  } catch (const TerminalSignal& ended) {
    terminal.Stop();
    return 128 + ended.signal;
  }
  terminal.Stop();
  return 0;
}
