// Main-menu item 4: the winning draw is typed in, every set of the list is
// matched against it with a running tally by level, and the sets at or above
// a chosen level can be printed with their drawn numbers marked.
#include <string>

#include "files/list_file.h"
#include "files/list_header.h"
#include "main/match_report.h"
#include "main/match_tally.h"
#include "main/message_box.h"
#include "main/printer_status.h"
#include "main/screens.h"
#include "main/winning_draw_entry.h"
#include "screen/colors.h"
#include "text/text_forms.h"
#include "wheel/match_search.h"

namespace {

void DrawSearchScreen(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  console.Color(0, 0, 0);  // black on black in both schemes
  console.Cls();
  DrawCheckBox(machine, scheme, {.top = 9, .left = 2, .bottom = 17, .right = 78});
  scheme.Use(console, style::kBlinkingYellowOnBlack);
  console.PrintAt(8, 28, " Searching for matches ");
  scheme.Use(console, style::kLightGreyOnRed);
  console.PrintAt(10, 8, "The figures which may appear below give the number of sets of your");
  console.PrintAt(11, 8, "generated list which had the number of matched numbers written in");
  console.PrintAt(12, 8, PadTo("the heading just above them.", 64));
  console.PrintAt(14, 7, "   two       three      four        five         six        seven");
  scheme.Use(console, style::kPanel);
  console.PrintAt(16, 7, "   ___        ___        ___         ___         ___         ___");
}

// "     End of Search     " and the y/n question; true for "Y".
bool AskToPrint(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  scheme.Use(console, style::kWhiteOnBlack);
  console.Beep();
  console.PrintAt(8, 28, "     End of Search     ");
  console.PrintAt(19, 1, "           Do you wish to print out some portion of these? (y/n) ");
  console.PrintAt(20, 1, "                                ___");
  for (;;) {
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == "Y" || key == "N") {
      console.PrintAt(20, 34, key);
      return key == "Y";
    }
    console.Beep();
  }
}

void DrawLevelMarker(Console& console, int level, std::string_view marker) {
  console.Locate(13, LevelColumn(level) - 1);
  console.Print(marker);
}

// The lowest level to print, chosen with the arrows; false on Esc.
bool ChoosePrintLevel(Machine& machine, const ColorScheme& scheme, int& printLevel) {
  Console& console = machine.console;
  console.PrintAt(8, 28, Blanks(23));
  console.PrintAt(19, 1, Blanks(65));
  console.PrintAt(20, 1, Blanks(36));
  console.PrintAt(19, 1,
                  "        Use \x1b/\x1a to select level at and above which all will be printed ");
  console.PrintAt(20, 1, "                              <Enter> to select");
  scheme.Use(console, style::kBlackOnLightGrey);
  console.PrintAt(25, 63, " <ESCAPE> = Menu ");
  scheme.Use(console, style::kPanelHighlight);
  const std::string marker(4, '\x19');
  printLevel = 2;
  int previous = 2;
  for (;;) {
    DrawLevelMarker(console, previous, Blanks(4));
    DrawLevelMarker(console, printLevel, marker);
    previous = printLevel;
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kRight) printLevel = printLevel == 7 ? 2 : printLevel + 1;
    if (key == keys::kLeft) printLevel = printLevel == 2 ? 7 : printLevel - 1;
    if (key == keys::kEsc) return false;
    if (key == keys::kEnter) return true;
  }
}

// Ends the job, or shows why the printer did not take it; false then.
bool PrintOrComplain(Machine& machine, const ColorScheme& scheme, PrintJob& job) {
  if (job.Finish()) return true;
  ShowPrinterProblem(machine, scheme);
  return false;
}

void RunCheck(Machine& machine, const ColorScheme& scheme, int poolSize,
              const std::string& drawSizeText) {
  ListReader list(machine.File(kListFileName));
  if (!list.IsOpen() || !ReadListHeader(list)) {
    ShowNoListBox(machine, scheme);
    return;
  }
  DrawEntryScreen(machine, scheme);
  const DrawMatcher matcher(EnterWinningDraw(machine, scheme, poolSize),
                            MatchDrawSize(drawSizeText));
  DrawSearchScreen(machine, scheme);
  MatchTally tally{};
  const bool searched = SearchList(machine, scheme, list, matcher, tally);
  list.Close();
  if (!searched) return;
  for (;;) {
    if (!AskToPrint(machine, scheme)) return;
    int printLevel = 2;
    if (!ChoosePrintLevel(machine, scheme, printLevel)) return;
    // Ask first, so that a printer that is off never takes a print-out for done.
    if (PrinterStatus(machine, 1) != Printer::kReady) {
      ShowPrinterProblem(machine, scheme);
      return;
    }
    PrintJob job(machine.printer);
    ListReader again(machine.File(kListFileName));
    const bool hadSets = WriteMatchReport(again, matcher, printLevel, job);
    again.Close();
    if (!PrintOrComplain(machine, scheme, job) || hadSets) return;
    // A list without sets printed only a page end; the question comes again.
  }
}

}  // namespace

Next CheckList(ProgramState& state, Machine& machine) {
  RunCheck(machine, ColorScheme(state.colorOn), state.poolSize, state.drawSizeText);
  return Next::MainMenu;
}
