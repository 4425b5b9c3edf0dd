#include "main/main_menu.h"

#include "main/lottery_size.h"
#include "main/save_settings.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "text/text_forms.h"

namespace {
void PrintAt(Console& console, const ColorScheme& scheme, const Style& style, int row, int column,
             const std::string& text) {
  scheme.Use(console, style);
  console.PrintAt(row, column, text);
}

void ShowDrawSize(Console& console, const ProgramState& state) {
  PrintAt(console, ColorScheme(state.colorOn), style::kBlackOnRed, 7, 35,
          " Draw size = " + TrimLeadingBlanks(state.drawSizeText) + " ");
}

void DrawMainMenu(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  console.ShowCursor(false);
  scheme.Use(console, style::kPlain);
  console.Cls();
  DrawBox(machine.video, {.top = 7, .left = 11, .bottom = 19, .right = 65},
          {.frame = scheme.Attr(style::kShadow), .fill = scheme.Attr(style::kRedOnRed)});

  // The draw size comes first: the pool size and the name then lie on the frame after it.
  ShowDrawSize(console, state);
  PrintAt(console, scheme, style::kBlackOnRed, 7, 13,
          " Total Pool =" + NumericForm(static_cast<int>(state.poolSize)) + " ");
  state.screenName = "  Main Menu ";
  PrintAt(console, scheme, style::kBlackOnRed, 7, 52, state.screenName);
  DrawTitleLogo(machine.video, 1, 37, scheme);
  DrawMakerLogo(console, 2, 29, scheme);
  PrintAt(console, scheme, style::kBlackOnRed, 19, 15, " Which do you want to do? ");
  PrintAt(console, scheme, style::kPanel, 9, 15, " 1  Create a new list   <Enter>");
  PrintAt(console, scheme, style::kPanel, 11, 15,
          " 2  Print the current list (printer must be on) ");
  PrintAt(console, scheme, style::kPanel, 13, 15, " 3  View current list one screen at a time ");
  PrintAt(console, scheme, style::kPanel, 15, 15, " 4  Check for winning numbers in current list ");
  PrintAt(console, scheme, style::kPanel, 17, 15, " 5  Quit ");
  // No line end on row 25: the screen must not scroll.
  PrintAt(console, scheme, style::kRedOnBlackMonoReverse, 25, 3, " <Space> toggles color off/on ");
  PrintAt(console, scheme, style::kRedOnBlackMonoReverse, 25, 35,
          "      <P>ool size           <D>raw size ");
  PrintAt(console, scheme, style::kYellowOnBlackMonoReverse, 18, 52, " ZELPO 2.8 ");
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
  const ColorScheme scheme(state.colorOn);
  bool setColors = true;
  for (;;) {
    if (setColors) {
      scheme.Use(console, style::kNormal);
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
