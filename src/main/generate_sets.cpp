// The generation run: the screen, the new list and its header, then one set
// line per selected combination until the run ends.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "files/list_file.h"
#include "files/list_header.h"
#include "main/message_box.h"
#include "main/screens.h"
#include "main/walk_progress.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "text/text_forms.h"
#include "wheel/list_lines.h"
#include "wheel/set_line.h"

namespace {

void DrawRunScreen(const ProgramState& state, Console& console) {
  const ColorScheme scheme(state.colorOn);
  scheme.Use(console, style::kPlain);
  console.Cls();
  scheme.Use(console, style::kShadow);
  DrawBox(console.Video(), {.top = 8, .left = 11, .bottom = 13, .right = 75},
          {.frame = TextAttr(0, 4), .fill = TextAttr(4, 4)});
  scheme.Use(console, style::kGreenOnBlackMonoReverse);
  console.Locate(25, 2);
  console.Print(" <Esc> = Menu ");
  scheme.Use(console, style::kPanelHighlight);
  console.Locate(9, 12);
  console.PrintLine(" Creating all combos of" + NumericForm(state.setSize()) + " from" +
                    NumericForm(static_cast<int>(state.drawSize)) + " and selecting a total of");
  console.Locate(10, 12);
  console.PrintLine(NumericForm(state.setsWanted) + " out of " + FormatCount(state.possibleSets));
  scheme.Use(console, style::kPanel);
  console.ShowCursor(false);
  console.Locate(11, 33);
  console.PrintLine(" Please wait ");
}

void WriteHeader(const ProgramState& state, ListWriter& list) {
  const auto slots = std::span(state.KeyNumbers)
                         .first(static_cast<std::size_t>(std::clamp<int>(state.keySlots, 0, 4)));
  WriteListHeader(list, WheelListHeader(state.setsWanted, state.possibleSets, state.drawSize,
                                        state.realKeyCount(), state.hotList, slots));
}

// Y abandons the run, N erases the question and the run goes on; every other
// key beeps.
bool UserAbandons(Machine& machine) {
  Console& console = machine.console;
  AskReturnToMenu(console);
  for (;;) {
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == "Y") return true;
    if (key == "N") {
      // Colour flag 0 so that the monochrome pair applies in both schemes.
      kMonochrome.Use(console, style::kRedOnBlack);
      console.Locate(7, 15);
      console.Print(Blanks(52));
      return false;
    }
    console.Beep();
  }
}

void ShowProjection(Console& console, const ColorScheme& scheme, float projectedMinutes) {
  scheme.Use(console, style::kWhiteOnBlack);
  console.Locate(14, 15);
  double shown = projectedMinutes;
  if (projectedMinutes < 60) {
    console.Print(" Projected time to complete (in minutes): ");
  } else {
    console.Print(" Projected time to complete (in hours!): ");
    shown = projectedMinutes / 60.0;
  }
  scheme.Use(console, style::kYellowOnBlack);
  console.Print(PrintUsing("######.#", shown) + "    ");
  scheme.Use(console, style::kPanelHighlight);
}

// The reason after the last ": " of the writer's message.
std::string SystemReason(const std::string& error) {
  const std::size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

Next ListFailed(Machine& machine, const ColorScheme& scheme, const ListWriter& list) {
  ShowMessageBox(machine, scheme,
                 {"The list DRW-SIX.DAT could not be written:", SystemReason(list.Error()),
                  "The previous list is unchanged.", "Type any key for the menu."});
  return Next::MainMenu;
}

}  // namespace

Next GenerateSets(ProgramState& state, Machine& machine) {
  const int setSize = state.setSize();
  const int hotCount = static_cast<int>(state.hotList.size());
  if (setSize < 1 || state.drawSize > kMaxSetSize || hotCount <= setSize ||
      state.possibleSets < 2 || state.setsWanted < 1) {
    return Next::MainMenu;
  }
  Console& console = machine.console;
  const ColorScheme scheme(state.colorOn);
  DrawRunScreen(state, console);

  // The new list replaces the current one only when the run ends, so a run
  // that breaks off half way never leaves half a list behind.
  ListWriter list(machine.File(kListFileName));
  if (!list.Ok()) return ListFailed(machine, scheme, list);
  WriteHeader(state, list);

  const uint64_t wanted = static_cast<uint64_t>(RoundToWhole(state.setsWanted));
  const WalkSetting setting{setSize, hotCount, state.possibleSets, state.runStartTime,
                            state.colorOn};
  WalkRun run;
  StartWalk(run, setSize, std::max<uint64_t>(1, state.possibleSets / std::max<uint64_t>(1, wanted)),
            machine.clock);
  uint64_t selectionsMade = 0;

  DrawTitleLogo(machine.video, 3, 37, scheme);
  DrawMakerLogo(console, 3, 72, scheme);

  machine.keyboard.BeginLooks();
  const int drawSize = std::min<int>(state.drawSize, kMaxSetSize);
  std::array<int16_t, kMaxSetSize> set{};
  // Without key numbers the line comes straight from the hot positions.
  const HotSetLines hotLines(state.hotList);
  const bool hotOnly = setSize == drawSize && hotLines.Usable();
  for (;;) {
    // One reading of the clock serves the walk's times and the look at the keys.
    const double now = machine.clock.CoarseMonotonic();
    SelectNextSetAt(run, setting, machine.video, now);
    if (machine.keyboard.Look(now) == keys::kEsc && UserAbandons(machine)) run.runEnd = 3;
    if (run.runEnd != 0) break;

    ++selectionsMade;
    // The line is made in the list's own buffer.
    char* text = list.QuotedLineRoom(kMaxSetLine + 1);
    if (text == nullptr) return ListFailed(machine, scheme, list);
    std::size_t length = 0;
    if (hotOnly) {
      length = hotLines.Format(run.comboIndex, setSize, text);
    } else {
      BuildSet(run.comboIndex, state.hotList, state.KeyNumbers, setSize, drawSize, set);
      length = FormatSetLine(std::span(set).first(static_cast<std::size_t>(drawSize)), text);
    }
    list.EndQuotedLine(length);
    if (!list.Ok()) return ListFailed(machine, scheme, list);

    if (run.elapsedMinutes > 1)
      ShowProjection(console, scheme, ProjectedMinutes(run, setting.Span()));
    if (static_cast<double>(selectionsMade) == state.setsWanted) break;
  }
  if (!list.Commit()) return ListFailed(machine, scheme, list);
  return Next::MainMenu;
}
