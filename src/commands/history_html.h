// How a list would have fared over the past draws of a file, as one page:
// the best match in each draw over time, the summary as bars, the lines that
// were skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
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

// Gathered as the draws are checked: a draw leaves only its line number, its
// date as a day and its best match, so that a long file costs a few bytes a
// draw.
class HistoryPage {
 public:
  // `listInWords` titles the page: "20 sets of 6 from 12 numbers, a 6/49
  // lottery".
  HistoryPage(std::string listName, std::string drawsFile, std::string listInWords, int drawSize);

  void AddDraw(int line, const std::optional<std::string>& date, int best);
  void AddSkipped(int line, std::string reason);
  void Write(HtmlWriter& html, const HistoryTotals& totals) const;

  // Past this many draws a mark stands for a run of draws.
  static constexpr std::size_t kMarksOneByOne = 2000;

 private:
  struct Skipped {
    int line;
    std::string reason;
  };
  // The draws in the order of the chart, and the day of each when every
  // draw has one.
  struct Order {
    std::vector<std::uint32_t> draws;
    std::vector<std::int32_t> days;
  };
  Order ChartOrder() const;
  void Timeline(HtmlWriter& html) const;
  void Summary(HtmlWriter& html, const HistoryTotals& totals) const;

  std::string listName_, drawsFile_, listInWords_;
  int drawSize_;
  std::vector<std::uint32_t> lines_;
  std::vector<std::uint8_t> best_;
  // The day of each draw read day first and month first, kNoDay where the
  // draw has no such date; none read month first while every date reads the
  // same both ways, and none at all once a draw has no date.
  static constexpr std::int32_t kNoDay = std::numeric_limits<std::int32_t>::min();
  std::vector<std::int32_t> dayFirst_, monthFirst_;
  bool undated_ = false;
  // A file of nothing but bad lines keeps the page's memory bounded: the
  // first reasons are shown, the rest counted.
  static constexpr std::size_t kSkippedShown = 1000;
  std::vector<Skipped> skipped_;
  std::size_t skippedCount_ = 0;
};
