// The holes of a search's sets as the exact check of the command counts
// them, for the tests of the covering search.
#pragma once

#include <cstdint>
#include <numeric>
#include <vector>

#include "wheel/cover_search.h"
#include "wheel/guarantee_holes.h"

// Hot index i taken as the number i + 1.
inline uint64_t Holes(const CoverProblem& p, const std::vector<CoverSet>& sets) {
  std::vector<LotterySet> lottery;
  for (const CoverSet& set : sets) {
    LotterySet line;
    for (int i : set) line.numbers[line.size++] = static_cast<uint8_t>(i + 1);
    lottery.push_back(line);
  }
  std::vector<int> numbers(static_cast<std::size_t>(p.numbers));
  std::iota(numbers.begin(), numbers.end(), 1);
  return FindGuaranteeHoles(lottery, numbers, p.t, p.m, 0).count;
}
