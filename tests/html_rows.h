// The rows of a table on a page and of a table in a text report, each as
// its cells' text joined by single blanks, so that a page and the text can be
// compared figure by figure; how often a part stands in a text; and the
// checks of the charts that both the pages' tests and the browser's make.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

inline std::string HtmlUnescaped(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [reference, character] : references) {
    for (std::size_t at = text.find(reference); at != std::string::npos;
         at = text.find(reference, at + 1)) {
      text.replace(at, std::string(reference).size(), character);
    }
  }
  return text;
}

// The rows of the body of the table of that class.
inline std::vector<std::string> PageTableRows(const std::string& html,
                                              const std::string& tableClass) {
  std::vector<std::string> rows;
  const std::size_t table = html.find("<table class=\"" + tableClass + "\"");
  if (table == std::string::npos) return rows;
  const std::size_t body = html.find("<tbody>", table);
  const std::size_t end = html.find("</table>", table);
  for (std::size_t row = html.find("<tr>", body); row < end; row = html.find("<tr>", row + 1)) {
    const std::size_t rowEnd = html.find("</tr>", row);
    std::string cells;
    for (std::size_t cell = html.find("<t", row + 4); cell < rowEnd;
         cell = html.find("<t", cell + 1)) {
      const std::size_t start = html.find('>', cell) + 1;
      const std::size_t stop = html.find("</t", start);
      cells += (cells.empty() ? "" : " ") + HtmlUnescaped(html.substr(start, stop - start));
      cell = stop;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The runs of blanks in each row made one, as the text's rows are; an empty
// cell leaves none.
inline std::vector<std::string> OneBlankApart(std::vector<std::string> rows) {
  for (std::string& row : rows) row = std::regex_replace(row, std::regex(" +"), " ");
  return rows;
}

// The lines after the one that starts with the heading, up to a blank line,
// their runs of blanks made one.
inline std::vector<std::string> TextTableRows(const std::string& text, const std::string& heading) {
  std::vector<std::string> rows;
  std::istringstream lines(text);
  std::string line;
  bool inTable = false;
  while (std::getline(lines, line)) {
    if (!inTable) {
      inTable = line.starts_with(heading);
      continue;
    }
    std::istringstream words(line);
    std::string word, row;
    while (words >> word) row += (row.empty() ? "" : " ") + word;
    if (row.empty()) break;
    rows.push_back(row);
  }
  return rows;
}

inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The bars of the chances in one draw, the list's and the random tickets',
// with the share of draws their tips give.
struct ChanceBar {
  std::string kind;  // "ours" or "random"
  double x = 0, width = 0, percent = 0;
};
inline std::vector<ChanceBar> ChanceBars(const std::string& html) {
  std::vector<ChanceBar> bars;
  const std::regex bar(
      "<rect class=\"(ours|random)\" x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\"[^>]*>"
      "<title>[^<]*, ([0-9.]+)%</title>");
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it) {
    bars.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return bars;
}

// The labels of a chart of that class, with where they stand.
struct ChartLabel {
  double x = 0, y = 0;
  std::string text;
};
inline std::vector<ChartLabel> ChartLabels(const std::string& html, const std::string& cssClass) {
  std::vector<ChartLabel> labels;
  const std::regex label("<text class=\"" + cssClass +
                         "\" x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>([^<]*)</text>");
  for (std::sregex_iterator it(html.begin(), html.end(), label), end; it != end; ++it) {
    labels.push_back({std::stod((*it)[1]), std::stod((*it)[2]), HtmlUnescaped((*it)[3])});
  }
  return labels;
}

// A figure of a tick or a table as a number: "1,000" and "10 million".
inline double Figure(std::string text) {
  double times = 1;
  for (const auto& [word, value] :
       {std::pair{" million", 1e6}, std::pair{" billion", 1e9}, std::pair{" trillion", 1e12}}) {
    if (text.ends_with(word)) {
      text.resize(text.size() - std::string(word).size());
      times = value;
    }
  }
  std::erase(text, ',');
  return std::stod(text) * times;
}

// The scale of 1 in N that the ticks of that class mark: ten times rarer a
// step to the left from 1 in 1, evenly spaced. The x of 1 in 1 and the width
// of a step; none when the ticks do not make such a scale.
struct OneInAxis {
  double right = -1, stepWidth = 0;
  double X(double oneIn) const { return right - stepWidth * std::log10(oneIn); }
};
inline OneInAxis ExpectOneInAxis(const std::string& html, const std::string& tickClass) {
  const std::vector<ChartLabel> ticks = ChartLabels(html, tickClass);
  EXPECT_GE(ticks.size(), 3u) << tickClass;
  OneInAxis axis;
  std::vector<std::pair<double, double>> powers;  // log10 N, x
  for (const ChartLabel& tick : ticks) {
    if (tick.text == "1 in 1") {
      axis.right = tick.x;
    } else {
      powers.emplace_back(std::log10(Figure(tick.text)), tick.x);
    }
  }
  if (axis.right < 0 || powers.empty()) {
    ADD_FAILURE() << "no tick at 1 in 1 or at a power of ten: " << tickClass;
    return {};
  }
  axis.stepWidth = (axis.right - powers.front().second) / powers.front().first;
  EXPECT_GT(axis.stepWidth, 10);
  for (const auto& [power, x] : powers) EXPECT_NEAR(x, axis.X(std::pow(10, power)), 0.2) << power;
  return axis;
}

// A bar of a chart of chances: what it is, where it stands, and its chance
// as 1 in N (0 for a win that never comes).
struct ScaledBar {
  std::string name;
  double x = 0, width = 0, oneIn = 0;
};

// Every bar ends where its chance stands on the one scale of 1 in N that the
// ticks of that class mark: ten times rarer a step, from 1 in 1 at the right;
// so the longer of any two bars is the likelier, and a win that never comes
// has no bar at all.
inline void ExpectBarsOnOneScale(const std::string& html, const std::string& tickClass,
                                 const std::vector<ScaledBar>& bars) {
  const OneInAxis axis = ExpectOneInAxis(html, tickClass);
  ASSERT_GT(axis.stepWidth, 0);
  for (const ScaledBar& bar : bars) {
    SCOPED_TRACE(bar.name);
    if (bar.oneIn == 0) {
      EXPECT_EQ(bar.width, 0);
      continue;
    }
    EXPECT_NEAR(bar.x + bar.width, axis.X(bar.oneIn), 1.0) << "1 in " << bar.oneIn;
    for (const ScaledBar& other : bars) {
      if (other.oneIn == 0 || bar.oneIn * 1.01 < other.oneIn) {
        EXPECT_GT(bar.width, other.width) << "1 in " << bar.oneIn << " against " << other.name;
      }
    }
  }
}

inline void ExpectChancesOnOneScale(const std::string& html) {
  std::vector<ScaledBar> scaled;
  for (const ChanceBar& bar : ChanceBars(html)) {
    scaled.push_back(
        {bar.kind + " " + std::to_string(bar.percent) + "%", bar.x, bar.width, 100 / bar.percent});
  }
  ASSERT_GE(scaled.size(), 10u);
  ExpectBarsOnOneScale(html, "tick chance", scaled);
}

// The bars of the game's tiers, with the tier and the "1 in N" of their tips
// (N = 0 for "never"), in the order of the page.
struct TierBar {
  std::string kind, tier, figure;
  double x = 0, width = 0, oneIn = 0;
};
inline std::vector<TierBar> TierBars(const std::string& html) {
  std::vector<TierBar> bars;
  const std::regex bar(
      "<rect class=\"(ours|random) tier\" x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\"[^>]*>"
      "<title>[^<,]*, ([^<:]*): (1 in ([0-9.,]+)|never)</title>");
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it) {
    bars.push_back({(*it)[1], HtmlUnescaped((*it)[4]), (*it)[5], std::stod((*it)[2]),
                    std::stod((*it)[3]), (*it)[6].matched ? Figure((*it)[6]) : 0});
  }
  return bars;
}

// Every bar of the tiers, the list's and the random tickets', on the one
// scale of the tiers' ticks.
inline void ExpectTiersOnOneScale(const std::string& html) {
  std::vector<ScaledBar> scaled;
  for (const TierBar& bar : TierBars(html)) {
    scaled.push_back({bar.kind + " " + bar.tier, bar.x, bar.width, bar.oneIn});
  }
  ASSERT_GE(scaled.size(), 4u);
  ExpectBarsOnOneScale(html, "tick tier", scaled);
}

// The ticks of the sets that hold each number: 0 and steps of 1, 2 or 5
// times a power of ten, evenly spaced, the highest past every bar; each bar
// as high as its sets on them, the even share labelled on its dashed line.
inline void ExpectTicksOfTheSets(const std::string& html, const std::string& evenShare) {
  const std::vector<ChartLabel> ticks = ChartLabels(html, "tick sets");
  ASSERT_GE(ticks.size(), 3u);
  ASSERT_LE(ticks.size(), 8u);
  EXPECT_EQ(ticks.front().text, "0");
  const double step = Figure(ticks[1].text);
  double power = 1;
  while (power * 10 <= step) power *= 10;
  EXPECT_TRUE(step == power || step == 2 * power || step == 5 * power) << step;
  const double perSet = (ticks[0].y - ticks[1].y) / step;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(Figure(ticks[i].text), step * static_cast<double>(i));
    EXPECT_NEAR(ticks[i].y, ticks[0].y - perSet * step * static_cast<double>(i), 0.2);
  }
  const std::regex bar(
      "<rect class=\"number(?: key)?\" x=\"[0-9.]+\" y=\"([0-9.]+)\"[^>]* data-sets=\"(\\d+)\"");
  double most = 0;
  int bars = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it, ++bars) {
    const double sets = std::stod((*it)[2]);
    most = std::max(most, sets);
    EXPECT_NEAR(std::stod((*it)[1]) + 4, ticks[0].y - perSet * sets, 0.3) << sets;
  }
  EXPECT_GT(bars, 0);
  EXPECT_GE(Figure(ticks.back().text), most);
  EXPECT_LT(Figure(ticks.back().text) - step,
            std::max(most, Figure(evenShare.substr(evenShare.rfind(' ') + 1))));
  std::smatch line;
  ASSERT_TRUE(
      std::regex_search(html, line, std::regex("<line class=\"even\"[^>]* y1=\"([0-9.]+)\"")));
  const std::vector<ChartLabel> even = ChartLabels(html, "evenmark");
  ASSERT_EQ(even.size(), 1u);
  EXPECT_EQ(even[0].text, "even share " + evenShare);
  EXPECT_NEAR(even[0].y, std::stod(line[1]) + 4, 0.2);
}
