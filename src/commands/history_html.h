// How a list would have fared over the past draws of a file, as one page:
// the best match in each draw over time, the summary as bars, the lines that
// were skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/html_writer.h"
#include "wheel/lottery_set.h"

// The summary of every draw, as the text of zelpo history prints it.
struct HistoryTotals {
  std::int64_t draws = 0;
  MatchTally withSet{};  // the draws with at least one set at each level
  MatchTally best{};     // the draws whose best set matched exactly each level
  MatchTally sets{};     // the sets at each level over every draw
};

// Gathered as the draws are checked: a draw leaves only its line number and
// its best match, so that a long file costs a few bytes a draw.
class HistoryPage {
 public:
  HistoryPage(std::string listName, std::string drawsFile, int drawSize);

  void AddDraw(int line, int best);
  void AddSkipped(int line, std::string reason);
  void Write(HtmlWriter& html, const HistoryTotals& totals) const;

 private:
  struct Skipped {
    int line;
    std::string reason;
  };
  void Timeline(HtmlWriter& html) const;
  void Summary(HtmlWriter& html, const HistoryTotals& totals) const;

  std::string listName_, drawsFile_;
  int drawSize_;
  std::vector<std::uint32_t> lines_;
  std::vector<std::uint8_t> best_;
  // A file of nothing but bad lines keeps the page's memory bounded: the
  // first reasons are shown, the rest counted.
  static constexpr std::size_t kSkippedShown = 1000;
  std::vector<Skipped> skipped_;
  std::size_t skippedCount_ = 0;
};
