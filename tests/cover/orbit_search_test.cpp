/*
 * Tests the searches for covers that a layout's generators map onto themselves, so that a list is
 * built of whole orbits of sets. One test anneals over tables made beforehand, the other calls
 * InvariantCover on a layout picked by name. Both searches take a size the list must stay below
 * and return an empty list when they find none. The lists are then checked apart from the search,
 * by counting holes and by mapping each set through the generators.
 */
#include "cover/orbit_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "cover/list_checks.h"
#include "cover/number_layouts.h"
#include "cover/orbit_tables.h"

using namespace covering;

TEST(AnnealInvariantCover, FindsThe90SetsOf3If4On27AsVectorsAndStepsDownToThem) {
  const CoverProblem p{27, 6, 3, 4};
  const NumberLayout layout = VectorLayouts(27).at(0);
  // The 100 here is the same ceiling the annealing below is given. An orbit has at most 27 sets,
  // one for each turn; the one of 9 comes from a set that 3 of the 27 turns leave in place.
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
  // Read from the back the sizes never fall, and no two neighbours are equal, so each list
  // reported is strictly shorter than the one before.
  EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
  EXPECT_LT(sizes.front(), 100u);
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
  ExpectWellFormed(p, list);
  EXPECT_EQ(Holes(p, list), 0u);
  // The generators are enough, as every other permutation of the group is a product of them. The
  // image is sorted because sets are compared index by index, and the binary search relies on the
  // list being in order too.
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
  // The stop says yes at its first call, so a count of 1 shows that it was not asked again.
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
    // A list kept by all the permutations is also kept by the even ones, so the even layout's
    // least can never be the larger: 70 against 90 on 20 numbers, 295 against 305 on 30.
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
    // The ceiling itself is excluded: given 70, only a list of 69 or fewer would do, and there is
    // none.
    EXPECT_TRUE(InvariantCover(c.problem, *layout, c.least, 50'000'000, {}).empty());
  }
}
