#include "wheel/list_odds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "every_draw.h"
#include "list_fixture.h"
#include "wheel/binomial.h"

namespace {

using Numbers = std::vector<int>;

void ExpectSameOdds(const std::vector<LotterySet>& sets, int pool, int draw) {
  const ListOdds expected = ScoreEveryDraw(sets, pool, draw);
  const std::optional<ListOdds> counted = CountListOdds(sets, pool, draw);
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->numbers, expected.numbers);
  EXPECT_EQ(counted->draws, expected.draws);
  EXPECT_EQ(counted->best, expected.best);
  EXPECT_EQ(counted->byHits, expected.byHits);
  EXPECT_EQ(counted->guarantee, expected.guarantee);
}

// Every combination of setSize of the hot numbers, in order.
std::vector<LotterySet> EveryCombination(const Numbers& hot, int setSize) {
  std::vector<LotterySet> sets;
  const int h = static_cast<int>(hot.size());
  for (unsigned choice = 0; choice < (1u << h); ++choice) {
    if (std::popcount(choice) != setSize) continue;
    Numbers pick;
    for (int i = 0; i < h; ++i) {
      if (choice & (1u << i)) pick.push_back(hot[static_cast<std::size_t>(i)]);
    }
    sets.push_back(MakeSet(pick));
  }
  return sets;
}

TEST(ListOdds, EveryDrawScoredAgainstEverySetGivesTheSameCounts) {
  std::mt19937 random(2026);
  struct Case {
    const char* name;
    int pool, draw;
    Numbers hot, keys;
    int sets, hotPerSet;
  } cases[] = {
      {"draw 5, full sets", 22, 5, Range(3, 14), {}, 12, 5},
      {"draw 6, full sets", 20, 6, Range(1, 13), {}, 20, 6},
      {"draw 7, full sets", 19, 7, Range(5, 18), {}, 30, 7},
      {"draw 6, two keys", 21, 6, Range(4, 14), {2, 20}, 9, 4},
      {"draw 7, one key", 18, 7, Range(1, 12), {17}, 15, 6},
      {"draw 6, blank keys: sets of four", 20, 6, Range(2, 12), {}, 14, 4},
      {"draw 5, sets of one", 20, 5, Range(1, 9), {}, 6, 1},
      {"draw 7, keys and one hot number", 18, 7, Range(1, 5), {9, 10, 11}, 4, 1},
      {"one set", 20, 6, Range(1, 6), {}, 1, 6},
      {"the whole pool", 14, 6, Range(1, 14), {}, 25, 6},
      {"many sets over few numbers", 20, 6, Range(8, 17), {}, 150, 6},
      // Fewer numbers than the walk is split by.
      {"one number in every set", 20, 5, {13}, {}, 3, 1},
      {"one number, draw 7", 18, 7, {1}, {}, 1, 1},
      {"two numbers", 20, 6, {4, 19}, {}, 5, 1},
      {"two numbers in one set", 20, 7, {}, {2, 3}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameOdds(RandomSets(random, c.hot, c.keys, c.sets, c.hotPerSet), c.pool, c.draw);
  }
}

TEST(ListOdds, EveryCombinationOfTheHotSetIsSureOfTheMostPossible) {
  for (int draw : {5, 6, 7}) {
    SCOPED_TRACE(draw);
    const Numbers hot = {2, 3, 5, 8, 11, 13, 17, 19, 20};
    ExpectSameOdds(EveryCombination(hot, draw), 20, draw);
    const std::optional<ListOdds> odds = CountListOdds(EveryCombination(hot, draw), 20, draw);
    ASSERT_TRUE(odds);
    for (int j = 0; j <= draw; ++j) EXPECT_EQ(odds->guarantee[static_cast<std::size_t>(j)], j);
  }
}

TEST(ListOdds, LargeListsAcrossTheCoresAddUpToEveryDraw) {
  // Big enough to be shared out among threads; the brute force still finishes.
  std::mt19937 random(5);
  ExpectSameOdds(RandomSets(random, Range(1, 26), {}, 60, 7), 26, 7);
  ExpectSameOdds(RandomSets(random, Range(1, 30), {}, 200, 6), 30, 6);
}

TEST(ListOdds, StopsWhenAskedAndReportsItsShare) {
  std::mt19937 random(9);
  const auto sets = RandomSets(random, Range(1, 60), {}, 500, 7);
  int asked = 0;
  EXPECT_FALSE(CountListOdds(sets, 80, 7, [&](double) { return ++asked < 1; }));
  EXPECT_EQ(asked, 1);
  std::vector<double> shares;
  const auto odds =
      CountListOdds(RandomSets(random, Range(1, 30), {}, 200, 6), 49, 6, [&](double share) {
        shares.push_back(share);
        return true;
      });
  ASSERT_TRUE(odds);
  ASSERT_FALSE(shares.empty());
  EXPECT_EQ(shares.front(), 0.0);
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_LE(shares.back(), 1.0);
}

TEST(ListOdds, OnlyListsOfFarTooManyDifferentSetsDoNotFitInMemory) {
  std::mt19937 random(11);
  EXPECT_TRUE(CountFitsInMemory(RandomSets(random, Range(1, 80), {}, 10000, 7), 7));
  // Many sets over few numbers repeat their small subsets: they fit.
  EXPECT_TRUE(CountFitsInMemory(RandomSets(random, Range(1, 20), {}, 300000, 7), 7));
  EXPECT_FALSE(CountFitsInMemory(RandomSets(random, Range(1, 80), {}, 300000, 7), 7));
}

TEST(ListOdds, ExpectedMatchesAreTheClosedForm) {
  // Three sets of 6 and one of 4 in a 6/49 lottery.
  const std::vector<LotterySet> sets = {MakeSet({1, 2, 3, 4, 5, 6}), MakeSet({7, 8, 9, 10, 11, 12}),
                                        MakeSet({1, 8, 20, 30, 40, 49}), MakeSet({5, 6, 7, 8})};
  const std::vector<double> expected = ExpectedMatches(sets, 49, 6);
  ASSERT_EQ(expected.size(), 7u);
  const double draws = 13983816.0;
  for (int t = 0; t <= 6; ++t) {
    const double six = static_cast<double>(Binomial(6, t) * Binomial(43, 6 - t));
    const double four = static_cast<double>(Binomial(4, t) * Binomial(45, 6 - t));
    EXPECT_DOUBLE_EQ(expected[static_cast<std::size_t>(t)], (3 * six + four) / draws) << t;
  }
  // The expectation counted from every draw: the sum over draws of the sets
  // matching exactly t.
  const std::vector<LotterySet> small = {MakeSet({1, 2, 3, 4, 5}), MakeSet({3, 4, 5, 6, 7}),
                                         MakeSet({1, 9})};
  std::vector<double> counted(6, 0.0);
  for (unsigned draw = 0; draw < (1u << 12); ++draw) {
    if (std::popcount(draw) != 5) continue;
    for (const LotterySet& set : small) {
      int common = 0;
      for (uint8_t n : set.View()) common += (draw >> (n - 1)) & 1;
      counted[static_cast<std::size_t>(common)] += 1.0 / 792.0;
    }
  }
  const std::vector<double> closed = ExpectedMatches(small, 12, 5);
  for (int t = 0; t <= 5; ++t)
    EXPECT_NEAR(closed[static_cast<std::size_t>(t)], counted[static_cast<std::size_t>(t)], 1e-12);
}

// Wide enough for a limb times a factor of 64 bits.
__extension__ typedef unsigned __int128 Wide;

// A whole number of any size, as much of one as the exact chance of random
// tickets needs: products of factors and one difference.
class BigWhole {
 public:
  explicit BigWhole(uint64_t value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<uint32_t>(value));
  }
  void MultiplyBy(uint64_t factor) {
    Wide carry = 0;
    for (uint32_t& limb : limbs_) {
      carry += static_cast<Wide>(limb) * factor;
      limb = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    for (; carry != 0; carry >>= 32) limbs_.push_back(static_cast<uint32_t>(carry));
    if (factor == 0) limbs_.clear();
  }
  // this - smaller, for smaller <= this.
  BigWhole Minus(const BigWhole& smaller) const {
    BigWhole difference = *this;
    int64_t borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
      int64_t limb = static_cast<int64_t>(difference.limbs_[i]) - borrow -
                     (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
      borrow = limb < 0 ? 1 : 0;
      difference.limbs_[i] = static_cast<uint32_t>(limb + (borrow << 32));
    }
    while (!difference.limbs_.empty() && difference.limbs_.back() == 0)
      difference.limbs_.pop_back();
    return difference;
  }
  // this / other to the precision of a long double (64 bits).
  long double Over(const BigWhole& other) const {
    return std::ldexp(Top(), Shift() - other.Shift()) / other.Top();
  }

 private:
  // The value as top * 2^shift, top holding the highest 96 bits.
  long double Top() const {
    long double top = 0;
    for (std::size_t i = 0; i < 3 && i < limbs_.size(); ++i)
      top = top * 4294967296.0L + limbs_[limbs_.size() - 1 - i];
    return top;
  }
  int Shift() const {
    return 32 * static_cast<int>(limbs_.size() - std::min<std::size_t>(3, limbs_.size()));
  }
  std::vector<uint32_t> limbs_;
};

// 1 - C(all - winning, tickets) / C(all, tickets), exactly, as
// 1 - C(all - tickets, winning) / C(all, winning) where that has fewer factors.
double ExactChanceOfAWin(uint64_t tickets, uint64_t all, uint64_t winning) {
  if (tickets == 0) return 0;
  if (tickets > all - winning) return 1;
  const uint64_t factors = std::min(tickets, winning);
  const uint64_t off = factors == tickets ? winning : tickets;
  BigWhole none(1), every(1);
  for (uint64_t i = 0; i < factors; ++i) {
    none.MultiplyBy(all - off - i);
    every.MultiplyBy(all - i);
  }
  return static_cast<double>(every.Minus(none).Over(every));
}

TEST(ListOdds, RandomTicketsAreExactToDoublePrecision) {
  struct Case {
    uint64_t tickets;
    int pool, draw;
  } cases[] = {
      {792, 40, 5},  // C(12, 5) sets of 12 numbers
      {1, 40, 5},      {5000, 30, 5}, {2000, 49, 6},
      {900, 35, 7},    {1000, 80, 7}, {60000, 30, 5},  // many runs over a small lottery
      {324000, 40, 5},                                 // nearly every ticket that matches nothing
  };
  for (const Case& c : cases) {
    const uint64_t all = Binomial(c.pool, c.draw);
    const std::vector<double> chance = RandomTicketsAtLeast(c.tickets, c.pool, c.draw);
    uint64_t winning = 0;
    for (int t = c.draw; t >= 0; --t) {
      winning += Binomial(c.draw, t) * Binomial(c.pool - c.draw, c.draw - t);
      if (std::min(c.tickets, winning) > 6000) continue;  // beyond the exact product's reach here
      const double exact = ExactChanceOfAWin(c.tickets, all, winning);
      EXPECT_LT(std::abs(chance[static_cast<std::size_t>(t)] - exact), 1e-12 * exact)
          << c.tickets << " tickets of " << c.draw << "/" << c.pool << ", t " << t << ": "
          << chance[static_cast<std::size_t>(t)] << " against " << exact;
    }
  }
  EXPECT_DOUBLE_EQ(RandomTicketsAtLeast(792, 40, 5)[5], 792.0 / 658008.0);
}

TEST(ListOdds, RandomTicketsAreTheHypergeometricClosedForm) {
  // 1 - C(T - w, N) / C(T, N), here small enough to count exactly.
  struct Case {
    uint64_t tickets;
    int pool, draw;
  } cases[] = {{1, 10, 5}, {3, 10, 5}, {20, 12, 6}, {252, 10, 5}, {0, 10, 5}};
  for (const Case& c : cases) {
    const uint64_t all = Binomial(c.pool, c.draw);
    const std::vector<double> chance = RandomTicketsAtLeast(c.tickets, c.pool, c.draw);
    for (int t = 0; t <= c.draw; ++t) {
      uint64_t winning = 0;
      for (int i = t; i <= c.draw; ++i)
        winning += Binomial(c.draw, i) * Binomial(c.pool - c.draw, c.draw - i);
      double none = 1;
      for (uint64_t i = 0; i < c.tickets; ++i)
        none *= static_cast<double>(all - winning - std::min(all - winning, i)) /
                static_cast<double>(all - i);
      const double exact = c.tickets == 0 ? 0.0 : 1.0 - none;
      EXPECT_NEAR(chance[static_cast<std::size_t>(t)], exact, 1e-12)
          << c.tickets << " tickets, t " << t;
    }
  }
  // One ticket of a 6/49 lottery hits the jackpot once in 13,983,816 draws.
  EXPECT_DOUBLE_EQ(RandomTicketsAtLeast(1, 49, 6)[6], 1.0 / 13983816.0);
  // Millions of tickets: the exact product, factor by factor.
  const uint64_t tickets = 3'000'000;
  const uint64_t all = Binomial(49, 6);
  const uint64_t fiveOrMore = 6 * 43 + 1;
  long double logNone = 0;
  for (uint64_t i = 0; i < tickets; ++i)
    logNone +=
        std::log1p(-static_cast<long double>(fiveOrMore) / static_cast<long double>(all - i));
  EXPECT_NEAR(RandomTicketsAtLeast(tickets, 49, 6)[5], static_cast<double>(-std::expm1(logNone)),
              1e-9);
}

}  // namespace
