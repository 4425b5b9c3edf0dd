#include "commands/report_html.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "commands/list_in_words.h"
#include "commands/page_style.h"
#include "commands/tally_text.h"

namespace {

// The shade of a share of draws in the guarantee's table: none, under a
// quarter, under a half, under three quarters, under all, all.
std::string ShareShade(uint64_t part, uint64_t whole) {
  if (whole == 0 || part == 0) return "s0";
  if (part == whole) return "s5";
  // part / whole < k / 4, in whole numbers; part < whole, so no overflow of
  // 4 * part for any count of draws (at most C(80, 7)).
  for (uint64_t quarter = 1; quarter <= 3; ++quarter) {
    if (4 * part < quarter * whole) return "s" + std::to_string(quarter);
  }
  return "s4";
}

// "6,000" when the share is whole, else "about 111.1".
std::string EvenShareText(uint64_t total, uint64_t numbers) {
  if (total % numbers == 0) return GroupedCount(total / numbers);
  const uint64_t tenths = (total * 10 + numbers / 2) / numbers;
  return "about " + GroupedCount(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The guarantees the list keeps, as a player says them: "3 if 4 and 4 if 6",
// the smallest j for each sure match t of 2 and more; empty when none.
std::string GuaranteesKept(const ListOdds& odds) {
  std::vector<std::string> kept;
  int sure = 1;
  for (std::size_t j = 0; j < odds.guarantee.size(); ++j) {
    const std::optional<int>& best = odds.guarantee[j];
    if (!best || *best <= sure) continue;
    sure = *best;
    kept.push_back(std::to_string(sure) + " if " + std::to_string(j));
  }
  std::string text;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
  }
  return text;
}

// "20 sets of 6 from 12 numbers, a 6/49 lottery, with the guarantee 3 if 5".
std::string PageTitle(const ListReport& report) {
  std::string title = ListTitle(report.list.sets, report.odds.pool, report.odds.draw);
  const std::string kept = GuaranteesKept(report.odds);
  if (kept.empty()) return title;
  return title +
         (kept.find(" and ") == std::string::npos ? ", with the guarantee "
                                                  : ", with the guarantees ") +
         kept;
}

// 10 to the power k as a player reads it: "1,000", "10 million".
std::string PowerOfTen(int k) {
  if (k < 6) return GroupedCount(static_cast<uint64_t>(std::llround(std::pow(10.0, k))));
  const char* names[] = {"million", "billion", "trillion"};
  const int name = std::min((k - 6) / 3, 2);
  return GroupedCount(static_cast<uint64_t>(std::llround(std::pow(10.0, k - 6 - 3 * name)))) + " " +
         names[name];
}

// One scale of "1 in N" for a chart of chances: 1 in 1 at the right end,
// each power of ten a step to the left, down to the power of ten past the
// rarest chance on the chart, so that even that bar shows. The longer the
// bar, the likelier the win, on every chart that draws chances.
class OneInScale {
 public:
  OneInScale(const std::vector<double>& chances, double width) : width_(width) {
    double rarest = 1;
    for (const double chance : chances) {
      if (chance > 0) rarest = std::min(rarest, chance);
    }
    decades_ = std::max(1, static_cast<int>(std::floor(-std::log10(rarest))) + 1);
  }

  double Length(double chance) const {
    if (!(chance > 0)) return 0.0;
    return width_ * std::max(0.0, 1 + std::log10(std::min(chance, 1.0)) / decades_);
  }

  // "on one scale of 1 in N from 1 in 1,000 at the left to 1 in 1 at the right"
  std::string Span() const {
    return "on one scale of 1 in N from 1 in " + PowerOfTen(decades_) +
           " at the left to 1 in 1 at the right";
  }

  // A line at every power of ten from `top` down to the axis at `bottom`, a
  // label under it where there is room for one, and what the scale means.
  void Draw(SvgChart& chart, double left, double top, double bottom,
            std::string_view tickClass) const {
    const double spacing = width_ / decades_;
    const int every = static_cast<int>(std::ceil(64 / spacing));
    for (int k = 0; k <= decades_; ++k) {
      const double x = left + width_ * (1 - static_cast<double>(k) / decades_);
      chart.Line(x, top, x, bottom, "grid");
      if (k % every == 0) {
        chart.Label(x, bottom + 14, k == 0 ? "1 in 1" : PowerOfTen(k), tickClass, "middle");
      }
    }
    chart.Line(left, bottom, left + width_, bottom, "axis");
    chart.Label(left + width_ / 2, bottom + 32,
                "the chance in one draw, 1 in so many: likelier to the right", "tick", "middle");
  }

 private:
  double width_;
  int decades_ = 1;
};

// "1 random ticket", "1,000 random tickets".
std::string RandomTickets(uint64_t count) {
  return Plural(count, "random ticket", "random tickets");
}

// One pair of bars of a chart of chances: the list's and the random
// tickets', each with its figure written beside it.
struct BarPair {
  std::string label;
  double ours = 0, random = 0;
  std::string oursFigure, randomFigure;
  std::string oursAttributes, randomAttributes;  // data-* for a reader of the page
};

// A section opened with its heading, what its chart shows, and the chart:
// the pairs on one scale of 1 in N under a legend, the list's bar above the
// random tickets'. A `kind` is added to the class of every bar and names the
// ticks' ("tick tier"); without one the ticks are "tick chance". The caller
// adds the chart's table and closes the section.
void PairedBarChart(HtmlWriter& html, const std::string& heading, const std::string& shows,
                    const std::vector<BarPair>& pairs, double labelWidth, const std::string& title,
                    const std::string& each, std::string_view kind) {
  html.Markup("<section>\n")
      .Element("h2", heading)
      .Markup("\n")
      .Element("p", shows +
                        " Every bar stands on one scale of 1 in N, each step to the left ten "
                        "times as rare: the longer the bar, the likelier the win.")
      .Markup("\n<figure>\n");
  constexpr double kBarWidth = 400, kBarHeight = 18, kRowGap = 16, kTop = 34, kAxis = 40;
  const double rowHeight = 2 * kBarHeight + kRowGap;
  const double plotBottom = kTop + rowHeight * static_cast<double>(pairs.size()) - kRowGap / 2;
  std::vector<double> chances;
  for (const BarPair& pair : pairs) chances.insert(chances.end(), {pair.ours, pair.random});
  const OneInScale scale(chances, kBarWidth);
  std::string description = "Paired bars, one pair for each " + each + ", " + scale.Span() + ".";
  for (const BarPair& pair : pairs) {
    description += " " + pair.label + ": your list " + pair.oursFigure + ", random tickets " +
                   pair.randomFigure + ".";
  }
  const std::string ours = "ours" + std::string(kind.empty() ? "" : " ") + std::string(kind);
  const std::string random = "random" + std::string(kind.empty() ? "" : " ") + std::string(kind);
  SvgChart chart(html, static_cast<int>(labelWidth + 592), static_cast<int>(plotBottom + kAxis),
                 title, description);
  chart.Rect(labelWidth, 6, 14, 12, "ours");
  chart.Label(labelWidth + 20, 16, "Your list", "legend");
  chart.Rect(labelWidth + 120, 6, 14, 12, "random");
  chart.Label(labelWidth + 140, 16, "Random tickets", "legend");
  scale.Draw(chart, labelWidth, kTop - 4, plotBottom,
             "tick " + std::string(kind.empty() ? "chance" : kind));
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const BarPair& pair = pairs[i];
    const double y = kTop + rowHeight * static_cast<double>(i);
    const double oursWidth = scale.Length(pair.ours);
    const double randomWidth = scale.Length(pair.random);
    chart.Label(labelWidth - 8, y + kBarHeight + 4, pair.label, "level", "end");
    chart.Rect(labelWidth, y, oursWidth, kBarHeight, ours,
               "Your list, " + pair.label + ": " + pair.oursFigure, pair.oursAttributes);
    chart.Label(labelWidth + oursWidth + 6, y + 13, pair.oursFigure, "figure");
    chart.Rect(labelWidth, y + kBarHeight, randomWidth, kBarHeight, random,
               "Random tickets, " + pair.label + ": " + pair.randomFigure, pair.randomAttributes);
    chart.Label(labelWidth + randomWidth + 6, y + kBarHeight + 13, pair.randomFigure, "figure");
  }
  chart.End();
  html.Markup("</figure>\n");
}

void ListInWords(const ListReport& report, HtmlWriter& html) {
  const ListOdds& odds = report.odds;
  html.Element("h1", PageTitle(report))
      .Markup("\n")
      .Element("p",
               "The list " + report.listName + ", for " + std::to_string(odds.draw) +
                   " numbers drawn from 1 to " + std::to_string(odds.pool) + " (" +
                   GroupedCount(odds.draws) + " possible draws).",
               "class=\"file\"")
      .Markup("\n<dl class=\"list\">\n");
  std::vector<int> keys = report.list.keyNumbers;
  std::sort(keys.begin(), keys.end());
  const std::pair<std::string, std::string> items[] = {
      {"Lottery", std::to_string(odds.draw) + " of 1 to " + std::to_string(odds.pool)},
      {"Sets", SetsInWords(report)},
      {"Numbers", std::to_string(odds.numbers.size()) + ": " + NumbersText(odds.numbers)},
      {"Key numbers", keys.empty() ? std::string("none") : NumbersText(keys)}};
  for (const auto& [term, value] : items) {
    html.Element("dt", term).Element("dd", value).Markup("\n");
  }
  html.Markup("</dl>\n");
}

void Chances(const ListReport& report, HtmlWriter& html) {
  const std::vector<ChanceFigures> rows = ChanceRows(report);
  const std::string tickets = RandomTickets(report.list.sets.size());
  std::vector<BarPair> pairs;
  for (const ChanceFigures& row : rows) {
    // The exact count beside the chance, for a reader of the page's source.
    pairs.push_back({row.level, row.ours, row.random, row.oneIn + ", " + row.percent,
                     row.randomOneIn + ", " + row.randomPercent,
                     "data-level=\"" + std::to_string(row.t) + "\" data-draws=\"" +
                         std::to_string(row.draws) + "\"",
                     "data-level=\"" + std::to_string(row.t) + "\""});
  }
  PairedBarChart(html, "Chances in one draw",
                 "The chance that at least one set matches t or more of the drawn numbers, beside "
                 "the same chance for " +
                     tickets + ".",
                 pairs, 48, "Chances of your list and of " + tickets, "level t", "");

  TableStart(html, "Chances in one draw",
             {"t", "Your list", "Share", "Random tickets", "Share", "Sets expected"}, "chances");
  for (const ChanceFigures& row : rows) {
    TableRow(html, {{row.level, ""},
                    {row.oneIn, ""},
                    {row.percent, ""},
                    {row.randomOneIn, ""},
                    {row.randomPercent, ""},
                    {row.expected, ""}});
  }
  TableEnd(html);
  html.Element("p",
               "The expected number of winning sets at each level is the same for every list of " +
                   SetsInWords(report) +
                   ": a wheel changes how the wins come together, not how many to expect.")
      .Markup("\n</section>\n");
}

void NumbersHeld(const ListReport& report, HtmlWriter& html) {
  const std::vector<uint64_t> holding = SetsHoldingEachNumber(report);
  const std::vector<int>& keys = report.list.keyNumbers;
  auto isKey = [&](int n) { return std::find(keys.begin(), keys.end(), n) != keys.end(); };
  // The even share: the places of the sets that are not key numbers, shared
  // out among the list's numbers that are not key numbers.
  uint64_t hotPlaces = 0, hotNumbers = 0;
  for (int n : report.odds.numbers) {
    if (isKey(n)) continue;
    hotPlaces += holding[static_cast<std::size_t>(n - 1)];
    ++hotNumbers;
  }
  const std::string evenShare = hotNumbers > 0 ? EvenShareText(hotPlaces, hotNumbers) : "";
  html.Markup("<section>\n")
      .Element("h2", "How many sets hold each number")
      .Markup("\n")
      .Element("p", "One bar for each number of the pool, 1 to " +
                        std::to_string(report.odds.pool) + "; key numbers are black and marked K" +
                        (evenShare.empty()
                             ? std::string(".")
                             : "; the dashed line is an even share of the sets "
                               "among the numbers that are not key numbers: " +
                                   evenShare + (evenShare == "1" ? " set each." : " sets each.")))
      .Markup("\n<figure>\n");

  const int pool = report.odds.pool;
  constexpr double kLeft = 56, kTop = 14, kPlotHeight = 200, kBottom = 46, kRight = 132;
  const double step = std::min(16.0, 880.0 / pool);
  const int width = static_cast<int>(kLeft + step * pool + kRight);
  uint64_t most = *std::max_element(holding.begin(), holding.end());
  const double even = hotNumbers > 0 ? static_cast<double>(hotPlaces) / hotNumbers : 0;
  // Ticks every 1, 2 or 5 times a power of ten sets, at most six of them
  // above 0, and the top of the chart at the first tick past every bar.
  const double highest = std::max({static_cast<double>(most), even, 1.0});
  uint64_t tick = 1;
  for (uint64_t power = 1; static_cast<double>(tick) * 6 < highest; power *= 10) {
    for (const uint64_t times : {1, 2, 5}) {
      tick = times * power;
      if (static_cast<double>(tick) * 6 >= highest) break;
    }
  }
  const uint64_t ticks = static_cast<uint64_t>(std::ceil(highest / static_cast<double>(tick)));
  const double scale = static_cast<double>(ticks * tick);
  std::string description = "Sets holding each number:";
  for (int n = 1; n <= pool; ++n) {
    description += " " + std::to_string(n) + (isKey(n) ? " (key)" : "") + " " +
                   GroupedCount(holding[static_cast<std::size_t>(n - 1)]) + ";";
  }
  if (!evenShare.empty()) description += " an even share " + evenShare + ".";
  SvgChart chart(html, width, static_cast<int>(kTop + kPlotHeight + kBottom),
                 "Sets holding each number of the pool", description);
  const double base = kTop + kPlotHeight;
  for (uint64_t k = 0; k <= ticks; ++k) {
    const double y = base - kPlotHeight * static_cast<double>(k * tick) / scale;
    if (k > 0) chart.Line(kLeft - 4, y, kLeft + step * pool, y, "grid");
    chart.Label(kLeft - 8, y + 4, GroupedCount(k * tick), "tick sets", "end");
  }
  chart.Line(kLeft - 4, base, kLeft + step * pool, base, "axis");
  for (int n = 1; n <= pool; ++n) {
    const uint64_t sets = holding[static_cast<std::size_t>(n - 1)];
    const double height = kPlotHeight * static_cast<double>(sets) / scale;
    const double x = kLeft + step * (n - 1);
    const bool key = isKey(n);
    chart.Rect(
        x + step * 0.1, base - height, step * 0.8, height, key ? "number key" : "number",
        "Number " + std::to_string(n) + (key ? ", a key number" : "") + ": " + GroupedCount(sets) +
            (sets == 1 ? " set" : " sets"),
        "data-number=\"" + std::to_string(n) + "\" data-sets=\"" + std::to_string(sets) + "\"");
    if (n == 1 || n % 5 == 0 || step >= 14) {
      chart.Label(x + step / 2, base + 14, std::to_string(n), "tick", "middle");
    }
    if (key) chart.Label(x + step / 2, base + 28, "K", "keymark", "middle");
  }
  if (hotNumbers > 0) {
    const double y = base - kPlotHeight * even / scale;
    chart.Line(kLeft - 4, y, kLeft + step * pool, y, "even");
    chart.Label(kLeft + step * pool + 6, y + 4, "even share " + evenShare, "evenmark");
  }
  chart.Label(kLeft + step * pool / 2, base + 42, "number", "tick", "middle");
  chart.End();
  html.Markup("</figure>\n<details>\n")
      .Element("summary", "The sets of each number as a table")
      .Markup("\n");
  TableStart(html, "Sets holding each number", {"Number", "Sets", "Key number"}, "numbers");
  for (int n = 1; n <= pool; ++n) {
    TableRow(html, {{std::to_string(n), ""},
                    {GroupedCount(holding[static_cast<std::size_t>(n - 1)]), ""},
                    {isKey(n) ? "key" : "", ""}});
  }
  TableEnd(html);
  html.Markup("</details>\n</section>\n");
}

void Guarantee(const ListReport& report, HtmlWriter& html) {
  const std::vector<ChanceFigures> levels = ChanceRows(report);
  html.Markup("<section>\n")
      .Element("h2", "The guarantee")
      .Markup("\n")
      .Element("p", "If j of the drawn numbers are among the list's " +
                        std::to_string(report.odds.numbers.size()) +
                        " numbers: how many draws do that, the best match the list is sure of, "
                        "and the share of those draws in which the best set matches t or more. "
                        "The darker the cell, the larger the share; all of them in bold.")
      .Markup("\n<p class=\"shades\">");
  const std::pair<const char*, const char*> shades[] = {{"s0", "none"},
                                                        {"s1", "under 25%"},
                                                        {"s2", "25% to under 50%"},
                                                        {"s3", "50% to under 75%"},
                                                        {"s4", "75% to under 100%"},
                                                        {"s5", "100%"}};
  for (const auto& [shade, meaning] : shades) {
    html.Element("span", meaning, std::string("class=\"") + shade + "\"").Markup(" ");
  }
  html.Markup("</p>\n");
  std::vector<std::string> headings = {"j", "Draws", "Sure of"};
  for (const ChanceFigures& level : levels) headings.push_back(level.level);
  TableStart(html, "The guarantee", headings, "guarantee");
  for (const GuaranteeFigures& row : GuaranteeRows(report)) {
    std::vector<HtmlCell> cells = {
        {std::to_string(row.j), ""}, {row.drawsText, ""}, {row.sureOf, ""}};
    for (std::size_t t = 0; t < row.shares.size(); ++t) {
      cells.push_back({row.shares[t], ShareShade(row.atLeast[t], row.draws)});
    }
    TableRow(html, cells);
  }
  TableEnd(html);
  html.Markup("</section>\n");
}

void Holes(const ListReport& report, HtmlWriter& html) {
  const HolesOfGuarantee& asked = *report.holes;
  html.Markup("<section>\n")
      .Element("h2", "The guarantee " + GuaranteeName(asked))
      .Markup("\n")
      .Element("p", HolesVerdict(report))
      .Markup("\n");
  if (!asked.holes.first.empty()) {
    html.Markup("<ol class=\"holes\">\n");
    for (const std::vector<int>& hole : asked.holes.first) {
      html.Element("li", NumbersText(hole)).Markup("\n");
    }
    html.Markup("</ol>\n");
  }
  html.Markup("</section>\n");
}

// The game: what is drawn, the tickets, each tier beside as many random
// tickets on the one scale of the chances, and with prizes what the tickets
// are worth.
void GameTiers(const GameReport& game, HtmlWriter& html) {
  html.Markup("<section>\n")
      .Element("h2", "The game " + GameName(game.chosen.game))
      .Markup("\n<dl class=\"list\">\n");
  for (const auto& [term, value] : GameLines(game)) {
    html.Element("dt", term).Element("dd", value).Markup("\n");
  }
  html.Markup("</dl>\n</section>\n");

  const std::vector<TierFigures> rows = TierRows(game);
  const std::string tickets = RandomTickets(game.tickets);
  std::vector<BarPair> pairs;
  for (const TierFigures& row : rows) {
    // The exact count of draws, for a reader of the page's source.
    const std::string tier = "data-tier=\"" + HtmlEscaped(row.tier) + "\"";
    pairs.push_back({row.tier, row.ours, row.random, row.oneIn, row.randomOneIn,
                     tier + " data-draws=\"" + WideDigits(row.draws) + "\"", tier});
  }
  PairedBarChart(html, "Tiers in one draw",
                 "The chance that at least one ticket is paid the tier (each ticket its best tier "
                 "only), beside the same chance for " +
                     tickets + ".",
                 pairs, 72, "Tiers of your list and of " + tickets, "tier", "tier");

  const bool prizes = game.chosen.prizes.has_value();
  std::vector<std::string> headings = {"Tier"};
  if (prizes) headings.push_back("Prize");
  headings.insert(headings.end(), {"Your list", "Random tickets", "Tickets expected"});
  TableStart(html, "Tiers in one draw", headings, "tiers");
  for (const TierFigures& row : rows) {
    std::vector<HtmlCell> cells = {{row.tier, ""}};
    if (prizes) cells.push_back({row.prize, ""});
    cells.insert(cells.end(), {{row.oneIn, ""}, {row.randomOneIn, ""}, {row.expected, ""}});
    TableRow(html, cells);
  }
  TableEnd(html);
  html.Markup("</section>\n");
  if (prizes) {
    html.Markup("<section>\n").Element("h2", "What the tickets are worth in one draw").Markup("\n");
    TableStart(html, "What the tickets are worth in one draw", {"", "In one draw"}, "worth");
    for (const auto& [term, value] : WorthRows(game)) TableRow(html, {{term, ""}, {value, ""}});
    TableEnd(html);
    html.Element("p", WorthNote(game)).Markup("\n</section>\n");
  }
}

}  // namespace

std::vector<uint64_t> SetsHoldingEachNumber(const ListReport& report) {
  std::vector<uint64_t> holding(static_cast<std::size_t>(std::max(report.odds.pool, 0)), 0);
  for (const LotterySet& set : report.list.sets) {
    for (uint8_t n : set.View()) {
      if (n >= 1 && n <= holding.size()) ++holding[n - 1u];
    }
  }
  return holding;
}

void WriteReportPage(const ListReport& report, HtmlWriter& html) {
  PageStart(html, PageTitle(report), kPageStyle);
  ListInWords(report, html);
  Chances(report, html);
  NumbersHeld(report, html);
  Guarantee(report, html);
  if (report.holes) Holes(report, html);
  if (report.game) GameTiers(*report.game, html);
  PageEnd(html);
}
