/*
 * Tests layouts as permutations of the indices 0 to numbers - 1. The general layouts are checked
 * for form alone: names that differ and two generators that each rearrange the indices. For the
 * vector layouts the exact names are pinned too, and the generators are multiplied out into their
 * whole group, whose size must match the layout's `order`.
 */
#include "cover/number_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace covering;

TEST(NumberLayouts, EachIsListedOnceAndEveryGeneratorPermutesTheHotNumbers) {
  for (int numbers : {12, 20, 30, 45, 80}) {
    SCOPED_TRACE(numbers);
    const std::vector<NumberLayout> layouts = NumberLayouts(numbers);
    EXPECT_FALSE(layouts.empty());
    std::set<std::string> names;
    for (const NumberLayout& layout : layouts) {
      EXPECT_TRUE(names.insert(layout.name).second) << layout.name;
      ASSERT_EQ(layout.generators.size(), 2u) << layout.name;
      // Taken by value, so that sorting leaves the layout as it was. A permutation sorts to the
      // identity; a repeated or missing index does not.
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
    // The factors multiply to all the numbers, or to one fewer with 1 fixed, and each divides the
    // next: 28 gives 2 x 14, then 27 gives 3 x 3 x 3 and 3 x 9. The lists of 30 and 31 are empty
    // because 29 and 31 are prime and 30 repeats no prime factor.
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
      // A permutation is opened only when the group first takes it, so the loop ends. Inverses
      // need no step: in a finite group they are powers.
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
      // Equal counts mean that no two permutations send 0 to the same number.
      std::set<int> imagesOfZero;
      for (const std::vector<int>& g : group) imagesOfZero.insert(g[0]);
      EXPECT_EQ(imagesOfZero.size(), layout.order);
    }
  }
}
