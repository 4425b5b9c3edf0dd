#include "main/main_menu.h"

#include "main/lottery_size.h"
#include "main/save_settings.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "wheel/text_forms.h"

namespace {
void PrintAt(Console& console, int row, int column, int fg, int bg, int monoStyle, int colorOn,
             const std::string& text) {
  SetColors(console, fg, bg, monoStyle, colorOn);
  console.PrintAt(row, column, text);
}

void ShowDrawSize(Console& console, const ProgramState& state) {
  PrintAt(console, 7, 35, 0, 4, 1, state.colorOn,
          " Draw size = " + TrimLeadingBlanks(state.drawSizeText) + " ");
}

void DrawMainMenu(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const int colorOn = state.colorOn;
  console.ShowCursor(false);
  PlainColors(console, colorOn);
  console.Cls();
  DrawBox(machine.video, SchemeAttr(colorOn, TextAttr(4, 4), TextAttr(7, 0)), 2,
          SchemeAttr(colorOn, TextAttr(8, 4), TextAttr(7, 0)), 0, 7, 11, 19, 65);

  // The draw size comes first: the pool size and the name then lie on the frame after it.
  ShowDrawSize(console, state);
  PrintAt(console, 7, 13, 0, 4, 1, colorOn,
          " Total Pool =" + NumericForm(static_cast<int>(state.poolSize)) + " ");
  state.screenName = "  Main Menu ";
  PrintAt(console, 7, 52, 0, 4, 1, colorOn, state.screenName);
  DrawTitleLogo(machine.video, 1, 37, colorOn);
  DrawMakerLogo(console, 2, 29, colorOn);
  PrintAt(console, 19, 15, 0, 4, 1, colorOn, " Which do you want to do? ");
  PrintAt(console, 9, 15, 15, 4, 1, colorOn, " 1  Create a new list   <Enter>");
  PrintAt(console, 11, 15, 15, 4, 1, colorOn, " 2  Print the current list (printer must be on) ");
  PrintAt(console, 13, 15, 15, 4, 1, colorOn, " 3  View current list one screen at a time ");
  PrintAt(console, 15, 15, 15, 4, 1, colorOn, " 4  Check for winning numbers in current list ");
  PrintAt(console, 17, 15, 15, 4, 1, colorOn, " 5  Quit ");
  // No line end on row 25: the screen must not scroll.
  PrintAt(console, 25, 3, 4, 0, 0, colorOn, " <Space> toggles color off/on ");
  PrintAt(console, 25, 35, 4, 0, 0, colorOn, "      <P>ool size           <D>raw size ");
  PrintAt(console, 18, 52, 14, 0, 0, colorOn, " ZELPO 2.8 ");
}
}  // namespace

Next MainMenu(ProgramState& state, Machine& machine) {
  // Every new list starts its hot-set panel afresh.
  state.panelShown = 0;
  state.poolAverage = 0;
  state.subsetAverage = 0;
  state.averageDifference = 0;
  DrawMainMenu(state, machine);

  Console& console = machine.console;
  bool setColors = true;
  for (;;) {
    if (setColors) {
      NormalColors(console, state.colorOn);
      console.ShowCursor(false);
    }
    setColors = true;
    // Keys typed while the menu was being drawn are not meant for it.
    machine.keyboard.Flush();
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == "1" || key == keys::kEnter) return Next::KeyMenu;
    if (key == "2") return Next::PrintList;
    if (key == "3") return Next::ViewList;
    if (key == "4") return Next::CheckList;
    if (key == "5") return Next::Quit;
    if (key == "P") {
      AskPoolSize(state, machine);
      return Next::MainMenu;
    }
    if (key == keys::kSpace) {
      ToggleColor(state, machine);
      return Next::MainMenu;
    }
    if (key == "D") {
      AskDrawSize(state, machine);
      ShowDrawSize(console, state);
      setColors = false;  // straight back to reading keys, as after nothing else
      continue;
    }
    console.Beep();
  }
}

void ToggleColor(ProgramState& state, Machine& machine) {
  state.colorOn = state.colorOn == 1 ? 0 : 1;
  SaveSettings(state, machine);
}
