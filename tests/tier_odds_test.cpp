#include "wheel/tier_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "every_draw.h"

namespace {

// Every draw of the main numbers, then of the bonus numbers among the rest
// or of the second pool, each ticket scored against it.
TierOdds ScoreEveryGameDraw(const std::vector<Ticket>& tickets, const Game& game,
                            const std::vector<Tier>& paid) {
  const TierAward award = AwardOfTiers(game, paid);
  TierOdds odds;
  odds.listWins.assign(paid.size(), 0);
  odds.ticketWins.assign(paid.size(), 0);
  std::vector<NumberMask> mains;
  for (const Ticket& ticket : tickets) mains.push_back(ticket.main.Mask());
  std::vector<int> matched(tickets.size());
  std::vector<uint64_t> tally(paid.size(), 0);
  const auto score = [&](NumberMask extras, bool bonus) {
    std::fill(tally.begin(), tally.end(), 0);
    for (std::size_t t = 0; t < tickets.size(); ++t) {
      const int extra = (bonus ? mains[t] & extras : tickets[t].extras & extras).Count();
      const int tier = award[static_cast<std::size_t>(matched[t])][static_cast<std::size_t>(extra)];
      if (tier >= 0) ++tally[static_cast<std::size_t>(tier)];
    }
    bool any = false;
    for (std::size_t i = 0; i < paid.size(); ++i) {
      odds.ticketWins[i] += tally[i];
      if (tally[i] > 0) ++odds.listWins[i];
      any = any || tally[i] > 0;
    }
    if (any) ++odds.anyWin;
    ++odds.draws;
  };
  // Every subset of `size` numbers of 1..n outside `taken`, one after another.
  const auto eachSubset = [](int n, int size, NumberMask taken, const auto& visit) {
    std::vector<int> pick;
    const auto walk = [&](const auto& self, int from) -> void {
      if (static_cast<int>(pick.size()) == size) {
        NumberMask mask;
        for (int x : pick) mask.Add(x);
        visit(mask);
        return;
      }
      for (int x = from; x <= n; ++x) {
        if (taken.Has(x)) continue;
        pick.push_back(x);
        self(self, x + 1);
        pick.pop_back();
      }
    };
    walk(walk, 1);
  };
  eachSubset(game.pool, game.draw, NumberMask{}, [&](NumberMask drawn) {
    for (std::size_t t = 0; t < tickets.size(); ++t) matched[t] = (mains[t] & drawn).Count();
    switch (game.extras) {
      case GameExtras::kNone:
        score(NumberMask{}, false);
        break;
      case GameExtras::kBonus:
        eachSubset(game.pool, game.extraDrawn, drawn,
                   [&](NumberMask bonus) { score(bonus, true); });
        break;
      case GameExtras::kSecondPool:
        eachSubset(game.secondPool, game.extraDrawn, NumberMask{},
                   [&](NumberMask extras) { score(extras, false); });
        break;
    }
  });
  return odds;
}

void ExpectSameTierOdds(const std::vector<Ticket>& tickets, const Game& game,
                        const std::vector<Tier>& paid) {
  const TierOdds expected = ScoreEveryGameDraw(tickets, game, paid);
  const std::optional<TierOdds> counted = CountTierOdds(tickets, game, paid);
  ASSERT_TRUE(counted);
  EXPECT_TRUE(counted->draws == expected.draws) << GameName(game);
  EXPECT_TRUE(counted->anyWin == expected.anyWin) << GameName(game);
  for (std::size_t i = 0; i < paid.size(); ++i) {
    EXPECT_TRUE(counted->listWins[i] == expected.listWins[i])
        << GameName(game) << " tier " << TierName(paid[i]);
    EXPECT_TRUE(counted->ticketWins[i] == expected.ticketWins[i])
        << GameName(game) << " tier " << TierName(paid[i]);
  }
}

// Tickets of 5 of a few hot numbers; in a second-pool game some sets are
// played with several extras, others with extras of their own, some
// repeated.
std::vector<Ticket> SomeTickets(std::mt19937& random, const Game& game) {
  const std::vector<LotterySet> sets =
      RandomSets(random, {2, 5, 7, 11, 13, 17, 19, 23, 29}, {}, 5, game.draw);
  std::vector<Ticket> tickets;
  std::uniform_int_distribution<int> extra(1, game.secondPool > 0 ? game.secondPool : 1);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const int plays = game.extras == GameExtras::kSecondPool ? 1 + static_cast<int>(i % 3) : 1;
    for (int p = 0; p < plays; ++p) {
      Ticket ticket{sets[i], {}};
      while (game.extras == GameExtras::kSecondPool && ticket.extras.Count() < game.extraDrawn)
        ticket.extras.Add(extra(random));
      tickets.push_back(ticket);
    }
  }
  tickets.push_back(tickets.front());
  return tickets;
}

TEST(TierOdds, EveryShapeCountsAsEveryDrawScored) {
  std::mt19937 random(35);
  for (const Game& game :
       {Game{5, 30, GameExtras::kBonus, 1, 0}, Game{5, 30, GameExtras::kBonus, 2, 0},
        Game{5, 30, GameExtras::kSecondPool, 1, 5}, Game{5, 30, GameExtras::kSecondPool, 2, 6}}) {
    const std::vector<Ticket> tickets = SomeTickets(random, game);
    // Every tier paid as matched, and a table that leaves tiers out, so
    // that tickets are paid a lower tier than they match.
    ExpectSameTierOdds(tickets, game, EveryTier(game));
    std::vector<Tier> sparse = {{5, 0}, {4, game.extraDrawn}, {3, 0}, {2, 1}};
    if (game.extras == GameExtras::kBonus) sparse[1] = {4, 1};
    ExpectSameTierOdds(tickets, game, sparse);
  }
}

// Where the list holds every number of the pool, or all but two, some
// draws leave no number outside the list for the rest of the draw or for
// the bonus.
TEST(TierOdds, AListOverTheWholePoolCountsAsEveryDrawScored) {
  const struct {
    int highest;
    Game game;
  } cases[] = {{30, {5, 30, GameExtras::kBonus, 1, 0}},
               {30, {5, 30, GameExtras::kBonus, 2, 0}},
               {28, {5, 30, GameExtras::kBonus, 1, 0}}};
  for (const auto& c : cases) {
    std::vector<Ticket> tickets = {{MakeSet({3, 8, 13, 18, 23}), {}}};
    for (int first = 1; first + 4 <= c.highest; first += 5)
      tickets.push_back({MakeSet({first, first + 1, first + 2, first + 3, first + 4}), {}});
    tickets.push_back({MakeSet({c.highest - 2, c.highest - 1, c.highest, 1, 2}), {}});
    ExpectSameTierOdds(tickets, c.game, EveryTier(c.game));
  }
}

TEST(TierOdds, AOnePoolGameCountsAsEveryDrawScored) {
  std::mt19937 random(49);
  const Game game{5, 30, GameExtras::kNone, 0, 0};
  ExpectSameTierOdds(SomeTickets(random, game), game, EveryTier(game));
}

}  // namespace
