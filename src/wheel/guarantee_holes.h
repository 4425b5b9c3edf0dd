// The holes of a guarantee "t if m": the m-subsets of the list's numbers that
// hold t numbers of no one set, so a draw hitting them wins less than t.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "every_core.h"
#include "lottery_set.h"

struct GuaranteeHoles {
  uint64_t count = 0;                   // M-subsets of the numbers holding T numbers of no set
  std::vector<std::vector<int>> first;  // the first ones in ascending order, each ascending
};

// The holes of the guarantee "t if m" over the given numbers (ascending, distinct):
// the m-subsets of numbers that contain no t numbers of any one set. Lists at most maxListed.
GuaranteeHoles FindGuaranteeHoles(std::span<const LotterySet> sets, std::span<const int> numbers,
                                  int t, int m, std::size_t maxListed);

// The same, asking keepCounting as the walk goes (see RunOnEveryCore); empty
// when it said stop.
std::optional<GuaranteeHoles> FindGuaranteeHoles(std::span<const LotterySet> sets,
                                                 std::span<const int> numbers, int t, int m,
                                                 std::size_t maxListed,
                                                 const KeepCounting& keepCounting);
