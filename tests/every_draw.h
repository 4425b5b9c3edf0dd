// The plain exact count the fast ones are proven against: every draw of the
// lottery scored against every set.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "wheel/list_odds.h"

inline LotterySet MakeSet(const std::vector<int>& numbers) {
  LotterySet set;
  for (int n : numbers) set.numbers[set.size++] = static_cast<uint8_t>(n);
  return set;
}

// count sets, each of the keys and hotPerSet of the hot numbers at random
// (hotPerSet to hotPerSetAtMost of them when that is given).
inline std::vector<LotterySet> RandomSets(std::mt19937& random, const std::vector<int>& hot,
                                          const std::vector<int>& keys, int count, int hotPerSet,
                                          int hotPerSetAtMost = 0) {
  std::vector<LotterySet> sets;
  for (int i = 0; i < count; ++i) {
    std::vector<int> pick = hot;
    std::shuffle(pick.begin(), pick.end(), random);
    const int size = hotPerSetAtMost > hotPerSet
                         ? std::uniform_int_distribution<int>(hotPerSet, hotPerSetAtMost)(random)
                         : hotPerSet;
    pick.resize(static_cast<std::size_t>(size));
    pick.insert(pick.end(), keys.begin(), keys.end());
    sets.push_back(MakeSet(pick));
  }
  return sets;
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
    for (int j = i + 1; j < draw; ++j)
      drawn[static_cast<std::size_t>(j)] = drawn[static_cast<std::size_t>(j - 1)] + 1;
  }
}
