// The hot-set selection screen: the whole pool in a grid, a block cursor to
// add and remove numbers, the chosen numbers in a second grid and a panel of
// counts and averages.
#include <string>

#include "main/count_possible_sets.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "wheel/text_forms.h"

namespace {

constexpr int kTotalGridRow = 4;
constexpr int kYourGridRow = 15;

// Ten numbers a row, four characters a number, the units digit in the third.
int CellRow(int firstRow, int n) { return firstRow + (n - 1) / 10; }
int CellColumn(int n) { return 10 + 4 * ((n - 1) % 10); }
std::string CellText(int n) { return n < 10 ? "  " + std::to_string(n) + " " : " " + std::to_string(n) + " "; }

bool IsKeyNumber(const ProgramState& state, int n) {
  for (int slot = 0; slot < state.keySlots && slot < 4; ++slot) {
    if (state.KeyNumbers[static_cast<std::size_t>(slot)] == n) return true;
  }
  return false;
}

void ShowHotSetPanel(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const int colorOn = state.colorOn;

  PanelColors(console, colorOn);
  console.Locate(5, 59);
  console.ShowCursor(false);
  console.Print(" Number in Subset ");
  console.PrintAt(6, 60, Blanks(19));
  PanelHighlightColors(console, colorOn);
  if (state.panelShown == 1) console.PrintAt(6, 68, NumericForm(static_cast<int>(state.hotCount)));

  state.hotList.clear();
  long sum = 0;
  for (int n = 1; n <= state.poolSize; ++n) {
    if (state.HotSet[static_cast<std::size_t>(n)] == 1) {
      state.hotList.push_back(static_cast<int16_t>(n));
      sum += n;
    }
  }
  PanelColors(console, colorOn);
  // An empty hot set keeps the average it had.
  if (!state.hotList.empty()) {
    state.subsetAverage = static_cast<float>(sum) / static_cast<float>(state.hotList.size());
  }
  const char* const labels[] = {"   Pool Avg:", " Subset Avg:", " Difference:"};
  for (int i = 0; i < 3; ++i) {
    console.PrintAt(8 + i, 60, labels[i]);
    console.PrintAt(8 + i, 73, Blanks(5));
    // A value too wide for its picture ran on over column 78 and the frame;
    // clear it there too, so its last digits never read as part of the next.
    console.PrintAt(8 + i, 78, " ");
    WriteString(machine.video, "\xBA", 0, 8 + i, 79,
                SchemeAttr(colorOn, TextAttr(8, 4), TextAttr(7, 0)));
  }
  state.averageDifference = state.poolAverage - state.subsetAverage;
  if (state.panelShown == 1) {
    SetColors(console, 2, 4, 1, colorOn);
    console.PrintAt(8, 73, PrintUsing("##.##", state.poolAverage));
    SetColors(console, 14, 4, 1, colorOn);
    console.PrintAt(9, 73, PrintUsing("##.##", state.subsetAverage));
    console.PrintAt(10, 73, PrintUsing("##.##", state.averageDifference));
  }

  CountPossibleSets(state);
  PanelColors(console, colorOn);
  console.Locate(12, 60);
  console.PrintLine("Combos of" + NumericForm(state.setSize()) + "from" +
                    NumericForm(static_cast<int>(state.drawSize)));
  console.PrintAt(13, 60, Blanks(18));
  PanelHighlightColors(console, colorOn);
  if (state.panelShown == 1) {
    console.PrintAt(13, 68 - static_cast<int>(state.maxSetsText.size() / 2), state.maxSetsText);
  }
  state.panelShown = 1;

  PanelColors(console, colorOn);
  console.ShowCursor(false);
  for (int n = 1; n <= state.poolSize; ++n) {
    const bool hot = state.HotSet[static_cast<std::size_t>(n)] == 1;
    console.PrintAt(CellRow(kYourGridRow, n), CellColumn(n), hot ? CellText(n) : Blanks(4));
  }
}

void BuildScreen(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  VideoMemory& video = machine.video;
  const int colorOn = state.colorOn;
  const int firstDigit = state.poolSize / 10;

  state.HotSet.fill(0);
  long sum = 0;
  for (int n = 1; n <= state.poolSize; ++n) sum += n;
  // A pool left unset (Esc at the first question) has no numbers and no average.
  state.poolAverage = state.poolSize > 0 ? static_cast<float>(sum) / static_cast<float>(state.poolSize) : 0.0f;

  PlainColors(console, colorOn);
  console.Cls();
  const uint8_t fill = SchemeAttr(colorOn, TextAttr(4, 4), TextAttr(7, 0));
  const uint8_t frame = SchemeAttr(colorOn, TextAttr(8, 4), TextAttr(7, 0));
  DrawBox(video, fill, 2, frame, 0, 2, 8, firstDigit + 5, 53);
  CaptionColors(console, colorOn);
  console.PrintAt(3, 24, " Total List ");
  SetColors(console, 1, 2, 0, colorOn);
  console.PrintAt(firstDigit + 5, 9, " \x18 \x19 \x1A \x1B to move ");
  console.PrintAt(firstDigit + 5, 30, " +   = in ");
  console.PrintAt(firstDigit + 5, 42, " -   = out ");
  DrawBox(video, fill, 2, frame, 0, 14, 8, firstDigit + 16, 53);
  CaptionColors(console, colorOn);
  console.PrintAt(14, 24, " Your List ");
  DrawBox(video, fill, 2, frame, 0, 2, 58, 15, 79);

  ShowHotSetPanel(state, machine);
  state.possibleSets = 0;
  state.maxSetsText.clear();
  state.hotCount = 0;
  const int realKeyCount = state.realKeyCount();

  WriteString(video, " PARAMETERS ", 0, 2, 66, SchemeAttr(colorOn, TextAttr(15, 4), TextAttr(7, 0)));
  PanelHighlightColors(console, colorOn);
  DrawTitleLogo(video, 20, 63, colorOn);
  DrawMakerLogo(console, 15, 59, colorOn);
  if (colorOn == 1) {
    SetColors(console, 0, 4, 0, colorOn);
    console.PrintAt(14, 61, std::string(7, '\xDC'));
  }
  SetColors(console, 8, 0, 1, colorOn);
  console.PrintAt(15, 66, "\xCD\xCD");
  if (realKeyCount > 0) {
    CaptionColors(console, colorOn);
    console.PrintAt(3, 65, NumericForm(realKeyCount) + (realKeyCount == 1 ? " key " : " keys "));
  }
  SetColors(console, 2, 0, 1, colorOn);
  console.PrintAt(25, 8, " <Esc> = Main Menu ");
  console.PrintAt(25, 42, " <Enter> = stop selecting and go on ");
  CaptionColors(console, colorOn);
  console.PrintAt(3, 24, " Total List ");

  const uint8_t cell = SchemeAttr(colorOn, TextAttr(15, 4), TextAttr(7, 0));
  const uint8_t keyCell = SchemeAttr(colorOn, TextAttr(1, 2), TextAttr(0, 7));
  for (int n = 1; n <= state.poolSize; ++n) {
    WriteString(video, CellText(n), 0, CellRow(kTotalGridRow, n), CellColumn(n),
                IsKeyNumber(state, n) ? keyCell : cell);
  }
}

// The number the cursor moves to, or 0 when the move would leave the grid.
int MoveTarget(const ProgramState& state, int current, char scanCode) {
  const bool firstColumn = (current - 1) % 10 == 0;
  const bool lastColumn = current % 10 == 0;
  switch (scanCode) {
    case 72: return current > 10 ? current - 10 : 0;
    case 80: return current + 10 <= state.poolSize ? current + 10 : 0;
    case 77: return current + 1 <= state.poolSize && !lastColumn ? current + 1 : 0;
    case 75: return firstColumn ? 0 : current - 1;
    default: return 0;
  }
}

}  // namespace

Next HotSetScreen(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  BuildScreen(state, machine);
  int current = 1;
  for (;;) {
    console.Locate(CellRow(kTotalGridRow, current), CellColumn(current) + 2);
    console.SetCursorShape(1, 7);
    console.ShowCursor(true);
    const std::string key = machine.keyboard.WaitKey();
    auto& flag = state.HotSet[static_cast<std::size_t>(current)];
    if (key == keys::kEsc) return Next::MainMenu;
    if (key == keys::kEnter) {
      if (state.keySlots + state.hotCount >= state.drawSize) return Next::Proportions;
      console.Beep();
    } else if (key == "-") {
      if (flag == 1) {
        flag = 0;
        --state.hotCount;
      }
      ShowHotSetPanel(state, machine);
    } else if (key == "+") {
      // A key number stands in every set already; it cannot be hot too. An
      // unset pool has no number under the cursor at all.
      if (IsKeyNumber(state, current) || current > state.poolSize) {
        console.Beep();
      } else {
        if (flag == 0) {
          flag = 1;
          ++state.hotCount;
        }
        ShowHotSetPanel(state, machine);
      }
    } else if (key.size() == 2 && key[0] == '\0') {
      const int target = MoveTarget(state, current, key[1]);
      if (target == 0) {
        console.Beep();
      } else {
        current = target;
      }
    } else {
      console.Beep();
    }
  }
}
