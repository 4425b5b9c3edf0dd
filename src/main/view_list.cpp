// The current list on the screen: its three header lines, then the sets three
// to a row, a screen at a time.
#include <string>

#include "files/list_file.h"
#include "files/list_header.h"
#include "main/message_box.h"
#include "main/screens.h"
#include "screen/colors.h"
#include "screen/logos.h"
#include "screen/prompts.h"
#include "text/text_forms.h"
#include "wheel/split_pool_line.h"

namespace {
constexpr int kFirstSetRow = 7;
constexpr int kLaterSetRow = 6;
constexpr int kLastSetRow = 23;
constexpr int kFirstSetColumn = 6;
constexpr int kLastSetColumn = 52;
constexpr int kSetColumnWidth = 23;

// A header row from column 3: the text padded to 77 characters and cut at
// column 80, so that a long line never wraps over the next row.
void PrintHeaderRow(Console& console, int row, const std::string& text) {
  console.Locate(row, 3);
  console.Print(PadTo(text, 77).substr(0, 78));
}

void DrawHeader(Machine& machine, const ColorScheme& scheme, const std::string& description,
                const std::string& poolLine, const std::string& keyLine) {
  Console& console = machine.console;
  PrintHeaderRow(console, 1, " " + description);

  scheme.Use(console, style::kPanelHighlight);
  const PoolPieces pool = SplitPoolLine(poolLine);
  PrintHeaderRow(console, 2, " " + pool.piece[0]);
  if (!pool.piece[1].empty()) PrintHeaderRow(console, 3, " " + pool.piece[1]);
  // Piece 3 starts one column further left than the others.
  if (!pool.piece[2].empty()) PrintHeaderRow(console, 4, pool.piece[2]);
  if (!pool.piece[3].empty()) PrintHeaderRow(console, 5, " " + pool.piece[3]);

  scheme.Use(console, style::kPanel);
  // The key line goes under the last pool piece; a fourth cut still leaves
  // four pieces, so the line stays on row 6 rather than among the sets.
  const int pieceRows = pool.cuts < 3 ? pool.cuts : 3;
  if (!keyLine.empty()) PrintHeaderRow(console, pieceRows + 3, " " + keyLine);

  DrawMakerLogo(console, 5, 74, scheme);
}

// " - More - " and its keys: true to go on with the next screen, false for Esc.
bool NextScreen(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  scheme.Use(console, style::kMore);
  console.Locate(25, 36);
  console.Print(" - More - ");
  for (;;) {
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kEnter) break;
    if (key == keys::kEsc) return false;
    console.Beep();
  }
  ClearStatusLine(console, scheme);
  ShowContinuePrompt(console);
  scheme.Use(console, style::kBlackOnBlackMonoReverse);
  ClearBody(console);
  scheme.Use(console, style::kBar);
  ShowMenuPrompt(console, scheme);
  scheme.Use(console, style::kLightGreenOnBlackMonoReverse);
  return true;
}

// A screen holds few sets, so every set reads the keys afresh: each key typed
// ahead is taken at a set of its own, and an Esc behind another key ends the
// view at the next set.
std::string LookAtKeys(Keyboard& keyboard) {
  keyboard.BeginLooks();
  return keyboard.Look();
}

// Draws the sets from the list's fourth line on; false when Esc ended the view.
bool ShowSets(Machine& machine, const ColorScheme& scheme, ListReader& list) {
  Console& console = machine.console;
  int row = kFirstSetRow;
  int column = kFirstSetColumn;
  scheme.Use(console, style::kLightGreenOnBlack);
  std::string set;
  while (list.ReadLine(set)) {
    if (LookAtKeys(machine.keyboard) == keys::kEsc) return false;
    console.Locate(row, column);
    // A set of seven numbers is 21 characters; a longer (damaged) line is cut
    // so that it stays in its column.
    console.Print(set.substr(0, kSetColumnWidth - 1) + " ");
    if (list.AtEnd()) break;
    column += kSetColumnWidth;
    if (column > kLastSetColumn) {
      column = kFirstSetColumn;
      ++row;
    }
    if (row > kLastSetRow) {
      row = kLaterSetRow;
      if (!NextScreen(machine, scheme)) return false;
    }
  }
  return true;
}
}  // namespace

Next ViewList(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  Console& console = machine.console;
  ListReader list(machine.File(kListFileName));
  if (!list.IsOpen()) {
    ShowNoListBox(machine, scheme);
    return Next::MainMenu;
  }

  scheme.Use(console, style::kPlain);
  console.Cls();
  scheme.Use(console, style::kWhiteOnRedMonoReverse);

  // A list that ends within its header lines shows nothing but the end prompt.
  if (const Outcome<ListHeaderLines> header = ReadListHeader(list); header && !list.AtEnd()) {
    DrawHeader(machine, scheme, header->description, header->poolLine, header->keyLine);
    if (!ShowSets(machine, scheme, list)) return Next::MainMenu;
  }

  list.Close();
  ShowContinuePrompt(console);
  while (machine.keyboard.WaitKey() != keys::kEnter) {
  }
  return Next::MainMenu;
}
