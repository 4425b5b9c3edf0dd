// The KEY menu: how many key positions the sets have, and the number (or a
// blank) in each of them.
#include <algorithm>
#include <span>
#include <string>

#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/field_input.h"
#include "screen/logos.h"
#include "text/text_forms.h"

namespace {

void DrawKeyMenu(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);

  scheme.Use(console, style::kPlain);
  console.Cls();
  scheme.Use(console, style::kShadow);
  DrawBox(machine.video, {.top = 6, .left = 12, .bottom = 19, .right = 73},
          {.frame = scheme.Attr(style::kDarkGreyOnRedMonoReverse),
           .fill = scheme.Attr(style::kRedOnRedMonoReverse)});

  scheme.Use(console, style::kLightGreyOnRedMonoReverse);
  console.PrintAt(6, 13, " Total set =" + NumericForm(static_cast<int>(state.poolSize)) + " ");
  console.PrintAt(6, 63, " KEY menu ");
  console.PrintAt(6, 35, " Set = " + state.drawSizeText + " ");

  scheme.Use(console, style::kLogo);
  DrawTitleLogo(machine.video, 1, 34, scheme);
  DrawMakerLogo(console, 14, 65, scheme);

  scheme.Use(console, style::kBlackOnRedMonoReverse);
  console.PrintAt(7, 13, " You may select up to 4 key numbers (that is, numbers which ");
  console.PrintAt(8, 13, "   occur in EVERY set of six numbers you will play.)");
  scheme.Use(console, style::kLightGreyOnRedMonoReverse);
  console.PrintAt(11, 13, "           How many key numbers will you use? ");
  scheme.Use(console, style::kWhiteOnRedMonoReverse);
  console.PrintAt(13, 13, "                      <ENTER> = None ");
  for (int count = 1; count <= 4; ++count) {
    console.PrintAt(13 + count, 13, Blanks(25) + std::to_string(count) + " ");
  }
  scheme.Use(console, style::kLightGreyOnRedMonoReverse);
  console.PrintAt(19, 14, " <Esc> = Menu ");
  console.PrintAt(19, 53, " <Enter> or Number ");
  scheme.Use(console, style::kGreenOnBlack);
  console.PrintAt(22, 8, "In order for win probabilities to be computed, the number of numbers");
  console.PrintAt(23, 8, "drawn in the lottery minus the number of keys must be greater than 3.");

  machine.clock.Pause(0.4);

  // The maker logo again, one row down and one column left, with its old
  // place painted over so that it looks pressed into the box.
  DrawMakerLogo(console, 15, 64, scheme);
  scheme.Use(console, style::kLightGreyOnRedMonoReverse);
  console.PrintAt(14, 64, "/");
  scheme.Use(console, style::kBlackOnRedMonoReverse);
  console.PrintAt(14, 65, std::string(7, '\xDB'));
  scheme.Use(console, style::kPlain);
  console.PrintAt(14, 71, "/");
  scheme.Use(console, style::kBlackOnRedMonoReverse);
  console.PrintAt(15, 71, "\xDB");
  console.PrintAt(16, 71, "\xDB");
  scheme.Use(console, style::kLightGreyOnRedMonoReverse);
  console.PrintAt(17, 71, "/");

  scheme.Use(console, style::kPanel);
}

// The count of key positions; false when the user pressed Esc.
bool AskKeySlots(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  for (;;) {
    console.Locate(13, 38);
    console.ShowCursor(false);
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kEsc) return false;
    if (key == keys::kEnter) {
      state.keySlots = 0;
      return true;
    }
    if (IsDigitKey(key, '1', '4')) {
      state.keySlots = static_cast<int16_t>(key[0] - '0');
      return true;
    }
    console.Beep();
  }
}

// Reads position i (1-based) until it holds a blank or a new number within the
// pool; false when the user pressed Esc.
bool ReadKeyPosition(ProgramState& state, Machine& machine, int i) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  const int row = 10 + i;
  console.Locate(row, 31);
  console.ShowCursor(true);
  scheme.Use(console, style::kPanelHighlight);
  console.Print("Key" + NumericForm(i) + " = ");
  scheme.Use(console, style::kBlinkingLightGreyOnRed);
  console.PrintLine(" \xFE");
  scheme.Use(console, style::kPanel);
  console.SetCursorShape(2, 6);

  int16_t& key = state.KeyNumbers[static_cast<std::size_t>(i - 1)];
  for (;;) {
    std::string entry;
    FieldInput(machine, {.row = row, .column = 41, .maxLength = 2}, entry);
    if (entry == kEscMarker) return false;
    key = static_cast<int16_t>(RoundToWhole(NumericValue(entry)));
    if (key > state.poolSize) {
      key = 0;
      console.Beep();
      continue;
    }
    // Blanks may repeat; numbers may not.
    const auto earlier = std::span(state.KeyNumbers).first(static_cast<std::size_t>(i - 1));
    if (key == 0 || std::ranges::find(earlier, key) == earlier.end()) return true;
    console.Beep();
  }
}

bool ReadKeyPositions(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kRedOnRed);
  for (int row = 10; row <= 17; ++row) console.PrintAt(row, 24, Blanks(34));
  scheme.Use(console, style::kLightGreyOnRed);
  console.PrintAt(7, 13, Blanks(60));
  console.PrintAt(8, 13, Blanks(52));
  console.PrintAt(9, 13,
                  "  <Enter> loads blanks to wheel less than" +
                      NumericForm(static_cast<int>(state.drawSize)) + "numbers. ");
  for (int i = 1; i <= state.keySlots; ++i) {
    if (!ReadKeyPosition(state, machine, i)) return false;
  }
  return true;
}

}  // namespace

Next KeyMenu(ProgramState& state, Machine& machine) {
  state.panelShown = 0;
  state.KeyNumbers.fill(0);
  DrawKeyMenu(state, machine);
  if (!AskKeySlots(state, machine)) return Next::MainMenu;
  if (state.keySlots > 0 && !ReadKeyPositions(state, machine)) return Next::MainMenu;
  return Next::HotSet;
}
