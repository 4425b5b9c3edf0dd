/*
 * Gathers the draws of a history one at a time, then writes them as a page: a timeline of best
 * matches, a summary by level and the skipped lines. AddDraw stores lines, bests and days in
 * vectors that share one index, the draw's place in the file. The dates may read two ways, and
 * which one holds is known only after the last draw, so Write must follow all the adding. Timeline
 * then asks ChartOrder for the order, while Summary takes its counts from the totals handed in.
 */
#include "commands/history_html.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "commands/page_style.h"
#include "commands/report_text.h"
#include "files/draw_date.h"

namespace {

// The summary has no row for a level below this one.
constexpr int kLowestLevel = 2;
// Also the cap on a stored best, and so the last index of the counts by level in Timeline.
constexpr int kHighestLevel = 7;
// A long history is drawn as this many runs of draws across the chart.
constexpr std::size_t kRuns = 360;

std::string Draws(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " draw" : " draws");
}

// The sum of the steps from one day to the next in the order of the file:
// a file in date order, old to new or new to old, steps a week or so a
// draw; the wrong reading of its dates jumps months.
std::int64_t Wander(const std::vector<std::int32_t>& days) {
  std::int64_t steps = 0;
  for (std::size_t i = 1; i < days.size(); ++i) {
    // Steps count without their sign, so going back and forth adds up: days 10, 17, 24 give 14,
    // but 10, 100, 24 give 166. Widening first keeps the difference of two 32-bit days from
    // overflowing.
    steps += std::abs(static_cast<std::int64_t>(days[i]) - days[i - 1]);
  }
  return steps;
}

struct YearMonth {
  int year = 0, month = 0;
};
YearMonth YearMonthOf(std::int32_t day) {
  // This relies on DayText writing the year in the first four characters and the month in the
  // sixth and seventh.
  const std::string text = DayText(day);
  return {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2))};
}

struct DayTick {
  std::int32_t day = 0;
  std::string label;
};

// Ticks at the start of every 1, 3 or 6 months or of every 1, 2, 5, ... 1000
// years, the finest that leaves room for each label; the first and the last
// day when the draws span too short a time for two of them.
std::vector<DayTick> DateTicks(std::int32_t first, std::int32_t last, double width) {
  constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A label gets 64 units: a width of 720 holds 11 of them, and one more tick stands at the edge,
  // so 12 may be shown. Two full calendar years have 24 month starts, too many, and so get the 8
  // quarter starts.
  const std::size_t room = static_cast<std::size_t>(width / 64) + 1;
  const YearMonth from = YearMonthOf(first), to = YearMonthOf(last);
  const std::pair<bool, int> steps[] = {
      {true, 1},   {true, 3},   {true, 6},    {false, 1},   {false, 2},   {false, 5},   {false, 10},
      {false, 20}, {false, 50}, {false, 100}, {false, 200}, {false, 500}, {false, 1000}};
  for (const auto& [inMonths, every] : steps) {
    std::vector<DayTick> ticks;
    // The walk ends after the year in which the ticks outgrow the room, so a fine step over
    // centuries is given up early.
    for (int year = from.year; year <= to.year && ticks.size() <= room; ++year) {
      for (int month = 1; month <= 12; ++month) {
        // Steps are counted from January or from year 0, not from the first draw, so ticks fall on
        // round places: every 3 months is Jan, Apr, Jul, Oct, and every 5 years is 2000, 2005.
        if (inMonths ? (month - 1) % every != 0 : month != 1 || year % every != 0) continue;
        const std::int32_t day = *DayNumber(year, month, 1);
        if (day < first || day > last) continue;
        std::string label = std::to_string(year);
        if (inMonths) {
          // The year is written in January and on the first tick only: Nov 2020, Dec, Jan 2021.
          label = month == 1 || ticks.empty() ? kMonthNames[month - 1] + (" " + label)
                                              : kMonthNames[month - 1];
        }
        ticks.push_back({day, label});
      }
    }
    if (ticks.size() >= 2 && ticks.size() <= room) return ticks;
  }
  // Two ticks for one day would lie on top of each other.
  if (first == last) return {{first, DayText(first)}};
  return {{first, DayText(first)}, {last, DayText(last)}};
}

// One mark of the chart: a draw, or in a long history a run of draws one
// after another in the chart's order.
struct Mark {
  std::size_t first = 0, last = 0;  // places in the chart's order
  // atBest counts the draws of the mark whose best match equals best.
  std::int64_t draws = 0, atBest = 0;
  // Below every level, so the first draw of a run replaces it even when that draw matched nothing.
  int best = -1;
  double x = 0;
};

}  // namespace

HistoryPage::HistoryPage(std::string listName, std::string drawsFile, std::string listInWords,
                         int drawSize)
    : listName_(std::move(listName)),
      drawsFile_(std::move(drawsFile)),
      listInWords_(std::move(listInWords)),
      drawSize_(drawSize) {}

// Keeps both readings of a date, day first and month first, until ChartOrder can compare them over
// the whole file. While the two agree, only dayFirst_ is filled and an empty monthFirst_ stands
// for the same days.
void HistoryPage::AddDraw(int line, const std::optional<std::string>& date, int best) {
  lines_.push_back(static_cast<std::uint32_t>(line));
  // The value is later an index into the counts by level, so it is held to 0 through 7, which also
  // fits the byte.
  best_.push_back(static_cast<std::uint8_t>(std::clamp(best, 0, kHighestLevel)));
  if (undated_) return;
  const DrawDate day = date ? ReadDrawDate(*date) : DrawDate{};
  if (!day.dayFirst && !day.monthFirst) {
    // One draw without a date puts every draw in the order of the file.
    undated_ = true;
    // The days gathered so far have no more use: ChartOrder returns before it looks at them.
    dayFirst_ = {};
    monthFirst_ = {};
    return;
  }
  // A reading the date does not have is stored as kNoDay. It keeps the places in step with lines_
  // and rules that reading out for the whole file.
  dayFirst_.push_back(day.dayFirst.value_or(kNoDay));
  const std::int32_t monthFirst = day.monthFirst.value_or(kNoDay);
  // The first draw whose readings differ copies the earlier days, on which both agreed. If that is
  // the third draw, two days are copied and its own is added below, so both vectors hold three.
  if (monthFirst_.empty() && monthFirst != dayFirst_.back()) {
    monthFirst_.assign(dayFirst_.begin(), dayFirst_.end() - 1);
  }
  // The second test matters when the very first draw differs: the copy above is then empty, and
  // the first test alone would lose its day.
  if (!monthFirst_.empty() || monthFirst != dayFirst_.back()) monthFirst_.push_back(monthFirst);
}

void HistoryPage::AddSkipped(int line, std::string reason) {
  // Every skipped line is counted but only the first kSkippedShown are kept, so a file of bad
  // lines does not fill memory. Write tells how many more there were.
  ++skippedCount_;
  if (skipped_.size() < kSkippedShown) skipped_.push_back({line, std::move(reason)});
}

HistoryPage::Order HistoryPage::ChartOrder() const {
  Order order;
  // draws holds places in the file, in the order of the chart. days stays empty unless the chart
  // goes by date, and Timeline takes empty days to mean the order of the file.
  order.draws.resize(best_.size());
  std::iota(order.draws.begin(), order.draws.end(), 0u);
  auto dated = [](const std::vector<std::int32_t>& days) {
    return !days.empty() && std::find(days.begin(), days.end(), kNoDay) == days.end();
  };
  // Where both readings of the dates are days, the one whose file steps
  // least from draw to draw; day first when they step alike.
  const std::vector<std::int32_t>* days = nullptr;
  if (undated_) return order;
  if (dated(dayFirst_)) days = &dayFirst_;
  // Weekly draws on 02/01 and 09/01 lie 7 days apart read day first, but about 212 read month
  // first, so day first wins. Wander runs only when both readings are complete, so it does not
  // meet kNoDay.
  if (!monthFirst_.empty() && dated(monthFirst_) &&
      (!days || Wander(monthFirst_) < Wander(dayFirst_))) {
    days = &monthFirst_;
  }
  if (!days) return order;
  // Stable, so that several draws of one day keep the order of the file.
  std::stable_sort(order.draws.begin(), order.draws.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return (*days)[a] < (*days)[b]; });
  order.days.reserve(order.draws.size());
  // These days follow the chart's order, unlike dayFirst_ and monthFirst_: index them by place in
  // the chart, not by draw.
  for (std::uint32_t draw : order.draws) order.days.push_back((*days)[draw]);
  return order;
}

void HistoryPage::Timeline(HtmlWriter& html) const {
  const Order order = ChartOrder();
  const std::size_t draws = order.draws.size();
  const bool dated = !order.days.empty();
  const bool runs = draws > kMarksOneByOne;
  const std::string inOrder = dated ? "in date order" : "in the order of the file";
  html.Markup("<section>\n")
      .Element("h2", "The best match in each draw")
      .Markup("\n")
      .Element("p", std::string(runs ? "Each mark a run of draws one after another, "
                                     : "One mark for each draw, ") +
                        inOrder + " from left to right, as high as the best set " +
                        (runs ? "of any draw of the run " : "") + "matched.")
      .Markup("\n<figure>\n");
  const int levels = std::max(drawSize_, 1);
  constexpr double kLeft = 56, kTop = 12, kRow = 22, kPlotWidth = 720;
  const double plotHeight = kRow * levels;
  std::vector<std::int64_t> byBest(static_cast<std::size_t>(kHighestLevel + 1), 0);
  for (std::uint8_t best : best_) ++byBest[best];

  // Where a draw stands across the chart, from 0 to 1.
  const std::int32_t firstDay = dated ? order.days.front() : 0;
  const std::int32_t span = dated ? order.days.back() - firstDay : 0;
  auto across = [&](std::size_t place) {
    // Without dates a draw stands in the middle of an equal share: four draws stand at 0.125,
    // 0.375, 0.625 and 0.875.
    if (!dated) return (static_cast<double>(place) + 0.5) / static_cast<double>(draws);
    // With dates the first day is the left edge and the last the right. Draws all on one day stand
    // in the middle, which also avoids dividing by zero.
    return span == 0 ? 0.5 : static_cast<double>(order.days[place] - firstDay) / span;
  };
  std::vector<Mark> marks;
  if (!runs) {
    for (std::size_t place = 0; place < draws; ++place) {
      const int best = best_[order.draws[place]];
      marks.push_back({place, place, 1, 1, best, kLeft + kPlotWidth * across(place)});
    }
  } else {
    marks.resize(kRuns);
    for (std::size_t place = 0; place < draws; ++place) {
      // Dated runs cover equal stretches of time, undated ones about equal numbers of draws. The 1
      // added to the span keeps the last day in range: with a span of 3599 days it gives 3599 *
      // 360 / 3600, which is run 359, where dividing by the span alone would give 360, past the
      // end.
      const std::size_t run = dated ? static_cast<std::size_t>(order.days[place] - firstDay) *
                                          kRuns / (static_cast<std::size_t>(span) + 1)
                                    : place * kRuns / draws;
      Mark& mark = marks[run];
      const int best = best_[order.draws[place]];
      // The run does not fall as place grows, so its draws lie next to each other and first and
      // last bound them.
      if (mark.draws == 0) mark.first = place;
      mark.last = place;
      ++mark.draws;
      // A higher best starts the count again, and the line after this block then counts the draw
      // itself: bests of 2, 3, 3, 1 end as best 3 with atBest 2.
      if (best > mark.best) {
        mark.best = best;
        mark.atBest = 0;
      }
      mark.atBest += best == mark.best;
      mark.x = kLeft + kPlotWidth * (static_cast<double>(run) + 0.5) / kRuns;
    }
    // A stretch of days without a draw leaves its run empty. These go before the marks are counted
    // and numbered in the table.
    std::erase_if(marks, [](const Mark& mark) { return mark.draws == 0; });
  }
  auto where = [&](std::size_t place) {
    return dated ? DayText(order.days[place])
                 : "line " + std::to_string(lines_[order.draws[place]]);
  };

  std::string description = Draws(static_cast<std::int64_t>(draws)) + " " + inOrder;
  // where reads the vectors at the place given, so it must not be called when there is no draw.
  if (draws > 0) description += ", " + where(0) + " to " + where(draws - 1);
  description += ".";
  if (runs) description += " Drawn as " + std::to_string(marks.size()) + " runs of draws.";
  for (int level = 0; level <= levels; ++level) {
    description += " Best " + std::to_string(level) + ": " +
                   Draws(byBest[static_cast<std::size_t>(level)]) + ".";
  }
  description += runs ? " The table below lists every run." : " The table below lists every draw.";
  SvgChart chart(html, static_cast<int>(kLeft + kPlotWidth + 16),
                 static_cast<int>(kTop + plotHeight + 44),
                 "The best match of the list in each of " +
                     Draws(static_cast<std::int64_t>(draws)) + ", " + inOrder,
                 description);
  // In SVG y grows downwards, so a higher level has a smaller y. With six levels the plot is 132
  // high: level 0 lies at 144 and level 6 at 12.
  auto levelY = [&](int level) { return kTop + plotHeight - kRow * level; };
  for (int level = 0; level <= levels; ++level) {
    chart.Line(kLeft, levelY(level), kLeft + kPlotWidth, levelY(level), "grid");
    chart.Label(kLeft - 8, levelY(level) + 4, std::to_string(level), "tick", "end");
  }
  // A run has 720 / 360 = 2 units and its mark fills 1.6 of them. A single draw's mark fills four
  // fifths of its share, within 1 to 8: 100 draws give 5.76, while 50 would give 11.52 and get 8.
  // Counting at least one draw avoids dividing by zero in an empty file.
  const double markWidth =
      runs ? kPlotWidth / kRuns * 0.8
           : std::clamp(kPlotWidth / static_cast<double>(std::max<std::size_t>(draws, 1)) * 0.8,
                        1.0, 8.0);
  for (const Mark& mark : marks) {
    std::string tip, attributes;
    if (runs) {
      tip = where(mark.first) + " to " + where(mark.last) + ": " + Draws(mark.draws) + ", best " +
            std::to_string(mark.best) + " in " + Draws(mark.atBest);
      attributes = "data-draws=\"" + std::to_string(mark.draws) + "\" data-best=\"" +
                   std::to_string(mark.best) + "\"";
    } else {
      const std::uint32_t line = lines_[order.draws[mark.first]];
      tip = "Line " + std::to_string(line) +
            (dated ? ", " + DayText(order.days[mark.first]) : std::string()) + ": best " +
            std::to_string(mark.best);
      attributes = "data-line=\"" + std::to_string(line) + "\"";
      if (dated) attributes += " data-date=\"" + DayText(order.days[mark.first]) + "\"";
    }
    chart.Rect(mark.x - markWidth / 2, levelY(mark.best) - 4, markWidth, 8, "mark", tip,
               attributes);
  }
  const double base = kTop + plotHeight;
  if (dated) {
    for (const DayTick& tick : DateTicks(firstDay, order.days.back(), kPlotWidth)) {
      // The same scale as for the marks, the middle for a single day included, so that a tick
      // stands under the draws of its day.
      const double x =
          span == 0 ? kLeft + kPlotWidth / 2 : kLeft + kPlotWidth * (tick.day - firstDay) / span;
      chart.Line(x, base, x, base + 5, "axis");
      chart.Label(x, base + 18, tick.label, "tick date", "middle");
    }
  } else if (draws > 0) {
    chart.Label(kLeft, base + 18, where(0), "tick");
    chart.Label(kLeft + kPlotWidth, base + 18, where(draws - 1), "tick", "end");
  }
  chart.Label(kLeft + kPlotWidth / 2, base + 34, "the draws " + inOrder, "tick", "middle");
  chart.Label(12, kTop + plotHeight / 2, "best", "tick", "middle");
  chart.End();
  html.Markup("</figure>\n");
  // The section opened at the top must be closed on this early way out too.
  if (draws == 0) {
    html.Element("p", "The file holds no draw.").Markup("\n</section>\n");
    return;
  }
  html.Markup("<details>\n");
  if (runs) {
    // A long history's table is its runs: the summary below counts every draw.
    html.Element("summary", "Every run of draws as a table").Markup("\n");
    TableStart(html, "The best match in each run of draws",
               {"Run", "From", "To", "Draws", "Best match", "Draws at best"}, "runs");
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const Mark& mark = marks[i];
      TableRow(html, {{std::to_string(i + 1), ""},
                      {where(mark.first), ""},
                      {where(mark.last), ""},
                      {std::to_string(mark.draws), ""},
                      {std::to_string(mark.best), ""},
                      {std::to_string(mark.atBest), ""}});
    }
  } else {
    html.Element("summary", "Every draw as a table").Markup("\n");
    std::vector<std::string> headings = {"Draw", "Line"};
    if (dated) headings.push_back("Date");
    headings.push_back("Best match");
    TableStart(html, "The best match in each draw", headings, "draws");
    for (std::size_t place = 0; place < draws; ++place) {
      // The first column is the place in the chart and the second the line in the file. They can
      // run in different orders when the draws are sorted by date.
      std::vector<HtmlCell> cells = {{std::to_string(place + 1), ""},
                                     {std::to_string(lines_[order.draws[place]]), ""}};
      // Tied to the same test as the Date heading, so that cells and headings stay in line.
      if (dated) cells.push_back({DayText(order.days[place]), ""});
      cells.push_back({std::to_string(best_[order.draws[place]]), ""});
      TableRow(html, cells);
    }
  }
  TableEnd(html);
  html.Markup("</details>\n</section>\n");
}

void HistoryPage::Summary(HtmlWriter& html, const HistoryTotals& totals) const {
  html.Markup("<section>\n")
      .Element("h2", "Over " + Draws(totals.draws))
      .Markup("\n")
      .Element("p",
               "For each level, the draws in which at least one set matched it, and the draws "
               "whose best set matched exactly that; both bars on the scale of every draw.")
      .Markup("\n<figure>\n");
  constexpr double kLabelWidth = 48, kBarWidth = 480, kBarHeight = 16, kRowGap = 12, kTop = 34;
  const double rowHeight = 2 * kBarHeight + kRowGap;
  // No level above the draw size: a 6-number game has no row for 7.
  const int highest = std::clamp(drawSize_, kLowestLevel, kHighestLevel);
  // A draw size of 6 gives levels 2 to 6, so five rows. The clamp leaves one row even for a draw
  // size of 1.
  const int rows = highest - kLowestLevel + 1;
  std::string description;
  for (int level = kLowestLevel; level <= highest; ++level) {
    const std::size_t i = static_cast<std::size_t>(level);
    description += "Level " + std::to_string(level) + ": " + Draws(totals.withSet[i]) +
                   " with a set matching, " + std::to_string(totals.best[i]) +
                   " whose best set matched. ";
  }
  // Drops the space after the last level. With at least one row the text is not empty, which
  // pop_back requires.
  description.pop_back();
  SvgChart chart(html, 680, static_cast<int>(kTop + rowHeight * rows),
                 "The draws at each level over " + Draws(totals.draws), description);
  chart.Rect(kLabelWidth, 6, 14, 12, "ours");
  chart.Label(kLabelWidth + 20, 16, "Draws with a set matching", "legend");
  chart.Rect(kLabelWidth + 200, 6, 14, 12, "random");
  chart.Label(kLabelWidth + 220, 16, "Draws whose best set matched", "legend");
  // The shared scale of both bars: 25 of 100 draws fill 120 of the 480 units. With no draws the
  // divisor is 1 and the bars have no width.
  const double whole = static_cast<double>(std::max<std::int64_t>(totals.draws, 1));
  for (int level = kLowestLevel; level <= highest; ++level) {
    const std::size_t i = static_cast<std::size_t>(level);
    // A row takes two bars of 16 and a gap of 12, so 44: level 2 starts at 34 and level 3 at 78.
    const double y = kTop + rowHeight * (level - kLowestLevel);
    const double withWidth = kBarWidth * static_cast<double>(totals.withSet[i]) / whole;
    const double bestWidth = kBarWidth * static_cast<double>(totals.best[i]) / whole;
    const std::string levelText = std::to_string(level);
    chart.Label(kLabelWidth - 8, y + kBarHeight + 4, levelText, "level", "end");
    chart.Rect(kLabelWidth, y, withWidth, kBarHeight, "ours",
               "Level " + levelText + ": draws with a set matching",
               "data-level=\"" + levelText + "\"");
    chart.Label(kLabelWidth + withWidth + 6, y + 12, std::to_string(totals.withSet[i]), "figure");
    chart.Rect(kLabelWidth, y + kBarHeight, bestWidth, kBarHeight, "random",
               "Level " + levelText + ": draws whose best set matched",
               "data-level=\"" + levelText + "\"");
    chart.Label(kLabelWidth + bestWidth + 6, y + kBarHeight + 12, std::to_string(totals.best[i]),
                "figure");
  }
  chart.End();
  html.Markup("</figure>\n");
  std::vector<std::string> headings = {"Over " + Draws(totals.draws) + ":"};
  for (int level = kLowestLevel; level <= highest; ++level) {
    headings.push_back(std::to_string(level));
  }
  TableStart(html, "The summary", headings, "summary");
  // The last row counts sets and not draws, so it can exceed the number of draws. It stands in the
  // table but has no bar, since the bars are scaled to the draws.
  const std::pair<const char*, const MatchTally*> rowsOfTable[] = {
      {"Draws with a set matching", &totals.withSet},
      {"Draws whose best set matched", &totals.best},
      {"Sets matching, in all", &totals.sets}};
  for (const auto& [label, figures] : rowsOfTable) {
    std::vector<HtmlCell> cells = {{label, ""}};
    for (int level = kLowestLevel; level <= highest; ++level) {
      cells.push_back({std::to_string((*figures)[static_cast<std::size_t>(level)]), ""});
    }
    TableRow(html, cells);
  }
  TableEnd(html);
  html.Markup("</section>\n");
}

void HistoryPage::Write(HtmlWriter& html, const HistoryTotals& totals) const {
  const std::string title = listInWords_ + ", over " +
                            GroupedCount(static_cast<std::uint64_t>(totals.draws)) +
                            (totals.draws == 1 ? " past draw" : " past draws");
  PageStart(html, title, kPageStyle);
  html.Element("h1", title)
      .Markup("\n")
      .Element("p",
               "The list " + listName_ + " over the draws of " + drawsFile_ + ": " +
                   Draws(totals.draws) + " checked, " + std::to_string(skippedCount_) +
                   (skippedCount_ == 1 ? " line" : " lines") + " skipped.",
               "class=\"file\"")
      .Markup("\n");
  Timeline(html);
  Summary(html, totals);
  html.Markup("<section>\n").Element("h2", "Lines skipped").Markup("\n");
  if (skipped_.empty()) {
    html.Element("p", "None: every line that is not blank or the header holds a draw.");
  } else {
    html.Markup("<ul class=\"skipped\">\n");
    for (const Skipped& line : skipped_) {
      html.Element("li", "Line " + std::to_string(line.line) + ": " + line.reason).Markup("\n");
    }
    html.Markup("</ul>");
    // Compares the full count with the lines kept, so the note appears only when AddSkipped left
    // some out.
    if (skippedCount_ > skipped_.size()) {
      html.Markup("\n").Element("p", "And " + std::to_string(skippedCount_ - skipped_.size()) +
                                         " lines more, as the standard error names them.");
    }
  }
  html.Markup("\n</section>\n");
  PageEnd(html);
}
