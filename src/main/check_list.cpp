// Main-menu item 4: the winning draw is typed in, every set of the list is
// matched against it with a running tally by level, and the sets at or above
// a chosen level can be printed with their drawn numbers marked.
#include <string>

#include "main/digit_field.h"
#include "main/list_file.h"
#include "main/match_report.h"
#include "main/match_search.h"
#include "main/message_box.h"
#include "main/printer_problem_box.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/field_input.h"
#include "screen/logos.h"
#include "screen/text_forms.h"

namespace {

// Where each level's tally stands on row 16, and its colour on red.
struct LevelShow {
  int column;
  int color;
};
constexpr LevelShow kLevels[8] = {{0, 0},  {0, 0},  {10, 0}, {21, 0},
                                  {32, 9}, {44, 11}, {56, 15}, {68, 14}};

constexpr int kFieldColumn = 42;

// The three header lines; false when the list has fewer.
bool SkipHeaders(ListReader& list) {
  std::string line;
  for (int i = 0; i < 3; ++i) {
    if (!list.ReadLine(line)) return false;
  }
  return true;
}

void DrawCheckFrame(Machine& machine, int colorOn, int top, int bottom, int left, int right) {
  DrawBox(machine.video, SchemeAttr(colorOn, TextAttr(4, 4), TextAttr(7, 0)), 2,
          SchemeAttr(colorOn, TextAttr(8, 4), TextAttr(7, 0)), 0, top, left, bottom, right);
  DrawTitleLogo(machine.video, 1, 1, colorOn);
  DrawMakerLogo(machine.console, 1, 69, colorOn);
}

void PrintAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text);
}

// ---- The winning draw entry ----

void DrawEntryScreen(Machine& machine, int colorOn) {
  Console& console = machine.console;
  SetColors(console, 7, 0, 1, colorOn);
  console.Cls();
  DrawCheckFrame(machine, colorOn, 3, 21, 20, 60);
  SetColors(console, 0, 4, 1, colorOn);
  PrintAt(console, 5, 32, " Winning Draw Input ");
  for (int n = 1; n <= 7; ++n) {
    SetColors(console, 7, 4, 1, colorOn);
    PrintAt(console, 5 + 2 * n, 38, NumericForm(n));
    SetColors(console, 15, 4, 1, colorOn);
    console.PrintLine(" __ ");
    SetColors(console, 7, 4, 1, colorOn);
  }
  SetColors(console, 14, 0, 1, colorOn);
  PrintAt(console, 8, 1, " Type each number ");
  PrintAt(console, 9, 1, "   then  <ENTER>");
  PrintAt(console, 12, 1, " \x18 to backup ");
}

// "<Space> if no entry" beside entry 6 or 7 while it is typed.
void ShowHint(Console& console, int colorOn, int n) {
  SetColors(console, 14, 0, 1, colorOn);
  PrintAt(console, 17, 1, n == 6 ? "<Space> if no entry" : Blanks(19));
  PrintAt(console, 19, 1, n == 7 ? "<Space> if no entry" : Blanks(19));
  SetColors(console, 15, 4, 1, colorOn);
}

// A refusal: blinking yellow on red under the fields.
void ShowRefusal(Console& console, int colorOn, std::string_view message) {
  SetColors(console, 30, 4, 1, colorOn);
  PrintAt(console, 20, 25, message);
  SetColors(console, 15, 4, 1, colorOn);
}

WinningDraw EnterWinningDraw(Machine& machine, int colorOn, int poolSize) {
  Console& console = machine.console;
  WinningDraw draw;
  std::string buffer;
  SetColors(console, 15, 4, 1, colorOn);
  int n = 0;
  bool nextEntry = true;
  for (;;) {
    if (nextEntry) {
      ++n;
      ShowHint(console, colorOn, n);
    }
    nextEntry = false;
    std::string& entry = draw[static_cast<std::size_t>(n - 1)];
    const int row = 5 + 2 * n;
    console.Locate(row, kFieldColumn);
    console.PrintLine("__ ");
    console.Locate(row, kFieldColumn);
    console.PrintLine(entry);
    DigitField(machine, row, kFieldColumn, 2, buffer);
    if (buffer == "N" && n == 7) break;  // Space at the last entry ends the draw
    ShowHint(console, colorOn, n);

    bool repeat = false;
    for (int earlier = 0; earlier < n - 1; ++earlier) {
      if (buffer == draw[static_cast<std::size_t>(earlier)]) {
        console.Beep();
        buffer.clear();
        repeat = true;
      }
    }
    if (repeat) {
      ShowRefusal(console, colorOn, "REPEAT  ");
      continue;
    }
    if (buffer == "H") {
      if (n > 1) {
        --n;
        ShowHint(console, colorOn, n);
      } else {
        console.Beep();
      }
      buffer = draw[static_cast<std::size_t>(n - 1)];
      continue;
    }
    // Entry 6 takes anything below 1, so a five-number draw can skip it.
    const double value = NumericValue(buffer);
    if (value < 1 && n != 6) {
      console.Beep();
      ShowRefusal(console, colorOn, "No number");
      entry.clear();
      buffer.clear();
      continue;
    }
    if (value > poolSize) {
      console.Beep();
      ShowRefusal(console, colorOn, "OVER" + NumericForm(poolSize));
      entry.clear();
      buffer.clear();
      ShowHint(console, colorOn, n);
      continue;
    }
    entry = buffer;
    PrintAt(console, 20, 25, Blanks(10));
    if (n == 7) break;
    buffer = draw[static_cast<std::size_t>(n)];
    nextEntry = true;
  }
  for (auto& text : draw) text = TrimBlanks(text);
  return draw;
}

// ---- The match search ----

void DrawSearchScreen(Machine& machine, int colorOn) {
  Console& console = machine.console;
  console.Color(0, 0, 0);  // black on black in both schemes
  console.Cls();
  DrawCheckFrame(machine, colorOn, 9, 17, 2, 78);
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

void ShowTallyFigure(Console& console, int colorOn, int level, std::int64_t figure) {
  SetColors(console, kLevels[level].color, 4, 1, colorOn);
  console.Locate(16, kLevels[level].column);
  console.ShowCursor(false);
  console.PrintLine(NumericForm(static_cast<long long>(figure)));
}

// Tallies every set line after the headers; false when Esc stopped it.
bool SearchList(Machine& machine, int colorOn, ListReader& list, const DrawMatcher& matcher) {
  SetColors(machine.console, 15, 4, 1, colorOn);
  machine.keyboard.BeginLooks();
  MatchTally tally{};
  std::string line;
  while (list.ReadLine(line)) {
    if (machine.keyboard.Look() == keys::kEsc) return false;
    const int level = TallyLevel(matcher.MatchCount(line));
    ++tally[static_cast<std::size_t>(level)];
    if (level >= 2) ShowTallyFigure(machine.console, colorOn, level, tally[static_cast<std::size_t>(level)]);
  }
  return true;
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
  console.Locate(13, kLevels[level].column - 1);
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

// Hands the job to the printer, or shows why it could not; false then.
bool PrintOrComplain(Machine& machine, int colorOn, const PrintJob& job) {
  if (machine.printer.Submit(job.Bytes())) return true;
  ShowPrinterProblemBox(machine, colorOn);
  return false;
}

}  // namespace

void CheckList(Machine& machine, int16_t& colorOn, int16_t& poolSize, std::string& drawSizeText) {
  WinningDraw draw;
  {
    ListReader list(machine.File(kListFileName));
    if (!list.IsOpen() || !SkipHeaders(list)) {
      ShowNoListBox(machine, colorOn);
      return;
    }
    DrawEntryScreen(machine, colorOn);
    draw = EnterWinningDraw(machine, colorOn, poolSize);
    DrawSearchScreen(machine, colorOn);
    const DrawMatcher matcher(draw, MatchDrawSize(drawSizeText));
    if (!SearchList(machine, colorOn, list, matcher)) return;
  }
  const DrawMatcher matcher(draw, MatchDrawSize(drawSizeText));
  for (;;) {
    if (!AskToPrint(machine, colorOn)) return;
    int printLevel = 2;
    if (!ChoosePrintLevel(machine, colorOn, printLevel)) return;
    // Ask first, so that a printer that is off never takes a print-out for done.
    if (machine.printer.Status() != Printer::kReady) {
      ShowPrinterProblemBox(machine, colorOn);
      return;
    }
    PrintJob job;
    ListReader list(machine.File(kListFileName));
    const bool hadSets = WriteMatchReport(list, matcher, printLevel, job);
    if (!PrintOrComplain(machine, colorOn, job) || hadSets) return;
    // A list without sets printed only a page end; the question comes again.
  }
}
