// The parameters of the sets to be made, the number of sets the user wants,
// and for sets of four or more hot numbers a table of how many of them could
// be winners.
#include <string>

#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/field_input.h"
#include "screen/logos.h"
#include "text/text_forms.h"
#include "wheel/binomial.h"

namespace {

std::string Form(int value) { return NumericForm(value); }

bool HasTable(const ProgramState& state) { return state.setSize() >= 4 && state.possibleSets >= 2; }

void DrawTableFrame(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  console.PrintAt(2, 14, "Note: All proportions are for illustrative pur-");
  console.PrintAt(3, 14, "poses only!  No win guarantee is being made by ");
  console.PrintAt(4, 14, "the authors or publishers of this software.  ");
  console.Locate(5, 14);
  console.PrintLine();

  scheme.Use(console, style::kPanel);
  scheme.Use(console, style::kLightBlueOnBlack);
  console.PrintAt(
      22, 2, "\xF8 REMEMBER, All this  MIGHT BE  true  ONLY  if you have this number of winning ");
  console.PrintAt(23, 2, "  numbers in your subset of hot numbers.");
  scheme.Use(console, style::kLightGreyOnRed);
  console.PrintAt(9, 5, " Type the number of sets you want ZELPO to create.");

  scheme.Use(console, style::kBlackOnRed);
  console.PrintAt(11, 18, "           Possible number of winning ");
  console.PrintAt(12, 29, "sets of ...");
  console.PrintAt(12, 14, "  Number of  ");
  console.PrintAt(13, 14, " Winning #s  ");
  console.PrintAt(14, 14, "    in your  ");
  console.PrintAt(15, 14, "   hot set   ");

  scheme.Use(console, style::kLightGreyOnRed);
  console.PrintAt(13, 28, "\xB3    7      6      5      4");
  console.PrintAt(14, 26, "  \xC3" + std::string(29, '\xC4'));
  for (int w = 4; w <= 7; ++w) console.PrintAt(11 + w, 26, std::to_string(w) + " \xB3");
  console.PrintAt(18, 7, "Max = " + state.maxSetsText);
  scheme.Use(console, style::kLightBlueOnRed);
  console.PrintAt(15, 24, "\xF8 ");
}

void DrawNoTableText(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kPanel);
  console.PrintAt(
      9, 8, "No probabilities are computed for combinations of" + Form(state.setSize()) + "in");
  console.PrintAt(10, 8, "lotteries where" + Form(state.drawSize) + "numbers are drawn.");
  scheme.Use(console, style::kLightGreyOnRed);
  console.PrintAt(12, 4, "   Type the number of sets you want ZELPO to create.");
  scheme.Use(console, style::kPanelHighlight);
  console.PrintAt(18, 7, "Max = " + state.maxSetsText);
}

void DrawParameters(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kYellowOnBlue);
  DrawBox(machine.video, {.top = 9, .left = 62, .bottom = 18, .right = 80},
          {.frame = scheme.Attr(style::kYellowOnBlueMonoReverse),
           .fill = scheme.Attr(style::kYellowOnBlue),
           .line = FrameLine::kSingle});
  scheme.Use(console, style::kWhiteOnBlue);
  console.PrintAt(9, 66, " Parameters ");
  const int realKeyCount = state.realKeyCount();
  const struct {
    const char* label;
    int value;
  } rows[] = {{"Pool sz  =", state.poolSize}, {"# in HS  =", state.hotCount},
              {"draw sz  =", state.drawSize}, {" set sz  =", state.setSize()},
              {"# keys   =", realKeyCount},   {"# blanks =", state.keySlots - realKeyCount}};
  int row = 11;
  for (const auto& line : rows) console.PrintAt(row++, 65, line.label + Form(line.value));
}

void DrawScreen(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kPlain);
  console.Cls();
  scheme.Use(console, style::kLogo);
  console.ShowCursor(false);
  DrawBox(machine.video, {.top = 7, .left = 4, .bottom = 20, .right = 60},
          {.frame = scheme.Attr(style::kBlackOnRedMonoReverse),
           .fill = scheme.Attr(style::kRedOnRed),
           .line = FrameLine::kSingle});
  DrawMakerLogo(console, 2, 4, scheme);
  scheme.Use(console, style::kPanel);
  state.screenName = " Proportions ";
  console.Locate(7, 46);
  console.ShowCursor(false);
  console.Print(state.screenName);
  scheme.Use(console, style::kWhiteOnBlack);
  if (state.setSize() > 3) {
    DrawTableFrame(state, machine);
  } else {
    DrawNoTableText(state, machine);
  }
  scheme.Use(console, style::kGreenOnBlack);
  console.PrintAt(25, 5, " <Esc> = Menu ");
  console.PrintAt(25, 62, " <Enter> = go on ");
  console.PrintAt(25, 30, " <Space> = Re-enter ");
  DrawParameters(state, machine);
  scheme.Use(console, style::kPanel);
}

// A cell in the "####.#" picture; a value too wide for it (a very large number
// of sets) drops its decimal to keep to the cell's six columns, so it never
// runs into the next cell. With at most 8 digits of sets no cell reaches a
// million.
std::string CellText(double cell) {
  return cell < 9999.95 ? PrintUsing("####.#", cell) : PrintUsing("######", cell);
}

// For every w drawn numbers in the hot set (4..7) and m of them in a set
// (4..w): how many of the sets wanted hold exactly m of the drawn numbers,
// the sets being spread evenly over all possible sets. Rows above the set
// size stay 0.
void PrintProportions(const ProgramState& state, Console& console) {
  const int h = state.hotCount;
  const int k = state.setSize();
  const double sets = state.setsWanted;
  const double possible = static_cast<double>(state.possibleSets);
  for (int w = 4; w <= 7; ++w) {
    for (int m = 4; m <= w; ++m) {
      double cell = 0;
      if (w <= k) {
        cell = sets * static_cast<double>(Binomial(w, m)) *
               static_cast<double>(Binomial(h - w, k - m)) / possible;
      }
      console.PrintAt(11 + w, 29 + 7 * (7 - m), cell > 0 ? CellText(cell) : "  None");
    }
  }
}

enum class TableAnswer { Enter, ReEnter, Menu };

TableAnswer WaitTableKey(Machine& machine) {
  for (;;) {
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kEsc) return TableAnswer::Menu;
    if (key == keys::kEnter) return TableAnswer::Enter;
    if (key == keys::kSpace) return TableAnswer::ReEnter;
    machine.console.Beep();
  }
}

}  // namespace

Next ProportionsScreen(ProgramState& state, Machine& machine) {
  Console& console = machine.console;
  DrawScreen(state, machine);
  for (;;) {
    for (int row = 15; row <= 18; ++row) console.PrintAt(row, 29, Blanks(31));
    console.ShowCursor(false);
    console.PrintAt(14, 7, "  $$$$ ");
    console.PrintAt(16, 7, "________");

    std::string entry;
    FieldInput(machine, {.row = 16, .column = 7, .maxLength = 8}, entry);
    if (entry == kEscMarker) return Next::MainMenu;
    const double value = NumericValue(entry);
    if (value < 1 || value > static_cast<double>(state.possibleSets)) {
      console.Beep();
      continue;
    }
    console.ShowCursor(false);
    state.setsWanted = value;

    if (HasTable(state)) {
      PrintProportions(state, console);
      const TableAnswer answer = WaitTableKey(machine);
      if (answer == TableAnswer::Menu) return Next::MainMenu;
      if (answer == TableAnswer::ReEnter) continue;
    }

    state.runStartTime = machine.clock.Timer();
    // One possible set cannot be spread over anything.
    if (state.setsWanted > static_cast<double>(state.possibleSets) || state.possibleSets < 2) {
      console.Beep();
      continue;
    }
    return Next::Generate;
  }
}
