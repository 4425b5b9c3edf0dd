#include "cover/bounds.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <vector>

#include "cover/list_checks.h"
#include "cover/search.h"

using namespace covering;

namespace {

// The fewest sets of a tiny problem, by trying every list of each size in
// turn: sets and m-subsets as bits of the hot numbers.
std::size_t LeastByBruteForce(const CoverProblem& p) {
  std::vector<uint32_t> sets, targets;
  ForEachSubset(p.numbers, p.setSize, [&](uint32_t s) { sets.push_back(s); });
  ForEachSubset(p.numbers, p.m, [&](uint32_t s) { targets.push_back(s); });
  std::vector<uint64_t> covers;  // the targets each set covers, as bits
  for (uint32_t set : sets) {
    uint64_t covered = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (std::popcount(set & targets[i]) >= p.t) covered |= uint64_t{1} << i;
    }
    covers.push_back(covered);
  }
  const uint64_t all = targets.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << targets.size()) - 1;
  // Whether `left` sets from index `from` on complete `covered`.
  const auto completes = [&](auto&& self, std::size_t from, int left, uint64_t covered) -> bool {
    if (covered == all) return true;
    if (left == 0) return false;
    for (std::size_t i = from; i < covers.size(); ++i) {
      if (self(self, i + 1, left - 1, covered | covers[i])) return true;
    }
    return false;
  };
  for (int size = 1;; ++size) {
    if (completes(completes, 0, size, 0)) return static_cast<std::size_t>(size);
  }
}

}  // namespace

TEST(CoverBounds, TheKnownBoundsOfCoveringDesigns) {
  struct Case {
    CoverProblem problem;
    uint64_t least;
  } cases[] = {
      {{22, 6, 3, 3}, 77},   // reached: the whole search stops there
      {{26, 6, 3, 3}, 130},  // reached
      {{20, 6, 3, 3}, 64},   // 70 is the best known
      {{7, 6, 2, 2}, 3},    {{7, 3, 2, 2}, 7},  {{31, 6, 2, 2}, 31},
      {{15, 5, 1, 1}, 3},   {{10, 3, 1, 4}, 3},  // the sets must touch 7 of the 10
      {{9, 3, 2, 3}, 6},   // the pairs inside 5 and 4 numbers, 16, three to a set
      {{12, 6, 3, 4}, 1},  // no count applies
  };
  for (const Case& c : cases) {
    const CoverProblem& p = c.problem;
    EXPECT_EQ(LeastListSize(p), c.least)
        << p.numbers << "/" << p.setSize << " " << p.t << " if " << p.m;
  }
}

TEST(CoverBounds, NoListOfEveryTinyProblemIsShorterThanItsBound) {
  int reached = 0;
  for (int v = 4; v <= 6; ++v) {
    for (int k = 2; k <= 4 && k < v; ++k) {
      for (int m = 1; m <= v; ++m) {
        for (int t = 1; t <= m && t <= k; ++t) {
          const CoverProblem p{v, k, t, m};
          const std::size_t least = LeastByBruteForce(p);
          SCOPED_TRACE(testing::Message() << v << "/" << k << " " << t << " if " << m);
          EXPECT_LE(LeastListSize(p), least);
          if (LeastListSize(p) == least && least > 1) ++reached;
        }
      }
    }
  }
  EXPECT_GE(reached, 20);  // the bounds are no mere 1s
}

TEST(CoverBounds, AListAsShortAsTheBoundEndsTheSearchAtOnce) {
  CoverSearchOptions options;
  options.seconds = 86400;
  options.workers = 2;
  // A caller that stops a search still going after twenty looks (a second):
  // the proof comes with the first list, in microseconds.
  int looks = 0;
  options.progress = [&looks](const CoverProgress&) { return ++looks < 20; };
  const CoverProblem two{7, 6, 2, 2};
  const CoverResult found = SearchCover(two, options);
  EXPECT_EQ(found.sets.size(), 3u);
  EXPECT_EQ(Holes(two, found.sets), 0u);
  EXPECT_TRUE(found.provenShortest);
  EXPECT_FALSE(found.stopped);

  // Where the bound is below the best list there is no proof, and the
  // search runs its time.
  CoverSearchOptions seeded;
  seeded.seconds = 0.05;
  seeded.seed = 1;
  seeded.workers = 2;
  seeded.clock = [] { return std::chrono::steady_clock::time_point{}; };
  const CoverResult open = SearchCover({12, 6, 3, 3}, seeded);
  EXPECT_GT(open.sets.size(), LeastListSize({12, 6, 3, 3}));
  EXPECT_FALSE(open.provenShortest);
}
