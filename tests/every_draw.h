// The plain exact count the fast ones are proven against: every draw of the
// lottery scored against every set.
#pragma once

#include <algorithm>
#include <vector>

#include "wheel/list_odds.h"

inline LotterySet MakeSet(const std::vector<int>& numbers) {
  LotterySet set;
  for (int n : numbers) set.numbers[set.size++] = static_cast<uint8_t>(n);
  return set;
}

// Every draw of the lottery scored against every set.
inline ListOdds ScoreEveryDraw(const std::vector<LotterySet>& sets, int pool, int draw) {
  ListOdds odds;
  odds.pool = pool;
  odds.draw = draw;
  odds.numbers = ListNumbers(sets);
  NumberMask listed;
  for (int n : odds.numbers) listed.Add(n);
  std::vector<NumberMask> masks;
  for (const LotterySet& set : sets) masks.push_back(set.Mask());
  const std::size_t levels = static_cast<std::size_t>(draw) + 1;
  odds.best.assign(levels, 0);
  odds.byHits.assign(levels, std::vector<uint64_t>(levels, 0));
  odds.guarantee.assign(levels, std::nullopt);
  std::vector<int> drawn(levels - 1);
  for (int i = 0; i < draw; ++i) drawn[static_cast<std::size_t>(i)] = i + 1;
  while (true) {
    NumberMask mask;
    for (int n : drawn) mask.Add(n);
    int best = 0;
    for (const NumberMask& set : masks) best = std::max(best, (set & mask).Count());
    const int hits = (listed & mask).Count();
    ++odds.draws;
    ++odds.best[static_cast<std::size_t>(best)];
    ++odds.byHits[static_cast<std::size_t>(hits)][static_cast<std::size_t>(best)];
    auto& sure = odds.guarantee[static_cast<std::size_t>(hits)];
    sure = std::min(sure.value_or(best), best);
    int i = draw - 1;
    while (i >= 0 && drawn[static_cast<std::size_t>(i)] == pool - draw + i + 1) --i;
    if (i < 0) return odds;
    ++drawn[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < draw; ++j) drawn[static_cast<std::size_t>(j)] = drawn[static_cast<std::size_t>(j - 1)] + 1;
  }
}

