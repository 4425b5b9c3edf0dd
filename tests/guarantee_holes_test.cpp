/*
 * Compares FindGuaranteeHoles with a slow reference that is simple enough to check by reading.
 * EnumerateHoles walks the m-subsets one by one and keeps those that share fewer than t numbers
 * with every set, and ExpectSame then requires the same count and the same listed subsets. Random
 * sets come from generators with fixed seeds, so a failing case repeats on the next run. Small
 * cases with counts worked out by hand stand beside the comparison, so that the two searches
 * cannot merely agree on a shared mistake.
 */
#include "wheel/guarantee_holes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "every_draw.h"
#include "list_fixture.h"

namespace {

using Numbers = std::vector<int>;

// Every m-subset of numbers in ascending order, each tried against every set.
GuaranteeHoles EnumerateHoles(const std::vector<LotterySet>& sets, const Numbers& numbers, int t,
                              int m, std::size_t maxListed) {
  GuaranteeHoles holes;
  const int u = static_cast<int>(numbers.size());
  // An impossible m gives zero holes. For m = 0 the loop below still runs once, with the empty
  // subset.
  if (m < 0 || m > u) return holes;
  std::vector<NumberMask> masks;
  for (const LotterySet& set : sets) masks.push_back(set.Mask());
  std::vector<int> index(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) index[static_cast<std::size_t>(i)] = i;
  while (true) {
    Numbers subset;
    for (int i : index) subset.push_back(numbers[static_cast<std::size_t>(i)]);
    bool covered = false;
    for (const NumberMask& set : masks) {
      int common = 0;
      for (int n : subset) common += set.Has(n) ? 1 : 0;
      // With t = 0 the first set already covers the subset; with no sets at all nothing does,
      // whatever t is.
      covered = covered || common >= t;
    }
    if (!covered) {
      ++holes.count;
      // Only the list is capped; the count goes on to the last subset.
      if (holes.first.size() < maxListed) holes.first.push_back(subset);
    }
    // Steps to the next subset in ascending order: find the rightmost index that can still grow,
    // raise it and restart those after it just above. With u = 5 and m = 3, {0,3,4} has its last
    // two at their limits 3 and 4, so it becomes {1,2,3}.
    int i = m - 1;
    while (i >= 0 && index[static_cast<std::size_t>(i)] == u - m + i) --i;
    if (i < 0) return holes;
    ++index[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < m; ++j)
      index[static_cast<std::size_t>(j)] = index[static_cast<std::size_t>(j - 1)] + 1;
  }
}

void ExpectSame(const GuaranteeHoles& expected, const GuaranteeHoles& found) {
  EXPECT_EQ(found.count, expected.count);
  EXPECT_EQ(found.first, expected.first);
}

TEST(GuaranteeHoles, MatchesEveryMSubsetTriedAgainstEverySet) {
  std::mt19937 random(16);
  struct Case {
    int numbers, sets, minSize, maxSize;
  };
  for (const Case& c : {Case{9, 3, 5, 5}, Case{12, 6, 6, 6}, Case{14, 10, 3, 7}, Case{16, 25, 7, 7},
                        Case{18, 40, 6, 6}, Case{11, 1, 1, 1}}) {
    // The numbers start at 3, so a mix-up of a number with its index in the list shows up.
    const Numbers numbers = Range(3, 2 + c.numbers);
    const auto sets = RandomSets(random, numbers, {}, c.sets, c.minSize, c.maxSize);
    for (int m = 0; m <= 7; ++m) {
      // The last t is m + 1, which no m-subset can reach, so every subset is then a hole.
      for (int t = 1; t <= m + 1; ++t) {
        SCOPED_TRACE(testing::Message()
                     << c.numbers << " numbers, " << c.sets << " sets, " << t << " if " << m);
        ExpectSame(EnumerateHoles(sets, numbers, t, m, 25),
                   FindGuaranteeHoles(sets, numbers, t, m, 25));
      }
    }
  }
}

TEST(GuaranteeHoles, SetNumbersOutsideTheGivenNumbersCountForNothing) {
  const std::vector<LotterySet> sets = {MakeSet({1, 2, 3, 40, 41, 42}),
                                        MakeSet({4, 5, 6, 7, 43, 44})};
  // The first set counts as {2,3} and the second as {4,5,6}. Of the 15 four-number subsets, none
  // is a hole for t = 1 or 2, 12 are for t = 3 and all 15 for t = 4.
  const Numbers numbers = {2, 3, 4, 5, 6, 9};
  for (int t = 1; t <= 4; ++t) {
    SCOPED_TRACE(t);
    ExpectSame(EnumerateHoles(sets, numbers, t, 4, 100),
               FindGuaranteeHoles(sets, numbers, t, 4, 100));
  }
}

TEST(GuaranteeHoles, AFullWheelHasNoneAndAnEmptyListIsAllHoles) {
  // Every 3-subset of 1..7 as the list: "3 if m" holds for every m >= 3.
  std::vector<LotterySet> all;
  for (int a = 1; a <= 7; ++a)
    for (int b = a + 1; b <= 7; ++b)
      for (int c = b + 1; c <= 7; ++c) all.push_back(MakeSet({a, b, c}));
  const Numbers numbers = Range(1, 7);
  for (int m = 3; m <= 7; ++m) EXPECT_EQ(FindGuaranteeHoles(all, numbers, 3, m, 5).count, 0u) << m;
  const GuaranteeHoles none = FindGuaranteeHoles({}, numbers, 2, 3, 2);
  EXPECT_EQ(none.count, 35u);
  EXPECT_EQ(none.first, (std::vector<Numbers>{{1, 2, 3}, {1, 2, 4}}));
}

TEST(GuaranteeHoles, ListsAtMostTheAskedNumberInAscendingOrderAcrossTheCores) {
  // Many holes over many first numbers, so that the list is joined from the
  // work of several cores.
  std::mt19937 random(7);
  const Numbers numbers = Range(1, 40);
  const auto sets = RandomSets(random, numbers, {}, 30, 6);
  // One reference list serves every limit below, as a prefix of it. It surely holds 3000 entries:
  // a set of six covers 11,736 of the 658,008 subsets, so thirty leave at least 305,928 holes.
  const GuaranteeHoles expected = EnumerateHoles(sets, numbers, 3, 5, 3000);
  for (std::size_t listed : {std::size_t{0}, std::size_t{1}, std::size_t{3000}}) {
    const GuaranteeHoles found = FindGuaranteeHoles(sets, numbers, 3, 5, listed);
    EXPECT_EQ(found.count, expected.count);
    EXPECT_EQ(found.first,
              std::vector<Numbers>(expected.first.begin(),
                                   expected.first.begin() + static_cast<long>(listed)));
  }
}

TEST(GuaranteeHoles, StopsWhenAsked) {
  std::mt19937 random(3);
  const auto sets = RandomSets(random, Range(1, 40), {}, 100, 7);
  int asked = 0;
  // The first call raises asked to 1 and answers false, so the search must give no result and must
  // not ask again.
  EXPECT_FALSE(
      FindGuaranteeHoles(sets, Range(1, 40), 5, 7, 20, [&](double) { return ++asked < 1; }));
  EXPECT_EQ(asked, 1);
  const auto holes = FindGuaranteeHoles(sets, Range(1, 14), 3, 5, 20, [](double) { return true; });
  ASSERT_TRUE(holes);
  ExpectSame(EnumerateHoles(sets, Range(1, 14), 3, 5, 20), *holes);
}

TEST(GuaranteeHoles, SizesBeyondTheNumbersHaveNoSubsets) {
  const std::vector<LotterySet> sets = {MakeSet({1, 2, 3})};
  EXPECT_EQ(FindGuaranteeHoles(sets, Range(1, 4), 2, 5, 10).count, 0u);
  // Every set holds at least zero numbers of a subset, so t = 0 leaves no hole.
  EXPECT_EQ(FindGuaranteeHoles(sets, Range(1, 4), 0, 3, 10).count, 0u);
  // t above m: no m-subset can hold t numbers of a set.
  EXPECT_EQ(FindGuaranteeHoles(sets, Range(1, 4), 4, 3, 10).count, 4u);
}

TEST(GuaranteeHoles, SetsShorterThanTOverEveryNumberLeaveTheOneSubsetAHole) {
  // M is every number of the list: its one M-subset is a hole, since no set
  // of two numbers holds three of anything.
  const std::vector<LotterySet> sets = {MakeSet({1, 2}), MakeSet({2, 3}), MakeSet({3, 4})};
  const GuaranteeHoles holes = FindGuaranteeHoles(sets, Range(1, 4), 3, 4, 10);
  EXPECT_EQ(holes.count, 1u);
  ASSERT_EQ(holes.first.size(), 1u);
  EXPECT_EQ(holes.first[0], Range(1, 4));
  ExpectSame(EnumerateHoles(sets, Range(1, 4), 3, 4, 10), holes);
}

}  // namespace
