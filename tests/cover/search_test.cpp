#include "cover/search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "cover/list_checks.h"

using namespace covering;

namespace {

// A seeded search counts its work; its clock stands still here, so that a
// busy machine never cuts it short and the test sees the same list always.
CoverSearchOptions Seeded(double seconds, uint64_t seed = 1) {
  CoverSearchOptions options;
  options.seconds = seconds;
  options.seed = seed;
  options.workers = 3;
  options.clock = [] { return std::chrono::steady_clock::time_point{}; };
  return options;
}

}  // namespace

TEST(CoverSearch, GreedyAndSearchKeepThePromiseAndTheSearchIsNeverLonger) {
  const CoverProblem cases[] = {
      {10, 5, 2, 2}, {12, 6, 3, 3}, {9, 4, 2, 3},  {10, 6, 3, 6}, {8, 3, 2, 4},
      {11, 5, 3, 4}, {7, 7, 3, 3},  {15, 5, 1, 1}, {13, 4, 2, 2},
  };
  for (const CoverProblem& p : cases) {
    SCOPED_TRACE(testing::Message()
                 << p.numbers << "/" << p.setSize << " " << p.t << " if " << p.m);
    ASSERT_EQ(CoverProblemError(p), "");
    const CoverResult greedy = GreedyCover(p);
    ExpectWellFormed(p, greedy.sets);
    EXPECT_EQ(greedy.uncovered, 0u);
    EXPECT_EQ(Holes(p, greedy.sets), 0u);
    const CoverResult found = SearchCover(p, Seeded(0.05));
    ExpectWellFormed(p, found.sets);
    EXPECT_EQ(found.uncovered, 0u);
    EXPECT_EQ(Holes(p, found.sets), 0u);
    EXPECT_LE(found.sets.size(), greedy.sets.size());
    EXPECT_EQ(found.greedySize, greedy.sets.size());
  }
}

TEST(CoverSearch, FindsTheSmallestDesignsThatGreedyMisses) {
  // Seven lines of the plane of order 2, the twelve triples of the affine
  // plane of order 3, and the 13 and 31 lines of the planes of order 3 and 5
  // (each the turns of one line) are the least lists for "2 if 2".
  struct Case {
    CoverProblem problem;
    std::size_t least;
  } cases[] = {{{7, 3, 2, 2}, 7}, {{9, 3, 2, 2}, 12}, {{13, 4, 2, 2}, 13}, {{31, 6, 2, 2}, 31}};
  // (Four searches, so that two of them turn all 31 numbers.)
  CoverSearchOptions options = Seeded(0.5);
  options.workers = 4;
  for (const Case& c : cases) {
    const CoverResult found = SearchCover(c.problem, options);
    EXPECT_EQ(found.sets.size(), c.least) << c.problem.numbers;
    EXPECT_EQ(Holes(c.problem, found.sets), 0u);
  }
}

TEST(CoverSearch, WithinABudgetTheFewestHolesAndTheirCountIsExact) {
  const CoverProblem p{12, 4, 3, 3};  // needs far more than 8 sets
  const CoverResult greedy = GreedyCover(p, 8);
  ASSERT_EQ(greedy.sets.size(), 8u);
  EXPECT_EQ(greedy.uncovered, Holes(p, greedy.sets));
  CoverSearchOptions options = Seeded(0.1);
  options.maxSets = 8;
  const CoverResult found = SearchCover(p, options);
  ASSERT_EQ(found.sets.size(), 8u);
  EXPECT_GT(found.uncovered, 0u);
  EXPECT_EQ(found.uncovered, Holes(p, found.sets));
  EXPECT_LE(found.uncovered, greedy.uncovered);
  EXPECT_EQ(found.targets, 220u);

  // A budget larger than the need changes nothing but the ceiling.
  options.maxSets = 1000;
  const CoverResult full = SearchCover(p, options);
  EXPECT_EQ(full.uncovered, 0u);
  EXPECT_EQ(Holes(p, full.sets), 0u);
}

TEST(CoverSearch, TheSameSeedGivesTheSameList) {
  const CoverProblem p{14, 5, 3, 3};
  const CoverResult first = SearchCover(p, Seeded(0.1, 42));
  const CoverResult again = SearchCover(p, Seeded(0.1, 42));
  EXPECT_EQ(first.sets, again.sets);
  EXPECT_EQ(Holes(p, first.sets), 0u);
}

TEST(CoverSearch, ProblemsItCannotSearchAreNamed) {
  struct Case {
    CoverProblem problem;
    const char* error;  // a part of the reason
  } cases[] = {
      {{20, 0, 1, 1}, "1 to 7"},
      {{20, 8, 3, 3}, "1 to 7"},
      {{5, 6, 3, 3}, "at least as many hot numbers"},
      {{81, 6, 1, 1}, "at most 80"},
      {{20, 6, 0, 3}, "1 <= T <= M"},
      {{20, 6, 4, 3}, "1 <= T <= M"},
      {{6, 5, 3, 7}, "M cannot be more"},
      {{80, 7, 3, 6},
       "the 300,500,200 subsets of 6 hot numbers are more than the 180,000,000 the search "
       "keeps in its 512 MB"},
      // Just over the count, whose marks alone would fit in 512 MB: the
      // search keeps room beside them, and says so.
      {{55, 7, 3, 7}, "the 202,927,725 subsets of 7 hot numbers are more than the 180,000,000"},
      {{70, 7, 2, 7}, "the search keeps in its 512 MB"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(CoverProblemError(c.problem).find(c.error), std::string::npos) << c.error;
  }
  EXPECT_EQ(CoverProblemError({80, 4, 4, 4}), "");
  EXPECT_EQ(CoverProblemError({54, 7, 3, 7}), "");  // 177,100,560 subsets
  EXPECT_EQ(CoverProblemError({49, 6, 3, 6}), "");  // every draw of a 6/49 lottery
}

TEST(CoverSearch, LaidOutAsPairsOfSymbolsTheHotNumbersGiveListsThatMovesAloneMiss) {
  // 70 sets keep "3 if 3" on 20 numbers (one fewer than the covering tables
  // list) and 225 on 30, from the hot numbers as the ordered pairs of five
  // symbols and as two copies of the pairs of six.
  // (Two seconds on three cores pay the orbits of the first four layouts
  // of 30 numbers.)
  struct Case {
    CoverProblem problem;
    double seconds;
    std::size_t most;
  } cases[] = {{{20, 6, 3, 3}, 0.5, 70}, {{30, 6, 3, 3}, 2, 225}};
  for (const Case& c : cases) {
    const CoverResult found = SearchCover(c.problem, Seeded(c.seconds));
    EXPECT_LE(found.sets.size(), c.most) << c.problem.numbers;
    ExpectWellFormed(c.problem, found.sets);
    EXPECT_EQ(Holes(c.problem, found.sets), 0u);
  }
}

TEST(CoverSearch, AShareOfTheSubsetsTakesFewerSetsAndLeavesNoMoreHolesThanAllowed) {
  struct Case {
    CoverProblem problem;
    uint64_t allowed;  // of the m-subsets, left uncovered at most
  } cases[] = {
      {{12, 4, 3, 3}, 22},   // 90% of 220
      {{14, 5, 3, 3}, 3},    // a few holes of 364
      {{16, 6, 4, 5}, 218},  // 95% of 4,368
      {{10, 6, 3, 6}, 15},   // one set misses the 15 draws holding 4 others
      {{15, 5, 2, 2}, 52},   // half of the 105 pairs less one
  };
  for (const Case& c : cases) {
    const CoverProblem& p = c.problem;
    SCOPED_TRACE(testing::Message()
                 << p.numbers << "/" << p.setSize << " " << p.t << " if " << p.m);
    const CoverResult full = SearchCover(p, Seeded(0.1));
    ASSERT_EQ(Holes(p, full.sets), 0u);
    CoverSearchOptions options = Seeded(0.1);
    options.allowedHoles = c.allowed;
    const CoverResult share = SearchCover(p, options);
    ExpectWellFormed(p, share.sets);
    const uint64_t holes = Holes(p, share.sets);
    EXPECT_EQ(share.uncovered, holes);
    EXPECT_LE(holes, c.allowed);
    EXPECT_LT(share.sets.size(), full.sets.size());
    EXPECT_FALSE(share.stopped);
  }
}

TEST(CoverSearch, AShareListAsShortAsCountingAllowsEndsTheSearch) {
  // Five triples of the plane of order 2 hold 15 of the 21 pairs of 7
  // numbers, each pair once: no fewer sets can hold so many.
  const CoverProblem p{7, 3, 2, 2};
  CoverSearchOptions options = Seeded(30);
  options.allowedHoles = 6;
  const CoverResult found = SearchCover(p, options);
  EXPECT_EQ(found.sets.size(), 5u);
  EXPECT_EQ(Holes(p, found.sets), 6u);
  EXPECT_TRUE(found.provenShortest);  // and so stopped long before its seconds
}
