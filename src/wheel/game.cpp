#include "wheel/game.h"

#include <algorithm>

#include "text/shown_text.h"
#include "wheel/binomial.h"
#include "wheel/lottery_set.h"
#include "wheel/number_list.h"

namespace {

// The whole numbers of a text parted by one separator, every part digits.
std::optional<std::vector<int>> Parts(std::string_view text, char separator) {
  std::vector<int> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    const std::optional<int> value = WholeNumber(text.substr(0, end));
    if (!value) return std::nullopt;
    parts.push_back(*value);
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

int ExtrasMatchable(const Game& game) {
  return game.extras == GameExtras::kNone ? 0 : game.extraDrawn;
}

}  // namespace

std::string WideDigits(WideCount count) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
    count /= 10;
  } while (count > 0);
  return digits;
}

Outcome<Game> ParseGame(std::string_view text) {
  const auto refused = [&](const std::string& why) {
    return Failure{Quoted(text) + ": " + why + "; a game is " + kGameForms};
  };
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return refused("no d/P in it");
  const std::optional<int> draw = WholeNumber(text.substr(0, slash));
  const std::string_view rest = text.substr(slash + 1);
  const std::size_t plus = rest.find('+');
  const std::optional<int> pool = WholeNumber(rest.substr(0, plus));
  if (!draw || !pool) return refused("not a game");
  Game game;
  game.draw = *draw;
  game.pool = *pool;
  if (game.draw < kMinDraw || game.draw > kMaxDraw) return refused("d is not 5, 6 or 7");
  if (game.pool < kMinPool || game.pool > kMaxPool) return refused("P is not from 30 to 80");
  if (plus == std::string_view::npos) return game;
  const std::optional<std::vector<int>> after = Parts(rest.substr(plus + 1), '/');
  if (!after || after->size() > 2) return refused("not a game");
  game.extraDrawn = (*after)[0];
  if (game.extraDrawn < 1 || game.extraDrawn > 2)
    return refused("one or two extra numbers are drawn, not " + std::to_string(game.extraDrawn));
  if (after->size() == 1) {
    game.extras = GameExtras::kBonus;
    return game;
  }
  game.extras = GameExtras::kSecondPool;
  game.secondPool = (*after)[1];
  if (game.secondPool < 2 || game.secondPool > 99)
    return refused("the second pool is not from 2 to 99");
  if (game.extraDrawn > game.secondPool) return refused("more drawn than the second pool holds");
  return game;
}

std::string GameName(const Game& game) {
  std::string name = std::to_string(game.draw) + "/" + std::to_string(game.pool);
  if (game.extras != GameExtras::kNone) name += "+" + std::to_string(game.extraDrawn);
  if (game.extras == GameExtras::kSecondPool) name += "/" + std::to_string(game.secondPool);
  return name;
}

std::string GameInWords(const Game& game) {
  std::string words =
      std::to_string(game.draw) + " numbers drawn from 1 to " + std::to_string(game.pool);
  const std::string extra = game.extraDrawn == 1 ? "1" : "2";
  if (game.extras == GameExtras::kBonus) {
    words += ", then " + extra + (game.extraDrawn == 1 ? " bonus number" : " bonus numbers") +
             " from the other " + std::to_string(game.pool - game.draw);
  }
  if (game.extras == GameExtras::kSecondPool) {
    words += ", and " + extra + (game.extraDrawn == 1 ? " number" : " numbers") + " from 1 to " +
             std::to_string(game.secondPool);
  }
  return words;
}

std::string TierName(Tier tier) {
  std::string name = std::to_string(tier.main);
  if (tier.extra > 0) name += "+" + std::to_string(tier.extra);
  return name;
}

bool GameHasTier(const Game& game, Tier tier) {
  if (tier.main < 0 || tier.main > game.draw) return false;
  if (tier.extra < 0 || tier.extra > ExtrasMatchable(game)) return false;
  // A bonus number lies among the ticket's numbers that missed the main draw.
  return game.extras != GameExtras::kBonus || tier.main + tier.extra <= game.draw;
}

std::vector<Tier> EveryTier(const Game& game) {
  std::vector<Tier> tiers;
  for (int m = game.draw; m >= 0; --m) {
    for (int x = ExtrasMatchable(game); x >= 0; --x) {
      if ((m > 0 || x > 0) && GameHasTier(game, {m, x})) tiers.push_back({m, x});
    }
  }
  return tiers;
}

WideCount GameDraws(const Game& game) {
  const WideCount main = Binomial(game.pool, game.draw);
  switch (game.extras) {
    case GameExtras::kBonus:
      return main * Binomial(game.pool - game.draw, game.extraDrawn);
    case GameExtras::kSecondPool:
      return main * Binomial(game.secondPool, game.extraDrawn);
    case GameExtras::kNone:
      break;
  }
  return main;
}

WideCount TicketDrawsOf(const Game& game, Tier tier) {
  if (!GameHasTier(game, tier)) return 0;
  const int d = game.draw;
  const int m = tier.main;
  const int x = tier.extra;
  const WideCount main = WideCount{Binomial(d, m)} * Binomial(game.pool - d, d - m);
  switch (game.extras) {
    case GameExtras::kBonus:
      // The bonus numbers come from the pool less the main draw: x of them
      // among the ticket's d - m numbers not drawn, the rest elsewhere.
      return main * Binomial(d - m, x) * Binomial(game.pool - 2 * d + m, game.extraDrawn - x);
    case GameExtras::kSecondPool:
      return main * Binomial(game.extraDrawn, x) *
             Binomial(game.secondPool - game.extraDrawn, game.extraDrawn - x);
    case GameExtras::kNone:
      break;
  }
  return main;
}

WideCount GameTickets(const Game& game) {
  const WideCount main = Binomial(game.pool, game.draw);
  return game.extras == GameExtras::kSecondPool ? main * Binomial(game.secondPool, game.extraDrawn)
                                                : main;
}

WideCount TicketsMatching(const Game& game, Tier tier) {
  if (!GameHasTier(game, tier)) return 0;
  const int d = game.draw;
  const int m = tier.main;
  const int x = tier.extra;
  switch (game.extras) {
    case GameExtras::kBonus:
      // m of the main draw, x of the bonus numbers, the rest of neither.
      return WideCount{Binomial(d, m)} * Binomial(game.extraDrawn, x) *
             Binomial(game.pool - d - game.extraDrawn, d - m - x);
    case GameExtras::kSecondPool:
      return WideCount{Binomial(d, m)} * Binomial(game.pool - d, d - m) *
             Binomial(game.extraDrawn, x) *
             Binomial(game.secondPool - game.extraDrawn, game.extraDrawn - x);
    case GameExtras::kNone:
      break;
  }
  return WideCount{Binomial(d, m)} * Binomial(game.pool - d, d - m);
}

TierAward AwardOfTiers(const Game& game, const std::vector<Tier>& paid) {
  const int extras = ExtrasMatchable(game);
  TierAward award(static_cast<std::size_t>(game.draw) + 1,
                  std::vector<int>(static_cast<std::size_t>(extras) + 1, -1));
  for (int m = 0; m <= game.draw; ++m) {
    for (int x = 0; x <= extras; ++x) {
      int best = -1;
      for (std::size_t i = 0; i < paid.size(); ++i) {
        const Tier tier = paid[i];
        if (tier.main > m || tier.extra > x) continue;
        if (best < 0 || paid[static_cast<std::size_t>(best)] < tier) best = static_cast<int>(i);
      }
      award[static_cast<std::size_t>(m)][static_cast<std::size_t>(x)] = best;
    }
  }
  return award;
}
