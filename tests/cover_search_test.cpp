#include "wheel/cover_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cover_holes.h"
#include "wheel/guarantee_holes.h"
#include "wheel/symmetric_cover.h"

namespace {

void ExpectWellFormed(const CoverProblem& p, const std::vector<CoverSet>& sets) {
  for (const CoverSet& set : sets) {
    ASSERT_EQ(static_cast<int>(set.size()), p.setSize);
    for (std::size_t i = 0; i < set.size(); ++i) {
      EXPECT_TRUE(set[i] >= 0 && set[i] < p.numbers);
      if (i > 0) {
        EXPECT_LT(set[i - 1], set[i]);
      }
    }
  }
}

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

TEST(NumberLayouts, EachIsListedOnceAndEveryGeneratorPermutesTheHotNumbers) {
  for (int numbers : {12, 20, 30, 45, 80}) {
    SCOPED_TRACE(numbers);
    const std::vector<NumberLayout> layouts = NumberLayouts(numbers);
    EXPECT_FALSE(layouts.empty());
    std::set<std::string> names;
    for (const NumberLayout& layout : layouts) {
      EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
      ASSERT_EQ(layout.generators.size(), 2u) << layout.name;
      for (std::vector<int> generator : layout.generators) {
        std::sort(generator.begin(), generator.end());
        std::vector<int> identity(static_cast<std::size_t>(numbers));
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(generator, identity) << layout.name;
      }
    }
  }
  EXPECT_TRUE(NumberLayouts(4).empty());
}

TEST(VectorLayouts, EveryAbelianGroupButTheOneTurnOfAllTheNumbersOrAllButOne) {
  struct Case {
    int numbers;
    std::vector<std::string> names;
  } cases[] = {
      {27,
       {"vectors modulo 3 x 3 x 3, turned in each place",
        "vectors modulo 3 x 9, turned in each place"}},
      {20, {"vectors modulo 2 x 10, turned in each place"}},
      {17,
       {"vectors modulo 2 x 2 x 2 x 2, turned in each place, 1 fixed",
        "vectors modulo 2 x 2 x 4, turned in each place, 1 fixed",
        "vectors modulo 2 x 8, turned in each place, 1 fixed",
        "vectors modulo 4 x 4, turned in each place, 1 fixed"}},
      {28,
       {"vectors modulo 2 x 14, turned in each place",
        "vectors modulo 3 x 3 x 3, turned in each place, 1 fixed",
        "vectors modulo 3 x 9, turned in each place, 1 fixed"}},
      {30, {}},
      {31, {}},
      {4, {"vectors modulo 2 x 2, turned in each place"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    const std::vector<NumberLayout> layouts = VectorLayouts(c.numbers);
    std::vector<std::string> names;
    for (const NumberLayout& layout : layouts) names.push_back(layout.name);
    EXPECT_EQ(names, c.names);
    for (const NumberLayout& layout : layouts) {
      // The turns are permutations that commute, and together reach every
      // turned number from 0 in exactly one way: a group of `order`.
      std::set<std::vector<int>> group;
      std::vector<int> identity(static_cast<std::size_t>(c.numbers));
      std::iota(identity.begin(), identity.end(), 0);
      std::vector<std::vector<int>> open{identity};
      group.insert(identity);
      while (!open.empty()) {
        const std::vector<int> g = open.back();
        open.pop_back();
        for (const std::vector<int>& turn : layout.generators) {
          std::vector<int> next(g.size());
          for (std::size_t x = 0; x < g.size(); ++x) next[x] = turn[static_cast<std::size_t>(g[x])];
          if (group.insert(next).second) open.push_back(next);
        }
      }
      EXPECT_EQ(group.size(), layout.order);
      std::set<int> imagesOfZero;
      for (const std::vector<int>& g : group) imagesOfZero.insert(g[0]);
      EXPECT_EQ(imagesOfZero.size(), layout.order);
    }
  }
}

TEST(AnnealInvariantCover, FindsThe90SetsOf3If4On27AsVectorsAndStepsDownToThem) {
  const CoverProblem p{27, 6, 3, 4};
  const NumberLayout layout = VectorLayouts(27).at(0);
  const std::optional<InvariantTables> tables =
      MakeInvariantTables(p, layout, 100, {}, TablesFor::kAnnealing);
  ASSERT_TRUE(tables.has_value());
  std::vector<std::size_t> sizes;
  const std::vector<CoverSet> list = AnnealInvariantCover(
      *tables, 100, 150'000, kShortInvariantWalk, 2, {},
      [&](const std::vector<CoverSet>& found) { sizes.push_back(found.size()); });
  // Three orbits of 27 sets and one of 9; none of 81 comes.
  ASSERT_EQ(list.size(), 90u);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), 90u);
  EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
  EXPECT_LT(sizes.front(), 100u);
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
  ExpectWellFormed(p, list);
  EXPECT_EQ(Holes(p, list), 0u);
  for (const std::vector<int>& generator : layout.generators) {
    for (const CoverSet& set : list) {
      CoverSet image;
      for (int i : set) image.push_back(generator[static_cast<std::size_t>(i)]);
      std::sort(image.begin(), image.end());
      EXPECT_TRUE(std::binary_search(list.begin(), list.end(), image));
    }
  }
  // Without the tables of the orbits one swap away (too large on big
  // problems) the moves are random, and reach the 90 too.
  const std::optional<InvariantTables> plain =
      MakeInvariantTables(p, layout, 100, {}, TablesFor::kExactSearch);
  ASSERT_TRUE(plain.has_value());
  EXPECT_TRUE(plain->neighbours.empty());
  const std::vector<CoverSet> randomly =
      AnnealInvariantCover(*plain, 100, 200'000, kShortInvariantWalk, 2, {}, {});
  EXPECT_EQ(randomly.size(), 90u);
  EXPECT_EQ(Holes(p, randomly), 0u);
  // Below 90 it finds nothing, and a stop ends it at once.
  EXPECT_TRUE(AnnealInvariantCover(*tables, 90, 100'000, kShortInvariantWalk, 7, {}, {}).empty());
  int asked = 0;
  EXPECT_TRUE(AnnealInvariantCover(*tables, 100, 1'000'000'000, kShortInvariantWalk, 7,
                                   [&] { return ++asked > 0; }, {})
                  .empty());
  EXPECT_EQ(asked, 1);
}

TEST(InvariantCover, ItsListsKeepThePromiseAndTheLayoutMapsThemOntoThemselves) {
  // The least sizes, found apart by an exhaustive search over the same orbits.
  struct Case {
    CoverProblem problem;
    const char* layout;
    std::size_t least;
  } cases[] = {
      {{20, 6, 3, 3}, "ordered pairs of 5 symbols, even permutations", 70},
      {{20, 6, 3, 3}, "ordered pairs of 5 symbols", 90},
      {{20, 6, 3, 6}, "ordered pairs of 5 symbols", 20},
      {{20, 6, 3, 6}, "triples of 6 symbols, even permutations", 60},
      {{30, 6, 3, 3}, "ordered pairs of 6 symbols", 305},
      {{30, 6, 3, 3}, "ordered pairs of 6 symbols, even permutations", 295},
      {{27, 6, 3, 4}, "the integers modulo 27, turned and multiplied by 10 (3 multipliers)", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const std::vector<NumberLayout> layouts = NumberLayouts(c.problem.numbers);
    const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                     [&](const NumberLayout& l) { return l.name == c.layout; });
    ASSERT_NE(layout, layouts.end());
    const std::vector<CoverSet> list = InvariantCover(c.problem, *layout, 100'000, 50'000'000, {});
    EXPECT_EQ(list.size(), c.least);
    ExpectWellFormed(c.problem, list);
    EXPECT_EQ(Holes(c.problem, list), 0u);
    for (const std::vector<int>& generator : layout->generators) {
      for (const CoverSet& set : list) {
        CoverSet image;
        for (int i : set) image.push_back(generator[static_cast<std::size_t>(i)]);
        std::sort(image.begin(), image.end());
        EXPECT_TRUE(std::binary_search(list.begin(), list.end(), image));
      }
    }
    EXPECT_TRUE(InvariantCover(c.problem, *layout, c.least, 50'000'000, {}).empty());
  }
}
