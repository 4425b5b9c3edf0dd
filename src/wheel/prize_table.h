// What each tier of a game pays: a sum of money, exact to the cent, or a
// word such as "jackpot" that stays a symbol in every result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheel/game.h"
#include "wheel/outcome.h"

struct Prize {
  Tier tier;
  int64_t cents = 0;   // the sum, when there is no symbol
  std::string symbol;  // "jackpot", or empty for a sum
};

// The tiers in order, the best first; a tier not named pays nothing.
struct PrizeTable {
  std::vector<Prize> prizes;
  std::vector<Tier> Tiers() const;
};

// "6=jackpot,5+1=1000000,5=1500,4=60,3=10": tiers parted by commas or line
// ends, blanks around them allowed, "#" to the end of a line a comment. A
// repeated tier, a tier the game cannot have, and an amount that is negative,
// has more than two decimals or is neither digits nor a word are refused,
// the part quoted.
Outcome<PrizeTable> ReadPrizeTable(std::string_view text, const Game& game);

// The table as it is read back: "6=jackpot,5+1=1000000,5=1500.50".
std::string PrizeTableText(const PrizeTable& table);
// What a tier pays as it is shown: "1,000,000", or the symbol.
std::string PrizeText(const Prize& prize);
// A whole number of cents as digits and a point: "1000000", "2.50".
std::string PlainMoney(int64_t cents);
// A whole number of cents as money: "1,000,000", "2.50".
std::string MoneyText(int64_t cents);
// A sum of money from text: digits with at most two decimals; none for
// anything else.
std::optional<int64_t> MoneyFrom(std::string_view text);
