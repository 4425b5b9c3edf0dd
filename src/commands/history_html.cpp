/*
 * Collects the line number and best match of each draw, then writes one page from them: a
 * timeline, a bar summary and the skipped lines. AddDraw and AddSkipped must come before Write,
 * which only reads what they stored. The timeline comes from the stored draws but the summary from
 * totals the caller passes in, so the two agree only if the same draws went into both.
 */
#include "commands/history_html.h"

#include <algorithm>
#include <utility>

#include "commands/page_style.h"

namespace {

// The levels the summary's bars and table show. A draw whose best is 0 or 1 has no bar of its own
// but still counts in the total that scales the others. The upper bound also caps what AddDraw
// stores.
constexpr int kLowestLevel = 2;
constexpr int kHighestLevel = 7;

std::string Draws(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " draw" : " draws");
}

}  // namespace

HistoryPage::HistoryPage(std::string listName, std::string drawsFile, int drawSize)
    : listName_(std::move(listName)), drawsFile_(std::move(drawsFile)), drawSize_(drawSize) {}

// Both vectors grow together, so one index means the same draw in each. The order of the calls
// becomes the order of the marks from left to right.
void HistoryPage::AddDraw(int line, int best) {
  lines_.push_back(static_cast<std::uint32_t>(line));
  // The clamp to 0..7 lets Timeline use the stored value directly as an index into its eight
  // counts.
  best_.push_back(static_cast<std::uint8_t>(std::clamp(best, 0, kHighestLevel)));
}

void HistoryPage::AddSkipped(int line, std::string reason) {
  // Counted even once the list of reasons is full, because Write takes the number of unlisted
  // lines from the difference.
  ++skippedCount_;
  if (skipped_.size() < kSkippedShown) skipped_.push_back({line, std::move(reason)});
}

void HistoryPage::Timeline(HtmlWriter& html) const {
  const std::size_t draws = best_.size();
  html.Markup("<section>\n")
      .Element("h2", "The best match in each draw")
      .Markup("\n")
      .Element("p",
               "One mark for each draw, in the order of the file from left to right, as high as "
               "the best set matched.")
      .Markup("\n<figure>\n");
  // At least one level, so that the plot has some height even for a draw size of 0.
  const int levels = std::max(drawSize_, 1);
  constexpr double kLeft = 56, kTop = 12, kRow = 22, kPlotWidth = 720;
  const double plotHeight = kRow * levels;
  std::vector<std::int64_t> byBest(static_cast<std::size_t>(kHighestLevel + 1), 0);
  for (std::uint8_t best : best_) ++byBest[best];
  std::string description = Draws(static_cast<std::int64_t>(draws)) + " in file order.";
  for (int level = 0; level <= levels; ++level) {
    description += " Best " + std::to_string(level) + ": " +
                   Draws(byBest[static_cast<std::size_t>(level)]) + ".";
  }
  description += " The table below lists every draw.";
  // The 44 below the plot hold two lines of labels, at 18 and 34 under the base line.
  SvgChart chart(html, static_cast<int>(kLeft + kPlotWidth + 16),
                 static_cast<int>(kTop + plotHeight + 44),
                 "The best match of the list in each past draw of " + drawsFile_, description);
  // SVG's y grows downwards, so higher levels get smaller values: with 6 levels the plot is 132
  // high, level 0 lies at 144 and level 6 at 12.
  auto levelY = [&](int level) { return kTop + plotHeight - kRow * level; };
  for (int level = 0; level <= levels; ++level) {
    chart.Line(kLeft, levelY(level), kLeft + kPlotWidth, levelY(level), "grid");
    chart.Label(kLeft - 8, levelY(level) + 4, std::to_string(level), "tick", "end");
  }
  const double step = draws > 0 ? kPlotWidth / static_cast<double>(draws) : kPlotWidth;
  // Marks take four fifths of their slot, within 1 to 8 units: 100 draws give slots of 7.2 and
  // marks of 5.76, while 7200 draws give slots of 0.1 and marks of 1 that overlap.
  const double markWidth = std::clamp(step * 0.8, 1.0, 8.0);
  for (std::size_t i = 0; i < draws; ++i) {
    // The half step centres a mark in its slot: with 100 draws the first is at 59.6.
    const double x = kLeft + step * (static_cast<double>(i) + 0.5);
    chart.Rect(x - markWidth / 2, levelY(best_[i]) - 4, markWidth, 8, "mark");
  }
  const double base = kTop + plotHeight;
  // front() and back() need at least one stored line.
  if (draws > 0) {
    chart.Label(kLeft, base + 18, "line " + std::to_string(lines_.front()), "tick");
    chart.Label(kLeft + kPlotWidth, base + 18, "line " + std::to_string(lines_.back()), "tick",
                "end");
  }
  chart.Label(kLeft + kPlotWidth / 2, base + 34, "the draws in file order", "tick", "middle");
  chart.Label(12, kTop + plotHeight / 2, "best", "tick", "middle");
  chart.End();
  html.Markup("</figure>\n");
  // Without draws the empty grid stays, and the section is closed here because the return skips
  // the closing markup at the end.
  if (draws == 0) {
    html.Element("p", "The file holds no draw.").Markup("\n</section>\n");
    return;
  }
  html.Markup("<details>\n").Element("summary", "Every draw as a table").Markup("\n");
  TableStart(html, "The best match in each draw", {"Draw", "Line", "Best match"}, "draws");
  for (std::size_t i = 0; i < draws; ++i) {
    TableRow(html, {{std::to_string(i + 1), ""},
                    {std::to_string(lines_[i]), ""},
                    {std::to_string(best_[i]), ""}});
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
  // Two bars and a gap make 44 a level, so six levels under the legend give a chart 298 high.
  const double rowHeight = 2 * kBarHeight + kRowGap;
  const int rows = kHighestLevel - kLowestLevel + 1;
  std::string description;
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    const std::size_t i = static_cast<std::size_t>(level);
    description += "Level " + std::to_string(level) + ": " + Draws(totals.withSet[i]) +
                   " with a set matching, " + std::to_string(totals.best[i]) +
                   " whose best set matched. ";
  }
  // Drops the space after the last sentence; the loop runs for at least one level, so the text is
  // never empty here.
  description.pop_back();
  SvgChart chart(html, 680, static_cast<int>(kTop + rowHeight * rows),
                 "The draws at each level over " + Draws(totals.draws), description);
  chart.Rect(kLabelWidth, 6, 14, 12, "ours");
  chart.Label(kLabelWidth + 20, 16, "Draws with a set matching", "legend");
  chart.Rect(kLabelWidth + 200, 6, 14, 12, "random");
  chart.Label(kLabelWidth + 220, 16, "Draws whose best set matched", "legend");
  // At least 1, so that a history without draws gives bars of no width instead of a division by
  // zero.
  const double whole = static_cast<double>(std::max<std::int64_t>(totals.draws, 1));
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    const std::size_t i = static_cast<std::size_t>(level);
    const double y = kTop + rowHeight * (level - kLowestLevel);
    // Both bars are a share of all draws: 50 of 200 gives 120 of the 480 units.
    const double withWidth = kBarWidth * static_cast<double>(totals.withSet[i]) / whole;
    const double bestWidth = kBarWidth * static_cast<double>(totals.best[i]) / whole;
    const std::string levelText = std::to_string(level);
    chart.Label(kLabelWidth - 8, y + kBarHeight + 4, levelText, "level", "end");
    chart.Rect(kLabelWidth, y, withWidth, kBarHeight, "ours",
               "Level " + levelText + ": draws with a set matching",
               "data-level=\"" + levelText + "\"");
    chart.Label(kLabelWidth + withWidth + 6, y + 12, std::to_string(totals.withSet[i]), "figure");
    // Starts where the bar above ends, so the pair for one level touches and the gap falls between
    // levels.
    chart.Rect(kLabelWidth, y + kBarHeight, bestWidth, kBarHeight, "random",
               "Level " + levelText + ": draws whose best set matched",
               "data-level=\"" + levelText + "\"");
    chart.Label(kLabelWidth + bestWidth + 6, y + kBarHeight + 12, std::to_string(totals.best[i]),
                "figure");
  }
  chart.End();
  html.Markup("</figure>\n");
  std::vector<std::string> headings = {"Over " + Draws(totals.draws) + ":"};
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
    headings.push_back(std::to_string(level));
  }
  TableStart(html, "The summary", headings, "summary");
  // The last row counts sets, not draws, and can exceed the number of draws, so it appears in the
  // table but has no bar on the draws' scale.
  const std::pair<const char*, const MatchTally*> rowsOfTable[] = {
      {"Draws with a set matching", &totals.withSet},
      {"Draws whose best set matched", &totals.best},
      {"Sets matching, in all", &totals.sets}};
  for (const auto& [label, figures] : rowsOfTable) {
    std::vector<HtmlCell> cells = {{label, ""}};
    for (int level = kLowestLevel; level <= kHighestLevel; ++level) {
      cells.push_back({std::to_string((*figures)[static_cast<std::size_t>(level)]), ""});
    }
    TableRow(html, cells);
  }
  TableEnd(html);
  html.Markup("</section>\n");
}

void HistoryPage::Write(HtmlWriter& html, const HistoryTotals& totals) const {
  const std::string title = "The list " + listName_ + " over the past draws of " + drawsFile_;
  PageStart(html, title, kPageStyle);
  html.Element("h1", title)
      .Markup("\n")
      .Element("p", Draws(totals.draws) + " checked, " + std::to_string(skippedCount_) +
                        (skippedCount_ == 1 ? " line" : " lines") + " skipped.")
      .Markup("\n");
  Timeline(html);
  Summary(html, totals);
  html.Markup("<section>\n").Element("h2", "Lines skipped").Markup("\n");
  // Empty means that nothing was skipped at all, since the first skipped line is always kept.
  if (skipped_.empty()) {
    html.Element("p", "None: every line that is not blank or the header holds a draw.");
  } else {
    html.Markup("<ul class=\"skipped\">\n");
    for (const Skipped& line : skipped_) {
      html.Element("li", "Line " + std::to_string(line.line) + ": " + line.reason).Markup("\n");
    }
    html.Markup("</ul>");
    // With 1200 skipped lines the list shows 1000 and this sentence reports the other 200.
    if (skippedCount_ > skipped_.size()) {
      html.Markup("\n").Element("p", "And " + std::to_string(skippedCount_ - skipped_.size()) +
                                         " lines more, as the standard error names them.");
    }
  }
  // The leading line break ends whichever branch ran, as none of them writes its own.
  html.Markup("\n</section>\n");
  PageEnd(html);
}
