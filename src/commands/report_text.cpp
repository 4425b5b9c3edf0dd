#include "commands/report_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "commands/json_writer.h"
#include "wheel/binomial.h"

namespace {

constexpr std::size_t kLineWidth = 78;

std::string Printed(const char* format, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, format, decimals, value);
  return text;
}

// Words filled into lines of at most kLineWidth, each line after `indent`.
std::string Wrapped(const std::string& text, const std::string& indent,
                    const std::string& hangingIndent) {
  std::string result;
  std::string line = indent;
  std::size_t start = 0;
  bool lineEmpty = true;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!lineEmpty && line.size() + 1 + word.size() > kLineWidth) {
      result += line + "\n";
      line = hangingIndent;
      lineEmpty = true;
    }
    line += (lineEmpty ? "" : " ") + word;
    lineEmpty = false;
    start = end + 1;
  }
  return result + line + "\n";
}

// Columns `gap` blanks apart: the first column left-aligned, the others
// right-aligned, so that figures line up by their last digit.
std::string Table(const std::vector<std::vector<std::string>>& rows, std::size_t gap) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(widths[c] - row[c].size(), ' ');
      line += c == 0 ? row[c] + pad : std::string(gap, ' ') + pad + row[c];
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

constexpr std::size_t kTableWidth = 80;

std::size_t WidestLine(const std::string& text) {
  std::size_t widest = 0;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, end - start);
  }
  return widest;
}

}  // namespace

std::string FittedTable(const std::vector<std::vector<std::string>>& rows,
                        const std::vector<std::size_t>& groups) {
  for (const std::size_t gap : std::initializer_list<std::size_t>{3, 2}) {
    std::string whole = Table(rows, gap);
    if (WidestLine(whole) <= kTableWidth) return whole;
  }
  const auto columns = [&](std::size_t from, std::size_t to) {
    std::vector<std::vector<std::string>> part;
    for (const auto& row : rows) {
      std::vector<std::string> cells = {row[0]};
      for (std::size_t c = from; c < to && c < row.size(); ++c) cells.push_back(row[c]);
      part.push_back(std::move(cells));
    }
    return Table(part, 3);
  };
  std::string text;
  std::size_t from = 1, to = 1;
  for (const std::size_t group : groups) {
    if (to > from && WidestLine(columns(from, to + group)) > kTableWidth) {
      text += (text.empty() ? "" : "\n") + columns(from, to);
      from = to;
    }
    to += group;
  }
  return text + (text.empty() ? "" : "\n") + columns(from, to);
}

namespace {

std::string NumberList(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

std::string AtLeast(int t, int draw) {
  return t == draw ? std::to_string(t) : std::to_string(t) + "+";
}

std::string ListSection(const ListReport& report) {
  const ListOdds& odds = report.odds;
  // The lottery on a line of its own, so that the line of a long name and
  // that of 3,176,716,400 draws both keep within the 80 columns.
  std::string text = "The list " + report.listName + "\n";
  text += "  Lottery:      " + std::to_string(odds.draw) + " numbers drawn from 1 to " +
          std::to_string(odds.pool) + " (" + GroupedCount(odds.draws) + " possible draws)\n";
  text += "  Sets:         " + SetsInWords(report) + "\n";
  text += Wrapped(std::to_string(odds.numbers.size()) + ": " + NumberList(odds.numbers),
                  "  Numbers:      ", std::string(16, ' '));
  std::vector<int> keys = report.list.keyNumbers;
  std::sort(keys.begin(), keys.end());
  text += "  Key numbers:  " + (keys.empty() ? std::string("none") : NumberList(keys)) + "\n";
  const auto hot = static_cast<int>(report.list.hotNumbers.size());
  for (const HolesOfGuarantee& made : report.madeFor) {
    const uint64_t ways = Binomial(hot, made.m);
    std::string kept = std::to_string(made.t) + " if " + std::to_string(made.m) + " of the " +
                       Plural(static_cast<uint64_t>(hot), "hot number", "hot numbers");
    if (!made.share.empty()) kept += " on " + made.share + "% of the draws";
    kept += ": ";
    const std::string missed = GroupedCount(made.holes.count) + " of the " + GroupedCount(ways) +
                               " ways to pick " + std::to_string(made.m);
    if (!made.share.empty()) {
      kept += (made.holes.count <= made.allowed ? "it holds, " : "it does not hold, ") + missed +
              " miss it, where " + GroupedCount(made.allowed) + " may";
    } else {
      kept += made.holes.count == 0 ? std::string("it holds") : "it does not hold for " + missed;
    }
    text += Wrapped(kept, "  Made for:     ", std::string(16, ' '));
  }
  return text;
}

std::string ChancesSection(const ListReport& report) {
  const uint64_t sets = report.list.sets.size();
  std::string text = "\nChances in one draw\n";
  text += Wrapped(
      "The chance that at least one set matches t or more of the drawn numbers; beside it the "
      "same chance for " +
          Plural(sets, "different ticket", "different tickets") +
          " picked at random, and how many sets are expected to match exactly t.",
      "  ", "  ");
  text += "\n";
  std::vector<std::vector<std::string>> rows = {
      {"t", "Your list", "", "Random tickets", "", "Sets expected"}};
  for (const ChanceFigures& row : ChanceRows(report)) {
    rows.push_back(
        {row.level, row.oneIn, row.percent, row.randomOneIn, row.randomPercent, row.expected});
  }
  text += FittedTable(rows, {2, 2, 1}) + "\n";
  std::map<int, uint64_t> bySize;
  for (const LotterySet& set : report.list.sets) ++bySize[set.size];
  const std::string ofWhat =
      bySize.size() == 1
          ? " of " + Plural(static_cast<uint64_t>(bySize.begin()->first), "number", "numbers")
          : " of these sizes";
  text +=
      Wrapped("The expected number of winning sets at each level is the same for every list of " +
                  Plural(sets, "set", "sets") + ofWhat +
                  ": a wheel changes how the wins come together, not how many to expect.",
              "  ", "  ");
  return text;
}

std::string GuaranteeSection(const ListReport& report) {
  const ListOdds& odds = report.odds;
  std::string text = "\nThe guarantee\n";
  text += Wrapped(
      "If j of the drawn numbers are among the list's " +
          Plural(odds.numbers.size(), "number", "numbers") +
          ": how many draws do that, the best match the list is sure of, and the share of those "
          "draws in which the best set matches t or more.",
      "  ", "  ");
  text += "\n";
  std::vector<std::string> header = {"j", "Draws", "Sure of"};
  for (int t = 2; t <= odds.draw; ++t) header.push_back(AtLeast(t, odds.draw));
  std::vector<std::vector<std::string>> rows = {header};
  for (const GuaranteeFigures& figures : GuaranteeRows(report)) {
    std::vector<std::string> row = {std::to_string(figures.j), figures.drawsText, figures.sureOf};
    row.insert(row.end(), figures.shares.begin(), figures.shares.end());
    rows.push_back(row);
  }
  return text + FittedTable(rows, std::vector<std::size_t>(header.size() - 1, 1));
}

std::string HolesSection(const ListReport& report) {
  std::string text = "\nThe guarantee " + GuaranteeName(*report.holes) + "\n";
  text += Wrapped(HolesVerdict(report), "  ", "  ");
  for (const std::vector<int>& hole : report.holes->holes.first) {
    std::string line = "   ";
    for (int n : hole) line += (n < 10 ? "  " : " ") + std::to_string(n);
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string OneIn(double chance) {
  if (!(chance > 0)) return "never";
  const double x = 1.0 / chance;
  if (x < 10) return "1 in " + Printed("%.*f", x, 2);
  if (x < 100) return "1 in " + Printed("%.*f", x, 1);
  return "1 in " + GroupedCount(static_cast<uint64_t>(std::llround(x)));
}

std::string Percent(uint64_t part, uint64_t whole) {
  if (whole == 0) return "-";
  if (part == 0) return "0%";
  if (part == whole) return "100%";
  return Percent(static_cast<double>(part) / static_cast<double>(whole));
}

std::string Percent(double share) {
  if (!(share > 0)) return "0%";
  if (share >= 1) return "100%";
  const double percent = share * 100;
  // Neither "0%" nor "100%" for a share that is neither.
  if (percent >= 99.995) return ">99.99%";
  if (percent >= 1) return Printed("%.*f", percent, 2) + "%";
  return Decimal(percent) + "%";
}

std::string Decimal(double value) {
  if (!(value > 0)) return "0";
  const int digits = static_cast<int>(std::floor(std::log10(value))) + 1;
  const int decimals = std::clamp(3 - digits, 0, 15);
  std::string text = Printed("%.*f", value, decimals);
  // Rounding may carry into a new digit (0.9996 to "1.000"): one decimal less.
  if (decimals > 0 && std::abs(std::stod(text)) >= std::pow(10.0, digits)) {
    text = Printed("%.*f", value, decimals - 1);
  }
  return text;
}

std::string SetsInWords(const ListReport& report) {
  std::map<int, uint64_t> bySize;
  for (const LotterySet& set : report.list.sets) ++bySize[set.size];
  std::string sets = Plural(report.list.sets.size(), "set", "sets");
  if (bySize.size() == 1) {
    sets += " of " + Plural(static_cast<uint64_t>(bySize.begin()->first), "number", "numbers");
  } else {
    std::string parts;
    for (auto it = bySize.rbegin(); it != bySize.rend(); ++it) {
      parts += (parts.empty() ? ": " : ", ") + GroupedCount(it->second) + " of " +
               Plural(static_cast<uint64_t>(it->first), "number", "numbers");
    }
    sets += parts;
  }
  return sets;
}

std::vector<ChanceFigures> ChanceRows(const ListReport& report) {
  const ListOdds& odds = report.odds;
  uint64_t atLeast = odds.best[static_cast<std::size_t>(odds.draw)];
  std::vector<uint64_t> drawsAtLeast(odds.best.size(), 0);
  for (int t = odds.draw; t >= 0; --t) {
    if (t < odds.draw) atLeast += odds.best[static_cast<std::size_t>(t)];
    drawsAtLeast[static_cast<std::size_t>(t)] = atLeast;
  }
  std::vector<ChanceFigures> rows;
  for (int t = 2; t <= odds.draw; ++t) {
    const std::size_t i = static_cast<std::size_t>(t);
    ChanceFigures row;
    row.t = t;
    row.level = AtLeast(t, odds.draw);
    row.draws = drawsAtLeast[i];
    row.ours = static_cast<double>(drawsAtLeast[i]) / static_cast<double>(odds.draws);
    row.random = report.randomAtLeast[i];
    row.oneIn = drawsAtLeast[i] == 0 ? "never" : OneIn(row.ours);
    row.percent = Percent(drawsAtLeast[i], odds.draws);
    row.randomOneIn = OneIn(row.random);
    row.randomPercent = Percent(row.random);
    row.expected = Decimal(report.expected[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<GuaranteeFigures> GuaranteeRows(const ListReport& report) {
  const ListOdds& odds = report.odds;
  std::vector<GuaranteeFigures> rows;
  for (int j = 0; j <= odds.draw; ++j) {
    const std::vector<uint64_t>& byBest = odds.byHits[static_cast<std::size_t>(j)];
    GuaranteeFigures row;
    row.j = j;
    for (uint64_t count : byBest) row.draws += count;
    const auto& sure = odds.guarantee[static_cast<std::size_t>(j)];
    row.drawsText = GroupedCount(row.draws);
    row.sureOf = sure ? std::to_string(*sure) : "-";
    row.atLeast.assign(static_cast<std::size_t>(odds.draw - 1), 0);
    uint64_t atLeast = 0;
    for (int t = odds.draw; t >= 2; --t) {
      atLeast += byBest[static_cast<std::size_t>(t)];
      row.atLeast[static_cast<std::size_t>(t - 2)] = atLeast;
    }
    for (uint64_t count : row.atLeast) {
      row.shares.push_back(row.draws == 0 ? "-" : Percent(count, row.draws));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string GuaranteeName(const HolesOfGuarantee& asked) {
  return "\"" + std::to_string(asked.t) + " if " + std::to_string(asked.m) + "\"";
}

std::string HolesVerdict(const ListReport& report) {
  const HolesOfGuarantee& asked = *report.holes;
  const int u = static_cast<int>(report.odds.numbers.size());
  if (asked.holes.count == 0) {
    return "It holds: every " + std::to_string(asked.m) + " of the list's " + std::to_string(u) +
           " numbers hold " + std::to_string(asked.t) + " numbers of some set. Holes: none.";
  }
  return "It does not hold: " + GroupedCount(asked.holes.count) + " of the " +
         GroupedCount(Binomial(u, asked.m)) + " ways to pick " + std::to_string(asked.m) +
         " of the list's " + std::to_string(u) + " numbers hold " + std::to_string(asked.t) +
         " numbers of no set." +
         (asked.holes.first.empty() ? std::string()
          : asked.holes.first.size() == asked.holes.count
              ? " The holes:"
              : " The first " + GroupedCount(asked.holes.first.size()) + ":");
}

namespace {

double Share(WideCount part, WideCount whole) {
  return whole == 0 ? 0.0
                    : static_cast<double>(static_cast<long double>(part) /
                                          static_cast<long double>(whole));
}

// A sum of money as it is printed: to the cent, or three significant digits
// below a cent.
std::string MoneyAmount(long double value) {
  if (value >= 0.01L) return MoneyText(std::llround(value * 100));
  return Decimal(static_cast<double>(value));
}

// The money the tickets win in one draw on average, in cents, and each
// symbol's share of itself.
struct ExpectedReturn {
  long double money = 0;
  std::map<std::string, long double> symbols;
};

ExpectedReturn ExpectedReturnOf(const GameReport& game) {
  ExpectedReturn expected;
  if (!game.chosen.prizes) return expected;
  const auto draws = static_cast<long double>(game.odds.draws);
  const std::vector<Prize>& prizes = game.chosen.prizes->prizes;
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    const long double tickets = static_cast<long double>(game.odds.ticketWins[i]) / draws;
    if (prizes[i].symbol.empty()) {
      expected.money += tickets * static_cast<long double>(prizes[i].cents) / 100;
    } else {
      expected.symbols[prizes[i].symbol] += tickets;
    }
  }
  return expected;
}

}  // namespace

std::string ExpectedReturnText(const GameReport& game) {
  const ExpectedReturn expected = ExpectedReturnOf(game);
  std::string text;
  for (const auto& [symbol, share] : expected.symbols)
    text += Decimal(static_cast<double>(share)) + " x " + symbol + " + ";
  return text + MoneyAmount(expected.money);
}

std::vector<std::pair<std::string, std::string>> GameLines(const GameReport& game) {
  const Game& g = game.chosen.game;
  std::string tickets = Plural(game.tickets, "ticket", "tickets");
  if (g.extras == GameExtras::kSecondPool) {
    std::string extras;
    for (int n : game.chosen.extras) extras += (extras.empty() ? "" : " ") + std::to_string(n);
    const std::size_t played = game.chosen.extras.size();
    const std::string which = played == 1         ? "the extra "
                              : g.extraDrawn == 1 ? "each of the extras "
                              : played == 2       ? "the extras "
                                                  : "each two of the extras ";
    tickets += ": every set with " + which + extras;
  }
  return {{"Drawn", GameInWords(g) + " (" + GroupedCount(static_cast<uint64_t>(game.odds.draws)) +
                        " possible draws)"},
          {"Tickets", tickets}};
}

std::vector<TierFigures> TierRows(const GameReport& game) {
  const TierOdds& odds = game.odds;
  const bool prizes = game.chosen.prizes.has_value();
  const auto draws = static_cast<long double>(odds.draws);
  std::vector<TierFigures> rows;
  const auto addRow = [&](std::string tier, std::string prize, WideCount won, double random,
                          long double expected) {
    TierFigures row;
    row.tier = std::move(tier);
    row.prize = std::move(prize);
    row.draws = won;
    row.ours = Share(won, odds.draws);
    row.random = random;
    row.oneIn = won == 0 ? "never" : OneIn(row.ours);
    row.randomOneIn = OneIn(random);
    row.expected = Decimal(static_cast<double>(expected));
    rows.push_back(std::move(row));
  };
  long double anyExpected = 0;
  for (std::size_t i = 0; i < game.tiers.size(); ++i) {
    const long double expected = static_cast<long double>(odds.ticketWins[i]) / draws;
    anyExpected += expected;
    addRow(TierName(game.tiers[i]), prizes ? PrizeText(game.chosen.prizes->prizes[i]) : "",
           odds.listWins[i], game.randomChance[i], expected);
  }
  addRow(prizes ? "Any prize" : "Any tier", "", odds.anyWin, game.randomAny, anyExpected);
  return rows;
}

std::vector<std::pair<std::string, std::string>> WorthRows(const GameReport& game) {
  std::vector<std::pair<std::string, std::string>> rows;
  if (!game.chosen.prizes) return rows;
  rows.emplace_back("Expected return", ExpectedReturnText(game));
  if (!game.chosen.priceCents) return rows;
  const ExpectedReturn expected = ExpectedReturnOf(game);
  const int64_t cents = *game.chosen.priceCents;
  const long double cost = static_cast<long double>(game.tickets) * cents / 100;
  rows.emplace_back("Cost", Plural(game.tickets, "ticket", "tickets") + " at " + MoneyText(cents) +
                                " = " + MoneyAmount(cost));
  if (cents > 0) {
    rows.emplace_back(
        "Return",
        Percent(static_cast<double>(expected.money / cost)) + " of the cost" +
            (expected.symbols.empty()
                 ? ""
                 : ", and the terms of " +
                       std::string(expected.symbols.size() == 1 ? "the symbol" : "the symbols")));
  }
  return rows;
}

std::string GameText(const GameReport& game) {
  const std::vector<std::pair<std::string, std::string>> lines = GameLines(game);
  std::string text = "\nThe game " + GameName(game.chosen.game) + "\n";
  for (const auto& [term, value] : lines) {
    std::string label = "  " + term + ":";
    label.resize(16, ' ');
    text += Wrapped(value, label, std::string(16, ' '));
  }
  text += "\n";
  text += "Tiers in one draw\n";
  text += Wrapped(
      "The chance that at least one ticket is paid the tier (each ticket its best tier only); "
      "beside it the same chance for " +
          Plural(game.tickets, "ticket", "different tickets") +
          " picked at random, and how many tickets are expected to be paid it, the same for "
          "any tickets.",
      "  ", "  ");
  text += "\n";
  const bool prizes = game.chosen.prizes.has_value();
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> head = {"Tier"};
  if (prizes) head.push_back("Prize");
  head.insert(head.end(), {"Your list", "Random tickets", "Tickets expected"});
  rows.push_back(head);
  for (const TierFigures& tier : TierRows(game)) {
    std::vector<std::string> row = {tier.tier};
    if (prizes) row.push_back(tier.prize);
    row.insert(row.end(), {tier.oneIn, tier.randomOneIn, tier.expected});
    rows.push_back(std::move(row));
  }
  text += FittedTable(rows, std::vector<std::size_t>(rows.front().size() - 1, 1));
  if (!prizes) return text;

  text += "\nWhat the tickets are worth in one draw\n";
  for (const auto& [term, value] : WorthRows(game)) {
    std::string label = "  " + term + ":";
    label.resize(20, ' ');
    text += label + value + "\n";
  }
  text += "\n" + Wrapped(WorthNote(game), "  ", "  ");
  return text;
}

std::string WorthNote(const GameReport& game) {
  return "The expected return is the average over every possible draw. It is the same for any " +
         Plural(game.tickets, "ticket", "tickets") +
         ": a wheel changes how the wins come together, never what they are worth on "
         "average, and it forecasts nothing.";
}

std::string ReportText(const ListReport& report) {
  std::string text = ListSection(report) + ChancesSection(report) + GuaranteeSection(report);
  if (report.holes) text += HolesSection(report);
  if (report.game) text += GameText(*report.game);
  return text;
}

void WriteReportJson(const ListReport& report, std::ostream& out) {
  const ListOdds& odds = report.odds;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("pool").Value(odds.pool);
  json.Key("draw").Value(odds.draw);
  json.Key("sets").Value(static_cast<uint64_t>(report.list.sets.size()));
  json.Key("numbers").Array(odds.numbers);
  json.Key("draws").Value(odds.draws);
  json.Key("best").Array(odds.best);
  json.Key("by_hits").BeginArray();
  for (const auto& row : odds.byHits) json.Array(row);
  json.EndArray();
  json.Key("guarantee").BeginArray();
  for (const auto& sure : odds.guarantee) {
    if (sure) {
      json.Value(*sure);
    } else {
      json.Null();
    }
  }
  json.EndArray();
  json.Key("expected").Array(report.expected);
  json.Key("random_at_least").Array(report.randomAtLeast);
  if (!report.madeFor.empty()) {
    json.Key("made_for").BeginArray();
    for (const HolesOfGuarantee& made : report.madeFor) {
      json.BeginObject();
      json.Key("t").Value(made.t);
      json.Key("m").Value(made.m);
      json.Key("holes").Value(made.holes.count);
      if (!made.share.empty()) {
        json.Key("share").Value(made.share);
        json.Key("allowed").Value(made.allowed);
      }
      json.EndObject();
    }
    json.EndArray();
  }
  if (report.holes) {
    json.Key("holes").BeginObject();
    json.Key("t").Value(report.holes->t);
    json.Key("m").Value(report.holes->m);
    json.Key("count").Value(report.holes->holes.count);
    json.Key("first").BeginArray();
    for (const auto& hole : report.holes->holes.first) json.Array(hole);
    json.EndArray();
    json.EndObject();
  }
  if (report.game) {
    const GameReport& game = *report.game;
    const ExpectedReturn expected = ExpectedReturnOf(game);
    json.Key("game").BeginObject();
    json.Key("name").Value(GameName(game.chosen.game));
    json.Key("draws").Number(WideDigits(game.odds.draws));
    json.Key("tickets").Value(game.tickets);
    if (game.chosen.game.extras == GameExtras::kSecondPool)
      json.Key("extras").Array(game.chosen.extras);
    json.Key("tiers").BeginArray();
    for (std::size_t i = 0; i < game.tiers.size(); ++i) {
      json.BeginObject();
      json.Key("tier").Value(TierName(game.tiers[i]));
      if (game.chosen.prizes) {
        const Prize& prize = game.chosen.prizes->prizes[i];
        json.Key("prize");
        if (prize.symbol.empty()) {
          json.Number(PlainMoney(prize.cents));
        } else {
          json.Value(prize.symbol);
        }
      }
      json.Key("list_draws").Number(WideDigits(game.odds.listWins[i]));
      json.Key("winning_tickets").Number(WideDigits(game.odds.ticketWins[i]));
      json.Key("random_chance").Value(game.randomChance[i]);
      json.EndObject();
    }
    json.EndArray();
    json.Key("any_draws").Number(WideDigits(game.odds.anyWin));
    json.Key("random_any").Value(game.randomAny);
    if (game.chosen.prizes) {
      json.Key("expected_return").BeginObject();
      json.Key("money").Value(static_cast<double>(expected.money));
      json.Key("symbols").BeginObject();
      for (const auto& [symbol, share] : expected.symbols)
        json.Key(symbol).Value(static_cast<double>(share));
      json.EndObject();
      json.EndObject();
    }
    if (game.chosen.priceCents) {
      json.Key("cost").Value(static_cast<double>(static_cast<long double>(game.tickets) *
                                                 *game.chosen.priceCents / 100));
    }
    json.EndObject();
  }
  json.EndObject();
}
