#include "wheel/draw_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Different numbers within 1..pool, as many as asked.
std::vector<int> RandomNumbers(std::mt19937& random, int pool, int count) {
  std::vector<int> numbers;
  while (static_cast<int>(numbers.size()) < count) {
    const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(pool));
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  }
  return numbers;
}

LotterySet SetOf(const std::vector<int>& numbers) {
  LotterySet set;
  for (const int n : numbers) set.numbers[set.size++] = static_cast<uint8_t>(n);
  return set;
}

NumberMask MaskOf(const std::vector<int>& numbers) {
  NumberMask mask;
  for (const int n : numbers) mask.Add(n);
  return mask;
}

// The tally by looking up every number of every set among the drawn ones.
MatchTally PlainTally(const std::vector<std::vector<int>>& sets, const std::vector<int>& draw) {
  MatchTally tally{};
  for (const auto& set : sets) {
    int shared = 0;
    for (const int n : set) shared += std::count(draw.begin(), draw.end(), n) > 0;
    ++tally[static_cast<std::size_t>(shared)];
  }
  return tally;
}

// Every word width this processor runs.
std::vector<TallyWords> RunnableWidths() {
  std::vector<TallyWords> widths;
  for (const TallyWords words : {TallyWords::Plain64, TallyWords::Avx2, TallyWords::Avx512}) {
    if (words <= WidestTallyWords()) widths.push_back(words);
  }
  return widths;
}

// Lists around the 64-, 256- and 512-set words (none, one, a word less one, a
// word, a word and one, many), of sets of 1 to 7 numbers up to 80 (both
// halves of a mask), against draws of 1 to 7 numbers, on every word width.
TEST(SetColumns, TallyAgreesWithAPlainCountOnEveryListSize) {
  std::mt19937 random(17);
  for (const int setCount : {0, 1, 63, 64, 65, 255, 256, 257, 511, 512, 513, 1000, 3001}) {
    for (const int pool : {30, 49, 80}) {
      std::vector<std::vector<int>> sets;
      std::vector<LotterySet> lotterySets;
      for (int i = 0; i < setCount; ++i) {
        sets.push_back(RandomNumbers(random, pool, 1 + static_cast<int>(random() % 7)));
        lotterySets.push_back(SetOf(sets.back()));
      }
      const SetColumns columns(lotterySets);
      EXPECT_EQ(columns.SetCount(), static_cast<std::size_t>(setCount));
      for (int drawSize = 1; drawSize <= 7; ++drawSize) {
        const std::vector<int> draw = RandomNumbers(random, pool, drawSize);
        for (const TallyWords words : RunnableWidths()) {
          EXPECT_EQ(columns.Tally(MaskOf(draw), words), PlainTally(sets, draw))
              << setCount << " sets, pool " << pool << ", draw of " << drawSize << ", width "
              << static_cast<int>(words);
        }
      }
    }
  }
}

TEST(SetColumns, EverySetAtLevelSevenAndAnEmptyDraw) {
  const std::vector<int> numbers = {74, 75, 76, 77, 78, 79, 80};
  const std::vector<LotterySet> sets(130, SetOf(numbers));
  const SetColumns columns(sets);
  for (const TallyWords words : RunnableWidths()) {
    EXPECT_EQ(columns.Tally(MaskOf(numbers), words), (MatchTally{0, 0, 0, 0, 0, 0, 0, 130}));
    EXPECT_EQ(columns.Tally(NumberMask{}, words), (MatchTally{130, 0, 0, 0, 0, 0, 0, 0}));
  }
}

TEST(SetColumns, TallyEachOnManyThreadsGivesEachDrawItsOwnTally) {
  std::mt19937 random(5);
  std::vector<std::vector<int>> sets;
  std::vector<LotterySet> lotterySets;
  for (int i = 0; i < 3000; ++i) {
    sets.push_back(RandomNumbers(random, 49, 6));
    lotterySets.push_back(SetOf(sets.back()));
  }
  std::vector<std::vector<int>> draws;
  std::vector<NumberMask> masks;
  for (int i = 0; i < 997; ++i) {
    draws.push_back(RandomNumbers(random, 49, 6));
    masks.push_back(MaskOf(draws.back()));
  }
  const SetColumns columns(lotterySets);
  for (const unsigned threads : {1u, 4u, 0u}) {
    const std::vector<MatchTally> tallies = columns.TallyEach(masks, threads);
    ASSERT_EQ(tallies.size(), draws.size());
    for (std::size_t d = 0; d < draws.size(); ++d) {
      ASSERT_EQ(tallies[d], PlainTally(sets, draws[d]))
          << "draw " << d << " on " << threads << " threads";
    }
  }
  EXPECT_TRUE(columns.TallyEach({}).empty());
}

TEST(SetColumns, BestLevelIsTheHighestLevelWithASet) {
  EXPECT_EQ(BestLevel({5, 0, 0, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(BestLevel({0, 3, 1, 0, 2, 0, 0, 0}), 4);
  EXPECT_EQ(BestLevel({0, 0, 0, 0, 0, 0, 0, 1}), 7);
  EXPECT_EQ(BestLevel({}), 0);
}

}  // namespace
