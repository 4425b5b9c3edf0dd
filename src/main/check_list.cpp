// Main-menu item 4: the winning draw is typed in, every set of the list is
// matched against it with a running tally by level, and the sets at or above
// a chosen level can be printed with their drawn numbers marked.
#include <string>

#include "main/list_file.h"
#include "main/match_report.h"
#include "main/match_search.h"
#include "main/match_tally.h"
#include "main/message_box.h"
#include "main/printer_status.h"
#include "main/screens.h"
#include "main/winning_draw_entry.h"
#include "screen/colors.h"
#include "screen/text_forms.h"

namespace {

// The three header lines; false when the list has fewer.
bool SkipHeaders(ListReader& list) {
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (!list.ReadLine(line)) return false;
  }
  return true;
}

void PrintAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text);
}

void DrawSearchScreen(Machine& machine, int colorOn) {
  Console& console = machine.console;
  console.Color(0, 0, 0);  // black on black in both schemes
  console.Cls();
  DrawCheckBox(machine, colorOn, 9, 2, 17, 78);
  SetColors(console, 30, 0, 1, colorOn);
  PrintAt(console, 8, 28, " Searching for matches ");
  SetColors(console, 7, 4, 1, colorOn);
  PrintAt(console, 10, 8, "The figures which may appear below give the number of sets of your");
  PrintAt(console, 11, 8, "generated list which had the number of matched numbers written in");
  PrintAt(console, 12, 8, PadTo("the heading just above them.", 64));
  PrintAt(console, 14, 7, "   two       three      four        five         six        seven");
  SetColors(console, 15, 4, 1, colorOn);
  PrintAt(console, 16, 7, "   ___        ___        ___         ___         ___         ___");
}

// "     End of Search     " and the y/n question; true for "Y".
bool AskToPrint(Machine& machine, int colorOn) {
  Console& console = machine.console;
  SetColors(console, 15, 0, 1, colorOn);
  console.Beep();
  PrintAt(console, 8, 28, "     End of Search     ");
  PrintAt(console, 19, 1, "           Do you wish to print out some portion of these? (y/n) ");
  PrintAt(console, 20, 1, "                                ___");
  for (;;) {
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == "Y" || key == "N") {
      PrintAt(console, 20, 34, key);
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
bool ChoosePrintLevel(Machine& machine, int colorOn, int& printLevel) {
  Console& console = machine.console;
  PrintAt(console, 8, 28, Blanks(23));
  PrintAt(console, 19, 1, Blanks(65));
  PrintAt(console, 20, 1, Blanks(36));
  PrintAt(console, 19, 1, "        Use \x1b/\x1a to select level at and above which all will be printed ");
  PrintAt(console, 20, 1, "                              <Enter> to select");
  SetColors(console, 0, 7, 1, colorOn);
  PrintAt(console, 25, 63, " <ESCAPE> = Menu ");
  SetColors(console, 14, 4, 1, colorOn);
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
bool PrintOrComplain(Machine& machine, int colorOn, PrintJob& job) {
  if (job.Finish()) return true;
  ShowPrinterProblem(machine, colorOn);
  return false;
}

}  // namespace

void CheckList(Machine& machine, int16_t& colorOn, int16_t& poolSize, std::string& drawSizeText) {
  ListReader list(machine.File(kListFileName));
  if (!list.IsOpen() || !SkipHeaders(list)) {
    ShowNoListBox(machine, colorOn);
    return;
  }
  DrawEntryScreen(machine, colorOn);
  const DrawMatcher matcher(EnterWinningDraw(machine, colorOn, poolSize),
                            MatchDrawSize(drawSizeText));
  DrawSearchScreen(machine, colorOn);
  MatchTally tally{};
  const bool searched = SearchList(machine, colorOn, list, matcher, tally);
  list.Close();
  if (!searched) return;
  for (;;) {
    if (!AskToPrint(machine, colorOn)) return;
    int printLevel = 2;
    if (!ChoosePrintLevel(machine, colorOn, printLevel)) return;
    // Ask first, so that a printer that is off never takes a print-out for done.
    if (PrinterStatus(machine, 1) != Printer::kReady) {
      ShowPrinterProblem(machine, colorOn);
      return;
    }
    PrintJob job(machine.printer);
    ListReader again(machine.File(kListFileName));
    const bool hadSets = WriteMatchReport(again, matcher, printLevel, job);
    again.Close();
    if (!PrintOrComplain(machine, colorOn, job) || hadSets) return;
    // A list without sets printed only a page end; the question comes again.
  }
}
