// The hot-set selection screen: the whole pool in a grid, a block cursor to
// add and remove numbers, the chosen numbers in a second grid and a panel of
// counts and averages.
#include <string>

#include "main/count_possible_sets.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "text/text_forms.h"

namespace {

constexpr int kTotalGridRow = 4;
constexpr int kYourGridRow = 15;

// Ten numbers a row, four characters a number, the units digit in the third.
int CellRow(int firstRow, int n) { return firstRow + (n - 1) / 10; }
int CellColumn(int n) { return 10 + 4 * ((n - 1) % 10); }
std::string CellText(int n) {
  return n < 10 ? "  " + std::to_string(n) + " " : " " + std::to_string(n) + " ";
}

bool IsKeyNumber(const ProgramState& state, int n) {
  for (int slot = 0; slot < state.keySlots && slot < 4; ++slot) {
    if (state.KeyNumbers[static_cast<std::size_t>(slot)] == n) return true;
  }
  return false;
}

void ShowHotSetPanel(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);

  scheme.Use(console, style::kPanel);
  console.Locate(5, 59);
  console.ShowCursor(false);
  console.Print(" Number in Subset ");
  console.PrintAt(6, 60, Blanks(19));
  scheme.Use(console, style::kPanelHighlight);
  if (state.panelShown == 1) console.PrintAt(6, 68, NumericForm(static_cast<int>(state.hotCount)));

  state.hotList.clear();
  long sum = 0;
  for (int n = 1; n <= state.poolSize; ++n) {
    if (state.HotSet[static_cast<std::size_t>(n)] == 1) {
      state.hotList.push_back(static_cast<int16_t>(n));
      sum += n;
    }
  }
  scheme.Use(console, style::kPanel);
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
    WriteString(machine.video, "\xBA", 0, 8 + i, 79, scheme.Attr(style::kShadow));
  }
  state.averageDifference = state.poolAverage - state.subsetAverage;
  if (state.panelShown == 1) {
    scheme.Use(console, style::kGreenOnRed);
    console.PrintAt(8, 73, PrintUsing("##.##", state.poolAverage));
    scheme.Use(console, style::kPanelHighlight);
    console.PrintAt(9, 73, PrintUsing("##.##", state.subsetAverage));
    console.PrintAt(10, 73, PrintUsing("##.##", state.averageDifference));
  }

  CountPossibleSets(state);
  scheme.Use(console, style::kPanel);
  console.Locate(12, 60);
  console.PrintLine("Combos of" + NumericForm(state.setSize()) + "from" +
                    NumericForm(static_cast<int>(state.drawSize)));
  console.PrintAt(13, 60, Blanks(18));
  scheme.Use(console, style::kPanelHighlight);
  if (state.panelShown == 1) {
    console.PrintAt(13, 68 - static_cast<int>(state.maxSetsText.size() / 2), state.maxSetsText);
  }
  state.panelShown = 1;

  scheme.Use(console, style::kPanel);
  console.ShowCursor(false);
  for (int n = 1; n <= state.poolSize; ++n) {
    const bool hot = state.HotSet[static_cast<std::size_t>(n)] == 1;
    console.PrintAt(CellRow(kYourGridRow, n), CellColumn(n), hot ? CellText(n) : Blanks(4));
  }
}

void BuildScreen(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  VideoMemory& video = machine.video;
  const ColorScheme scheme(state.colorOn);
  const int firstDigit = state.poolSize / 10;

  state.HotSet.fill(0);
  long sum = 0;
  for (int n = 1; n <= state.poolSize; ++n) sum += n;
  // A pool left unset (Esc at the first question) has no numbers and no average.
  state.poolAverage =
      state.poolSize > 0 ? static_cast<float>(sum) / static_cast<float>(state.poolSize) : 0.0f;

  scheme.Use(console, style::kPlain);
  console.Cls();
  const uint8_t fill = scheme.Attr(style::kRedOnRed);
  const uint8_t frame = scheme.Attr(style::kShadow);
  DrawBox(video, {.top = 2, .left = 8, .bottom = firstDigit + 5, .right = 53},
          {.frame = frame, .fill = fill});
  scheme.Use(console, style::kCaption);
  console.PrintAt(3, 24, " Total List ");
  scheme.Use(console, style::kCaption);
  console.PrintAt(firstDigit + 5, 9, " \x18 \x19 \x1A \x1B to move ");
  console.PrintAt(firstDigit + 5, 30, " +   = in ");
  console.PrintAt(firstDigit + 5, 42, " -   = out ");
  DrawBox(video, {.top = 14, .left = 8, .bottom = firstDigit + 16, .right = 53},
          {.frame = frame, .fill = fill});
  scheme.Use(console, style::kCaption);
  console.PrintAt(14, 24, " Your List ");
  DrawBox(video, {.top = 2, .left = 58, .bottom = 15, .right = 79}, {.frame = frame, .fill = fill});

  ShowHotSetPanel(state, machine);
  state.possibleSets = 0;
  state.maxSetsText.clear();
  state.hotCount = 0;
  const int realKeyCount = state.realKeyCount();

  WriteString(video, " PARAMETERS ", 0, 2, 66, scheme.Attr(style::kPanel));
  scheme.Use(console, style::kPanelHighlight);
  DrawTitleLogo(video, 20, 63, scheme);
  DrawMakerLogo(console, 15, 59, scheme);
  if (scheme.InColour()) {
    scheme.Use(console, style::kBlackOnRedMonoReverse);
    console.PrintAt(14, 61, std::string(7, '\xDC'));
  }
  scheme.Use(console, style::kDarkGreyOnBlack);
  console.PrintAt(15, 66, "\xCD\xCD");
  if (realKeyCount > 0) {
    scheme.Use(console, style::kCaption);
    console.PrintAt(3, 65, NumericForm(realKeyCount) + (realKeyCount == 1 ? " key " : " keys "));
  }
  scheme.Use(console, style::kGreenOnBlack);
  console.PrintAt(25, 8, " <Esc> = Main Menu ");
  console.PrintAt(25, 42, " <Enter> = stop selecting and go on ");
  scheme.Use(console, style::kCaption);
  console.PrintAt(3, 24, " Total List ");

  const uint8_t cell = scheme.Attr(style::kPanel);
  const uint8_t keyCell = scheme.Attr(style::kCaption);
  for (int n = 1; n <= state.poolSize; ++n) {
    WriteString(video, CellText(n), 0, CellRow(kTotalGridRow, n), CellColumn(n),
                IsKeyNumber(state, n) ? keyCell : cell);
  }
}

// The number an arrow key moves the cursor to, or 0 when the move would leave
// the grid or the key is no arrow.
int MoveTarget(const ProgramState& state, int current, const std::string& key) {
  const bool firstColumn = (current - 1) % 10 == 0;
  const bool lastColumn = current % 10 == 0;
  if (key == keys::kUp) return current > 10 ? current - 10 : 0;
  if (key == keys::kDown) return current + 10 <= state.poolSize ? current + 10 : 0;
  if (key == keys::kRight) return current + 1 <= state.poolSize && !lastColumn ? current + 1 : 0;
  if (key == keys::kLeft) return firstColumn ? 0 : current - 1;
  return 0;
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
      const int target = MoveTarget(state, current, key);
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
