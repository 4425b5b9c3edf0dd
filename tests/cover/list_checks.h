// Checks of the lists the covering search makes, for its tests: the holes as
// the exact check of the command counts them, the form of every set, and
// every subset of a few hot numbers by brute force.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

#include "cover/vocabulary.h"
#include "wheel/guarantee_holes.h"

// Hot index i taken as the number i + 1.
inline uint64_t Holes(const covering::CoverProblem& p,
                      const std::vector<covering::CoverSet>& sets) {
  std::vector<LotterySet> lottery;
  for (const covering::CoverSet& set : sets) {
    LotterySet line;
    for (int i : set) line.numbers[line.size++] = static_cast<uint8_t>(i + 1);
    lottery.push_back(line);
  }
  std::vector<int> numbers(static_cast<std::size_t>(p.numbers));
  std::iota(numbers.begin(), numbers.end(), 1);
  return FindGuaranteeHoles(lottery, numbers, p.t, p.m, 0).count;
}

// Every set of the problem's size, its hot indices ascending and in range.
inline void ExpectWellFormed(const covering::CoverProblem& p,
                             const std::vector<covering::CoverSet>& sets) {
  for (const covering::CoverSet& set : sets) {
    ASSERT_EQ(static_cast<int>(set.size()), p.setSize);
    for (std::size_t i = 0; i < set.size(); ++i) {
      EXPECT_TRUE(set[i] >= 0 && set[i] < p.numbers);
      if (i > 0) {
        EXPECT_LT(set[i - 1], set[i]);
      }
    }
  }
}

// Hot numbers as the bits of a word: every m-subset, by brute force.
template <typename Visit>
void ForEachSubset(int numbers, int size, Visit&& visit) {
  for (uint32_t mask = 0; mask < (1u << numbers); ++mask) {
    if (std::popcount(mask) == size) visit(mask);
  }
}
