#include "wheel/prize_table.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "text/shown_text.h"
#include "wheel/number_list.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

bool IsWord(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::optional<Tier> TierFrom(std::string_view text) {
  const std::size_t plus = text.find('+');
  const std::optional<int> main = WholeNumber(text.substr(0, plus));
  if (!main) return std::nullopt;
  if (plus == std::string_view::npos) return Tier{*main, 0};
  const std::optional<int> extra = WholeNumber(text.substr(plus + 1));
  if (!extra) return std::nullopt;
  return Tier{*main, *extra};
}

}  // namespace

std::vector<Tier> PrizeTable::Tiers() const {
  std::vector<Tier> tiers;
  for (const Prize& prize : prizes) tiers.push_back(prize.tier);
  return tiers;
}

std::optional<int64_t> MoneyFrom(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Thirteen digits of units keep every sum and its products with counts of
  // tickets well inside 64 bits of cents.
  if (whole.empty() || whole.size() > 13) return std::nullopt;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole)) return std::nullopt;
  int64_t cents = 0;
  for (char c : whole) cents = cents * 10 + (c - '0');
  cents *= 100;
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    if (decimals.empty() || decimals.size() > 2 || !digits(decimals)) return std::nullopt;
    cents += (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
  }
  return cents;
}

namespace {
std::string WithCents(std::string units, int64_t cents) {
  const int64_t rest = cents % 100;
  if (rest == 0) return units;
  units.push_back('.');
  units.push_back(static_cast<char>('0' + rest / 10));
  units.push_back(static_cast<char>('0' + rest % 10));
  return units;
}
}  // namespace

std::string PlainMoney(int64_t cents) { return WithCents(std::to_string(cents / 100), cents); }

std::string MoneyText(int64_t cents) {
  const std::string digits = std::to_string(cents / 100);
  std::string units;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) units.push_back(',');
    units.push_back(digits[i]);
  }
  return WithCents(std::move(units), cents);
}

std::string PrizeText(const Prize& prize) {
  return prize.symbol.empty() ? MoneyText(prize.cents) : prize.symbol;
}

std::string PrizeTableText(const PrizeTable& table) {
  std::string text;
  for (const Prize& prize : table.prizes) {
    text += (text.empty() ? "" : ",") + TierName(prize.tier) + "=" +
            (prize.symbol.empty() ? PlainMoney(prize.cents) : prize.symbol);
  }
  return text;
}

Outcome<PrizeTable> ReadPrizeTable(std::string_view text, const Game& game) {
  PrizeTable table;
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
    line = line.substr(0, line.find('#'));
    while (true) {
      const std::size_t comma = line.find(',');
      parts.push_back(line.substr(0, comma));
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
  }
  for (std::string_view part : parts) {
    part = Trimmed(part);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
      return Failure{Quoted(part) + ": give TIER=PRIZE, as in 5+1=1000000 or 6=jackpot"};
    const std::string_view tierText = Trimmed(part.substr(0, equals));
    const std::string_view amount = Trimmed(part.substr(equals + 1));
    const std::optional<Tier> tier = TierFrom(tierText);
    if (!tier) return Failure{Quoted(part) + ": a tier is M or M+E, as in 4 or 5+1"};
    if (!GameHasTier(game, *tier)) {
      return Failure{Quoted(part) + ": the game " + GameName(game) + " has no tier " +
                     TierName(*tier)};
    }
    if (std::any_of(table.prizes.begin(), table.prizes.end(),
                    [&](const Prize& prize) { return prize.tier == *tier; })) {
      return Failure{Quoted(part) + ": the tier " + TierName(*tier) + " is named twice"};
    }
    Prize prize{*tier, 0, {}};
    if (IsWord(amount)) {
      prize.symbol = std::string(amount);
    } else if (const std::optional<int64_t> cents = MoneyFrom(amount)) {
      prize.cents = *cents;
    } else if (!amount.empty() && amount[0] == '-') {
      return Failure{Quoted(part) + ": a prize cannot be negative"};
    } else {
      return Failure{Quoted(part) +
                     ": a prize is a sum with at most two decimals, as in 1500 or 2.50, or a "
                     "word, as in jackpot"};
    }
    table.prizes.push_back(std::move(prize));
  }
  if (table.prizes.empty()) return Failure{"the prize table names no tier"};
  std::sort(table.prizes.begin(), table.prizes.end(),
            [](const Prize& a, const Prize& b) { return b.tier < a.tier; });
  return table;
}
