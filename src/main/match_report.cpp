#include "main/match_report.h"

#include <string>

#include "files/list_header.h"

namespace {

constexpr int kLinesPerPage = 53;
constexpr int kSetsPerGroup = 5;

void PageHeader(PrintJob& job) {
  job.Line("               Winning number set       Number of matches");
  job.Line();
}

}  // namespace

bool WriteMatchReport(ListReader& list, const DrawMatcher& matcher, int printLevel, PrintJob& job) {
  std::string line;
  if (!list.IsOpen() || !ReadListHeader(list) || list.AtEnd()) {
    job.Line();
    job.FormFeed();
    return false;
  }
  int group = 0;
  int pageLines = 1;
  PageHeader(job);
  std::string marks;
  std::string printed;
  // A printer that has stopped taking the job gets no more of it.
  while (!job.Failed() && list.ReadLine(line)) {
    if (matcher.MatchMarks(line, marks) < printLevel) continue;
    if (group >= kSetsPerGroup) {
      group = 0;
      job.Line();
      ++pageLines;
    }
    ++group;
    printed.assign(15, ' ');
    printed += line;
    printed.append(11, ' ');
    printed += marks;
    job.Line(printed);
    ++pageLines;
    if (pageLines > kLinesPerPage) {
      pageLines = 1;
      job.FormFeed();
      PageHeader(job);
    }
  }
  job.FormFeed();
  return true;
}
