// The exact worth of a list of tickets in a game with tiers: over every draw
// of the main numbers and of the bonus numbers or the second pool, how often
// the list is paid each tier, and how many of its tickets are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "wheel/every_core.h"
#include "wheel/game.h"
#include "wheel/lottery_set.h"

// A set of main numbers and, in a second-pool game, the ticket's own
// numbers of the second pool.
struct Ticket {
  LotterySet main;
  NumberMask extras;
};

struct TierOdds {
  WideCount draws = 0;
  // listWins[i]: the draws in which some ticket is paid the tier paid[i].
  std::vector<WideCount> listWins;
  // ticketWins[i]: the tickets paid the tier paid[i], added over every draw.
  std::vector<WideCount> ticketWins;
  // The draws in which some ticket is paid some tier.
  WideCount anyWin = 0;
};

// The work of the count, in tickets scored: every subset of the list's main
// numbers up to the draw size, times the ways the bonus or second-pool draw
// can meet the tickets.
uint64_t TierCountWork(std::span<const Ticket> tickets, const Game& game);
// Beyond this the count would take minutes.
inline constexpr uint64_t kMostTierWork = 50'000'000'000;

// Counts every draw exactly, on every core: a draw acts on the list only
// through its main numbers among the list's numbers, and its extra numbers
// among those the tickets hold, so each such meeting is scored once and
// weighted by the draws it stands for. Each ticket is paid the tier
// AwardOfTiers gives it. Empty when keepCounting stopped the count.
std::optional<TierOdds> CountTierOdds(std::span<const Ticket> tickets, const Game& game,
                                      const std::vector<Tier>& paid,
                                      const KeepCounting& keepCounting = {});
