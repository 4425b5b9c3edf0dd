#include "cover/priorities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "cover/list_checks.h"
#include "cover/search.h"

using namespace covering;

namespace {

// The list's sure match for j drawn hot numbers by brute force: the least,
// over the j-subsets, of the best set's match.
int SureByBruteForce(int numbers, const std::vector<CoverSet>& sets, int j) {
  int sure = 99;
  ForEachSubset(numbers, j, [&](uint32_t drawn) {
    int best = 0;
    for (const CoverSet& set : sets) {
      int match = 0;
      for (int i : set) match += (drawn >> i) & 1;
      best = std::max(best, match);
    }
    sure = std::min(sure, best);
  });
  return sure;
}

CoverSearchOptions Seeded() {
  CoverSearchOptions options;
  options.seconds = 0.05;
  options.seed = 7;
  options.workers = 2;
  options.clock = [] { return std::chrono::steady_clock::time_point{}; };
  return options;
}

}  // namespace

TEST(CoverPriorities, NoMoveMakesAnEarlierPromiseMissMore) {
  // 3 if 3 kept by the search's list; moved towards 4 if 5 as well, it
  // keeps 3 if 3 and misses 4 if 5 no more than it did.
  const CoverProblem first{12, 6, 3, 3};
  const std::vector<CoverSet> start = SearchCover(first, Seeded()).sets;
  const PriorityProblem both{12, 6, {{3, 3}, {4, 5}}};
  const std::vector<uint64_t> before = HolesInOrder(both, start);
  ASSERT_EQ(before.front(), 0u);
  PrioritySearchOptions options;
  options.moves = 20'000;
  const PriorityList kept = KeepInOrder(both, start, options);
  const std::vector<CoverSet>& moved = kept.sets;
  const std::vector<uint64_t> after = HolesInOrder(both, moved);
  EXPECT_EQ(moved.size(), start.size());
  EXPECT_EQ(after.front(), 0u);
  EXPECT_LE(after.back(), before.back());
  EXPECT_EQ(Holes({12, 6, 3, 3}, moved), 0u);  // the counts agree with the exact check
  EXPECT_EQ(Holes({12, 6, 4, 5}, moved), after.back());
  EXPECT_EQ(kept.holes, after);  // what the moves counted is what the list misses
  ExpectWellFormed({12, 6, 3, 3}, moved);
}

TEST(CoverPriorities, ShrinkingKeepsEveryPromiseInAShorterList) {
  const PriorityProblem both{10, 5, {{2, 2}, {3, 4}}};
  std::vector<CoverSet> start = SearchCover({10, 5, 2, 2}, Seeded()).sets;
  const std::vector<CoverSet> second = SearchCover({10, 5, 3, 4}, Seeded()).sets;
  start.insert(start.end(), second.begin(), second.end());
  PrioritySearchOptions options;
  options.moves = 50'000;
  options.shrink = true;
  const PriorityList kept = KeepInOrder(both, start, options);
  const std::vector<CoverSet>& shortest = kept.sets;
  EXPECT_LT(shortest.size(), start.size());
  EXPECT_EQ(Holes({10, 5, 2, 2}, shortest), 0u);
  EXPECT_EQ(Holes({10, 5, 3, 4}, shortest), 0u);
  EXPECT_EQ(kept.holes, (std::vector<uint64_t>{0, 0}));
}

TEST(CoverPriorities, SureMatchesAreThoseOfBruteForce) {
  const std::pair<int, std::vector<CoverSet>> lists[] = {
      {10, {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 2, 4, 6}, {1, 3, 8, 9}}},
      {8, {{0, 1, 2, 3, 4, 5}}},
      {11, SearchCover({11, 5, 2, 3}, Seeded()).sets},
  };
  for (const auto& [numbers, sets] : lists) {
    const std::vector<int> sure = SureMatches(numbers, sets, 7);
    ASSERT_EQ(sure.size(), 8u);
    for (int j = 1; j <= 7; ++j)
      EXPECT_EQ(sure[static_cast<std::size_t>(j)], SureByBruteForce(numbers, sets, j)) << j;
  }
}
