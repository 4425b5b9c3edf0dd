// The current list on paper: a page header, then the sets three to a line
// with an empty line after each, 66 sets a page.
#include <string>
#include <utility>

#include "files/list_file.h"
#include "files/list_header.h"
#include "main/message_box.h"
#include "main/printer_status.h"
#include "main/screens.h"
#include "screen/clock_text.h"
#include "screen/prompts.h"
#include "text/text_forms.h"
#include "wheel/split_pool_line.h"

namespace {
constexpr int kSetsPerPage = 66;
constexpr std::size_t kSetColumnWidth = 20;

struct ListHeader {
  std::string description;
  std::string poolLine;
  std::string keyLine;
  PoolPieces pool;
};

void PrintTitleLines(PrintJob& job, Clock& clock) {
  job.Line("                        K y x   S o f t w a r e 's    ");
  job.Line("                                Z E L P O     ");
  std::string time;
  ClockText(clock, time);
  job.Line(" " + clock.DateText() + "   " + time);
}

void PrintPoolPiece(PrintJob& job, const PoolPieces& pool, std::size_t index) {
  // The third piece goes without the leading blank, as on the screen.
  const std::string lead = index == 2 ? "" : " ";
  job.Line(PadTo(lead + pool.piece[index], 77));
}

void PrintFirstPageHeader(PrintJob& job, Clock& clock, const ListHeader& header) {
  job.Line();
  PrintTitleLines(job, clock);
  job.Line();
  job.Line(" " + header.description);
  job.Line();
  for (std::size_t index = 0; index < header.pool.piece.size(); ++index) {
    if (!header.pool.piece[index].empty()) PrintPoolPiece(job, header.pool, index);
  }
  job.Line();
  job.Line(" " + header.keyLine);
  job.Line();
}

void PrintContinuationHeader(PrintJob& job, Clock& clock, const ListHeader& header, int page) {
  job.Line("                                                                  Page" +
           NumericForm(page));
  job.Line();
  PrintTitleLines(job, clock);
  job.Line();
  job.Line(" " + header.description);
  job.Line();
  // Later pages repeat only the first two pool pieces.
  if (!header.pool.piece[1].empty()) {
    PrintPoolPiece(job, header.pool, 0);
    PrintPoolPiece(job, header.pool, 1);
  } else {
    job.Line(PadTo(" " + header.poolLine, 77));
  }
  job.Line();
  job.Line(" " + header.keyLine);
  job.Line();
}

// A set in its 20-character column. A set of seven numbers is 21 characters,
// so every set keeps at least one blank after it and the next one moves right.
std::string SetInColumn(const std::string& set) { return PadTo(set + " ", kSetColumnWidth); }

void PrintSets(PrintJob& job, Clock& clock, const ListHeader& header, ListReader& list) {
  int page = 1;
  int setsOnLine = 0;
  int setsOnPage = 0;
  std::string set;
  // A printer that has stopped taking the job gets no more of it.
  while (!job.Failed() && list.ReadLine(set)) {
    ++setsOnLine;
    if (setsOnLine == 1) {
      job.Text("       " + SetInColumn(set));
    } else if (setsOnLine == 2) {
      job.Text(SetInColumn(set));
    } else {
      job.Line(set);
      job.Line();
      setsOnLine = 0;
    }
    // The break comes after the 66th set even when it is the last.
    if (++setsOnPage >= kSetsPerPage) {
      ++page;
      setsOnPage = 0;
      job.FormFeed();
      PrintContinuationHeader(job, clock, header, page);
    }
  }
}
}  // namespace

Next PrintList(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  if (PrinterStatus(machine, 1) != Printer::kReady) {
    ShowPrinterProblem(machine, scheme);
    return Next::MainMenu;
  }

  ListReader list(machine.File(kListFileName));
  if (!list.IsOpen()) {
    ShowNoListBox(machine, scheme);
    return Next::MainMenu;
  }
  state.screenName = " Print list ";
  ShowScreenName(machine.console, scheme, state.screenName);

  PrintJob job(machine.printer);
  ListHeader header;
  if (Outcome<ListHeaderLines> lines = ReadListHeader(list); lines && !list.AtEnd()) {
    header.description = std::move(lines->description);
    header.poolLine = std::move(lines->poolLine);
    header.keyLine = std::move(lines->keyLine);
    header.pool = SplitPoolLine(header.poolLine);
    PrintFirstPageHeader(job, machine.clock, header);
    PrintSets(job, machine.clock, header, list);
  }
  // The empty line also ends a printed line that holds only one or two sets.
  job.Line();
  job.FormFeed();
  list.Close();

  if (!job.Finish()) ShowPrinterProblem(machine, scheme);
  return Next::MainMenu;
}
