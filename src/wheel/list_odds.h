// The exact worth of a list over every draw of a lottery: how many draws give
// each best match, split by how many drawn numbers are among the list's
// numbers, and the closed forms to set beside them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "every_core.h"
#include "lottery_set.h"

struct ListOdds {
  int pool = 0;
  int draw = 0;
  std::vector<int> numbers;  // every number some set holds, ascending
  uint64_t draws = 0;        // C(pool, draw)
  // best[t]: the draws whose best set matches exactly t.
  std::vector<uint64_t> best;
  // byHits[j][t]: the draws with exactly j numbers among `numbers` and best t.
  std::vector<std::vector<uint64_t>> byHits;
  // guarantee[j]: the smallest best over the draws with j numbers among
  // `numbers`; none when no draw has j of them.
  std::vector<std::optional<int>> guarantee;
};

// The list's numbers: every number that occurs in some set, ascending.
std::vector<int> ListNumbers(std::span<const LotterySet> sets);

// Whether counting the list, or its holes with sets of up to maxSize numbers
// in view, stays well within 256 MB: the count keeps every subset of up to
// that many numbers of each set, about 30 bytes each.
inline constexpr uint64_t kMostSubsetsKept = 6'000'000;
bool CountFitsInMemory(std::span<const LotterySet> sets, int maxSize);

// Counts every draw of `draw` numbers out of 1..pool exactly, on every core.
// A draw acts on the list only through its numbers among the list's numbers,
// so every subset of those up to the draw size is scored once and weighted by
// the draws it stands for. Empty when keepCounting stopped the count.
std::optional<ListOdds> CountListOdds(std::span<const LotterySet> sets, int pool, int draw,
                                      const KeepCounting& keepCounting = {});

// expected[t]: the expected number of sets matching exactly t in one draw,
// the same for every list of sets of these sizes.
std::vector<double> ExpectedMatches(std::span<const LotterySet> sets, int pool, int draw);

// randomAtLeast[t]: the chance that at least one of `tickets` different
// tickets of `draw` numbers, picked at random, matches t or more.
std::vector<double> RandomTicketsAtLeast(uint64_t tickets, int pool, int draw);

// The chance that at least one of `tickets` different tickets, picked at
// random among `all`, is one of the `winning` ones.
double ChanceOfAnyTicket(uint64_t tickets, uint64_t all, uint64_t winning);
